// The operator's messages as typed on the message page: the lines they make, what goes out at
// once and what waits for an acknowledgement, saved paths, copies, numbers, the full page, the
// erase dialog, and the retry schedule that slows down up to the path's ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/station_table.h"
#include "messaging/incoming_messages.h"
#include "messaging/message_station.h"
#include "messaging/outgoing_messages.h"

namespace messaging_test {
namespace {

using Strings = std::vector<std::string>;

class OutgoingMessages : public MessageStation {
protected:
    // The Send key and what the operator types after it (addressee, text, further answers).
    void Send(std::string_view keys) {
        s.Type("S");
        s.Type(keys);
        s.Advance(1);
    }
    const std::string& Line(int i) {
        return p().messaging.OutgoingLines[static_cast<std::size_t>(i)];
    }
    int Count() { return p().messaging.OutgoingCount; }
};

TEST_F(OutgoingMessages, ANewLineIsPaddedNumberedAndSentAtOnce) {
    Send("N0CALL-7\rhello\r");
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Line(1), "To N0CALL-7 :hello    {10");
    EXPECT_EQ(Frames(), Strings{":N0CALL-7 :hello    {10"});
    EXPECT_EQ(p().messaging.MsgNumber, 11);
    EXPECT_EQ(NewestLog(), ">N0CALL-7 221200 :hello    {10");
    EXPECT_GT(p().messaging.MsgInterval[1], 8) << "the first send starts the decay";
    // The page shows the line without its number just above the status rows.
    EXPECT_EQ(s.TextRow(40), "To N0CALL-7 :hello    " + std::string(58, ' '));
}

TEST_F(OutgoingMessages, TextsPadToTwentyCharactersAndCutAt67) {
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"x", "To W1AW     :x    {10"},
        {"123456", "To W1AW     :123456    {10"},
        {"1234567", "To W1AW     :1234567{10"},
        {std::string(70, 'a'), "To W1AW     :" + std::string(67, 'a') + "{10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::TestStation station;
        station->options.runForSeconds = 60;
        station.Type("SW1AW\r" + c.text + "\r");
        station.Advance(1);
        EXPECT_EQ(station->messaging.OutgoingLines[1], c.line);
    }
}

TEST_F(OutgoingMessages, TheSecondLineToOneCallWaitsForTheFirstsAcknowledgement) {
    Send("N0CALL-7\rfirst\r");
    EXPECT_EQ(Frames(), Strings{":N0CALL-7 :first    {10"});
    // S proposes the previous line's addressee; ENTER takes it.
    Send("\rsecond\r");
    EXPECT_EQ(Line(2), "To N0CALL-7 :second    {11");
    EXPECT_EQ(Frames(), Strings{});
    Send("W1AW\rto another call\r");
    EXPECT_EQ(Frames(), Strings{":W1AW     :to another call{12"});

    Hear("N0CALL-7", ":N0CALL   :ack10");
    EXPECT_EQ(Line(1), "To N0CALL-7 *ACK*     {10");
    EXPECT_EQ(Frames(), Strings{":N0CALL-7 :second    {11"});
}

TEST_F(OutgoingMessages, WeatherBulletinLinesGoOutOnTheirOwnSchedules) {
    Send("NWS-WARN\rTornado warning until 5 pm\r");
    Send("\rSevere thunderstorm warning\r");
    EXPECT_EQ(Frames(), (Strings{":NWS-WARN :Tornado warning until 5 pm{10",
                                 ":NWS-WARN :Severe thunderstorm warning{11"}));
    // Both are retried without waiting for each other.
    int first = 0, second = 0;
    Run(60, [&] {
        messaging::SendDueMessages(p());
        for (const std::string& frame : Frames()) {
            first += frame.find("Tornado") != std::string::npos;
            second += frame.find("Severe") != std::string::npos;
        }
    });
    EXPECT_GE(first, 1);
    EXPECT_GE(second, 1);
    // Each is recorded in the traffic ring as the station's own weather traffic.
    const auto& ring = p().messaging.TrafficRing;
    EXPECT_EQ(ring[static_cast<std::size_t>(p().messaging.TrafficNext)].Trimmed(),
              "MY-WX>-WARN!Severe thunderstorm warning{11");
}

TEST_F(OutgoingMessages, ASlashAndTwoLettersSendTheLineOnThatSavedPath) {
    p().paths.PathTable[7] = core::FixedText<64>("RW VIA RELAY,WIDE");
    Send("N0CALL/rw\rhi\r");
    EXPECT_EQ(Line(1), "RW N0CALL   :hi    {10");
    Strings sent = Sent();
    auto frame = std::find(sent.begin(), sent.end(), ":N0CALL   :hi    {10");
    ASSERT_NE(frame, sent.end());
    auto path = std::find_if(sent.begin(), frame, [](const std::string& line) {
        return line.find("VIA RELAY,WIDE") != std::string::npos;
    });
    EXPECT_NE(path, frame) << "the saved path RW was not set before the frame";
    // A follow-up to the same call keeps the path.
    Send("\ragain\r");
    EXPECT_EQ(Line(2), "RW N0CALL   :again    {11");
}

TEST_F(OutgoingMessages, ALineNumberAsTheTextCopiesThatLineForEditing) {
    Send("N0CALL-7\rfirst\r");
    Send("\rsecond\r");
    Send("\r2\r more\r");
    EXPECT_EQ(Line(3), "To N0CALL-7 :second     more{12");
    // An acknowledged line is not copied; the digit is then the text.
    Hear("N0CALL-7", ":N0CALL   :ack10");
    Send("\r1\r");
    EXPECT_EQ(Line(4), "To N0CALL-7 :1    {13");
}

TEST_F(OutgoingMessages, NumbersRunFrom10To99AndStartAgain) {
    p().messaging.MsgNumber = 99;
    Send("W1AW\rninety-nine\r");
    Send("K1ABC\rten\r");
    EXPECT_EQ(Line(1), "To W1AW     :ninety-nine{99");
    EXPECT_EQ(Line(2), "To K1ABC    :ten    {10");
}

TEST_F(OutgoingMessages, AFullPageRefusesTheEntryUnlessAnAcknowledgedLineCanGo) {
    struct Case {
        const char* legend;
        int outgoing, incoming, acknowledged;  // acknowledged: that line is acknowledged, or 0
        bool refused;
    };
    // clang-format off
    const Case cases[] = {
        {"21 lines",                      10, 11, 0, false},
        {"22 lines, none acknowledged",   11, 11, 0, true},
        {"22 lines, one acknowledged",    11, 11, 4, false},
        {"23 lines, one acknowledged",    12, 11, 4, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        testing_support::TestStation station;
        station->options.runForSeconds = 60;
        auto& m = station->messaging;
        for (int i = 1; i <= c.outgoing; ++i) m.OutgoingLines[i] = "To W1AW     :x    {10";
        for (int i = 1; i <= c.incoming; ++i) m.IncomingLines[i] = "K1ABC    :old{1";
        if (c.acknowledged > 0) m.OutgoingLines[c.acknowledged] = "To W1AW     *ACK*     {10";
        m.OutgoingCount = c.outgoing;
        m.IncomingCount = c.incoming;
        // A refused entry asks nothing, so only the key is typed then.
        station.Type(c.refused ? "S" : "SK1ABC\rnew one\r");
        station.Advance(1);
        std::string full = " *** MESSAGE buffer full!   ";
        if (c.refused) {
            EXPECT_EQ(station.TextRow(42), full + std::string(80 - full.size(), ' '));
            EXPECT_EQ(m.OutgoingCount, c.outgoing - (c.acknowledged > 0 ? 1 : 0));
        } else {
            EXPECT_EQ(m.OutgoingLines[m.OutgoingCount], "To K1ABC    :new one{10");
            int removed = c.acknowledged > 0 ? 1 : 0;
            EXPECT_EQ(m.OutgoingCount, c.outgoing - removed + 1);
        }
    }
}

TEST_F(OutgoingMessages, F2RepliesToTheNewestMessageWithoutAskingForTheCall) {
    Hear("N0CALL-7", ":N0CALL   :how are you{12");
    Sent();
    s.Press("F2");
    s.Type("hi back\r");
    s.Advance(1);
    // Exactly twenty characters before the number: no padding.
    EXPECT_EQ(Line(1), "To N0CALL-7 :hi back{10");
    EXPECT_EQ(Frames(), Strings{":N0CALL-7 :hi back{10"});

    // A group message gives no proposal, so the call is asked for.
    Hear("W1AW", ":CQ       :anyone on?{3");
    s.Press("F2");
    s.Type("W1AW\rhere\r");
    s.Advance(1);
    EXPECT_EQ(Line(2), "To W1AW     :here    {11");
}

TEST_F(OutgoingMessages, TheHookedStationsSendProposesItsCall) {
    Know("N0CALL-7");
    core::FindStation(p(), "N0CALL-7");
    int index = p().core.CurrentStation;
    ASSERT_GT(index, 0);
    // The hooked-station menu's key is S, so the call is shown and ENTER takes it.
    p().ui.CommandKey = "S";
    s.Type("\rhello\r");
    messaging::StartMessageTo(p(), index);
    EXPECT_EQ(Line(1), "To N0CALL-7 :hello    {10");
    EXPECT_EQ(p().messaging.SendToStation, -1);
}

TEST_F(OutgoingMessages, TheNextBulletinProposesTheNextIdentifier) {
    struct Case {
        const char* after;
        const char* proposed;
    };
    for (Case c : {Case{"BLN3     ", "BLN4     "}, Case{"BLNZ     ", "BLN0     "},
                   Case{"BLNA     ", "BLNB     "}, Case{"W1AW     ", "W1AW     "}}) {
        SCOPED_TRACE(c.after);
        EXPECT_EQ(messaging::NextBulletinId(c.after), c.proposed);
    }
    Send("BLN3\rNet tonight at 8\r");
    Send("\rNet moves to 146.52\r");
    EXPECT_EQ(Line(2).substr(0, 13), "To BLN4     :");
}

TEST_F(OutgoingMessages, WritingAgainEndsTheAutomaticAnswer) {
    Send("REPLY\rAway until Monday\r");
    EXPECT_EQ(Frames(), Strings{}) << "a REPLY line is never transmitted";
    Send("W1AW\rback early\r");
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Line(1), "To W1AW     :back early{11");
}

TEST_F(OutgoingMessages, EraseTakesAnAcknowledgedLineFirstThenAsksForANumber) {
    Send("W1AW\rone\r");
    Send("K1ABC\rtwo\r");
    Send("N0CALL-7\rthree\r");
    Hear("K1ABC", ":N0CALL   :ack11");
    s.Type("E");
    s.Advance(1);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Line(2), "To N0CALL-7 :three    {12");

    float third = p().messaging.MsgNextTime[2];
    s.Type("E1\r");
    s.Advance(1);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Line(1), "To N0CALL-7 :three    {12");
    EXPECT_EQ(p().messaging.MsgNextTime[1], third) << "the schedule moves with its line";
}

TEST_F(OutgoingMessages, OnlyAnXmtCommandSendsWhileTransmittingIsOff) {
    Send("W1AW\rone\r");
    Send("BLN1\rbulletin\r");
    Frames();
    p().transmit.XmtEnabled = false;
    s.Advance(600);
    messaging::SendDueMessages(p());
    EXPECT_EQ(Frames(), Strings{});
    // XMT Bltns: the bulletin alone, forced.
    p().ui.CommandKey = "X";
    messaging::SendDueMessages(p(), messaging::SkipKind::Messages);
    EXPECT_EQ(Frames(), Strings{":BLN1     :bulletin{11"});
    // XMT Msgs: everything, forced, and no schedule moves.
    float next = p().messaging.MsgNextTime[1];
    messaging::SendDueMessages(p());
    EXPECT_EQ(Frames(), (Strings{":W1AW     :one    {10", ":BLN1     :bulletin{11"}));
    EXPECT_EQ(p().messaging.MsgNextTime[1], next);
}

TEST_F(OutgoingMessages, LinesFromASavedStateResumeWithinAMinute) {
    auto& m = p().messaging;
    float now = s.Now();
    ASSERT_TRUE(messaging::RestoreOutgoing(p(), "To W1AW     :saved    {17"));
    EXPECT_EQ(m.MsgInterval[1], 120);
    EXPECT_GE(m.MsgNextTime[1], now);
    EXPECT_LE(m.MsgNextTime[1], now + 60);
    // The shared budget: once it is used up the last line is overwritten.
    for (int i = 1; i <= 30; ++i) messaging::RestoreIncoming(p(), "K1ABC    :old{1");
    for (int i = 2; i <= 11; ++i) {
        messaging::RestoreOutgoing(p(), "To W1AW     :line " + std::to_string(i) + "{17");
    }
    EXPECT_EQ(m.OutgoingCount, 10);
    EXPECT_EQ(Line(10), "To W1AW     :line 11{17");
    // Traffic comes oldest first; more than the ring holds overwrite its last line.
    for (int i = 1; i <= 41; ++i) messaging::RestoreTraffic(p(), "line " + std::to_string(i));
    EXPECT_EQ(m.TrafficNext, 40);
    EXPECT_EQ(m.TrafficRing[40].Trimmed(), "line 41");
    messaging::ClearMessages(p());
    EXPECT_EQ(m.OutgoingCount + m.IncomingCount + m.TrafficNext, 0);
    EXPECT_EQ(m.TrafficRing[40].Trimmed(), "");
}

TEST_F(OutgoingMessages, AQueryForMessagesBringsLaterLinesForward) {
    Send("W1AW\rone\r");
    Send("K1ABC\rtwo\r");
    auto& m = p().messaging;
    float now = s.Now();
    m.MsgNextTime[1] = now + 500;
    m.MsgNextTime[2] = now + 2;
    messaging::BringMessagesForward(p(), now + 5);
    EXPECT_EQ(m.MsgNextTime[1], 1 + now + 5);
    EXPECT_EQ(m.MsgNextTime[2], now + 2);
}

class RetrySchedule : public MessageStation {
protected:
    // Sends one line and records, for every transmission of it, the time it went out and the
    // interval its schedule had before (the gap the rule chose last time).
    struct Transmission {
        float at;
        float interval;
    };
    std::vector<Transmission> Retries(std::string_view addressee, double seconds) {
        s.Type("S" + std::string(addressee) + "\rplease answer\r");
        s.Advance(1);
        // Each transmission is timed when it was written to the TNC, which may be during a
        // duty cycle within the second before the look.
        std::vector<Transmission> sent{{p().tnc.LastTransmitTime, p().messaging.MsgInterval[1]}};
        Frames();
        Run(seconds, [&] {
            messaging::SendDueMessages(p());
            if (!Frames().empty()) {
                sent.push_back({p().tnc.LastTransmitTime, p().messaging.MsgInterval[1]});
            }
        });
        return sent;
    }
};

TEST_F(RetrySchedule, GapsGrowByTheDecayFactorUpToTheCeiling) {
    // One hop: the ceiling is 600 s.
    auto sent = Retries("W1AW", 3 * 3600);
    ASSERT_GE(sent.size(), 12u);
    EXPECT_GE(sent[0].interval, 2 + 1.35f * 8);
    EXPECT_LE(sent[0].interval, 2 + 1.85f * 8);
    for (std::size_t i = 1; i < sent.size(); ++i) {
        SCOPED_TRACE("transmission " + std::to_string(i));
        float previous = sent[i - 1].interval;
        float gap = sent[i].at - sent[i - 1].at;
        EXPECT_NEAR(gap, previous, 1.5f) << "sent when due";
        float grown = sent[i].interval;
        if (grown < 600) {
            EXPECT_GE(grown, 2 + 1.35f * previous);
            EXPECT_LE(grown, 2 + 1.85f * previous);
        } else {
            EXPECT_EQ(grown, 600);
        }
    }
    EXPECT_EQ(sent.back().interval, 600);
}

TEST_F(RetrySchedule, NumberedBulletinsKeepSlowingAnnouncementsStopAtTheCeiling) {
    auto numbered = Retries("BLN1", 3 * 3600);
    EXPECT_GT(numbered.back().interval, 600);
}

TEST_F(RetrySchedule, AnnouncementsStopAtTheCeiling) {
    auto announcement = Retries("BLNA", 3 * 3600);
    EXPECT_EQ(announcement.back().interval, 600);
}

}  // namespace
}  // namespace messaging_test
