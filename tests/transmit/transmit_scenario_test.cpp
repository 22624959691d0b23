// Whole-station runs of the transmit schedules on the simulated clock, against the simulated
// TNC: which frames go out, on which path, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/random.h"
#include "transmit/digi_paths.h"
#include "transmit/transmit_fixture.h"
#include "transmit/transmit_scheduler.h"

namespace transmit::testing {
namespace {

class Scheduled : public TransmitStation {
protected:
    // An own object (report type "+", or "_" while it is killed) at index 1, due now.
    void AddOwnObject(char type) {
        p.stations.StationCount = 1;
        std::string line = "OBJ1       151400z3901.00N/07701.00W/object";
        line[10] = type;
        p.stations.lines[1] = core::StationLine(line);
        p.stations.RepeatInterval[1] = 8;
        p.stations.NextRepeatTime[1] = p.Now();
    }

    std::vector<platform::sim::TransmittedFrame> FramesStarting(std::string_view head) const {
        std::vector<platform::sim::TransmittedFrame> out;
        for (const auto& f : tnc->Frames()) {
            if (f.text.rfind(head, 0) == 0) out.push_back(f);
        }
        return out;
    }

    // Nothing falls due on its own for a long while (forced commands still send).
    void QuietSchedules() {
        p.transmit.NextStatusTime = p.Now() + 10000;
        p.transmit.NextPositionTime = p.Now() + 10000;
    }

    // The index of the first transcript line since Start equal to text, or -1.
    long IndexOf(const std::string& text) const {
        auto lines = SentSinceStart();
        auto it = std::find(lines.begin(), lines.end(), text);
        return it == lines.end() ? -1 : it - lines.begin();
    }
};

TEST_F(Scheduled, FirstPositionAndStatusGoOutOnTheirSchedules) {
    p.stations.lines[0].Put(11, "@010000z");
    Start();
    float t0 = p.Now();
    Advance(40);

    auto positions = FramesStarting("=");
    auto statuses = FramesStarting(">");
    ASSERT_GE(positions.size(), 2u);
    ASSERT_EQ(statuses.size(), 1u);

    // A stationary station without GPS sends the plain form, and shows the time of the report.
    EXPECT_EQ(positions[0].text, "=3900.00N/07700.00W-Home");
    EXPECT_EQ(JoinPath(positions[0].path), "WIDE");
    EXPECT_GT(positions[0].secondsOfDay, t0 + 2);
    EXPECT_LT(positions[0].secondsOfDay, t0 + 2 + 5.5f + 0.5f);
    EXPECT_EQ(p.stations.lines[0].Get(core::Columns{11, 18}), "@151400z");
    // The first report counts as a change: the interval restarts at 4 s and decays from there.
    float gap = positions[1].secondsOfDay - positions[0].secondsOfDay;
    EXPECT_GE(gap, 2 + 1.65f * 4);
    EXPECT_LT(gap, 2 + 2.15f * 4 + 5.5f + 0.5f);

    EXPECT_EQ(statuses[0].text, ">151400zOn the air");
    EXPECT_GT(statuses[0].secondsOfDay, t0 + 8);
    EXPECT_LT(statuses[0].secondsOfDay, t0 + 8 + 5.5f + 6);
    // From 300 s the first step lands between 557 s and the 600 s ceiling of a one-hop path.
    EXPECT_GE(p.transmit.StatusInterval, 2 + 1.85f * 300);
    EXPECT_LE(p.transmit.StatusInterval, 600);

    // A scheduled status refreshes the TNC first: call, disconnect, the off-the-air beacon, the
    // path, and back to converse mode for the frame.
    long mycall = IndexOf(Cmd("MYCALL N0DEMO"));
    long beacon = IndexOf(Cmd("BT !3900.00N/07700.00W-ZOLT QRT @151400z"));
    long unproto = IndexOf(Cmd("UN ZOL844 VIA WIDE"));
    long frame = IndexOf(Conv(">151400zOn the air"));
    ASSERT_GE(mycall, 0);
    EXPECT_LT(mycall, beacon);
    EXPECT_LT(beacon, unproto);
    EXPECT_LT(unproto, frame);
}

TEST_F(Scheduled, AForcedStatusSkipsTheRefreshButAdvancesItsSchedule) {
    Start();
    Type("XS");
    Advance(2);
    ASSERT_EQ(FrameTexts(), std::vector<std::string>{">151400zOn the air"});
    EXPECT_EQ(IndexOf(Cmd("MYCALL N0DEMO")), -1);
    EXPECT_GE(p.transmit.StatusInterval, 557);
    EXPECT_GT(p.transmit.NextStatusTime, p.Now() + 500);
}

TEST_F(Scheduled, AForcedPositionLeavesItsScheduleAlone) {
    Start();
    float due = p.Now() + 100;
    p.transmit.NextPositionTime = due;
    Type("XP");
    Advance(2);
    ASSERT_EQ(FrameTexts(), std::vector<std::string>{"=3900.00N/07700.00W-Home"});
    EXPECT_FLOAT_EQ(p.transmit.NextPositionTime, due);
}

TEST_F(Scheduled, AForcedObjectPassSendsEveryOwnObjectAndLeavesTheirSchedules) {
    AddOwnObject('+');
    Start();
    float due = p.Now() + 300;
    p.stations.NextRepeatTime[1] = due;
    Type("XO");
    Advance(2);
    ASSERT_EQ(FrameTexts(),
              std::vector<std::string>{";OBJ1     *151400z3901.00N/07701.00W/object"});
    EXPECT_FLOAT_EQ(p.stations.NextRepeatTime[1], due);
    EXPECT_EQ(p.stations.RepeatInterval[1], 8);
}

TEST_F(Scheduled, AChangedReportRestartsThePositionInterval) {
    Start();
    QuietSchedules();
    p.ui.CommandKey = "X";  // forced: the interval is not decayed afterwards
    SendPosition(p);
    EXPECT_FLOAT_EQ(p.transmit.PositionInterval, 4) << "the first report is a change";

    p.transmit.PositionInterval = 100;
    p.ui.CommandKey = "X";
    SendPosition(p);
    EXPECT_FLOAT_EQ(p.transmit.PositionInterval, 100) << "the same report again";

    p.stations.lines[0].Put(38, "Portable");
    p.devices.GpsEnabled = true;
    p.transmit.DeviceXmtPeriod = 540;
    p.ui.CommandKey = "X";
    SendPosition(p);
    EXPECT_FLOAT_EQ(p.transmit.PositionInterval, 270) << "a GPS station reports at half its rate";
    EXPECT_EQ(FrameTexts().size(), 3u);
}

TEST_F(Scheduled, WithoutAPositionNothingIsSentButTheScheduleMovesOn) {
    p.stations.lines[0].Put(19, "0000.00N/00000.00W");
    Start();
    p.transmit.NextStatusTime = p.Now() + 10000;
    p.transmit.NextPositionTime = p.Now();
    p.transmit.PositionInterval = 30;
    p.transmit.TemporarySymbolTime = p.Now() - 1900;
    Advance(6);  // one duty pass
    EXPECT_TRUE(FrameTexts().empty());
    EXPECT_GT(p.transmit.NextPositionTime, p.Now());
    EXPECT_EQ(p.stations.lines[0].At(core::SymCodeColumn), '/') << "the alarm symbol reverts";
}

TEST_F(Scheduled, XmtTwiceWithinEightSecondsIsRefused) {
    platform::sim::SimulatedTncOptions silent;
    silent.hearOwnFrames = false;  // no echo line on the bottom row
    Start(silent);
    QuietSchedules();
    Type("XS");
    Type("XS", 3);
    Advance(5);
    EXPECT_EQ(FrameTexts().size(), 1u);
    const std::string refusal = " Transmitting too rapidly.  (Wait 5 secs)...";
    EXPECT_EQ(Row(p.core.TextRows).substr(0, refusal.size()), refusal);
    Type("XS", 4);
    Advance(5);
    EXPECT_EQ(FrameTexts().size(), 2u) << "nine seconds after the first it is taken";
}

// A new station has no position, no status text and has sent no acknowledgement yet: XMT Posit,
// Status and LastACK send nothing (an empty frame least of all) and say why.
TEST_F(Scheduled, XmtItemsWithNothingToSendSaySo) {
    p.stations.lines[0].Put(19, "0000.00N/00000.00W");
    p.stations.OtherList[0] = core::ListLine("N0DEMO    151400 >151400zNONE");
    Start();
    QuietSchedules();
    Advance(5);  // the TNC's answers to its initialisation pass the bottom row first
    struct Case {
        const char* keys;
        const char* said;
    };
    const Case cases[] = {
        {"XP", " No own position to send yet: INPUT MY Posit sets it"},
        {"XS", " The status text is NONE: INPUT MY Status sets one"},
        {"XL", " No acknowledgement has been sent yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Type(c.keys);
        Advance(9);
        EXPECT_EQ(core::TrimRight(Row(p.core.TextRows)), c.said);
    }
    EXPECT_TRUE(FrameTexts().empty());
}

TEST_F(Scheduled, AtMidnightEverySchedulerestartsCountedFromMidnight) {
    clock.SetTime(23, 59, 40);
    Start();
    p.devices.SinglePortMode = 99;      // no position reports in this run
    p.transmit.NextStatusTime = 86390;  // due ten seconds before midnight
    p.stations.StationCount = 1;
    p.stations.lines[1] = core::StationLine("OBJ1       151400z3901.00N/07701.00W/object");
    p.stations.RepeatInterval[1] = 1000;
    p.stations.NextRepeatTime[1] = 86000;
    p.files.MidnightSave = true;
    files.AddDirectory("BAKS");
    Advance(30);  // to about 00:00:10
    EXPECT_TRUE(files.Exists("BAKS\\MN240516.BK")) << "the daily save";

    ASSERT_EQ(tnc->Frames().size(), 1u);
    EXPECT_GT(tnc->Frames()[0].secondsOfDay, 86390);
    float interval = p.transmit.StatusInterval;
    EXPECT_GE(interval, 557);
    EXPECT_FLOAT_EQ(p.transmit.NextStatusTime, interval) << "its interval after midnight";
    EXPECT_FLOAT_EQ(p.stations.NextRepeatTime[1], 1000);

    Advance(600);  // to about 00:10:10
    ASSERT_EQ(tnc->Frames().size(), 2u);
    EXPECT_GE(tnc->Frames()[1].secondsOfDay, interval);
    EXPECT_LT(tnc->Frames()[1].secondsOfDay, interval + 5.5f + 6);
}

TEST_F(Scheduled, AKilledObjectKeepsGoingOutOnItsDecayingSchedule) {
    AddOwnObject('_');
    Start();
    p.transmit.NextStatusTime = p.Now() + 10000;
    p.devices.SinglePortMode = 99;
    Advance(120);
    auto sent = FramesStarting(";OBJ1");
    ASSERT_GE(sent.size(), 4u);
    for (const auto& f : sent) EXPECT_EQ(f.text, ";OBJ1     _151400z3901.00N/07701.00W/object");
    // 8 s, then 2 + (1.45 .. 1.95) times the interval before, rounded to whole seconds.
    float first = sent[1].secondsOfDay - sent[0].secondsOfDay;
    EXPECT_GE(first, 13.5f);
    EXPECT_LT(first, 18 + 5.5f + 1);
    // A gap is its interval plus at most one duty period and the pause before the frame; the
    // next interval is at least 2 + 1.45 times that interval, less half a second of rounding.
    for (std::size_t i = 2; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        float gap = sent[i].secondsOfDay - sent[i - 1].secondsOfDay;
        float before = sent[i - 1].secondsOfDay - sent[i - 2].secondsOfDay;
        EXPECT_GE(gap, 1.5f + 1.45f * (before - 6.5f));
    }
}

TEST_F(Scheduled, AlternatePathsAreDrawnIndependentlyAndTheLastOneDrawnWins) {
    Start();
    p.paths.Alternates[1] = {"RW", 50};
    p.paths.Alternates[2] = {"WW", 50};
    p.random.Seed(4242);
    core::Random mirror(4242);
    const std::string kRw = Cmd("UN ZOL844 VIA RELAY,WIDE");
    const std::string kWw = Cmd("UN ZOL844 VIA WIDE,WIDE");
    const std::string kNormal = Cmd("UN ZOL844 VIA WIDE");
    std::string inTnc = kNormal;
    int both = 0, none = 0;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        bool rw = mirror.Next() > 0.5f;
        bool ww = mirror.Next() > 0.5f;
        mirror.Next();  // the third slot is drawn too, though it is empty
        both += rw && ww;
        none += !rw && !ww;
        // Each drawn alternate is written at once (when the TNC does not have it already); the
        // normal path comes back when none was drawn.
        std::vector<std::string> expectedWrites;
        auto write = [&](const std::string& command) {
            if (inTnc != command) expectedWrites.push_back(command);
            inTnc = command;
        };
        if (rw) write(kRw);
        if (ww) write(kWw);
        if (!rw && !ww) write(kNormal);
        std::string expectedPath = ww ? "WIDE,WIDE" : rw ? "RELAY,WIDE" : "WIDE";

        std::size_t before = SentSinceStart().size();
        ChoosePath(p, Alternates::Allowed);
        SendFrame(p, kOwnReport, "frame " + std::to_string(i));
        EXPECT_EQ(JoinPath(tnc->Frames().back().path), expectedPath);
        std::vector<std::string> writes;
        auto lines = SentSinceStart();
        for (std::size_t k = before; k < lines.size(); ++k) {
            if (lines[k].rfind("cmd\tUN ", 0) == 0) writes.push_back(lines[k]);
        }
        EXPECT_EQ(writes, expectedWrites);
    }
    EXPECT_GT(both, 0) << "the draws include frames with both alternates";
    EXPECT_GT(none, 0) << "and frames with neither";
}

TEST_F(Scheduled, MeteorScatterAtFullDutyCycleBurstsTwentyFramesInTheOwnSlot) {
    p.tnc.MeteorScatter = true;
    p.transmit.MscatDutyCycle = 100;
    p.transmit.MscatSector = 1;
    p.tnc.DigiPath.clear();
    clock.SetTime(14, 0, 5);  // slot 1: seconds 00-14
    Start();
    MeteorScatterBurst(p);
    auto frames = FrameTexts();
    ASSERT_EQ(frames.size(), 20u);
    for (const auto& f : frames) EXPECT_EQ(f, ">FM19ma On the air");
    EXPECT_TRUE(tnc->Frames().front().path.empty());

    clock.SetTime(14, 0, 20);  // slot 2
    MeteorScatterBurst(p);
    EXPECT_EQ(FrameTexts().size(), 20u);
}

TEST_F(Scheduled, NoDigipeatHeardWithinThirteenSecondsIsToldOnce) {
    platform::sim::SimulatedTncOptions silent;
    silent.hearOwnFrames = false;
    Start(silent);
    p.transmit.NextStatusTime = p.Now() + 10000;
    p.devices.SinglePortMode = 99;
    SendFrame(p, kOwnReport, "=3900.00N/07700.00W-Home");
    Advance(20);
    EXPECT_EQ(Row(p.core.TextRows).substr(0, 53),
              " ZOLT did not see a DIGIpeat of your last packet...  ");
    EXPECT_GT(p.tnc.LastTransmitTime, p.Now() + 3000) << "the check is not repeated";
}

TEST_F(Scheduled, WithNoFrameSentSinceTheTncWasSetUpNoDigipeatIsMissed) {
    platform::sim::SimulatedTncOptions silent;
    silent.hearOwnFrames = false;
    Start(silent);
    QuietSchedules();
    p.devices.SinglePortMode = 99;
    Advance(40);
    EXPECT_EQ(Row(p.core.TextRows).find("DIGIpeat"), std::string::npos);
}

TEST_F(Scheduled, AHeardDigipeatKeepsTheCheckQuiet) {
    Start();  // the TNC hears every frame back 1.5 s later
    p.transmit.NextStatusTime = p.Now() + 10000;
    p.devices.SinglePortMode = 99;
    SendFrame(p, kOwnReport, "=3900.00N/07700.00W-Home");
    Advance(20);
    EXPECT_EQ(Row(p.core.TextRows).find("DIGIpeat"), std::string::npos);
}

TEST_F(Scheduled, TheObjectCycleSendsOneLiveObjectPerPeriod) {
    platform::sim::SimulatedTncOptions silent;
    silent.hearOwnFrames = false;  // the objects are not heard back (the prompt row stays)
    Start(silent);
    QuietSchedules();
    p.stations.StationCount = 3;
    p.stations.lines[1] = core::StationLine("LIVE1      151400z3901.00N/07701.00W/one");
    p.stations.lines[2] = core::StationLine("W1ABC     /151400z3902.00N/07702.00W-");
    p.stations.lines[3] = core::StationLine("LIVE3      151400z3903.00N/07703.00W/three");
    p.stations.lines[1].PutAt(11, '*');
    p.stations.lines[3].PutAt(11, '*');
    Type(std::string(1, '\x0e'));  // Ctrl-N
    Type("30\r");
    Advance(1);
    EXPECT_EQ(Row(p.core.TextRows - 1).substr(0, 20), " ***  CAUTION!  NETC");
    Advance(100);
    std::vector<std::string> names;
    for (const auto& f : tnc->Frames()) names.push_back(f.text.substr(0, 11));
    // The cycle moves on one index per period; an entry that is no live object hands its turn
    // to the next live one: indices 2, 3, then 1 (wrapped).
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], ";LIVE3    *");
    EXPECT_EQ(names[1], ";LIVE3    *");
    EXPECT_EQ(names[2], ";LIVE1    *");
    float gap = tnc->Frames()[1].secondsOfDay - tnc->Frames()[0].secondsOfDay;
    EXPECT_GT(gap, 30);
    EXPECT_LT(gap, 30 + 6.5f);

    Type(std::string(1, '\x0e'));
    Advance(1);
    EXPECT_EQ(p.transmit.ObjectCycleIndex, 0);
    EXPECT_EQ(Row(p.core.TextRows - 1), std::string(80, ' '));
}

}  // namespace
}  // namespace transmit::testing
