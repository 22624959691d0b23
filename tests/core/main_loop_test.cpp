// The main loop's duty cycle and the error handler, driven on the simulated clock.
#include "core/main_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/waiting.h"
#include "platform/fake/queued_keyboard.h"
#include "support/test_program.h"

namespace core {
namespace {

using testing_support::TestStation;
using testing_support::TestStationOptions;

TEST(DutyCycle, RunsEveryFourAndAHalfToFiveAndAHalfSeconds) {
    TestStation t;
    Program& p = t.program();
    p.transmit.XmtEnabled = false;  // quick duty passes: no TNC exchanges
    p.core.NextDutyTime = t.Now();
    std::vector<float> starts;
    for (int i = 0; i < 4000; ++i) {
        float before = p.core.NextDutyTime;
        MainLoopPass(p);
        if (p.core.NextDutyTime != before) starts.push_back(t.Now());
    }
    ASSERT_GE(starts.size(), 5u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        float gap = starts[i] - starts[i - 1];
        EXPECT_GT(gap, 4.5f);
        EXPECT_LT(gap, 5.6f);
    }
}

TEST(DutyCycle, StillRunsAfterMidnight) {
    TestStationOptions o;
    o.start = {2026, 12, 22, 23, 59, 58, 0};
    TestStation t(o);
    Program& p = t.program();
    p.core.NextDutyTime = t.Now();  // 86398
    t.Advance(4);                   // the clock falls to about 2 s after midnight
    EXPECT_LT(p.core.NextDutyTime, 10.0f) << "the absolute difference let the duty run at once";
}

TEST(DutyCycle, NetMinimizeLastsFourHundredSecondsPlusTheStationIndex) {
    TestStation t;
    Program& p = t.program();
    float start = t.Now();
    p.core.NetMinimizedTime = start;
    p.transmit.XmtEnabled = false;
    p.core.CurrentStation = 37;
    p.core.NextDutyTime = start;
    t.clock().Advance(436);
    PeriodicDuties(p);
    EXPECT_NE(p.core.NetMinimizedTime, 0);
    t.clock().Advance(2);
    p.core.CurrentStation = 37;
    PeriodicDuties(p);
    EXPECT_EQ(p.core.NetMinimizedTime, 0);
    EXPECT_TRUE(p.transmit.XmtEnabled);
}

TEST(DutyCycle, TheHourlyTickShiftsTheCountsAndRaisesThePathLimit) {
    TestStation t;  // 12:00
    Program& p = t.program();
    p.stations.hours[0].PutAt(1, static_cast<char>(32 + 11));  // last tick was at 11 o'clock
    p.stations.StationCount = 1;
    p.stations.hours[1].PutAt(1, static_cast<char>(32 + 5));
    p.stations.hours[103].PutAt(1, static_cast<char>(32 + 2));
    p.decode.PathLimit = 30;
    PeriodicDuties(p);
    EXPECT_EQ(p.stations.hours[0].At(1), static_cast<char>(32 + 12));
    EXPECT_EQ(p.stations.hours[1].At(1), ' ');
    EXPECT_EQ(p.stations.hours[1].At(2), static_cast<char>(32 + 5));
    EXPECT_EQ(p.stations.hours[103].At(2), static_cast<char>(32 + 2));
    EXPECT_EQ(p.decode.PathLimit, 31);
    PeriodicDuties(p);
    EXPECT_EQ(p.decode.PathLimit, 31) << "once an hour";

    p.stations.hours[0].PutAt(1, ' ');
    p.decode.PathLimit = 39;
    PeriodicDuties(p);
    EXPECT_EQ(p.decode.PathLimit, 39) << "39 is the top of the band";
}

TEST(DutyCycle, DelayedFrameGoesOutOnTheSixthPass) {
    TestStation t;
    Program& p = t.program();
    p.transmit.XmtEnabled = false;     // nothing else on schedule
    p.tnc.TncPath = p.tnc.DigiPath;    // and no path change before the frame
    p.transmit.DelayedFrame = ":N0CALL   :ack12";
    p.transmit.DelayedFrameCounter = 1;
    for (int pass = 0; pass < 5; ++pass) {  // 6, 11, 16, 21, 26
        PeriodicDuties(p);
        EXPECT_TRUE(t.SentToTnc().empty()) << pass;
    }
    PeriodicDuties(p);
    EXPECT_EQ(t.SentToTnc(), std::vector<std::string>{":N0CALL   :ack12"});
    EXPECT_EQ(p.transmit.DelayedFrameCounter, 0);
}

TEST(ErrorHandler, FileAndDeviceFaultsAreNamedInTheCorner) {
    struct Case {
        Fault fault;
        const char* shown;
        Disposition d;
    };
    const Case cases[] = {
        {Fault::DeviceIo, "I/O-glitch-", Disposition::Retry},
        {Fault::CommBufferOverflow, "Comm-buffer-overflow", Disposition::ResumeNext},
        {Fault::DeviceFault, "*DEVICE FAULT*", Disposition::ResumeNext},
        {Fault::FileNotFound, "MAPS\\X.MAPNotFnd", Disposition::ResumeNext},
        {Fault::BadFileName, "MAPS\\X.MAPBadNme", Disposition::ResumeNext},
        {Fault::InputPastEnd, "", Disposition::ResumeNext},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TestStation t;
        t->core.CurrentFileName = "MAPS\\X.MAP";
        EXPECT_EQ(ReportFault(t.program(), c.fault), c.d);
        EXPECT_EQ(std::string(TrimRight(t.TextRow(1).substr(60))), c.shown);
        EXPECT_EQ(t->core.LastError, FaultNumber(c.fault));
        EXPECT_EQ(t->core.ErrorCount, 1);
    }
}

TEST(ErrorHandler, TheRedReportNamesTheStepAndWaitsForEnterOrQ) {
    TestStation t;
    Program& p = t.program();
    p.core.ProcessingStep = "In DoRcvPkt";
    p.decode.MonitorLine = "K1ABC>ZOL844:!garbage";
    t.Type("\r");
    EXPECT_EQ(ReportUnexpected(p, 5), Disposition::RestartLoop);
    EXPECT_EQ(p.core.LastError, 0);
    EXPECT_EQ(t.TextRow(13).substr(1, 24), "A$:K1ABC>ZOL844:!garbage");
    EXPECT_EQ(t.TextRow(15).substr(1, 14), "ES$In DoRcvPkt");
    EXPECT_NE(t.TextRow(16).find("ERROR 5 See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit"),
              std::string::npos);

    t.Type("q\r");
    EXPECT_EQ(ReportUnexpected(p, 5), Disposition::EndProgram);
}

// A keyboard whose first poll fails the way a fault in the program would; then it types keys.
class FailingKeyboard : public platform::Keyboard {
public:
    std::optional<platform::Key> PollKey() override {
        if (!failed_) {
            failed_ = true;
            throw std::out_of_range("a fault in a key handler");
        }
        return keys.PollKey();
    }
    platform::QueuedKeyboard keys;

private:
    bool failed_ = false;
};

TEST(ErrorHandler, AFaultCaughtInAPassRunsTheWholeHandler) {
    TestStation t;
    FailingKeyboard keyboard;
    keyboard.keys.Type("\r");  // ENTER at the red report: resume
    const platform::Platform& fakes = t->platform;
    platform::Platform failing{fakes.display, keyboard,    fakes.mouse,   fakes.serial, fakes.clock,
                               fakes.speaker, fakes.files, fakes.printer, fakes.shell};
    Program p(failing);
    p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
    p.transmit.XmtEnabled = false;
    p.core.NextDutyTime = t.Now();  // no duty cycle in this pass
    p.morse.CwSpeed = 20;

    MainLoopPass(p);
    EXPECT_EQ(p.core.ErrorCount, 1) << "the error is counted";
    // "EH": dot, then dot dot dot dot, each element at 0.75 ticks.
    std::size_t dots = 0;
    for (const auto& tone : t.speaker().Tones()) dots += tone.hz == 800 && tone.ticks == 0.75;
    EXPECT_EQ(dots, 5u) << "EH is sent in Morse";
    EXPECT_NE(p.screen.TextRow(16).find("ERROR 9 See TROUBLE.TXT."), std::string::npos)
        << "the red report follows";
    EXPECT_EQ(p.core.LastError, 0) << "resumed with ENTER";
}

TEST(MainLoop, AnIdleStationSleepsInsteadOfSpinning) {
    TestStation t;
    Program& p = t.program();
    p.transmit.XmtEnabled = false;  // nothing to send: no pauses between TNC commands
    double before = t.clock().IdledSeconds();
    for (int i = 0; i < 100; ++i) MainLoopPass(p);
    EXPECT_NEAR(t.clock().IdledSeconds() - before, 100 * platform::kIdleStepSeconds, 1e-6);
}

TEST(MainLoop, ClosingTheWindowOpensTheQuitDialog) {
    TestStation t;
    Program& p = t.program();
    p.transmit.XmtEnabled = false;
    p.core.NextDutyTime = t.Now();
    t.display().RequestClose();
    EXPECT_THROW(IdleFor(p, 0), CloseWanted) << "any wait gives way";
    EXPECT_FALSE(t.display().CloseRequested()) << "the close was answered";

    // A pass takes one key (Tab: the reminders), then its wait sees the close: the quit dialog
    // takes the next key.
    t.display().RequestClose();
    t.Type("\tz");  // z: any other key resumes
    MainLoopPass(p);
    EXPECT_FALSE(p.core.EndRequested) << "the session goes on";

    t.display().RequestClose();
    t.Type("\t");
    t.Press("Esc");
    EXPECT_EQ(MainLoop(p), 0);
    EXPECT_TRUE(p.core.EndRequested);
}

}  // namespace
}  // namespace core
