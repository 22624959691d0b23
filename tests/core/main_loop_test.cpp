// The main loop's duty cycle and the error handler, driven on the simulated clock.
#include "core/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/waiting.h"
#include "platform/fake/queued_keyboard.h"
#include "support/test_program.h"
#include "transmit/morse.h"
#include "ui/prompts.h"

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

// A fade time of 0 (nothing fades, chosen for a reloaded old file) lasts two hours; a time the
// operator chose stays.
TEST(DutyCycle, AFadeTimeOfZeroReturnsToTheStandardAfterTwoHours) {
    struct Case {
        float fadeMinutes;
        float chosenSecondsAgo;
        float expected;
        const char* why;
    };
    const Case cases[] = {
        {0, 7000, 0, "not yet two hours"},
        {0, 7400, 120, "past two hours"},
        {90, 7400, 90, "a chosen time stays"},
    };
    for (const Case& c : cases) {
        TestStation t;
        Program& p = t.program();
        p.display.FadeTime = c.fadeMinutes;
        p.display.FadeZeroTime = p.Now() - c.chosenSecondsAgo;
        PeriodicDuties(p);
        EXPECT_EQ(p.display.FadeTime, c.expected) << c.why;
    }
}

TEST(DutyCycle, DelayedFrameGoesOutOnTheSixthPass) {
    TestStation t;
    Program& p = t.program();
    p.transmit.XmtEnabled = false;   // nothing else on schedule
    p.tnc.TncPath = p.tnc.DigiPath;  // and no path change before the frame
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
    platform::Platform failing = t.fakes().With({.display = &t.display(), .keyboard = &keyboard});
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

// A key handler that waits by reading the clock over and over, never idling.
class SpinningKeyboard : public platform::Keyboard {
public:
    explicit SpinningKeyboard(platform::Clock& clock) : clock_(clock) {}
    std::optional<platform::Key> PollKey() override {
        for (;;) clock_.Now();
    }

private:
    platform::Clock& clock_;
};

// Neither a busy wait nor a wait that never ends may become the red report: nobody would answer
// it, and a test would hang on it instead of failing.
TEST(ErrorHandler, TheClockStoppingARunIsNotReportedButEndsThePass) {
    {
        SCOPED_TRACE("a busy wait");
        TestStation t;
        SpinningKeyboard keyboard(t.clock());
        platform::Platform spinning =
            t.fakes().With({.display = &t.display(), .keyboard = &keyboard});
        Program p(spinning);
        p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
        p.core.NextDutyTime = t.Now();
        EXPECT_THROW(MainLoopPass(p), platform::BusyWait);
        EXPECT_EQ(p.core.ErrorCount, 0);
    }
    {
        SCOPED_TRACE("a fault's report nobody answers, within the run's program time");
        TestStation t;
        FailingKeyboard keyboard;  // no ENTER follows the fault
        platform::Platform failing =
            t.fakes().With({.display = &t.display(), .keyboard = &keyboard});
        Program p(failing);
        p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
        p.core.NextDutyTime = t.Now();
        t.clock().LimitIdling(t.clock().IdledSeconds() + 600);
        EXPECT_THROW(MainLoopPass(p), platform::RunTimeOver);
        EXPECT_EQ(p.core.ErrorCount, 1) << "the fault itself was handled";
    }
}

TEST(MainLoop, AnIdleStationSleepsUntilItsNextTimer) {
    TestStation t;
    Program& p = t.program();
    p.transmit.XmtEnabled = false;  // nothing to send: no pauses between TNC commands
    int passes = 0;
    while (RunSeconds(p) < 60) {
        MainLoopPass(p);
        ++passes;
    }
    // A pass a second at the most, and one for each duty cycle: no short polling step.
    EXPECT_LE(passes, 75);

    // A pending GPS fix is committed when its 2.3 s are up, not a pass later.
    p.devices.PendingFixStation = 0;
    p.devices.PendingFixLine = p.stations.lines[0];
    p.devices.PendingFixTime = t.Now();
    float due = t.Now() + 2.3f;
    float committed = 0;
    while (p.devices.PendingFixTime != 0) {
        committed = t.Now();  // a pass commits before it sleeps
        MainLoopPass(p);
    }
    EXPECT_GT(committed, due);
    EXPECT_LT(committed, due + 0.05f);
}

// Monitor lines from as many stations, each "N<i>ABC>ZOL:!..." a plain position report.
std::vector<std::string> PositionLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "N%dAB%c>ZOL:!39%02d.00N/077%02d.00W-", i % 10,
                      static_cast<char>('A' + i / 10), i % 60, i % 60);
        lines.emplace_back(line);
    }
    return lines;
}

// Counts the monitor lines the station takes from the TNC.
int& CountHeard(Program& p) {
    auto count = std::make_shared<int>(0);
    p.options.lineHeard = [count](std::string_view) { ++*count; };
    return *count;
}

TEST(MainLoop, ABurstReadInOnePumpIsDecodedPassAfterPassWithoutMoreTraffic) {
    TestStation t;
    Program& p = t.program();
    p.transmit.XmtEnabled = false;
    int& heard = CountHeard(p);
    std::string burst;
    for (const std::string& line : PositionLines(20)) burst += line + "\r";
    t.FeedTnc(burst);
    t.Advance(10);  // a new station's cue takes about a third of a second
    EXPECT_EQ(heard, 20);
    EXPECT_EQ(p.stations.StationCount, 20);
}

// A TNC whose lines arrive at given program times (their bytes wait with the device until
// the station takes them, as in the operating system's buffers).
class ScheduledTnc : public platform::SerialDevice {
public:
    explicit ScheduledTnc(platform::Clock& clock) : clock_(clock) {}
    void Schedule(double atRunningSeconds, std::string bytes) {
        arrivals_.push_back({atRunningSeconds, std::move(bytes)});
    }
    platform::Fault Open(int) override { return platform::Fault::None; }
    void Close() override {}
    std::size_t Receive(char* buf, std::size_t max) override {
        std::size_t n = 0;
        double now = platform::RunningSeconds(clock_.Now());
        while (n < max && next_ < arrivals_.size() && arrivals_[next_].at <= now) {
            const std::string& bytes = arrivals_[next_].bytes;
            std::size_t take = std::min(max - n, bytes.size() - taken_);
            std::copy_n(bytes.data() + taken_, take, buf + n);
            n += take;
            taken_ += take;
            if (taken_ == bytes.size()) {
                ++next_;
                taken_ = 0;
            }
        }
        return n;
    }
    platform::Fault Send(std::string_view) override { return platform::Fault::None; }
    void SetModemControl(bool, bool) override {}
    bool Dsr() override { return false; }
    bool Vanished() override { return false; }
    void PrepareWait(platform::WakeSet& wake) override {
        if (next_ < arrivals_.size()) {
            wake.DueIn(arrivals_[next_].at - platform::RunningSeconds(clock_.Now()));
        }
    }
    bool AllTaken() const { return next_ == arrivals_.size(); }

private:
    struct Arrival {
        double at;
        std::string bytes;
    };
    platform::Clock& clock_;
    std::vector<Arrival> arrivals_;
    std::size_t next_ = 0, taken_ = 0;
};

// A station whose TNC sends 60 position lines (more than the receive buffer holds), one every
// 50 ms from now on, while the station is held by something else.
struct HeldStation {
    HeldStation() {
        p.transmit.XmtEnabled = false;
        auto owned = std::make_unique<ScheduledTnc>(t.clock());
        tnc = owned.get();
        double now = platform::RunningSeconds(t.clock().Now());
        int i = 0;
        for (const std::string& line : PositionLines(60))
            tnc->Schedule(now + 0.05 * ++i, line + "\r");
        p.platform.serial.Attach(1, std::move(owned), "scheduled TNC");
        p.platform.serial.Open(1, 4800);
    }
    TestStation t;
    Program& p = t.program();
    ScheduledTnc* tnc = nullptr;
    int& heard = CountHeard(p);
};

TEST(MainLoop, LinesArrivingDuringAMorseCueAreAllDecodedAfterwards) {
    HeldStation h;
    float start = h.t.Now();
    transmit::SendMorse(h.p, "CQ CQ CQ DE N0CALL");
    ASSERT_GT(h.t.Now() - start, 3.1f) << "the cue outlasts the lines";
    EXPECT_TRUE(h.tnc->AllTaken()) << "the ports were pumped during the cue";
    EXPECT_EQ(h.heard, 0) << "a cue holds the station";
    h.t.Advance(30);
    EXPECT_EQ(h.heard, 60);
    EXPECT_EQ(h.p.stations.StationCount, 60);
    EXPECT_FALSE(h.p.platform.serial.TakeOverflow(1));
}

TEST(MainLoop, LinesArrivingDuringAPromptAreAllDecodedAfterwards) {
    HeldStation h;
    float start = h.t.Now();
    EXPECT_EQ(ui::AskKey(h.p, "Hit any key"), "") << "no key: the prompt times out";
    EXPECT_GE(h.t.Now() - start, 30.0f);
    EXPECT_EQ(h.heard, 0) << "packet processing is suspended while a prompt is shown";
    h.t.Advance(30);
    EXPECT_EQ(h.heard, 60);
    EXPECT_EQ(h.p.stations.StationCount, 60);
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
