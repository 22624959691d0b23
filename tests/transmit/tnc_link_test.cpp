// The TNC link's basic rules: pauses scaled by baud rate and TNC type (and across midnight), the
// line reader with its accumulator and time-out, the UNPROTO answer, the path change that waits
// for the last frame to be sent, and the refresh before a scheduled status report.
#include <gtest/gtest.h>

#include "tnc_fixture.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"

namespace transmit::testing {
namespace {

// A device whose bytes arrive at given program times; with flood set it never stops sending.
class TimedDevice : public platform::SerialDevice {
public:
    // The arrivals must be listed in order of time, because Receive looks only at the first one:
    // an entry that is due but stands behind a later one stays hidden until that one has been
    // taken.
    TimedDevice(platform::Clock& clock, std::vector<std::pair<double, std::string>> arrivals)
        : clock_(clock), arrivals_(std::move(arrivals)) {}
    platform::Fault Open(int) override { return platform::Fault::None; }
    void Close() override {}
    // Hands over the bytes that are due, never more than max. Entries due at the same look are
    // joined in one buffer, so one call can return the end of one line and the start of the next.
    // With flood set, the clock and the arrivals play no part.
    std::size_t Receive(char* buf, std::size_t max) override {
        double now = platform::RunningSeconds(clock_.Now());
        if (flood) {
            std::size_t n = std::min<std::size_t>(max, floodBytes);
            std::fill_n(buf, n, 'x');
            return n;
        }
        std::size_t n = 0;
        // An entry counts as due from its exact time on, so one stamped with the present time
        // arrives at the first look.
        while (!arrivals_.empty() && arrivals_.front().first <= now && n < max) {
            std::string& bytes = arrivals_.front().second;
            std::size_t take = std::min(max - n, bytes.size());
            std::copy_n(bytes.begin(), take, buf + n);
            n += take;
            // What did not fit stays at the front under its old time, which has already passed, so
            // the next call goes on from there without losing or repeating a byte.
            bytes.erase(0, take);
            if (bytes.empty()) arrivals_.erase(arrivals_.begin());
        }
        return n;
    }
    platform::Fault Send(std::string_view) override { return platform::Fault::None; }
    void SetModemControl(bool, bool) override {}
    bool Dsr() override { return false; }
    bool Vanished() override { return false; }
    // A fast link always has more to give: every wait ends at once.
    void PrepareWait(platform::WakeSet& wake) override {
        // With the default 16 bytes a flooding device leaves the wait alone. Only a larger
        // floodBytes makes data due at once, so one class can play both a slow serial line and a
        // fast network link.
        if (flood && floodBytes > 16) wake.DueIn(0);
    }
    bool flood = false;
    std::size_t floodBytes = 16;

private:
    // Held by reference, so the clock the test moves is the one that decides what is due; it has
    // to outlive the device.
    platform::Clock& clock_;
    std::vector<std::pair<double, std::string>> arrivals_;
};

using TncLink = TncStation;

// A short pause is stretched by a factor that falls with speed: 0.05 s becomes 0.4 s at 1200 baud
// (8 times), 0.2 s at 2400 (4 times) and 0.1 s at 4800 and 9600 (2 times). In the table, PacComm
// at 2400 and Dual Pico at 9600 wait twice as long as a plain TNC at that speed. The 0.5 s case
// shows that the type no longer matters once a pause is long enough to be taken as asked.
TEST_F(TncLink, ShortPausesAreScaledByBaudRateAndTncType) {
    struct Case {
        float baud;
        int type;
        float asked;
        double waited;
    };
    // clang-format off
    const Case cases[] = {
        {1200, kTncPlain,      0.05f, 0.4},
        {300,  kTncPlain,      0.05f, 0.4},
        {2400, kTncPlain,      0.05f, 0.2},
        {4800, kTncPlain,      0.05f, 0.1},
        {9600, kTncPlain,      0.05f, 0.1},
        {2400, kTncPacComm,    0.05f, 0.4},
        {9600, kTncDualPico,   0.05f, 0.2},
        {1200, kTncAea,        0.05f, 0.4},
        {1200, kTncKantronics, 0.1f,  0.8},
        {9600, kTncPlain,      0.1f,  0.2},   // 0.1 s is still a per-character pause
        {9600, kTncPlain,      0.2f,  0.2},   // longer ones are taken as asked
        {1200, kTncPacComm,    0.5f,  0.5},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.baud << " baud, type " << c.type << ", " << c.asked);
        p.tnc.TncBaud = c.baud;
        p.tnc.TncType = c.type;
        // The idle time adds up over the cases, so each one is measured as a difference.
        double before = clock.IdledSeconds();
        WaitSeconds(p, c.asked);
        EXPECT_NEAR(clock.IdledSeconds() - before, c.waited, 0.01);
    }
}

TEST_F(TncLink, AWaitAcrossMidnightStartsOverWhenTheClockFallsBack) {
    clock.SetTime(23, 59, 59);
    // The clock now stands at 23:59:59.9, so the half second asked for below is cut by midnight
    // after 0.1 s.
    clock.Advance(0.9);
    double before = clock.IdledSeconds();
    WaitSeconds(p, 0.5f);
    // 0.1 s up to midnight, then the whole half second again from 0.
    EXPECT_NEAR(clock.IdledSeconds() - before, 0.6, 0.02);
}

// A call to ReadTncLine returns one line and leaves the rest for the next call. In the first case
// the line feed after the first carriage return becomes the start of the second line and is
// stripped there as a leading control character. Stripping stops at code 2, so "\n\x01\x02X" gives
// "\x02X".
TEST_F(TncLink, LinesEndAtACarriageReturnAndLoseLeadingControlCharactersExceptCode2) {
    struct Case {
        const char* legend;
        std::string received;
        std::vector<std::string> lines;
    };
    // The literals with code 2 before A>B are split in two because a hex escape takes in every hex
    // digit that follows: written in one piece, the A would become part of the character code.
    const Case cases[] = {
        {"two lines, the line feed of the first goes", "A>B:x\r\nC>D:y\r\n", {"A>B:x", "C>D:y"}},
        {"code 2 before a monitor line stays",
         "\x02"
         "A>B:x\r",
         {"\x02"
          "A>B:x"}},
        {"control characters go up to code 2", "\n\x01\x02X\r", {"\x02X"}},
        {"an empty line", "\r\r", {"", ""}},
        {"only control characters", "\n\x01\r", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        auto& device = UseQueue();
        // The accumulator belongs to the program and not to the device, so a new queue alone would
        // not remove what an earlier case left in it.
        p.tnc.Accumulator.clear();
        device.Feed(c.received);
        for (const std::string& expected : c.lines) EXPECT_EQ(ReadTncLine(p, 1), expected);
    }
}

// The first read ends at the carriage return and gives an empty line, leaving "\ncmd:" behind. The
// second finds no line end, waits the full time-out and then returns what it has, without the line
// feed. A prompt therefore costs the whole time-out each time it is read this way.
TEST_F(TncLink, AnAnswerWithoutACarriageReturnIsReturnedWholeAtTheTimeOut) {
    for (float timeout : {1.0f, 4.0f}) {
        SCOPED_TRACE(timeout);
        auto& device = UseQueue();
        device.Feed("\r\ncmd:");
        EXPECT_EQ(ReadTncLine(p, 1), "") << "the line before the prompt";
        // Taken after the first read, so that only the wait for the prompt is measured.
        double before = clock.IdledSeconds();
        EXPECT_EQ(ReadTncLine(p, timeout), "cmd:");
        EXPECT_NEAR(clock.IdledSeconds() - before, timeout, 0.02);
        EXPECT_EQ(p.tnc.Accumulator, "");
    }
}

// The carriage return comes 0.8 s after the start, and the read ends there instead of using up its
// full second. The W1Z that came in the same piece must not be lost: it waits in the accumulator,
// and the second read returns it at its time-out.
TEST_F(TncLink, ALineArrivingInPiecesIsJoinedWithinTheTimeOut) {
    double t = Now();
    serial.Attach(1,
                  std::make_unique<TimedDevice>(
                      clock,
                      std::vector<std::pair<double, std::string>>{
                          {t, "N0VKM>ZOL"}, {t + 0.5, "844:>wx"}, {t + 0.8, "\rW1Z"}}),
                  "timed");
    serial.Open(1, 4800);
    EXPECT_EQ(ReadTncLine(p, 1), "N0VKM>ZOL844:>wx");
    EXPECT_NEAR(Now() - t, 0.8, 0.02);
    EXPECT_EQ(p.tnc.Accumulator, "W1Z") << "the start of the next line waits for it";
    EXPECT_EQ(ReadTncLine(p, 1), "W1Z") << "and is returned alone when nothing follows";
}

TEST_F(TncLink, ATncThatNeverEndsALineDoesNotHoldTheReaderPastItsTimeOut) {
    auto owned =
        std::make_unique<TimedDevice>(clock, std::vector<std::pair<double, std::string>>{});
    // The flag has to be set before Attach, which takes over the pointer.
    owned->flood = true;
    serial.Attach(1, std::move(owned), "flood");
    serial.Open(1, 4800);
    double t = Now();
    std::string line = ReadTncLine(p, 1);
    EXPECT_NEAR(Now() - t, 1.0, 0.02);
    EXPECT_FALSE(line.empty());
    // The amount received depends on how often the reader looks, so only the content is checked:
    // nothing but the flood's own character.
    EXPECT_EQ(line.find_first_not_of('x'), std::string::npos);
}

// The accumulator is held to 2048 bytes. Without a bound, a link that refills the buffer at every
// look would make it grow for as long as the time-out lasts.
TEST_F(TncLink, ALinkFloodingBytesWithoutALineEndGivesOneBoundedLineAndTheNextLineWhole) {
    // A network link fills the receive buffer at every look for the whole second: the reader
    // keeps the head of the endless line, not everything that came.
    auto owned =
        std::make_unique<TimedDevice>(clock, std::vector<std::pair<double, std::string>>{});
    owned->flood = true;
    owned->floodBytes = 2048;
    serial.Attach(1, std::move(owned), "fast flood");
    serial.Open(1, 4800);
    std::string line = ReadTncLine(p, 1);
    EXPECT_EQ(line.size(), 2048u);
    EXPECT_LE(p.tnc.Accumulator.size(), 2048u);

    // The endless line ends after all; what follows is a monitor line like any other.
    p.tnc.Accumulator = std::string(2048, 'x');
    // The 5000 further bytes belong to the line already cut at 2048, so they must be dropped up to
    // their carriage return. Returned as a line of their own, they would reach the caller as a
    // second piece of noise, and the W1AW line would come one read too late.
    serial.Attach(1,
                  std::make_unique<TimedDevice>(
                      clock,
                      std::vector<std::pair<double, std::string>>{
                          {0, std::string(5000, 'y') + "\rW1AW>ZOL:>after the noise\r"}}),
                  "noise then a line");
    serial.Open(1, 4800);
    EXPECT_EQ(ReadTncLine(p, 1), std::string(2048, 'x')) << "the cut line, once";
    EXPECT_EQ(ReadTncLine(p, 1), "W1AW>ZOL:>after the noise");
}

// The accumulator holds the first half of a frame whose end may still come, so it survives the
// flush. The waiting bytes here are prompts only; the next test shows what happens to whole frames
// among them.
TEST_F(TncLink, FlushDiscardsWhatWaitsButKeepsTheAccumulator) {
    auto& device = UseQueue();
    p.tnc.Accumulator = "N0VKM>ZO";
    device.Feed("cmd:\r\ncmd:");
    FlushTncInput(p);
    EXPECT_EQ(serial.BytesWaiting(1), 0u);
    EXPECT_EQ(p.tnc.Accumulator, "N0VKM>ZO");
}

TEST_F(TncLink, FramesHeardDuringACommandBurstAreKeptForTheMainLoopInTheirOrder) {
    auto& device = UseQueue();
    p.tnc.Accumulator.clear();
    // The TNC keeps monitoring while it answers commands.
    device.Feed("cmd:\r\nN1ABC>ZOL:!3900.00N/07700.00W-\r\ncmd:");
    // Drops the prompts but sets the N1ABC frame aside. It is returned below ahead of N2ABC, which
    // is heard later.
    FlushTncInput(p);
    device.Feed("N2ABC>ZOL,WIDE*:>on the air\r\nUNPROTO ZOL844 VIA WIDE,RELAY\r\ncmd:");
    // The answer is found behind a monitored frame: the reader passes over N2ABC, keeps it behind
    // N1ABC and returns the first line that is not a frame.
    EXPECT_EQ(ReadTncAnswer(p, 1), "UNPROTO ZOL844 VIA WIDE,RELAY");
    EXPECT_EQ(ReadTncLine(p, 1), "N1ABC>ZOL:!3900.00N/07700.00W-");
    EXPECT_EQ(ReadTncLine(p, 1), "N2ABC>ZOL,WIDE*:>on the air");
    EXPECT_EQ(ReadTncLine(p, 1), "cmd:") << "an answer nobody read is the line reader's";

    // A complete frame already in the accumulator is no answer either. The call waits out its
    // second and returns nothing, yet the frame must still be there for the line reader.
    p.tnc.Accumulator = "W1AW>ZOL:>a frame\r";
    EXPECT_EQ(ReadTncAnswer(p, 1), "") << "no answer within the time-out";
    EXPECT_EQ(ReadTncLine(p, 1), "W1AW>ZOL:>a frame");
}

// Columns count from 1. "UNPROTO " fills 1 to 8 and a six-character destination such as ZOL844
// fills 9 to 14, so the blank is at 15 and VIA at 16. The path keeps that blank, which lets it be
// put straight behind a destination, and it keeps the case of the answer.
TEST(UnprotoAnswer, ThePathStartsAtTheBlankBeforeViaWhenViaStandsInPlace) {
    struct Case {
        const char* answer;
        const char* path;
    };
    const Case cases[] = {
        {"UNPROTO ZOL844 VIA WIDE,RELAY", " VIA WIDE,RELAY"},
        {"UNPROTO ZOL844 via wide", " via wide"},
        {"UNPROTO CQ", ""},
        {"UNPROTO CQ VIA WIDE", ""},               // VIA at 12: too early
        {"UNPROTO N0TEST VIA WIDE", " VIA WIDE"},  // VIA at 16
        {"UNPROTO ZOL844ABCDEFG VIA WIDE", ""},    // VIA at 23: too late
        {"UN ZOL844 VIA WIDE", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(PathFromUnprotoAnswer(c.answer), c.path);
    }
}

TEST_F(TncLink, TheUnprotoReadTakesTheAnswerAfterTheEcho) {
    for (bool echo : {true, false}) {
        SCOPED_TRACE(echo ? "echo on" : "echo off");
        auto& sim = UseSimulatedTnc();
        // With echo on, the reader sees its own UN before the answer and must not take it for one.
        // The second literal is split after \x03 because the E and C of ECHO are hex digits and
        // would be read as part of the escape.
        sim.Send(echo ? "\x03UN ZOL844 VIA WIDE,RELAY\r"
                      : "\x03"
                        "ECHO OFF\rUN ZOL844 VIA WIDE,RELAY\r");
        // An old value that differs from the answer, so a read that changes nothing is noticed.
        p.tnc.DigiPath = " VIA OLD";
        ReadTncUnproto(p);
        EXPECT_EQ(p.tnc.DigiPath, " VIA WIDE,RELAY");
        // UN without an argument only asks for the setting, and it is the last thing sent: the
        // read itself does not return the TNC to converse mode.
        EXPECT_EQ(Sent().back(), Cmd("UN"));
    }
}

// The wait is what is left of five seconds since the last frame: 5 - 1 = 4 s, 5 - 3.5 = 1.5 s, and
// none after seven seconds. A transmit time in the future, here an hour ahead, also gives no wait,
// although the plain subtraction would give 3605 s.
TEST_F(TncLink, APathChangeWaitsFiveSecondsAfterTheLastFrame) {
    struct Case {
        const char* legend;
        float transmittedAgo;  // seconds before the change; negative: marked for later
        double wait;
    };
    const Case cases[] = {
        {"a frame a second ago", 1, 4},
        {"a frame seven seconds ago", 7, 0},
        {"just after initialisation", 3.5f, 1.5},
        {"the digipeat check has marked the frame", -3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        UseSimulatedTnc();
        // The path in the TNC has to differ from the pending one, since equal paths send nothing.
        p.tnc.TncPath.clear();
        p.tnc.PendingPath = " VIA WIDE,WIDE";
        p.tnc.LastTransmitTime = p.Now() - c.transmittedAgo;
        double start = clock.SecondsOfDay();
        ApplyUnprotoPath(p);
        std::vector<std::string> expected = {Conv("^C"), Cmd("UN ZOL844 VIA WIDE,WIDE"),
                                             Cmd("conv")};
        EXPECT_EQ(Sent(), expected);
        EXPECT_NEAR(SentAt(0) - start, c.wait, 0.02) << "the Ctrl-C comes when the wait is over";
        EXPECT_EQ(p.tnc.TncPath, " VIA WIDE,WIDE");
        EXPECT_EQ(tnc->UnprotoText(), "ZOL844 VIA WIDE,WIDE");
        EXPECT_FALSE(tnc->InCommandMode());
    }
}

TEST_F(TncLink, APathChangeRightAfterAFrameShowsThePauseAndSendsNothingEarly) {
    UseSimulatedTnc();
    SendFrame(p, 1, "!3900.00N/07700.00W-Home");
    double sentAt = p.tnc.LastTransmitTime;
    clock.Advance(1);
    p.tnc.PendingPath = " VIA RELAY";
    ApplyUnprotoPath(p);
    // One entry for the frame and three for the path change: Ctrl-C, UN and conv. SentAt(1) is
    // therefore the Ctrl-C, which comes five seconds after the frame even though one of them had
    // passed before the call.
    ASSERT_EQ(Sent().size(), 4u);
    EXPECT_NEAR(SentAt(1) - sentAt, 5, 0.02);
    EXPECT_EQ(Row(1).substr(60, 20), std::string(20, ' ')) << "the pause notice is cleared";
}

TEST_F(TncLink, EqualPathsSendNothing) {
    UseSimulatedTnc();
    p.tnc.TncPath = p.tnc.PendingPath = " VIA WIDE";
    ApplyUnprotoPath(p);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TncLink, TheStatusRefreshSetsTheOffTheAirBeaconAndTheNormalPath) {
    UseSimulatedTnc();
    p.tnc.DigiPath = " VIA WIDE";
    // Differs from the normal path, so the check of TncPath below shows that the refresh records
    // what it sent.
    p.tnc.TncPath = " VIA RELAY";
    RefreshTncBeforeStatus(p);
    const std::vector<std::string> expected = {
        Conv("^C"),
        Cmd(""),  // the first line after the Ctrl-C was empty, so a return is sent
        Cmd("MYCALL N0DEMO"),
        Cmd("D"),
        Cmd("BT !3900.00N/07700.00W-ZOLT QRT @151400z"),
        Cmd("UN ZOL844 VIA WIDE"),
        Cmd("conv"),
    };
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(p.tnc.TncPath, " VIA WIDE");
    EXPECT_EQ(tnc->Setting("BTEXT"), "!3900.00N/07700.00W-ZOLT QRT @151400z");
    EXPECT_EQ(Row(1).find("TNC not responding"), std::string::npos);
}

// The queue never answers, yet it receives the same commands in the same order as the simulated
// TNC in the test before. The notice is the only difference, and the refresh does not stop
// half-way with the TNC left in command mode.
TEST_F(TncLink, ASilentTncIsReportedAndTheRefreshGoesOnRegardless) {
    auto& device = UseQueue();
    p.tnc.DigiPath = " VIA WIDE";
    RefreshTncBeforeStatus(p);
    EXPECT_NE(Row(1).find("TNC not responding"), std::string::npos);
    EXPECT_EQ(device.Sent(),
              "\x03\rMYCALL N0DEMO\rD\rBT !3900.00N/07700.00W-ZOLT QRT @151400z\r"
              "UN ZOL844 VIA WIDE\rconv\r");
}

}  // namespace
}  // namespace transmit::testing
