// The keys and menus that reach transmission, typed as an operator would.
#include <gtest/gtest.h>

#include "transmit/transmit_fixture.h"
#include "ui/key_dispatcher.h"

namespace transmit::testing {
namespace {

class Keys : public TransmitStation {
protected:
    // Runs the dispatcher until every typed key is taken.
    void Run() {
        while (keyboard.Left() > 0) ui::KeyDispatcher(p);
    }
};

// The cases share one program and depend on their order. BH empties the path and BV then sets "
// VIA RELAY", without bringing back the WIDE it started with. The first CX leaves the net-minimize
// time at 100, and the second sets it to 0.
TEST_F(Keys, ControlsAndBandsSwitches) {
    UseQueue();
    p.core.NetMinimizedTime = 100;
    struct Case {
        const char* keys;
        const char* legend;
        bool (*check)(const Program&);
    };
    // clang-format off
    const Case cases[] = {
        {"CB2", "BANDS 2PORT",      [](const Program& q) { return q.transmit.DoubleSend; }},
        {"CBH", "HF drops RELAY",   [](const Program& q) { return q.tnc.HfBand && q.tnc.DigiPath.empty(); }},
        {"CBV", "VHF brings RELAY", [](const Program& q) { return !q.tnc.HfBand && q.tnc.DigiPath == " VIA RELAY"; }},
        {"CX",  "XMT off",          [](const Program& q) { return !q.transmit.XmtEnabled && q.core.NetMinimizedTime == 100; }},
        {"CX",  "XMT on again ends the net-minimize",
                                    [](const Program& q) { return q.transmit.XmtEnabled && q.core.NetMinimizedTime == 0; }},
        {"CU",  "uplinks off",      [](const Program& q) { return !q.transmit.UplinkEnabled; }},
    };
    // clang-format on
    p.tnc.DigiPath = " VIA RELAY,WIDE";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        Type(c.keys);
        Run();
        EXPECT_TRUE(c.check(p));
    }
}

TEST_F(Keys, XmtCqGoesOutOnTheNormalPathAndLastAckOnTheNextPass) {
    Start();
    // Both scheduled reports are moved far ahead, so the frames counted below can come only from
    // the keys.
    p.transmit.NextStatusTime = p.Now() + 10000;
    p.transmit.NextPositionTime = p.Now() + 10000;
    // An alternate path is set up so that the check for plain WIDE proves the CQ does not use it.
    p.paths.Alternates[1] = {"RW", 50};
    Type("XC");
    Advance(1);
    ASSERT_EQ(FrameTexts(), std::vector<std::string>{"Ping! CQ"});
    EXPECT_EQ(JoinPath(tnc->Frames()[0].path), "WIDE") << "no alternates for a CQ";

    p.transmit.DelayedFrame = ":W1ABC    :ack7";
    Type("XL", 9);
    // The keys come after nine seconds, so the run must last longer than that for the delayed
    // frame to go out.
    Advance(16);
    ASSERT_EQ(FrameTexts().size(), 2u);
    EXPECT_EQ(FrameTexts()[1], ":W1ABC    :ack7");
}

TEST_F(Keys, OperationsItemsAndTheUnprotoKey) {
    Start();
    Type("OP");
    Run();
    EXPECT_EQ(Row(p.core.TextRows - 1).substr(0, 26), "Ping/Query now in XMT menu");

    files.AddFile("SYSTEM/UNPROTO.sys", "Paths are written VIA DIGI1,DIGI2\r\n");
    Type("U");
    Type(" ", 1);          // past the help page
    Type("WIDE2-2\r", 2);  // the new path
    // The keys after U are timed, so main-loop passes have to move the clock until they are due.
    // The operator types the digipeater alone, and the path is stored with " VIA " in front.
    Advance(6);
    EXPECT_EQ(p.tnc.DigiPath, " VIA WIDE2-2");
    EXPECT_TRUE(display.Showed("Paths are written VIA DIGI1,DIGI2"));
}

TEST_F(Keys, InputPowerHeightGainOnTheOwnStation) {
    // The four answers become the digits of PHG5362: 25 W is 5 squared, 80 ft is 10 times 2 to the
    // power 3, the gain is 6 dB, and 90 degrees is 2 steps of 45. The group goes in front of the
    // existing text, with a slash between them.
    Type("IP25\r80\r6\r90\r");
    Run();
    EXPECT_EQ(std::string(p.stations.lines[0].Trimmed()),
              "N0DEMO    @151400z3900.00N/07700.00W-PHG5362/Home");
    core::StationLine before = p.stations.lines[0];
    // Run still ends under the lock, so the keys are taken and dropped and do not wait for the
    // unlocking.
    p.ui.ScreenLock = true;
    Type("IP1\r");
    Run();
    EXPECT_EQ(p.stations.lines[0], before) << "a locked screen takes no input";
}

}  // namespace
}  // namespace transmit::testing
