// Objects, texts and queries: items and objects of both forms with the owner tag, killed
// objects, names taken over; status, beacon and identification texts in OtherList and the LOG
// (with the ZOLT-only filter), the LOG's overflow and printing; queries with their areas,
// delays and immediate replies; the net-minimize command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program.h"
#include "decode/decode_helpers.h"
#include "decode/objects_status_queries.h"
#include "decode/plain_position.h"
#include "support/test_program.h"

namespace {

using decode_test::ExpectedLine;
using decode_test::IndexOf;
using decode_test::LineOf;
using Station = testing_support::TestStation;

// The clock's time as it shows in entries whose frame carries no stamp of its own, such as an
// item. It is seven characters wide, like a received stamp such as 092345z.
constexpr const char* kZulu = "221200z";
// The same moment as the LOG writes it: a blank stands where the z would be, so the text after it
// still starts in the same column.
constexpr const char* kLocal = "221200 ";
// Eighteen characters with no symbol at the end. Each case appends its own symbol, and ObjectLine
// passes this position and the symbol on separately.
constexpr const char* kPosition = "4903.50N/07201.75W";

// FindOther reports through the shared OtherIndex, which is negative when the call has no line, so
// the index is read straight after the lookup. The first 17 characters, ten for the call and seven
// for the stamp, are cut off; substr would throw on a trimmed line shorter than that.
std::string OtherText(Program& p, std::string_view call) {
    core::FindOther(p, call);
    int i = p.stations.OtherIndex;
    if (i < 0) return "(absent)";
    return std::string(p.stations.OtherList[static_cast<std::size_t>(i)].Trimmed().substr(17));
}

// The index counts from 1, so the newest line is at LogCount.
std::string LogLine(const Program& p, int index) {
    return std::string(p.decode.LogList[static_cast<std::size_t>(index)].Trimmed());
}

// An object's expected station line: the position line with the owner tag at columns 75-80.
std::string ObjectLine(std::string_view name, char type, std::string_view stamp, char symbol,
                       std::string_view comment, std::string_view owner) {
    // Padding to 74 characters puts the tag at column 75 whatever the length of the comment. A tag
    // for a call of four or more characters, such as <W1AW>, is six long and ends at column 80.
    std::string line =
        core::PadRight(ExpectedLine(name, type, stamp, kPosition, symbol, comment), 74);
    return line + std::string(owner);
}

TEST(Objects, ItemsAndObjectsBecomeEntriesUnderTheirNames) {
    // Here data is what follows the frame's header, and line is the complete row expected in the
    // station table, so a shift of any column shows up as a failure.
    struct Case {
        const char* legend;
        const char* sender;
        std::string data;
        const char* name;
        std::string line;
    };
    // clang-format off
    const Case cases[] = {
        {"an item with a three-letter name", "W1AW", std::string(")CAR!") + kPosition + ">Red",
         "CAR", ObjectLine("CAR", '*', kZulu, '>', "Red", "<W1AW>")},
        {"an object", "W1AW", std::string(";LEADER   *092345z") + kPosition + ">Lead",
         "LEADER", ObjectLine("LEADER", '*', "092345z", '>', "Lead", "<W1AW>")},
        {"an object in the older form", "W1AW", std::string("OLDOBJ   *092345z") + kPosition + "-",
         "OLDOBJ", ObjectLine("OLDOBJ", '*', "092345z", '-', "", "<W1AW>")},
        {"the owner tag holds the call's last four characters", "KB1XYZ-12",
         std::string(";EVENT    *092345z") + kPosition + "E",
         "EVENT", ObjectLine("EVENT", '*', "092345z", 'E', "", "<Z-12>")},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        station.Hear(std::string(tc.sender) + ">ZOL:" + tc.data);
        // A new object or item is reported just like a position, whichever of the three forms it
        // came in.
        EXPECT_EQ(p.decode.StatusPrefix, "Pos:");
        EXPECT_EQ(LineOf(p, tc.name), tc.line);
        // The sender has its entry too, and no text entry is made.
        EXPECT_GE(IndexOf(p, tc.sender), 1);
        EXPECT_EQ(OtherText(p, tc.sender), "(absent)");
    }
}

// The steps build on each other in one table: a kill without an entry, the entry itself, its kill,
// then the takeover of the killed entry. Changing their order changes what the later checks prove.
TEST(Objects, KilledObjectsAndNamesTakenOver) {
    Station station;
    Program& p = station.program();
    // A killed object that is not in the table makes no entry.
    station.Hear(std::string("W1AW>ZOL:;LEADER   _092345z") + kPosition + ">");
    // The kill is still reported in the status prefix although there was nothing to mark.
    EXPECT_EQ(p.decode.StatusPrefix, "Kld:");
    EXPECT_EQ(IndexOf(p, "LEADER"), -1);

    station.Hear(std::string("W1AW>ZOL:;LEADER   *092345z") + kPosition + ">Lead");
    // The index is kept so that the later checks can prove the kill and the takeover reuse this
    // row instead of adding another. Row 0 is the station's own, hence the lower limit of 1.
    int leader = IndexOf(p, "LEADER");
    ASSERT_GE(leader, 1);
    station.Hear(std::string("W1AW>ZOL:;LEADER   _092350z") + kPosition + ">");
    EXPECT_EQ(IndexOf(p, "LEADER"), leader);
    // Ten characters of name come first, then the type and the seven-character stamp. The kill
    // turns '*' into '-' and brings its own later time, 092350z in place of 092345z.
    EXPECT_EQ(LineOf(p, "LEADER").substr(10, 8), "-092350z");

    // Another station's object of the same name takes the entry over.
    int count = p.stations.StationCount;
    // This object is live again and its sender is new, so the frame adds a row for K1ABC while
    // LEADER keeps its row and changes its owner.
    station.Hear(std::string("K1ABC>ZOL:;LEADER   *092355z") + kPosition + ">Mine");
    EXPECT_EQ(IndexOf(p, "LEADER"), leader);
    EXPECT_EQ(p.stations.StationCount, count + 1);  // only K1ABC is new
    // Index 74 is column 75, where the tag starts. K1ABC has five characters, so its first one is
    // left out of the tag.
    EXPECT_EQ(LineOf(p, "LEADER").substr(74), "<1ABC>");

    // An older-form object without a hemisphere letter is no object: it stays a text.
    station.Hear("K2DEF>ZOL:NOTANOBJ *just a text here");
    // The text matches the older form as far as the '*' after a nine-character name, so the
    // missing position is what has to keep it out of the station table.
    EXPECT_EQ(IndexOf(p, "NOTANOBJ"), -1);
    EXPECT_EQ(OtherText(p, "K2DEF"), "NOTANOBJ *just a text here");
}

TEST(TextEntries, BeaconsStatusTextsAndTheLog) {
    Station station;
    Program& p = station.program();
    // With the filter on, a text that starts with a letter would be kept out of the LOG and the
    // counts below would not hold.
    p.decode.ZoltOnly = false;
    station.Hear("W1AW>ZOL:Club meeting at 8");
    EXPECT_EQ(p.decode.StatusPrefix, "New:");
    EXPECT_EQ(OtherText(p, "W1AW"), "Club meeting at 8");
    ASSERT_EQ(p.decode.LogCount, 1);
    // A LOG line is the call padded to ten characters, the seven-character stamp and then the text
    // unchanged.
    EXPECT_EQ(LogLine(p, 1), std::string("W1AW      ") + kLocal + "Club meeting at 8");

    // The same beacon again (past the duplicate time) adds nothing to the LOG.
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL:Club meeting at 8");
    // An unchanged text is reported by its kind: BCN: for this plain text, STA: for the '>' text
    // further down. A new or changed one gives New: in both cases.
    EXPECT_EQ(p.decode.StatusPrefix, "BCN:");
    EXPECT_EQ(p.decode.LogCount, 1);

    // A changed text replaces the sender's line (the old tail does not stay) and is logged.
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL:>QRV");
    EXPECT_EQ(p.decode.StatusPrefix, "New:");
    EXPECT_EQ(OtherText(p, "W1AW"), ">QRV");
    // The LOG keeps both texts, while OtherList holds just the latest one for each sender.
    EXPECT_EQ(p.decode.LogCount, 2);
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL:>QRV");
    EXPECT_EQ(p.decode.StatusPrefix, "STA:");
    // Four frames from one sender still leave a single line.
    EXPECT_EQ(p.stations.OtherCount, 1);
}

TEST(TextEntries, AFullListDropsItsOldestSenders) {
    Station station;
    Program& p = station.program();
    for (int i = 1; i <= 80; ++i)
        station.Hear("STN" + std::to_string(i) + ">ZOL:>text " + std::to_string(i));
    EXPECT_EQ(p.stations.OtherCount, 78);
    EXPECT_EQ(OtherText(p, "STN1"), "(absent)");
    EXPECT_EQ(OtherText(p, "STN2"), "(absent)");
    core::FindOther(p, "STN3");
    EXPECT_EQ(p.stations.OtherIndex, 1);
    core::FindOther(p, "STN80");
    EXPECT_EQ(p.stations.OtherIndex, 78);
    // A known sender's new text stays in its line.
    station.Hear("STN40>ZOL:>changed");
    core::FindOther(p, "STN40");
    EXPECT_EQ(p.stations.OtherIndex, 38);
    EXPECT_EQ(OtherText(p, "STN40"), ">changed");
}

TEST(TextEntries, TheZoltOnlyFilterKeepsOnlyStatusLikeTextsInTheLog) {
    // The telemetry case matters because it starts with a letter too: the 'T' has to pass the
    // filter where the 'H' of the first case does not.
    struct Case {
        const char* legend;
        bool zoltOnly;
        const char* text;
        bool logged;
    };
    // clang-format off
    const Case cases[] = {
        {"a letter other than T", true, "Hello all", false},
        {"a status text", true, ">Hello all", true},
        {"telemetry", true, "T#005,199,000,255,073,123,01101001", true},
        {"the filter off", false, "Hello all", true},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        p.decode.ZoltOnly = tc.zoltOnly;
        station.Hear(std::string("W1AW>ZOL:") + tc.text);
        // The filter concerns the LOG alone; OtherList takes the text in every case.
        EXPECT_EQ(OtherText(p, "W1AW"), tc.text);
        EXPECT_EQ(p.decode.LogCount, tc.logged ? 1 : 0);
    }
}

TEST(TextEntries, TncIdentificationsKeepTheirFirstText) {
    Station station;
    Program& p = station.program();
    // The destination ID is what makes this an identification. Its text is stored behind the mark
    // ".TNC ID:" and does not go to the LOG.
    station.Hear("W1AW>ID:W1AW/R WIDE/D");
    EXPECT_EQ(OtherText(p, "W1AW"), ".TNC ID:W1AW/R WIDE/D");
    EXPECT_EQ(p.decode.TncIdCount, 1);
    EXPECT_EQ(p.decode.LogCount, 0);
    station.clock().Advance(10);
    station.Hear("W1AW>ID:something else");
    EXPECT_EQ(OtherText(p, "W1AW"), ".TNC ID:W1AW/R WIDE/D");
    // The second identification is counted although its text is dropped, so the counter follows
    // frames heard and not texts stored.
    EXPECT_EQ(p.decode.TncIdCount, 2);
}

TEST(LogList, TheSeventyNinthLineDropsTheFirstAndAsksForASave) {
    struct Case {
        const char* legend;
        int savedLine;  // the line the last save ended with, 0: nothing saved yet
        bool requested;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing saved yet", 0, true},
        {"line 1 saved last", 1, true},
        {"line 2 saved last", 2, true},
        {"a later line saved last", 40, false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        for (int i = 1; i <= 78; ++i)
            decode::AddLogLine(p, "W1AW      221200 >line " + std::to_string(i));
        ASSERT_EQ(p.decode.LogCount, 78);
        // Filling the list to exactly 78 must not ask for a save; the request belongs to the line
        // that overflows it.
        EXPECT_FALSE(p.files.LogSaveRequested);
        if (tc.savedLine > 0) {
            p.decode.LogSavedMarker = p.decode.LogList[static_cast<std::size_t>(tc.savedLine)];
        }
        decode::AddLogLine(p, "W1AW      221200 >line 79");
        EXPECT_EQ(p.decode.LogCount, 78);
        EXPECT_EQ(LogLine(p, 1), "W1AW      221200 >line 2");
        EXPECT_EQ(LogLine(p, 78), "W1AW      221200 >line 79");
        EXPECT_EQ(p.files.LogSaveRequested, tc.requested);
    }
}

TEST(LogList, PrintsTheKindsThePrintModeAsksFor) {
    struct Case {
        const char* legend;
        // A sum of bits: 2 prints messages, 8 prints status texts and positions. Bulletins stay
        // unprinted under bit 2, whether marked in the header or by " B" within the line.
        int printMode;
        const char* line;
        bool printed;
    };
    // clang-format off
    const Case cases[] = {
        {"a message with bit 2", 2, "W1AW      221200 :N0CALL   :Hello", true},
        {"a bulletin header with bit 2", 2, "W1AW>BLN1 221200 :News", false},
        {"\" B\" in the line with bit 2", 2, "W1AW      221200 :ALL      :QST Bulletin", false},
        {"a message without bit 2", 8, "W1AW      221200 :N0CALL   :Hello", false},
        {"a status text with bit 8", 8, "W1AW      221200 >QRV", true},
        {"a position with bit 8", 8, "W1AW      221200 @092345z", true},
        {"a status text without bit 8", 2, "W1AW      221200 >QRV", false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        p.ui.PrintMode = tc.printMode;
        decode::AddLogLine(p, tc.line);
        // Left empty when nothing should print, so the comparison also catches an unwanted or
        // repeated line.
        std::vector<std::string> expected;
        if (tc.printed) expected.push_back(tc.line);
        EXPECT_EQ(station.printer().Lines(), expected);
    }
}

TEST(LogList, SoundsAPercentWordInMorse) {
    // The '%' counts when a blank stands before it, which keeps figures such as 50% silent. The
    // word may end at a blank or at the end of the line.
    struct Case {
        const char* legend;
        const char* line;
        bool sounded;
    };
    // clang-format off
    const Case cases[] = {
        {"a word after \" %\"", "W1AW      221200 >Net %QRV tonight", true},
        {"the word at the end of the line", "W1AW      221200 >Net %QRV", true},
        {"a \"%\" inside a word", "W1AW      221200 >Humidity 50%", false},
        {"no \"%\"", "W1AW      221200 >Net tonight", false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        decode::AddLogLine(station.program(), tc.line);
        // This checks that some tones were made or none at all, not which Morse characters they
        // form.
        EXPECT_EQ(!station.speaker().Tones().empty(), tc.sounded);
    }
}

// A station at 42 N 71 W answering queries.
struct QueryStation {
    QueryStation() {
        // Row 0 is the station's own line. Column 19 follows the ten characters of name, the type
        // and the seven-character stamp.
        station.program().stations.lines[0].Put(19, "4200.00N/07100.00W-");
        // Reading the sent frames also clears them, so a later call returns just what the test
        // itself caused.
        station.SentToTnc();
    }
    Program& p() { return station.program(); }
    Station station;
};

TEST(Queries, ADirectedPositionQueryBringsOnlyThePositionForward) {
    QueryStation q;
    Program& p = q.p();
    // The querier is about 20 miles away.
    q.station.Hear("W1ABC>ZOL:!4220.00N/07100.00W-");
    auto& tx = p.transmit;
    // Both times are put far ahead, so an answer shows as a move to a few seconds from now and an
    // untouched time stays at 50000.
    tx.NextPositionTime = tx.NextStatusTime = 50000;
    // Taken after the querier was heard, because the cue for a new station lets time pass.
    float now = q.station.Now();
    std::string line = "W1ABC>ZOL::N0CALL   :?ZOLTP";
    decode::AnswerQuery(p, line, 11, "W1ABC", 0);
    EXPECT_FLOAT_EQ(tx.NextPositionTime, now + 5);
    EXPECT_FLOAT_EQ(tx.NextStatusTime, 50000);
    EXPECT_EQ(p.stations.hours[core::kQueryHourIndex].At(1), '!');  // one query this hour
}

TEST(Queries, TheGeneralQueryWithAndWithoutTheOwnPositionInItsArea) {
    // The answer is due 5 s after the query plus a random spread of less than 60 s, so that
    // stations in a wide area do not all reply together. A radius of 50 gives a time from now + 5
    // up to now + 65; a radius of 5 gives exactly now + 5.
    struct Case {
        const char* legend;
        const char* area;  // latitude (6), longitude east positive (7), radius (4)
        bool moved;
        bool exact;  // the radius leaves no room for the random spread
    };
    // clang-format off
    const Case cases[] = {
        {"no area: the whole world", "", true, false},
        {"an area around the own position", "42.000,-71.000,0050", true, false},
        {"a small area: no spread", "42.000,-71.000,0005", true, true},
        {"an area elsewhere", "10.000,-10.000,0050", false, false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        QueryStation q;
        Program& p = q.p();
        auto& tx = p.transmit;
        tx.NextPositionTime = tx.NextStatusTime = 50000;
        // The querier is known already, so that no new-station cue passes time.
        q.station.Hear("W1ABC>ZOL:>Asking");
        // An object entry waiting for its next transmission.
        q.station.Hear(std::string("W1AW>ZOL:;OBJ      *092345z") + kPosition + "-");
        int object = IndexOf(p, "OBJ");
        p.stations.NextRepeatTime[static_cast<std::size_t>(object)] = 50000;
        // Read after the last setup frame and right before the query, since the limits below are
        // measured from it.
        float now = q.station.Now();
        q.station.Hear(std::string("W1ABC>ZOL:?ZOLT?") + tc.area);
        // The query is counted for the hour even when the station lies outside the area and does
        // not answer.
        EXPECT_EQ(p.stations.hours[core::kQueryHourIndex].At(1), '!');
        float position = tx.NextPositionTime;
        if (!tc.moved) {
            EXPECT_FLOAT_EQ(position, 50000);
            EXPECT_FLOAT_EQ(tx.NextStatusTime, 50000);
            continue;
        }
        if (tc.exact) {
            EXPECT_FLOAT_EQ(position, now + 5);
        } else {
            EXPECT_GE(position, now + 5);
            EXPECT_LT(position, now + 65);
        }
        // Status and object times are compared with the position's actual time and not with now,
        // because the random spread is already contained in it. Both follow 4 s later.
        EXPECT_FLOAT_EQ(tx.NextStatusTime, position + 4);
        EXPECT_FLOAT_EQ(p.stations.NextRepeatTime[static_cast<std::size_t>(object)], position + 4);
    }
}

// Two outgoing lines: the first due long after the query, the second due before the answer
// would come anyway.
void TwoOutgoingLines(Program& p, float now) {
    auto& m = p.messaging;
    m.OutgoingLines[1] = "To W1ABC    :first{10";
    m.OutgoingLines[2] = "To K1XYZ    :second{11";
    m.OutgoingCount = 2;
    m.MsgNextTime[1] = now + 900;
    m.MsgNextTime[2] = now + 1;
}

TEST(Queries, MessageQueriesBringTheOutgoingLinesForward) {
    struct Case {
        const char* legend;
        const char* heard;
        bool positionMoved;
    };
    const Case cases[] = {
        {"a directed message query", "W1ABC>ZOL::N0CALL   :?ZOLTM", false},
        {"the general query (no spread in a small area)", "W1ABC>ZOL:?ZOLT?42.000,-71.000,0005",
         true},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        QueryStation q;
        Program& p = q.p();
        auto& tx = p.transmit;
        tx.NextPositionTime = tx.NextStatusTime = 50000;
        q.station.Hear("W1ABC>ZOL:>Asking");
        float now = q.station.Now();
        TwoOutgoingLines(p, now);
        q.station.Hear(tc.heard);
        // On VHF the answer is due 5 s after the query, 4 s more after the position and status.
        const auto& m = p.messaging;
        // The sum is 5 s for the answer, 4 s for position and status, and the line's index: 1 + 5
        // + 4 gives now + 10. The directed query leaves the same 4 s although it moves no
        // position.
        EXPECT_FLOAT_EQ(m.MsgNextTime[1], 1 + now + 9) << "the line's index spreads the lines";
        EXPECT_FLOAT_EQ(m.MsgNextTime[2], now + 1) << "a line due sooner keeps its time";
        EXPECT_EQ(tx.NextPositionTime != 50000, tc.positionMoved);
    }
}

TEST(Queries, DirectedQueriesAnsweredAtOnce) {
    QueryStation q;
    Program& p = q.p();
    // The three senders differ in what the replies may show: K1DIR is heard directly with a
    // position, K2FAR through a digipeater as the '*' tells, and W1ABC directly but with a text
    // alone.
    q.station.Hear("K1DIR>ZOL:!4210.00N/07110.00W-");
    q.station.Hear("K2FAR>ZOL,DIGI*:!4230.00N/07130.00W-");
    q.station.Hear("W1ABC>ZOL,WIDE1-1:>Asking");
    // Clears whatever hearing the three stations may have sent, so the comparison at the end sees
    // the replies alone.
    q.station.SentToTnc();

    decode::AnswerQuery(p, "W1ABC>ZOL::N0CALL   :?ZOLTD", 11, "W1ABC", 0);
    decode::AnswerQuery(p, "W1ABC>ZOL::N0CALL   :?ZOLTH K1DIR", 11, "W1ABC", 0);
    decode::AnswerQuery(p, "W1ABC>ZOL::N0CALL   :?ZOLTT", 11, "W1ABC", 0);
    // Twelve cells of three characters, one for each hour: K1DIR was heard once in the current
    // hour, and the other eleven show a dot.
    std::string hours = " 1 ";
    for (int i = 0; i < 11; ++i) hours += " . ";
    // Frames go out without trailing blanks.
    hours.pop_back();
    // The frames are compared in the order sent. K2FAR is missing from the direct list, and the
    // object line appears for K1DIR alone, as W1ABC gave no position.
    std::vector<std::string> expected = {
        "W1ABC    :Dir= K1DIR W1ABC",
        ";K1DIR    *" + std::string(kZulu) + "4210.00N/07110.00W-",
        "W1ABC    :Hrd K1DIR " + hours,
        ":W1ABC    :PATH= *W1ABC>ZOL,WIDE1-1:",
    };
    EXPECT_EQ(q.station.SentToTnc(), expected);
}

TEST(ControlForms, NetMinimizeNeedsTheHourTheCheckProductAndTheDay) {
    // 233 x 267 is the check constant; the test station's clock says the 22nd, 12 o'clock.
    struct Case {
        const char* legend;
        const char* a;
        const char* hour;
        const char* b;
        const char* day;
        bool minimized;
    };
    // clang-format off
    const Case cases[] = {
        {"all right", "233", "12", "267", "22", true},
        {"another product", "233", "12", "268", "22", false},
        {"another hour", "233", "13", "267", "22", false},
        {"another day", "233", "12", "267", "21", false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        // The numbers are set apart by four filler characters each, so their widths and the
        // fillers have to stay as they are for the fields to be found.
        std::string data =
            std::string("!ZOLTM>....") + tc.a + "...." + tc.hour + "...." + tc.b + "...." + tc.day;
        station.Hear("W1AW>ZOL:" + data);
        // Transmitting stops and the time of the command is recorded together. A refused command
        // must leave both alone: transmitting on, the time at zero.
        EXPECT_EQ(p.transmit.XmtEnabled, !tc.minimized);
        EXPECT_EQ(p.core.NetMinimizedTime != 0, tc.minimized);
    }
}

}  // namespace
