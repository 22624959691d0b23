// The simulated TNC as the station sees it over a port: its two modes and the "cmd:" prompt, the
// answers to the commands the station sends, frames heard back (digipeated or not, after their
// delay), the timed feed, the connect notice, and the transcript of what it was sent.
#include "platform/sim/simulated_tnc.h"

#include <gtest/gtest.h>

#include "platform/fake/memory_files.h"
#include "platform/fake/simulated_clock.h"

namespace platform::sim {
namespace {

// A TNC on a clock at 10:00:00, opened, with everything it printed so far taken.
class TncOnClock : public ::testing::Test {
protected:
    // Nothing exists until a test calls this. Calling it again replaces the TNC with a fresh one
    // in its starting state, while the clock keeps its time.
    void Make(std::string_view feed = "", SimulatedTncOptions options = {}) {
        tnc = MakeSimulatedTnc(clock, std::string(feed), std::move(options));
        tnc->Open(9600);
    }
    // Reads until Receive returns 0, so a later Take sees just what was printed after this one.
    // Many tests call it merely to throw away echoes and prompts.
    std::string Take() {
        std::string out;
        char buf[256];
        std::size_t n = 0;
        while ((n = tnc->Receive(buf, sizeof buf)) > 0) out.append(buf, n);
        return out;
    }
    // The station's initialisation in short: command mode and back; the feed starts.
    void Initialise() {
        // The return to converse mode is what starts the feed, so feed times in the tests count
        // from this call. It leaves the echo on, unlike Quiet.
        tnc->Send("\x03MYCALL N0DEMO\rconv\r");
        Take();
    }
    // Command mode with the echo off and lines ended by a carriage return and line feed.
    void Quiet() {
        // The TNC stays in command mode afterwards. The ECHO OFF line is itself still echoed, so
        // the output is dropped before a test compares exact answers.
        tnc->Send("\x03");
        tnc->Send("ECHO OFF\r");
        Take();
    }
    // 10:00:00 is second 36000 of the day, the number that frame times and transcript lines start
    // from. Declared before the TNC that is given it, the clock is destroyed after it.
    SimulatedClock clock{DateTime{2024, 5, 15, 10, 0, 0, 0}};
    std::unique_ptr<SimulatedTnc> tnc;
};

TEST_F(TncOnClock, CtrlCGivesCommandModeAndEveryAnswerEndsWithThePrompt) {
    Make();
    EXPECT_FALSE(tnc->InCommandMode());
    // Ctrl-C acts at once, without a carriage return. The TNC is in converse mode when it is
    // opened.
    tnc->Send("\x03");
    EXPECT_TRUE(tnc->InCommandMode());
    EXPECT_EQ(Take(), "\r\ncmd:");
    tnc->Send("MYCALL N0DEMO\r");
    std::string answer = Take();
    EXPECT_EQ(answer.substr(0, 13), "MYCALL N0DEMO") << "the echo comes first";
    EXPECT_EQ(answer.substr(answer.size() - 4), "cmd:");
    tnc->Send("conv\r");
    EXPECT_FALSE(tnc->InCommandMode());
    EXPECT_EQ(Take().find("cmd:"), std::string::npos) << "converse mode has no prompt";
}

TEST_F(TncOnClock, AnswersTheCommandsTheStationSends) {
    struct Case {
        const char* command;
        const char* answer;  // what comes between the command's line end and the prompt
    };
    // clang-format off
    const Case cases[] = {
        {"UN ZOL844 VIA WIDE,RELAY", "UNPROTO was ZOL844\r\n"},
        {"UN",                       "UNPROTO ZOL844 VIA WIDE,RELAY\r\n"},
        {"UNPROTO ZOL844",           "UNPROTO was ZOL844 VIA WIDE,RELAY\r\n"},
        {"unproto zol844 v wide",    "UNPROTO was ZOL844\r\n"},
        {"U",                        "UNPROTO ZOL844 VIA WIDE\r\n"},
        {"MY n0demo",                "MYCALL was NOCALL\r\n"},
        {"MYCALL",                   "MYCALL N0DEMO\r\n"},
        {"MYA RELAY",                "MYALIAS was \r\n"},
        {"MYALIAS",                  "MYALIAS RELAY\r\n"},
        {"BT !3900.00N/07700.00W-ZOLT QRT @151400z",  "BTEXT was \r\n"},
        {"BT",                       "BTEXT !3900.00N/07700.00W-ZOLT QRT @151400z\r\n"},
        {"B E 180",                  "BEACON was EVERY 0\r\n"},
        {"BK off",                   "BKONDEL was ON\r\n"},
        {"FLOW on",                  "FLOW was ON\r\n"},
        {"MCON off",                 "MCON was OFF\r\n"},
        {"HBAUD 300",                "HBAUD was 1200\r\n"},
        {"VHF off",                  "VHF was ON\r\n"},
        {"MAX 1",                    "MAXFRAME was 4\r\n"},
        {"AX25 off",                 "AX25L2V2 was ON\r\n"},
        {"FULL ON",                  "FULLDUP was OFF\r\n"},
        {"D",                        ""},
        {"ALFD ON",                  ""},
        {"~a",                       ""},
        {"|A",                       ""},
        {"",                         ""},
    };
    // clang-format on
    Make();
    Quiet();
    // The rows run in order on one TNC, and many answers quote the value an earlier row left: the
    // first sets a path, the second shows it, the third reports it as the old value. Moving a row
    // changes the answers after it. The rows also fix how far a command can be shortened, MY being
    // MYCALL but MYA MYALIAS.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        tnc->Send(std::string(c.command) + "\r");
        // The line end before the answer comes even with the echo off, so a command without an
        // answer still gives "\r\n" and the prompt.
        EXPECT_EQ(Take(), "\r\n" + std::string(c.answer) + "cmd:");
    }
    // Settings are looked up by their full names, whatever short form set them, and the call typed
    // as n0demo is kept in capitals.
    EXPECT_EQ(tnc->Setting("MYCALL"), "N0DEMO");
    EXPECT_EQ(tnc->Setting("VHF"), "OFF");
}

TEST_F(TncOnClock, AutoLfOffEndsLinesWithACarriageReturnAlone) {
    Make();
    Quiet();
    // The change takes effect in the middle of its own answer: the line end for the typed command
    // still has its line feed, the one after "was ON" no longer does.
    tnc->Send("AUTOLF OFF\r");
    EXPECT_EQ(Take(), "\r\nAUTOLF was ON\rcmd:");
    tnc->Send("UN\r");
    EXPECT_EQ(Take(), "\rUNPROTO ZOL844\rcmd:");
}

TEST_F(TncOnClock, KAndConvReturnToConverseMode) {
    for (const char* word : {"conv", "CONV", "CONVERSE", "K", "k"}) {
        SCOPED_TRACE(word);
        // A new TNC for each word, since the word before has already left command mode.
        Make();
        Quiet();
        tnc->Send(std::string(word) + "\r");
        EXPECT_FALSE(tnc->InCommandMode());
    }
}

TEST_F(TncOnClock, ConverseLinesAreFramesToTheUnprotoDestinationHeardBackAfterTheDelay) {
    SimulatedTncOptions options;
    options.echoDelaySeconds = 2;
    Make("", options);
    Quiet();
    // Several commands may arrive in one Send; each is carried out at its carriage return, so conv
    // already finds the new call and path in place.
    tnc->Send("MYCALL N0DEMO\rUN ZOL844 VIA WIDE,RELAY\rconv\r");
    Take();
    tnc->Send(">Station status\r");
    // The frame is recorded as soon as the line ends, without waiting for the delay after which it
    // is heard. It is an ASSERT because the next line reads the first element.
    ASSERT_EQ(tnc->Frames().size(), 1u);
    const TransmittedFrame& frame = tnc->Frames()[0];
    EXPECT_EQ(frame.source, "N0DEMO");
    EXPECT_EQ(frame.destination, "ZOL844");
    EXPECT_EQ(frame.path, (std::vector<std::string>{"WIDE", "RELAY"}));
    EXPECT_EQ(frame.text, ">Station status");
    EXPECT_FLOAT_EQ(frame.secondsOfDay, 36000);

    // The two steps stand either side of the 2 s delay: nothing at 1.9 s, the frame by 2.1 s.
    clock.Advance(1.9);
    EXPECT_EQ(Take(), "");
    clock.Advance(0.2);
    EXPECT_EQ(Take(), "N0DEMO>ZOL844,WIDE,RELAY:>Station status\r\n");
}

TEST_F(TncOnClock, ADigipeaterPutsItsCallWithAStarInPlaceOfTheFirstPathElement) {
    struct Case {
        const char* unproto;
        const char* heard;
    };
    const Case cases[] = {
        {"ZOL844 VIA WIDE,RELAY", "N0DEMO>ZOL844,W1ZRD*,RELAY:!hello\r\n"},
        {"ZOL844 VIA WIDE", "N0DEMO>ZOL844,W1ZRD*:!hello\r\n"},
        {"ZOL844", "N0DEMO>ZOL844:!hello\r\n"},  // no path: nobody repeats it
    };
    // The call is given in small letters and heard in capitals. It takes the place of WIDE, while
    // RELAY behind it stays as it was; with an empty path there is nothing to replace, and the
    // frame is heard unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unproto);
        SimulatedTncOptions options;
        options.digipeaterCall = "w1zrd";
        options.echoDelaySeconds = 3;
        Make("", options);
        Quiet();
        tnc->Send("MY N0DEMO\rUN " + std::string(c.unproto) + "\rK\r");
        Take();
        tnc->Send("!hello\r");
        clock.Advance(3);
        EXPECT_EQ(Take(), c.heard);
    }
}

TEST_F(TncOnClock, OwnFramesAreNotHeardWhenTheOptionIsOff) {
    SimulatedTncOptions options;
    options.hearOwnFrames = false;
    Make("", options);
    // The TNC is in converse mode with its echo on, as Quiet was not called. The frame is still
    // recorded, since the option affects what is heard and not what is sent.
    tnc->Send("!hello\r");
    clock.Advance(10);
    EXPECT_EQ(tnc->Frames().size(), 1u);
    EXPECT_EQ(Take(), "!hello\r\n") << "only the echo of the typed line";
}

TEST_F(TncOnClock, FeedTimesCountFromTheStartAndUntimedLinesFollowByOneSecond) {
    struct Case {
        const char* feed;
        std::vector<FeedLine> lines;
    };
    // An untimed line comes one second after the line before it, or at 1 if it is the first. Times
    // may go backwards: after 2.5 and 1 the untimed line gets 2. Rejected lines leave the count
    // alone, so E>F:z after a bare "@7" is at 1 and not at 8.
    const Case cases[] = {
        {"@5 A>B:x\nC>D:y\n", {{5, "A>B:x"}, {6, "C>D:y"}}},
        {"A>B:x\nC>D:y", {{1, "A>B:x"}, {2, "C>D:y"}}},
        {"@2.5 A>B:x\r\n# a comment\r\n\r\n@1 C>D:y\r\nE>F:z\r\n",
         {{2.5, "A>B:x"}, {1, "C>D:y"}, {2, "E>F:z"}}},
        {"@ A>B:x\n@x C>D:y\n@7\nE>F:z", {{1, "E>F:z"}}},  // a time without a number, or alone
        {"@10 *** CONNECTED to N0XYZ", {{10, "*** CONNECTED to N0XYZ"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        std::vector<FeedLine> got = ParseFeed(c.feed);
        // The sizes must agree before the loop, which indexes both lists by the length of one.
        ASSERT_EQ(got.size(), c.lines.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].seconds, c.lines[i].seconds);
            EXPECT_EQ(got[i].text, c.lines[i].text);
        }
    }
}

TEST_F(TncOnClock, FeedLinesAreHeardAtTheirTimesInTimeOrder) {
    // The last line has no time and follows the one at 2, so it is due at 3, ahead of the line at
    // 5 that is written first.
    Make("@5 W1ZRD>ZOL844:!later\n@2 KC0TRB>ZOL844:>first\nN0VKM>ZOL844:>third\n");
    Initialise();
    clock.Advance(1.99);
    EXPECT_EQ(Take(), "");
    clock.Advance(0.01);
    EXPECT_EQ(Take(), "KC0TRB>ZOL844:>first\r\n");
    clock.Advance(1);
    EXPECT_EQ(Take(), "N0VKM>ZOL844:>third\r\n");
    clock.Advance(2);
    EXPECT_EQ(Take(), "W1ZRD>ZOL844:!later\r\n");
}

// Lines due at one moment come in the order they were scheduled, a frame heard back at that
// moment after the feed's lines, and reading in small pieces returns every byte once in order.
TEST_F(TncOnClock, LinesDueTogetherKeepTheirOrderHoweverTheyAreRead) {
    // Eighty lines share one time, so ordering by time alone is not enough: std::sort, for one,
    // may rearrange equal elements. The numbers in the text show any exchange.
    std::string feed;
    std::string expected;
    for (int i = 0; i < 80; ++i) {
        std::string line = "K" + std::to_string(i) + ">ZOL844:>same moment " + std::to_string(i);
        feed += "@3 " + line + "\n";
        expected += line + "\r\n";
    }
    // Written last but due first, so the order of the feed text must give way to the times.
    feed += "@2 W1ZRD>ZOL844:>before\n";
    SimulatedTncOptions echoLate;
    echoLate.echoDelaySeconds = 3;
    Make(feed, echoLate);
    Initialise();
    tnc->Send("own frame\r");  // heard back at 3 s too, scheduled after the feed
    Take();
    clock.Advance(3);
    std::string got;
    // Seven bytes are fewer than any line here has, so each line is split over several Receive
    // calls and the rest must be kept for the next one.
    char piece[7];
    while (std::size_t n = tnc->Receive(piece, sizeof piece)) got.append(piece, n);
    EXPECT_EQ(got, "W1ZRD>ZOL844:>before\r\n" + expected + "N0DEMO>ZOL844:own frame\r\n");
}

TEST_F(TncOnClock, TheFeedStartsWhenTheTncHasBeenInitialised) {
    Make("@2 W1ZRD>ZOL844:!first\n");
    // The TNC is in converse mode all this time, yet the feed stands still: it waits for a return
    // from command mode, not for the mode as such.
    clock.Advance(30);  // the station is still asking its first-run questions
    EXPECT_EQ(Take(), "");
    tnc->Send("\x03\x03\x03");
    clock.Advance(5);
    EXPECT_EQ(Take(), "\r\ncmd:\r\ncmd:\r\ncmd:") << "command mode is not the end of it";
    tnc->Send("conv\r");
    Take();
    // The two seconds of the first line count from conv. The 35 seconds that passed before it do
    // not bring the line forward.
    clock.Advance(1.99);
    EXPECT_EQ(Take(), "");
    clock.Advance(0.01);
    EXPECT_EQ(Take(), "W1ZRD>ZOL844:!first\r\n");
}

TEST_F(TncOnClock, FeedPlaceholdersAreFilledWhenALineIsHeard) {
    clock.SetUtcOffsetSeconds(-5 * 3600);  // 10:00 local is 15:00 UTC
    Make(
        "@1 W1ABC>ZOL844:/{DDHHMM}z3900.00N/07700.00W>\n"
        "@61 W1ABC>ZOL844::{MYCALL}:hello{3\n");
    // Placeholders are filled from the state at the moment of hearing, so the call that Initialise
    // sets appears in a feed that was loaded before it.
    Initialise();
    clock.Advance(1);
    EXPECT_EQ(Take(), "W1ABC>ZOL844:/151500z3900.00N/07700.00W>\r\n");
    clock.Advance(60);
    // The call is padded with blanks to nine characters, the width of an addressee. The "{3" is no
    // placeholder and passes through untouched.
    EXPECT_EQ(Take(), "W1ABC>ZOL844::N0DEMO   :hello{3\r\n");
    // "AB" gets seven blanks, and the last placeholder, which lacks its closing brace, stays as
    // text.
    EXPECT_EQ(FillFeedLine("{DDHHMM}{MYCALL}{DDHHMM", DateTime{2026, 12, 31, 23, 59, 0, 0}, "AB"),
              "312359AB       {DDHHMM");
}

TEST_F(TncOnClock, TheFeedsStationsAcknowledgeMessagesAndAnswerQueries) {
    Make(
        "@1 W1ABC>ZOL844,WIDE:!3900.00N/07700.00W-home\n"
        "@2 K1XYZ>ZOL844:/{DDHHMM}z3910.00N/07710.00W>\n"
        "@20 W1ABC>ZOL844::{MYCALL}:are you there?{7\n"
        "@40 W1ABC>ZOL844::{MYCALL}:are you there?{7\n");
    Initialise();
    // Both stations must have been heard before the cases begin. From here the five cases take 6 s
    // each, from second 3 to 33, so the feed's message at 20 falls into the third case's wait and
    // is dropped with the frame heard back.
    clock.Advance(3);
    Take();
    struct Case {
        const char* sent;
        const char* answer;  // heard six seconds later; "" for nothing
    };
    // The addressee is matched without regard to case, and the closing brace of "{AB}" is not part
    // of the number. A message without a number, one to a call outside the feed, and an
    // acknowledgement itself get no answer.
    const Case cases[] = {
        {":W1ABC    :hello{12", "W1ABC>ZOL844,WIDE::N0DEMO   :ack12"},
        {":k1xyz    :lower case works{AB}", "K1XYZ>ZOL844,WIDE::N0DEMO   :ackAB"},
        {":W1ABC    :no number", ""},
        {":N0BODY   :not a feed station{13", ""},
        {":W1ABC    :ack5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        tnc->Send(std::string(c.sent) + "\r");
        // The answer is due at exactly 6 s. Stopping just before it separates it from the
        // station's own frame, which has been heard back by then.
        clock.Advance(5.9);
        Take();  // the frame heard back
        clock.Advance(0.1);
        std::string heard = Take();
        EXPECT_EQ(heard, *c.answer ? std::string(c.answer) + "\r\n" : "");
    }
    // The message of the feed that the station acknowledged is not sent again.
    clock.Advance(15);
    // Second 48: the line at 40 has been heard. The ack5 sent in the last case names another
    // number, so it did not hold back message 7.
    EXPECT_EQ(Take(), "W1ABC>ZOL844::N0DEMO   :are you there?{7\r\n");
    tnc->Send(":W1ABC    :ack7\r");
    clock.Advance(25);
    // The station's own acknowledgement is heard back in this stretch too, so the test searches
    // the text instead of expecting none.
    EXPECT_EQ(Take().find("are you there"), std::string::npos);

    // A query: the stations answer with their positions, one after another.
    tnc->Send("?ZOLT?\r");
    clock.Advance(2);
    Take();  // the query heard back
    clock.Advance(2);
    EXPECT_EQ(Take(), "W1ABC>ZOL844,WIDE:!3900.00N/07700.00W-home\r\n");
    clock.Advance(4);
    // The query went out at second 73 and this is second 81, or 10:01:21, so the stamp reads
    // 151001. The same line heard from the feed at second 2 would have read 151000.
    EXPECT_EQ(Take(), "K1XYZ>ZOL844:/151001z3910.00N/07710.00W>\r\n") << "stamped anew";
    tnc->Send(":K1XYZ    :?ZOLTP\r");
    clock.Advance(2);
    Take();
    clock.Advance(2);
    // The first 14 characters end just before the time stamp. K1XYZ now answers within four
    // seconds, with no other station's answer ahead of it.
    EXPECT_EQ(Take().substr(0, 14), "K1XYZ>ZOL844:/") << "a directed query: that station";
}

TEST_F(TncOnClock, LinesHeardWhileThePortIsClosedAreLost) {
    Make("@1 A>ZOL844:>one\n@3 B>ZOL844:>two\n");
    Initialise();
    // The feed's time runs on while the port is closed. The line at 1 is lost, and after reopening
    // at 2 the other one is still heard at 3, not counted anew from Open.
    tnc->Close();
    clock.Advance(2);
    EXPECT_EQ(Take(), "");
    tnc->Open(9600);
    clock.Advance(1);
    EXPECT_EQ(Take(), "B>ZOL844:>two\r\n");
}

TEST_F(TncOnClock, AHeardLineAfterAPromptStartsOnALineOfItsOwn) {
    Make("@1 A>ZOL844:>one\n");
    Initialise();
    tnc->Send("\x03");
    clock.Advance(1);
    // The cursor stands behind "cmd:", so a line end is put in first. A line heard after a
    // finished line gets no such extra break, as the feed tests above show.
    EXPECT_EQ(Take(), "\r\ncmd:\r\nA>ZOL844:>one\r\n");
}

TEST_F(TncOnClock, AConnectIsAnnouncedAndItsConverseLinesAreNoFrames) {
    Make();
    tnc->Connect("n0xyz");
    EXPECT_EQ(Take(), "*** CONNECTED to N0XYZ\r\n");
    // The same line would be recorded as a frame if no station were connected.
    tnc->Send("hello there\r");
    EXPECT_TRUE(tnc->Frames().empty());
    Quiet();
    // D prints the notice because there is a connection to end; in the table of commands above,
    // without one, it prints nothing.
    tnc->Send("D\r");
    EXPECT_EQ(Take(), "\r\n*** DISCONNECTED\r\ncmd:");
    EXPECT_FALSE(tnc->Connected());
}

TEST_F(TncOnClock, ADeletedCharacterIsEchoedByTheBackspaceSetting) {
    Make();
    tnc->Send("\x03");
    Take();
    tnc->Send("BK OFF\r");
    Take();
    // The echo has to stay on here, so Quiet is not used. With the setting off a deletion shows as
    // one backslash; with it on, backspace, blank, backspace wipes the character from the screen.
    tnc->Send("MYCALX\b");
    EXPECT_EQ(Take(), "MYCALX\\");
    tnc->Send("L N0DEMO\r");
    Take();
    EXPECT_EQ(tnc->Setting("MYCALL"), "N0DEMO") << "the command is taken without the deleted X";
    tnc->Send("BK ON\r");
    Take();
    tnc->Send("AB\b");
    EXPECT_EQ(Take(), "AB\b \b");
}

TEST_F(TncOnClock, TheTranscriptHasTimeModeAndVisibleText) {
    Make();
    // Control characters sent together make one transcript line, marked with the mode in force
    // before the first of them acted; hence "conv" although they switch to command mode.
    tnc->Send("\x03\x03\x03");
    clock.Advance(1.25);
    // The transcript keeps what was typed, deletion included, as "MYCALX^HL", while the command
    // itself is read as MYCALL.
    tnc->Send("MYCALX\bL N0DEMO\r");
    tnc->Send("conv\r");
    clock.Advance(0.5);
    // There is no carriage return, so this text is written out only when the Ctrl-C arrives, ahead
    // of the Ctrl-C's own line.
    tnc->Send("!part");
    tnc->Send("\x03");
    tnc->Send("\x05");
    const std::vector<std::string> expected = {
        "36000.00\tconv\t^C^C^C", "36001.25\tcmd\tMYCALX^HL N0DEMO",
        "36001.25\tcmd\tconv",
        "36001.75\tconv\t!part",  // a Ctrl-C abandons the line being typed
        "36001.75\tconv\t^C",     "36001.75\tcmd\t^E",
    };
    EXPECT_EQ(tnc->Transcript(), expected);
    std::vector<std::string> sunk;
    // The sink gets lines from now on; the six already recorded are not passed to it again.
    tnc->SetTranscriptSink([&sunk](const std::string& line) { sunk.push_back(line); });
    tnc->Send("UN\r");
    EXPECT_EQ(sunk, (std::vector<std::string>{"36001.75\tcmd\tUN"}));
}

TEST_F(TncOnClock, APortDescriptionNamesTheTncAndItsFeed) {
    MemoryFiles files;
    files.AddFile("DEMO.FED", "@1 W1ZRD>ZOL844:>heard\n");
    std::string message;
    EXPECT_EQ(MakeSimulatedTncFor("/dev/ttyUSB0", clock, files, message), nullptr);
    EXPECT_EQ(MakeSimulatedTncFor("localhost:8001", clock, files, message), nullptr);

    // The name is given in small letters and still finds DEMO.FED. This TNC does not come from
    // Make, so the test has to open it itself.
    tnc = MakeSimulatedTncFor("sim:demo.fed", clock, files, message);
    ASSERT_NE(tnc, nullptr);
    EXPECT_EQ(message, "");
    tnc->Open(4800);
    Initialise();
    clock.Advance(1);
    EXPECT_EQ(Take(), "W1ZRD>ZOL844:>heard\r\n");

    tnc = MakeSimulatedTncFor("SIM", clock, files, message);
    EXPECT_NE(tnc, nullptr);
    tnc = MakeSimulatedTncFor("sim:NOFEED.TXT", clock, files, message);
    EXPECT_NE(tnc, nullptr) << "a TNC without a feed";
    // The message tells of the missing feed, but the TNC is usable; a null pointer is kept for
    // descriptions of other devices.
    EXPECT_EQ(message, "the simulated TNC has no feed: NOFEED.TXT cannot be read");
}

TEST(VisibleText, WritesControlCharactersWithACaret) {
    // The literal is split after \x03 because a hex escape takes in every hex digit that follows,
    // and the b would become part of it. Each control character is shown as the character 64 away:
    // 3 gives C, 0x1b gives [, and 0x7f gives ?.
    EXPECT_EQ(VisibleText(std::string("a\x03"
                                      "b\x1b\x7f\x01",
                                      6)),
              "a^Cb^[^?^A");
}

}  // namespace
}  // namespace platform::sim
