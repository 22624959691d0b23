// NTS radiograms: entering one on the form and the outgoing lines its records become, the order
// they go out in on the simulated TNC (each after the acknowledgement of the one before), their
// numbers, the full-page refusal, and received radiograms drawn on the form with the receipt.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "messaging/bulletins.h"
#include "messaging/incoming_messages.h"
#include "messaging/message_station.h"
#include "messaging/nts_traffic.h"
#include "platform/key_names.h"
#include "transmit/transmit_fixture.h"

namespace messaging_test {
namespace {

using Strings = std::vector<std::string>;

// An 80-character text row with texts at their columns.
std::string RowWith(std::initializer_list<std::pair<int, std::string>> texts) {
    // Columns count from 1, so column 2 is index 1. A text running past column 80 makes the row
    // longer, and the final cut brings it back to 80 characters. Where texts overlap, the later
    // one wins.
    std::string row(80, ' ');
    for (const auto& [column, text] : texts) {
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return row.substr(0, 80);
}

// Everything typed for one radiogram: each answer ended by ENTER.
std::string Answers(const Strings& answers) {
    std::string keys;
    // An empty answer becomes ENTER alone, which leaves that field of the form blank but still
    // moves on to the next one.
    for (const std::string& answer : answers) keys += answer + "\r";
    return keys;
}

// The radiogram of most tests: to N0CALL-7, two text lines of 4 and 1 words, check left to the
// proposal.
const Strings kRadiogram = {
    "N0CALL-7",
    "1",
    "R",
    "HXG",
    "N0DEMO",
    "",
    "ANYTOWN MD",
    "1200Z",
    "DEC 22",  // preamble
    "JOHN DOE",
    "1 MAIN ST",
    "ANYTOWN MD 20001",
    "",              // address
    "301 555 1212",  // phone
    "HAPPY HOLIDAYS TO ALL",
    "73",
    "",     // text
    "BOB",  // signature
    "",
    "",  // received from, when
    "",  // the check as proposed
};

// The start values 1 and 2 cover the tag "N#" itself. Each call moves both variables on to the
// field it returned, so they must be passed back unchanged. Two backslashes in a row give an empty
// field, and so does a call after the last field, here the fifth.
TEST(NtsRecords, NextFieldReadsTheFieldsAfterTheTag) {
    std::string_view record = R"(N#\1\R\\X)";
    int position = 1, length = 2;
    Strings fields;
    for (int i = 0; i < 5; ++i) fields.emplace_back(messaging::NextField(record, position, length));
    EXPECT_EQ(fields, (Strings{"1", "R", "", "X", ""}));
}

// The count follows the blanks, not the visible words: a leading blank adds a word (" LEADING"
// gives 2), while a doubled blank and a trailing one add none. The check proposed for a radiogram
// is the sum over its text lines.
TEST(NtsRecords, EachTextLineCountsItsWords) {
    struct Case {
        const char* line;
        int words;
    };
    for (Case c : {Case{"HELLO", 1}, Case{"HAPPY HOLIDAYS TO ALL", 4}, Case{"TWO  BLANKS", 2},
                   Case{" LEADING", 2}, Case{"TRAILING ", 1}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(messaging::WordCount(c.line), c.words);
    }
}

// A whole station on the simulated TNC: the radiogram is typed, and the addressee acknowledges
// each record as it arrives.
class RadiogramOnTheAir : public transmit::testing::TransmitStation {
protected:
    void SetUp() override {
        Start();
        // Puts the station's own status and position 10000 seconds off, far beyond the few minutes
        // a test runs, so that they do not mix with the message traffic.
        p.transmit.NextStatusTime = p.Now() + 10000;
        p.transmit.NextPositionTime = p.Now() + 10000;
    }
    // Alt-N, then each answer half a second after the one before, so that the operator sees
    // the form between the fields.
    void Send(const Strings& answers) {
        TypeKey(*platform::KeyFromName("Alt-N"));
        // All the keys are queued here with growing delays, and the clock runs only in the Advance
        // below. The 21 answers of kRadiogram end at 10.5 seconds and the clock runs 11.5, so the
        // last one is taken in before the test looks.
        for (std::size_t i = 0; i < answers.size(); ++i) Type(answers[i] + "\r", 0.5 * (i + 1));
        Advance(0.5 * static_cast<double>(answers.size()) + 1);
    }
    // The message frames transmitted since the last call.
    Strings NewMessageFrames() {
        Strings out;
        const auto& frames = tnc->Frames();
        // The index of the first unread frame is kept between calls, so a frame is returned once.
        // Frames that do not begin with a colon are passed over but still count as read.
        for (; seen < frames.size(); ++seen) {
            if (frames[seen].text.rfind(":", 0) == 0) out.push_back(frames[seen].text);
        }
        return out;
    }
    std::size_t seen = 0;
};

// The blank check becomes 5, the 4 and 1 words of the two text lines, set right-justified in five
// columns. The records are numbered from 0110 upwards in list order, and the receipt addressed to
// LOG takes the seventh number, 0116.
TEST_F(RadiogramOnTheAir, TheRecordsGoOutInOrderEachAfterTheLastIsAcknowledged) {
    Send(kRadiogram);
    const auto& m = p.messaging;
    // clang-format off
    const Strings records = {
        R"(:N0CALL-7 :N#\1\R\HXG\N0DEMO\    5\ANYTOWN MD\1200Z\DEC 22\{0110)",
        R"(:N0CALL-7 :NA\JOHN DOE\1 MAIN ST\ANYTOWN MD 20001\\{0111)",
        R"(:N0CALL-7 :NP\301 555 1212{0112)",
        R"(:N0CALL-7 :NT\HAPPY HOLIDAYS TO ALL{0113)",
        R"(:N0CALL-7 :NT\73    {0114)",
        R"(:N0CALL-7 :NS\BOB    {0115)",
    };
    // clang-format on
    ASSERT_EQ(m.OutgoingCount, 7);
    EXPECT_EQ(m.OutgoingLines[7], R"(To LOG      :NR\\\To N0CALL-7 :\151400z{0116)");

    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i]);
        // The first record gets 10 seconds to go out. Later ones get 3, because the
        // acknowledgement heard at the end of the previous round releases the next line to the
        // same call at once.
        Advance(i == 0 ? 10 : 3);
        Strings frames = NewMessageFrames();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), records[i]);
        // Until it is acknowledged only this record is repeated.
        Advance(40);
        for (const std::string& frame : NewMessageFrames()) EXPECT_EQ(frame, records[i]);
        // The acknowledgement must quote all that follows the last "{", for example 0110, to match
        // the open line. It is addressed to N0DEMO, the call of the station in this fixture.
        std::string number = records[i].substr(records[i].rfind('{') + 1);
        tnc->Hear("N0CALL-7>ZOL,WIDE*::N0DEMO   :ack" + number);
    }
    Advance(60);
    EXPECT_EQ(NewMessageFrames(), Strings{}) << "the LOG line is never sent";
    // The mark overwrites the line from index 12, the colon after the nine-character call, so it
    // replaces that colon and the five characters behind it.
    EXPECT_EQ(m.OutgoingLines[6].substr(12, 6), "*ACK* ");
}

// The first two digits count the radiograms and the last two run from 10 within each, so 0210
// opens the second. The "/RW" typed after the call is not part of the addressee: it replaces "To"
// at the start of the lines and selects the path they are sent on.
TEST_F(RadiogramOnTheAir, TheSecondRadiogramIsNumberedFrom0210OnItsSavedPath) {
    Send(kRadiogram);
    Strings second = kRadiogram;
    second[0] = "W1AW/RW";
    Send(second);
    const auto& m = p.messaging;
    ASSERT_EQ(m.OutgoingCount, 14);
    EXPECT_EQ(m.OutgoingLines[8].substr(0, 16), R"(RW W1AW     :N#\)");
    EXPECT_EQ(m.OutgoingLines[8].substr(m.OutgoingLines[8].size() - 5), "{0210");
    EXPECT_EQ(m.OutgoingLines[14], R"(To LOG      :NR\\\RW W1AW     :\151400z{0216)");

    // No record to N0CALL-7 has been acknowledged yet, and still the first record to W1AW goes out
    // within these 10 seconds: waiting for one call does not hold up the lines to another.
    Advance(10);
    bool onSavedPath = false;
    for (const auto& frame : tnc->Frames()) {
        if (frame.text.rfind(":W1AW     :N#\\", 0) == 0) {
            onSavedPath = transmit::testing::JoinPath(frame.path) == "RELAY,WIDE";
        }
    }
    EXPECT_TRUE(onSavedPath);
}

TEST_F(RadiogramOnTheAir, TheFormFillsInFieldByField) {
    p.ui.OwnerInfo =
        R"(xx\Name:  Your name\Addr:  Your addr\City:  Your city state zip\Phone: Your phone\)";
    // OwnerInfo has to be set before this, because its backslash-separated parts are drawn in the
    // right half of the form while the radiogram is entered.
    Send(kRadiogram);
    // While the third field was asked, the first two stood on the form already.
    EXPECT_TRUE(display.Showed(RowWith({{2, "1"}, {9, "R"}}) + "\n"));
    EXPECT_TRUE(display.Showed(RowWith({{2, "Addr:"}, {9, "JOHN DOE"}, {44, "Time:  151400z"}})));

    EXPECT_EQ(p.core.DisplayMode, "NTS");
    EXPECT_EQ(Row(2),
              RowWith({{4, " ARRL/ZOLT "}, {32, " R A D I O G R A M "}, {66, " ARRL/ZOLT "}}));
    EXPECT_EQ(Row(4), RowWith({{2,
                                "Number Precedence Hndlng Origin-Stn Check Place-of-Origin       "
                                "Time  Date"}}));
    EXPECT_EQ(Row(5), RowWith({{2, "1"},
                               {9, "R"},
                               {20, "HXG"},
                               {27, "N0DEMO"},
                               {38, "    5"},
                               {44, "ANYTOWN MD"},
                               {66, "1200Z"},
                               {72, "DEC 22"}}));
    EXPECT_EQ(Row(8), RowWith({{9, "1 MAIN ST"}, {44, "Name:  Your name"}}));
    EXPECT_EQ(Row(11), RowWith({{2, "Phone:"}, {9, "301 555 1212"}, {44, "Phone: Your phone"}}));
    EXPECT_EQ(Row(13), RowWith({{2, "BT"}, {9, "HAPPY HOLIDAYS TO ALL"}}));
    EXPECT_EQ(Row(14), RowWith({{9, "73"}}));
    // A typed signature starts at column 13, whereas one drawn from a stored record starts at
    // column 14, as the tests of received radiograms expect.
    EXPECT_EQ(Row(19), RowWith({{2, "Signature:"}, {13, "BOB"}}));
    EXPECT_EQ(Row(21), RowWith({{2, "Recvd:"}, {44, "Sent:"}}));
}

// Here the answers are typed in one go and no acknowledgement is played back, so these tests look
// at the stored lines and the form rather than at the order of sending.
class Radiograms : public MessageStation {
protected:
    const std::string& Line(int i) {
        return p().messaging.OutgoingLines[static_cast<std::size_t>(i)];
    }
    void Send(const Strings& answers) {
        s.Press("Alt-N");
        s.Type(Answers(answers));
        s.Advance(1);
    }
    std::string Row(int row) { return s.TextRow(row); }
};

TEST_F(Radiograms, SevenTextLinesAreKeptAndTheSignatureFollowsThem) {
    // The addressee and 13 blanks cover the eight preamble fields, the four address lines and the
    // phone. No blank answer follows the seventh text line: the form goes on to the signature by
    // itself, and an extra ENTER would leave that empty.
    Strings answers = {"W1AW", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    for (int n = 1; n <= 7; ++n) answers.push_back("LINE " + std::to_string(n));
    answers.insert(answers.end(), {"SIG", "", "", ""});
    Send(answers);
    // One preamble, one address, seven text lines, one signature and the LOG receipt make 11. The
    // blank phone yields no record, while the blank address still does. The check is 14, seven
    // lines of two words.
    ASSERT_EQ(p().messaging.OutgoingCount, 11);
    EXPECT_EQ(Line(1), R"(To W1AW     :N#\\\\\   14\\\\{0110)");
    for (int n = 1; n <= 7; ++n) {
        std::string number = "{01" + std::to_string(11 + n);
        EXPECT_EQ(Line(2 + n), R"(To W1AW     :NT\LINE )" + std::to_string(n) + number);
    }
    EXPECT_EQ(Line(10), R"(To W1AW     :NS\SIG    {0119)");
    EXPECT_EQ(Line(11).substr(0, 16), R"(To LOG      :NR\)");
}

TEST_F(Radiograms, AnEmptyFirstTextLineSendsNoTextAndProposesCheckZero) {
    // The last blank before "S" is the first text line, which ends the text at once. With no text
    // and no phone record the signature follows the address directly and takes number 0112.
    Send({"W1AW", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "S", "", "", ""});
    ASSERT_EQ(p().messaging.OutgoingCount, 4);
    EXPECT_EQ(Line(1), R"(To W1AW     :N#\\\\\    0\\\\{0110)");
    EXPECT_EQ(Line(2), R"(To W1AW     :NA\\\\\{0111)");
    EXPECT_EQ(Line(3), R"(To W1AW     :NS\S    {0112)");
}

TEST_F(Radiograms, AFullPageRefusesANewRadiogram) {
    s->screen.SetMode(platform::ega::VideoMode::Colour640x350, 25);
    // The program keeps its own row count beside the screen's mode, so both are set to 25 to
    // agree.
    p().core.TextRows = 25;
    auto& m = p().messaging;
    auto fill = [&](int outgoing, int incoming) {
        for (int i = 1; i <= outgoing; ++i)
            m.OutgoingLines[static_cast<std::size_t>(i)] = "To W1AW     :x    {10";
        for (int i = 1; i <= incoming; ++i)
            m.IncomingLines[static_cast<std::size_t>(i)] = "W1AW     :x";
        m.OutgoingCount = outgoing;
        m.IncomingCount = incoming;
    };

    // Both lists share the page: on 25 rows 17 lines in all are refused, while the 16 of the next
    // case still admit the seven lines of a radiogram.
    fill(10, 7);
    s.Press("Alt-N");
    s.Advance(1);
    EXPECT_EQ(Row(24).substr(0, 29), " *** SEND/RCV buffer full!   ");
    EXPECT_EQ(m.OutgoingCount, 10);

    // One line fewer leaves room for it.
    fill(10, 6);
    Send(kRadiogram);
    EXPECT_EQ(m.OutgoingCount, 17);
    EXPECT_EQ(Line(11).substr(Line(11).size() - 5), "{0210") << "the refused one used number 01";

    // With the message area shown, the erase dialog first removes an acknowledged line.
    fill(10, 7);
    m.OutgoingLines[3] = "To W1AW     *ACK*     {10";
    messaging::ShowMessages(p());
    Send(kRadiogram);
    // Removing the acknowledged line leaves 9 outgoing lines, and the seven new ones make 16.
    EXPECT_EQ(m.OutgoingCount, 16);
}

TEST_F(Radiograms, AReceivedRadiogramIsDrawnWithItsReceiptAndAnotherSendersRecordsLeftOut) {
    p().ui.OwnerInfo =
        R"(xx\Name:  Your name\Addr:  Your addr\City:  Your city state zip\Phone: Your phone\)";
    Know("W1AW");
    Know("K1ABC");
    Hear("W1AW", R"(:N0CALL   :N#\7\P\HXC\W1AW\    3\NEWINGTON CT\0900Z\DEC 21\{0710)");
    Hear("W1AW", R"(:N0CALL   :NA\JANE ROE\22 ELM ST\\\{0711)");
    Hear("K1ABC", R"(:N0CALL   :NT\NOT THIS ONE{0312)");
    Hear("W1AW", R"(:N0CALL   :NP\860 555 0100{0712)");
    Hear("W1AW", R"(:N0CALL   :NT\ARRIVED SAFELY{0713)");
    Hear("W1AW", R"(:N0CALL   :NT\73{0714)");
    // Drops the acknowledgements of the earlier records, so that the next check sees just the one
    // for the signature.
    Sent();
    Hear("W1AW", R"(:N0CALL   :NS\HIRAM{0715)");
    EXPECT_EQ(Frames(), Strings{":W1AW     :ack0715"}) << "records are acknowledged as messages";

    const auto& m = p().messaging;
    // Seven records were heard, the one from K1ABC included, and the signature adds a receipt as
    // the eighth line. The foreign record stays in the list and is left out only when the form is
    // drawn.
    ASSERT_EQ(m.IncomingCount, 8);
    std::string zulu = p().core.ZuluStamp;
    EXPECT_EQ(m.IncomingLines[8], R"(W1AW     :NR\W1AW     \)" + zulu);

    EXPECT_EQ(p().core.DisplayMode, "NTS");
    EXPECT_EQ(Row(5), RowWith({{2, "7"},
                               {9, "P"},
                               {20, "HXC"},
                               {27, "W1AW"},
                               {38, "    3"},
                               {44, "NEWINGTON CT"},
                               {66, "0900Z"},
                               {72, "DEC 21"}}));
    EXPECT_EQ(Row(7), RowWith({{2, "Addr:"}, {9, "JANE ROE"}, {44, "Time:  " + zulu}}));
    EXPECT_EQ(Row(8), RowWith({{9, "22 ELM ST"}, {44, "Name:  Your name"}}));
    EXPECT_EQ(Row(10), RowWith({{44, "City:  Your city state zip"}}));
    EXPECT_EQ(Row(11), RowWith({{2, "Phone:"}, {9, "860 555 0100"}, {44, "Phone: Your phone"}}));
    // Text lines drawn from the incoming list show their message number at column 76, which a
    // radiogram being typed does not have.
    EXPECT_EQ(Row(13), RowWith({{2, "BT"}, {9, "ARRIVED SAFELY"}, {76, "0713"}}));
    EXPECT_EQ(Row(14), RowWith({{9, "73"}, {76, "0714"}}));
    EXPECT_EQ(Row(15), RowWith({}));
    EXPECT_EQ(Row(19), RowWith({{2, "Signature:"}, {14, "HIRAM"}}));
    EXPECT_EQ(Row(21), RowWith({{2, "Recvd:"}, {10, "W1AW"}, {27, zulu}, {44, "Sent:"}}));
}

TEST_F(Radiograms, OnlyTheFirstRadiogramOfTheListIsDrawn) {
    Hear("W1AW", R"(:N0CALL   :NT\BEFORE ANY PREAMBLE{0109)");
    Hear("W1AW", R"(:N0CALL   :N#\1\R{0110)");
    Hear("W1AW", R"(:N0CALL   :NT\FIRST{0111)");
    Hear("K1ABC", R"(:N0CALL   :N#\2\P{0210)");
    Hear("W1AW", R"(:N0CALL   :N#\3\W{0112)");
    Hear("W1AW", R"(:N0CALL   :NT\SECOND{0113)");
    // No signature record has arrived, so the form has not come up by itself. K brings the message
    // page first, and N then draws the form from the incoming list.
    s.Type("K");
    s.Advance(1);
    s.Type("N");
    s.Advance(1);
    EXPECT_EQ(p().core.DisplayMode, "NTS");
    EXPECT_EQ(Row(5), RowWith({{2, "1"}, {9, "R"}}));
    // A text record stored ahead of the preamble is still drawn, in list order, whereas the text
    // after the later preambles is not.
    EXPECT_EQ(Row(13), RowWith({{2, "BT"}, {9, "BEFORE ANY PREAMBLE"}, {76, "0109"}}));
    EXPECT_EQ(Row(14), RowWith({{9, "FIRST"}, {76, "0111"}}));
    EXPECT_EQ(Row(15), RowWith({}));
}

TEST_F(Radiograms, RadiogramBulletinsAreDrawnFromTheBulletinList) {
    // Bulletins carry no message number, so column 76 stays blank on the form. No preamble is
    // needed either: the signature record alone brings the form up.
    Hear("W1AW", R"(:BLN1     :NT\NET AT 8)");
    EXPECT_NE(p().core.DisplayMode, "NTS");
    Hear("W1AW", R"(:BLN2     :NS\NET MANAGER)");
    EXPECT_EQ(p().core.DisplayMode, "NTS") << "the last record shows the form";
    EXPECT_EQ(Row(13), RowWith({{2, "BT"}, {9, "NET AT 8"}}));
    EXPECT_EQ(Row(19), RowWith({{2, "Signature:"}, {14, "NET MANAGER"}}));

    // From the bulletin page, N draws it again.
    s.Type("B");
    s.Advance(1);
    EXPECT_EQ(p().core.DisplayMode, "BLTN");
    s.Type("N");
    s.Advance(1);
    EXPECT_EQ(p().core.DisplayMode, "NTS");
    EXPECT_EQ(Row(19), RowWith({{2, "Signature:"}, {14, "NET MANAGER"}}));
}

}  // namespace
}  // namespace messaging_test
