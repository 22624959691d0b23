// Messages heard on the air: whom a packet is for, what is stored and what goes back at once,
// repeats and their second acknowledgement half a minute later, full lists, acknowledgements of
// the operator's own lines, and the message area that shows both lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "messaging/incoming_messages.h"
#include "messaging/message_station.h"
#include "messaging/outgoing_messages.h"

namespace messaging_test {
namespace {

using Strings = std::vector<std::string>;

class IncomingMessages : public MessageStation {
protected:
    // An outgoing line as the operator's entry leaves it, already sent once.
    void AddOutgoing(std::string_view line) {
        auto& m = p().messaging;
        m.OutgoingCount += 1;
        auto k = static_cast<std::size_t>(m.OutgoingCount);
        m.OutgoingLines[k] = std::string(line);
        m.MsgNextTime[k] = s.Now() + 600;
        m.MsgInterval[k] = 30;
    }
    const std::string& Incoming(int i) {
        return p().messaging.IncomingLines[static_cast<std::size_t>(i)];
    }
    const std::string& Outgoing(int i) {
        return p().messaging.OutgoingLines[static_cast<std::size_t>(i)];
    }
};

TEST_F(IncomingMessages, AMessageToTheOwnCallIsStoredAndAcknowledgedAtOnce) {
    Know("N0CALL-7");
    Hear("N0CALL-7", ":N0CALL   :hello{12");
    EXPECT_EQ(p().messaging.IncomingCount, 1);
    EXPECT_EQ(Incoming(1), "N0CALL-7 :hello{12");
    EXPECT_EQ(Sent(), Strings{":N0CALL-7 :ack12"});
    EXPECT_EQ(Morse(), "-*- ");
    // The message area pops up just above the status rows, the number cut off.
    EXPECT_EQ(s.TextRow(40), "Fm N0CALL-7 :hello" + std::string(58, ' ') + "2" + "   ");
    EXPECT_TRUE(messaging::MessageAreaShown(p()));
}

TEST_F(IncomingMessages, ANewMessageIsLoggedAndReadOutWhenCwIsOn) {
    Know("N0CALL-7");
    p().morse.CwEnabled = true;
    Hear("N0CALL-7", ":N0CALL   :hello there friend{123");
    // The LOG keeps the text without the last four characters of the stored line.
    EXPECT_EQ(NewestLog(), "N0CALL-7  221200 :hello there friend");
    // The read-out takes the LOG line from column 25.
    EXPECT_EQ(Morse(), MorseOf("de N0CALL-7 there friend") + MorseOf("K"));
    // A repeat is neither logged nor read out again.
    int logged = p().decode.LogCount;
    Hear("N0CALL-7", ":N0CALL   :hello there friend{123");
    EXPECT_EQ(p().decode.LogCount, logged);
    EXPECT_EQ(Morse(), "");
}

TEST_F(IncomingMessages, ARepeatIsCountedAndAcknowledgedAgainNowAndHalfAMinuteLater) {
    std::string line = "N0CALL-7>ZOL,WIDE*::N0CALL   :hello{12";
    s.Hear(line);
    s.Advance(10);
    Sent();
    s.Hear(line);
    float heardAgain = s.Now();
    EXPECT_EQ(p().messaging.IncomingCount, 1);
    EXPECT_EQ(p().messaging.DupCount[1], 1);
    EXPECT_EQ(p().decode.StatusPrefix.View(), "DUPE[1] " + line.substr(0, 70));
    EXPECT_EQ(Sent(), Strings{":N0CALL-7 :ack12"});

    float secondAck = -1;
    Run(45, [&] {
        if (secondAck < 0 && Frames() == Strings{":N0CALL-7 :ack12"}) secondAck = s.Now();
    });
    ASSERT_GT(secondAck, 0) << "no second acknowledgement";
    EXPECT_GE(secondAck - heardAgain, 25);
    EXPECT_LE(secondAck - heardAgain, 40);
}

TEST_F(IncomingMessages, TheFifthCopyWarnsThatAcknowledgementsMayNotGetThrough) {
    std::string line = "N0CALL-7>ZOL,WIDE*::N0CALL   :hello{12";
    for (int copy = 1; copy <= 4; ++copy) s.Hear(line);
    EXPECT_EQ(s.TextRow(42).find("Your ACKS"), std::string::npos);
    s.Hear(line);
    EXPECT_EQ(p().messaging.DupCount[1], 4);
    std::string warning =
        " Your ACKS to N0CALL-7 may not be routed correctly.  Check your digipeater path";
    EXPECT_EQ(s.TextRow(42), warning + std::string(80 - warning.size(), ' '));
}

struct ForWhomCase {
    const char* legend;
    const char* ownCall;
    const char* source;
    const char* data;
    const char* stored;           // the incoming line, "" for none
    std::optional<Strings> sent;  // what goes back at once (a query's answer is not ours)
};

TEST_F(IncomingMessages, TheAddresseeDecidesWhatIsStoredAndAnswered) {
    // clang-format off
    const ForWhomCase cases[] = {
        {"an addressee of nine characters with a blank later in the text", "VE3ABC-12", "W1AW",
         ":VE3ABC-12:hello there{7", "W1AW     :hello there{7", Strings{":W1AW     :ack7"}},
        {"a lower-case addressee", "N0CALL", "W1AW", ":n0call   :hi{3", "W1AW     :hi{3",
         Strings{":W1AW     :ack3"}},
        {"the older form without the colon in front", "N0CALL", "W1AW", "N0CALL   :hi{3",
         "W1AW     :hi{3", Strings{"W1AW     :ack3"}},
        {"another SSID of the own call", "N0CALL", "W1AW", ":N0CALL-3 :hi{5", "W1AW     :hi{5", Strings{}},
        {"no message number", "N0CALL", "W1AW", ":N0CALL   :just saying", "W1AW     :just saying",
         Strings{}},
        {"a \"{\" before the last six characters", "N0CALL", "W1AW", ":N0CALL   :a{12} and more",
         "W1AW     :a{12} and more", Strings{}},
        {"a five-character number in the last six", "N0CALL", "W1AW", ":N0CALL   :x{12345",
         "W1AW     :x{12345", Strings{":W1AW     :ack12345"}},
        {"a six-character number", "N0CALL", "W1AW", ":N0CALL   :x{123456", "W1AW     :x{123456",
         Strings{}},
        {"a message group", "N0CALL", "W1AW", ":CQ       :anyone on?{3",
         "CQ:W1AW     :anyone on?{3", Strings{}},
        {"a message for someone else", "N0CALL", "W1AW", ":K1ABC    :hi{4", "", Strings{}},
        {"a bulletin", "N0CALL", "W1AW", ":BLN1     :net tonight", "", Strings{}},
        {"a query for this station", "N0CALL", "W1AW", ":N0CALL   :?ZOLT?", "", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        testing_support::TestStation station({.ownCall = c.ownCall});
        station.Hear(std::string(c.source) + ">ZOL,WIDE*:" + c.data);
        const auto& m = station->messaging;
        if (std::string(c.stored).empty()) {
            EXPECT_EQ(m.IncomingCount, 0);
        } else {
            EXPECT_EQ(m.IncomingCount, 1);
            EXPECT_EQ(m.IncomingLines[1], c.stored);
        }
        if (c.sent) {
            EXPECT_EQ(station.SentToTnc(), *c.sent);
        }
        EXPECT_EQ(station->decode.StatusPrefix.View(), "Msg:");
    }
}

TEST_F(IncomingMessages, ARepeatThatIsNotAcknowledgedBringsBackNoOlderAcknowledgement) {
    Hear("N0CALL-7", ":N0CALL   :hello{12");
    Hear("W1AW", ":N0CALL-3 :for my other station{5");
    Hear("W1AW", ":N0CALL-3 :for my other station{5");
    Hear("W1AW", ":CQ       :anyone on?{3");
    Hear("W1AW", ":CQ       :anyone on?{3");
    Sent();
    s.Advance(60);
    EXPECT_EQ(Frames(), Strings{});
}

TEST_F(IncomingMessages, TheListsShareOneBudgetOf39Lines) {
    struct Case {
        int outgoing, incoming;
        bool stored;
    };
    for (Case c :
         {Case{20, 19, false}, Case{19, 19, true}, Case{0, 39, false}, Case{0, 38, true}}) {
        SCOPED_TRACE(std::to_string(c.outgoing) + " outgoing and " + std::to_string(c.incoming) +
                     " incoming lines");
        testing_support::TestStation station;
        auto& m = station->messaging;
        for (int i = 1; i <= c.outgoing; ++i) m.OutgoingLines[i] = "To W1AW     :x    {10";
        for (int i = 1; i <= c.incoming; ++i)
            m.IncomingLines[i] = "W1AW     :old " + std::to_string(i);
        m.OutgoingCount = c.outgoing;
        m.IncomingCount = c.incoming;
        station.Hear("N0CALL-7>ZOL,WIDE*::N0CALL   :hello{12");
        EXPECT_EQ(m.IncomingCount, c.incoming + (c.stored ? 1 : 0));
        EXPECT_EQ(station.SentToTnc(), Strings{c.stored ? ":N0CALL-7 :ack12" : ":N0CALL-7 :rej12"});
    }
}

TEST_F(IncomingMessages, AnAcknowledgementMarksOnlyTheFirstOpenLineAndSendsTheNextAtOnce) {
    // Both numbers end in "1"; the acknowledgement "1" could belong to either.
    AddOutgoing("To N0CALL-7 :first    {11");
    AddOutgoing("To W1AW     :other    {15");
    AddOutgoing("To N0CALL-7 :second   {21");
    AddOutgoing("To N0CALL-7 :third    {31");
    Know("N0CALL-7");
    Hear("N0CALL-7", ":N0CALL   :ack1");
    EXPECT_EQ(Outgoing(1), "To N0CALL-7 *ACK*     {11");
    EXPECT_EQ(Outgoing(3), "To N0CALL-7 :second   {21");
    EXPECT_EQ(Morse(), "*-* ");
    // The next line to the same call goes out now and starts its schedule again; the line to
    // another call is not due and stays quiet.
    EXPECT_EQ(Frames(), Strings{":N0CALL-7 :second   {21"});
    EXPECT_GE(p().messaging.MsgNextTime[3], s.Now());
    EXPECT_GT(p().messaging.MsgNextTime[4], s.Now() + 100);

    Hear("N0CALL-7", ":N0CALL   :ack21");
    EXPECT_EQ(Outgoing(3), "To N0CALL-7 *ACK* d   {21");
    EXPECT_EQ(Frames(), Strings{":N0CALL-7 :third    {31"});
}

TEST_F(IncomingMessages, AnAcknowledgementFromAnotherCallOrWithAnotherNumberChangesNothing) {
    AddOutgoing("To N0CALL-7 :first    {11");
    Hear("W1AW", ":N0CALL   :ack11");
    Hear("N0CALL-7", ":N0CALL   :ack12");
    EXPECT_EQ(Outgoing(1), "To N0CALL-7 :first    {11");
    EXPECT_EQ(Frames(), Strings{});
}

TEST_F(IncomingMessages, ARejectOnlySoundsNak) {
    AddOutgoing("To N0CALL-7 :first    {11");
    Know("N0CALL-7");
    Hear("N0CALL-7", ":N0CALL   :rej11");
    EXPECT_EQ(Outgoing(1), "To N0CALL-7 :first    {11");
    EXPECT_EQ(Morse(), "-* *- -*- ");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(IncomingMessages, AFirstLineToReplyAnswersEveryNumberedMessage) {
    AddOutgoing("To REPLY    :Away until Monday{10");
    Hear("N0CALL-7", ":N0CALL   :hello{12");
    EXPECT_EQ(Sent(), (Strings{":N0CALL-7 :ack12", ":N0CALL-7 :AA:Away until Monday{10"}));
    Hear("W1AW", ":N0CALL   :no number");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(IncomingMessages, TheMessageAreaListsOutgoingLinesThenIncomingOnes) {
    AddOutgoing("To W1AW     :see you at 8{10");
    AddOutgoing("To K1ABC    :ok{5}x{11");
    Hear("N0CALL-7", ":N0CALL   :hello{12");
    // 43 rows: the three lines fill rows 38 to 40.
    EXPECT_EQ(s.TextRow(38), "To W1AW     :see you at 8" + std::string(55, ' '));
    EXPECT_EQ(s.TextRow(39), "To K1ABC    :ok{5}x" + std::string(61, ' '));
    EXPECT_EQ(s.TextRow(40).substr(0, 18), "Fm N0CALL-7 :hello");
    EXPECT_EQ(p().core.DisplayMode.substr(p().core.DisplayMode.size() - 4), "READ");
    // Magenta boxes: one below the outgoing lines (row 39 ends at y 311), one below the whole
    // area (row 40 ends at y 319); the text inside stays clear.
    EXPECT_EQ(p().screen.Point(320, 311), 5);
    EXPECT_EQ(p().screen.Point(320, 319), 5);
    EXPECT_EQ(p().screen.Point(320, 305), 0);
}

TEST_F(IncomingMessages, KShowsTheMessagePageAndOnItKillsTheOldestMessage) {
    p().core.DisplayMode = " MP";
    Hear("W1AW", ":N0CALL   :first{1");
    Hear("K1ABC", ":N0CALL   :second{2");
    // The messages popped up over the map; K brings the page, it kills nothing.
    ASSERT_EQ(p().core.DisplayMode, " MPREAD");
    s.Type("K");
    s.Advance(1);
    EXPECT_EQ(p().messaging.IncomingCount, 2);
    EXPECT_EQ(s.TextRow(2).substr(0, 55),
              "   MESSAGES TO/FROM YOU and MSGgroups ALL, CQ, QST, DOS");
    EXPECT_EQ(s.TextRow(4).substr(0, 39), "ZOLT has one page for FROM/TO messages.");
    EXPECT_EQ(s.TextRow(39).substr(0, 17), "Fm W1AW     :firs");
    EXPECT_EQ(s.TextRow(40).substr(0, 19), "Fm K1ABC    :second");
    EXPECT_EQ(p().core.DisplayMode, " MPREAD");

    s.Type("K");
    s.Advance(1);
    EXPECT_EQ(p().messaging.IncomingCount, 1);
    EXPECT_EQ(p().messaging.IncomingLines[1], "K1ABC    :second{2");
    EXPECT_EQ(s.TextRow(39), std::string(80, ' '));
    EXPECT_EQ(s.TextRow(40).substr(0, 19), "Fm K1ABC    :second");
}

}  // namespace
}  // namespace messaging_test
