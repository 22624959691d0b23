// The monitor-line decoder as the operator sees it: which tag each kind of line gets, which
// station entries it creates or changes, the header rules (path limit, gateways, carried
// packets), own packets heard back, duplicates, and the path records and hour counts kept per
// sender.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "decode/decode_helpers.h"
#include "decode/monitor_line.h"
#include "devices/df_unit.h"
#include "support/test_program.h"

namespace {

using decode_test::IndexOf;
using decode_test::LineOf;
using decode_test::PathOf;
using Station = testing_support::TestStation;

// This report has 24 characters. With the 9 of "W1AW>ZOL:" that makes 33, the number taken off
// where a case needs a line of an exact length.
constexpr const char* kReport = "!4903.50N/07201.75W-Test";

// A header whose first "*" stands at the given position (source "W1AW-1", s = 6).
std::string StarAt(int position) {
    // The path is filled up to one character short of the wanted position, so the star lands on
    // it, counted from one. The position must be at least 12: below that the unsigned subtraction
    // would wrap round and ask for a huge fill.
    std::string line = "W1AW-1>ZOL,";
    line.append(static_cast<std::size_t>(position - 1) - line.size(), 'A');
    line += "*:";
    return line + kReport;
}

// One row of the tag table. The setup changes the new program before the line is heard, so a rule
// can be tried with its switch in either state without touching the other rows.
struct TagCase {
    const char* legend;
    std::string line;
    std::function<void(Program&)> setup;
    std::string tag;
    // Only the first nine characters can be stored, so a ten-character source is looked for as
    // "ABCDEFGHI".
    std::string createdCall;  // the call the line must have added; empty: no entry at all
};

// The pairs of rows sit on both sides of each limit. A star at 54 is 48 beyond the source length
// of 6 and is refused, while one at 53 is 47 beyond it and passes. In "AB>ZOLTEST,WIDE1>X:" the
// second ">" is at 17, too far along to help the two-letter source. A refused line must leave the
// station table empty, whatever its tag.
TEST(MonitorLine, EachKindOfLineGetsItsTagAndOnlyAcceptedPacketsMakeEntries) {
    auto none = [](Program&) {};
    // clang-format off
    const TagCase cases[] = {
        {"a position to a ZOLT destination", std::string("W1AW>ZOL:") + kReport, none, "Pos:", "W1AW"},
        {"a two-letter source with no other \">\"", std::string("AB>ZOL:") + kReport, none, "No>:", ""},
        {"a two-letter source whose next \">\" lies beyond 11",
         std::string("AB>ZOLTEST,WIDE1>X:") + kReport, none, "No>:", ""},
        {"a source of eleven characters", std::string("ABCDEFGHIJK>ZOL:") + kReport, none, "No>:", ""},
        {"a source of ten characters", std::string("ABCDEFGHIJ>ZOL:") + kReport, none, "Pos:", "ABCDEFGHI"},
        {"a source of three characters", std::string("ABC>ZOL:") + kReport, none, "Pos:", "ABC"},
        {"no data colon", "W1AW>ZOL,WIDE1-1", none, "Hdr?", ""},
        {"the data colon directly after the \">\"", std::string("ABCDEFGHIJ>:") + kReport, none, "Hdr?", ""},
        {"fewer than three data characters", "W1AW>ZOL:ab", none, "Hdr?", ""},
        {"a line of 166 characters", std::string("W1AW>ZOL:") + kReport + std::string(166 - 33, 'x'),
         none, "Long", ""},
        {"a line of 165 characters", std::string("W1AW>ZOL:") + kReport + std::string(165 - 33, 'x'),
         none, "Pos:", "W1AW"},
        {"first star at 54 with s = 6 and limit 39", StarAt(54), none, ">>>*", ""},
        {"first star at 53 with s = 6 and limit 39", StarAt(53), none, "Pos:", "W1AW-1"},
        {"path limit 0 takes any path", StarAt(90), [](Program& p) { p.decode.PathLimit = 0; },
         "Pos:", "W1AW-1"},
        {"a star only in the data", std::string("W1AW-1>ZOL:") + kReport + std::string(60, '*'),
         none, "Pos:", "W1AW-1"},
        {"a gateway with the HF-gate filter on", std::string("W1AW>ZOL,IGATE*:") + kReport,
         [](Program& p) { p.decode.HfGateFilter = true; }, "GFL*", ""},
        {"a gateway with the HF-gate filter off", std::string("W1AW>ZOL,IGATE*:") + kReport, none,
         "Pos:", "W1AW"},
        {"an unknown destination", std::string("W1AW>QQQ:") + kReport, none, "To?", ""},
        {"an unknown destination with the ZOLT-only filter off", std::string("W1AW>QQQ:") + kReport,
         [](Program& p) { p.decode.ZoltOnly = false; }, "Pos:", "W1AW"},
        {"a GPS destination", std::string("W1AW>GPSLK:") + kReport, none, "Pos:", "W1AW"},
        {"a destination whose SSID follows a \"-\"", std::string("W1AW>WX-3:") + kReport, none,
         "Pos:", "W1AW"},
        {"DX-cluster data to an unknown destination", "W1AW>QQQ:DX de K1ABC:  14025.0", none,
         "OK-", "W1AW"},
        {"digipeaters before the destination with the AEA format", std::string("W1AW>RELAY*>ZOL:") + kReport,
         [](Program& p) { p.tnc.TncType = -1; }, "Pos:", "W1AW"},
        {"digipeaters before the destination without the AEA format",
         std::string("W1AW>RELAY*>ZOL:") + kReport, none, "To?", ""},
        {"the own call", std::string("N0CALL>ZOL:") + kReport, none, "My:", ""},
        {"the own GPS sentence heard back in single-port mode 99 goes on to be decoded",
         "N0CALL>GPS:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
         [](Program& p) { p.devices.SinglePortMode = 99; }, "RMC:", ""},
        {"the own GPS sentence heard back in another mode",
         "N0CALL>GPS:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
         [](Program& p) { p.devices.SinglePortMode = -1; }, "My:", ""},
        {"a kill report from an unknown sender", "W1AW>ZOL:-151200z4903.50N/07201.75W-Test", none,
         "Kll:", ""},
        {"a port prefix", std::string("p2 W1AW>ZOL:") + kReport, none, "Pos:", "W1AW"},
        {"three characters of the port prefixes", std::string(" p2W1AW>ZOL:") + kReport, none,
         "Pos:", "W1AW"},
        {"leading junk", std::string("}}\x01W1AW>ZOL:") + kReport, none, "Pos:", "W1AW"},
        {"special mode, data without the own call", std::string("W1AW>ZOL:") + kReport,
         [](Program& p) { p.decode.SpecialMode = true; }, "To?", ""},
        {"special mode, the own call in the data", std::string("W1AW>ZOL:") + kReport + " N0CALL   ",
         [](Program& p) { p.decode.SpecialMode = true; }, "Pos:", "W1AW"},
        {"special mode, an acknowledgement", std::string("W1AW>QQQ:") + kReport + " :ACK1",
         [](Program& p) { p.decode.SpecialMode = true; }, "Pos:", "W1AW"},
        {"a network address, its destination", std::string("W1AW>NETAB:") + kReport,
         [](Program& p) { p.decode.AltNetAddress = "NET"; }, "Pos:", "W1AW"},
        {"a network address, another destination", std::string("W1AW>ZOL:") + kReport,
         [](Program& p) { p.decode.AltNetAddress = "NET"; }, "To?", ""},
    };
    // clang-format on
    for (const TagCase& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        // Must come before the line, since the filters are read while it is decoded.
        tc.setup(p);
        station.Hear(tc.line);
        EXPECT_EQ(p.decode.StatusPrefix, tc.tag);
        if (tc.createdCall.empty()) {
            // The own station at index 0 is not counted, so zero means that nothing was added.
            EXPECT_EQ(p.stations.StationCount, 0);
        } else {
            EXPECT_EQ(p.stations.StationCount, 1);
            // The first station heard goes into the entry after the own one.
            EXPECT_EQ(IndexOf(p, tc.createdCall), 1);
        }
    }
}

// The star marks who was heard and is no part of the call. If it were stored, the same station
// would get a second entry when heard without it.
TEST(MonitorLine, SourceWithTrailingStarIsStoredWithoutIt) {
    Station station;
    station.Hear(std::string("W1AW-1*>ZOL:") + kReport);
    EXPECT_EQ(IndexOf(station.program(), "W1AW-1"), 1);
}

// A known sender is used on purpose: a refused line from it could damage an existing entry, which
// an empty table would not show.
TEST(MonitorLine, MalformedHeadersChangeNoStationData) {
    Station station;
    Program& p = station.program();
    station.Hear(std::string("W1AW>ZOL:") + kReport);
    // LineOf returns a copy, so this text keeps the state from before the malformed lines.
    std::string before = LineOf(p, "W1AW");
    for (const char* line : {"W1AW>ZOL,WIDE1-1", "W1AW>ZOL:ab", "W1AW>Z"}) {
        SCOPED_TRACE(line);
        // More than eight seconds go by, so the line is refused for its form and not as a repeat.
        station.clock().Advance(10);
        station.Hear(line);
        EXPECT_EQ(LineOf(p, "W1AW"), before);
        EXPECT_EQ(p.stations.StationCount, 1);
    }
}

// The limit belongs to the time: exactly 8 seconds is still a duplicate, 8.5 is not. Sender and
// type must both match, so a status right after a position is taken. Messages and objects are let
// through even when repeated after one second.
TEST(MonitorLine, SameSenderAndTypeWithinEightSecondsIsADuplicate) {
    struct Case {
        const char* legend;
        std::string first, second;
        double secondsBetween;
        bool duplicate;
    };
    std::string pos = std::string("W1AW>ZOL:") + kReport;
    // clang-format off
    const Case cases[] = {
        {"a position again after 5 s", pos, pos, 5, true},
        {"a position again after exactly 8 s", pos, pos, 8, true},
        {"a position again after 8.5 s", pos, pos, 8.5, false},
        {"another station's position", pos, std::string("K1ABC>ZOL:") + kReport, 1, false},
        {"a status after a position", pos, "W1AW>ZOL:>on the air", 1, false},
        {"a message twice", "W1AW>ZOL::K1ABC    :hello{1", "W1AW>ZOL::K1ABC    :hello{1", 1, false},
        {"an object twice", "W1AW>ZOL:;OBJECT   *151200z4903.50N/07201.75W-x",
         "W1AW>ZOL:;OBJECT   *151200z4903.50N/07201.75W-x", 1, false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        // The new-station cue would let time pass between the two packets.
        station->morse.BeepsOff = true;
        station.Hear(tc.first);
        station.clock().Advance(tc.secondsBetween);
        station.Hear(tc.second);
        // Only whether the tag is "DUP:" is compared. The other tags differ from case to case and
        // are covered elsewhere.
        EXPECT_EQ(station->decode.StatusPrefix == "DUP:", tc.duplicate);
    }
}

// For a sender without an entry the line ends at the tag "Kll:" and adds nothing. Once the sender
// is known, the same kind of report is decoded further and so ends with another tag, and the entry
// itself stays in the table.
TEST(MonitorLine, KillReportsOnlyCountForKnownSenders) {
    Station station;
    Program& p = station.program();
    station.Hear("W1AW>ZOL:-151200z4903.50N/07201.75W-Test");
    EXPECT_EQ(p.decode.StatusPrefix, "Kll:");
    EXPECT_EQ(p.stations.StationCount, 0);

    station.Hear(std::string("W1AW>ZOL:") + kReport);
    // Without this wait the kill report could fall within the eight seconds after the position.
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL:-151200z4903.50N/07201.75W-Gone");
    EXPECT_NE(p.decode.StatusPrefix, "Kll:");
    EXPECT_EQ(p.stations.StationCount, 1);
}

// The inner source becomes the sender, and the outer header is kept behind the inner one without
// its source, with a comma where the inner colon stood. Two carriers are peeled off one after the
// other in the same way. If no colon follows the "}", there is no inner packet, so the carrier
// itself is the sender and its record has the direct mark.
TEST(MonitorLine, CarriedPacketsAreDecodedAsTheInnerPacket) {
    struct Case {
        const char* legend;
        std::string line;
        std::string call;  // the station the packet is stored under
        std::string path;  // its path record, DirectMark column first
    };
    // clang-format off
    const Case cases[] = {
        {"one level", std::string("GATE>ZOL,WIDE1*:}W1AW>ZOL,TCPIP,GATE*:") + kReport, "W1AW",
         " W1AW>ZOL,TCPIP,GATE*,>ZOL,WIDE1*:"},
        {"two levels", std::string("GW2>ZOL:}GW1>ZOL,X*:}W1AW>ZOL:") + kReport, "W1AW",
         " W1AW>ZOL,>ZOL,X*,>ZOL:"},
        {"a carrier without an inner colon", "GATE>ZOL:}no inner packet here", "GATE",
         "*GATE>ZOL:"},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        station.Hear(tc.line);
        // The carrier must not get an entry as well.
        EXPECT_EQ(p.stations.StationCount, 1);
        EXPECT_EQ(PathOf(p, tc.call), tc.path);
    }
    // A new station checks what was stored, where the loop checked only under which call: the
    // position and comment are those of the inner packet.
    Station station;
    station.Hear(std::string("GATE>ZOL,WIDE1*:}W1AW>ZOL,TCPIP,GATE*:") + kReport);
    EXPECT_EQ(station->decode.StatusPrefix, "Pos:");
    EXPECT_EQ(LineOf(station.program(), "W1AW").substr(18), "4903.50N/07201.75W-Test");
}

TEST(MonitorLine, OwnPacketHeardBackNeverUpdatesTheOwnEntry) {
    Station station;
    Program& p = station.program();
    station.SetOwnCall("N0CALL");
    // Copied into a string, because a view would show the changed entry after a wrongful update
    // and the comparison would always pass.
    std::string ownBefore(p.stations.lines[0].View());
    station.Hear(std::string("N0CALL>ZOL,WIDE1*:") + kReport);
    EXPECT_EQ(p.decode.StatusPrefix, "My:");
    EXPECT_EQ(std::string(p.stations.lines[0].View()), ownBefore);
    // The fake clock stands still unless it is moved, so the two times can be compared exactly.
    EXPECT_EQ(p.decode.OwnEchoTime, p.Now());
    // Outside the space mode a digipeated own packet is only an echo.
    EXPECT_FALSE(p.core.OwnDigipeated);
}

// A star in the path proves that a digipeater repeated the packet. Then position and status both
// go to the longest period, 1200 seconds from now, since sending again soon would gain nothing.
// Without the star the packet is still tagged as the own one, but the flag stays off.
TEST(MonitorLine, OwnPacketDigipeatedInSpaceModeHoldsBackTheOwnSchedules) {
    struct Case {
        const char* legend;
        std::string line;
        bool digipeated;
    };
    const Case cases[] = {
        {"a star in the path", std::string("N0CALL>ZOL,RS0ISS*:") + kReport, true},
        {"no star", std::string("N0CALL>ZOL,RS0ISS:") + kReport, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        p.transmit.SpaceMode = true;
        // Set explicitly so that the new intervals can be told from the ones the program starts
        // with.
        p.transmit.MaxPeriod = 1200;
        station.Hear(tc.line);
        EXPECT_EQ(p.decode.StatusPrefix, "My:");
        EXPECT_EQ(p.core.OwnDigipeated, tc.digipeated);
        if (tc.digipeated) {
            float now = p.Now();
            EXPECT_EQ(p.transmit.PositionInterval, 1200);
            EXPECT_EQ(p.transmit.NextPositionTime, now + 1200);
            EXPECT_EQ(p.transmit.StatusInterval, 1200);
            EXPECT_EQ(p.transmit.NextStatusTime, now + 1200);
            std::string notice =
                " YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ";
            // Screen rows count from 1 to TextRows. The notice goes in the row above the last, as
            // the last one shows the received line.
            EXPECT_EQ(p.screen.TextRow(p.core.TextRows - 1).substr(0, notice.size()), notice);
        }
    }
}

TEST(MonitorLine, BottomRowShowsTheLineAndItsTag) {
    Station station;
    Program& p = station.program();
    std::string line = std::string("W1AW>ZOL:") + kReport;
    station.Hear(line);
    // The row starts with a blank and the four-character tag, then the line as received, filled
    // with blanks to the 80 columns of the screen.
    EXPECT_EQ(p.screen.TextRow(p.core.TextRows), core::PadRight(" Pos:" + line, 80));
}

// The filter concerns the display alone. Both runs must end with the same tag and the same stored
// position, whether the row shows the line or the notice.
TEST(MonitorLine, JunkFilterHidesControlCharactersButTheLineIsStillDecoded) {
    std::string line = std::string("W1AW>ZOL:") + kReport + "\x07 bell";
    for (bool filter : {true, false}) {
        SCOPED_TRACE(filter ? "filter on" : "filter off");
        Station station;
        Program& p = station.program();
        p.decode.JunkFilter = filter;
        station.Hear(line);
        std::string row = p.screen.TextRow(p.core.TextRows);
        std::string shown = filter ? "Embedded Ctrl-Chars.  Packet not displayed" : line;
        // Five characters are skipped, the leading blank and the tag.
        EXPECT_EQ(row.substr(5, shown.size()), shown);
        EXPECT_EQ(p.decode.StatusPrefix, "Pos:");
        EXPECT_EQ(LineOf(p, "W1AW").substr(18, 18), "4903.50N/07201.75W");
    }
}

// The first column holds the direct mark: "*" once the station was heard without a digipeater,
// else a blank. The steps follow one another on the same record, so their order matters: the mark
// has to be earned first before a later packet can show that it lasts.
TEST(MonitorLine, PathRecordKeepsTheLastHeaderAndTheDirectMark) {
    Station station;
    Program& p = station.program();
    station.Hear(std::string("W1AW>ZOL,WIDE1-1:") + kReport);
    EXPECT_EQ(PathOf(p, "W1AW"), "*W1AW>ZOL,WIDE1-1:");

    // Heard through a digipeater later: the header changes, the direct mark stays.
    station.clock().Advance(10);
    station.Hear(std::string("W1AW>ZOL,DIGI*,WIDE1-1:") + kReport);
    EXPECT_EQ(PathOf(p, "W1AW"), "*W1AW>ZOL,DIGI*,WIDE1-1:");

    // A packet that is not taken leaves the record alone.
    station.clock().Advance(10);
    station.Hear(std::string("W1AW>QQQ,OTHER*:") + kReport);
    EXPECT_EQ(PathOf(p, "W1AW"), "*W1AW>ZOL,DIGI*,WIDE1-1:");

    // A station only ever heard through digipeaters has no direct mark; a long header is cut to
    // the record's 49 columns.
    std::string longPath = "K1ABC>ZOL,DIGI1*,DIGI2*,DIGI3*,DIGI4*,DIGI5*,DIGI6*:";
    // This header has 52 characters, so the last three are lost. No wait is needed before it, as
    // it comes from another sender.
    station.Hear(longPath + kReport);
    EXPECT_EQ(PathOf(p, "K1ABC"), " " + longPath.substr(0, 49));
}

// "OBJECT" and three blanks fill data positions 1 to 9, which puts the "_" at position 10. Such a
// packet came by another path, yet the record must still show the earlier header.
TEST(MonitorLine, KilledObjectFlagAtDataPositionTenLeavesThePathRecord) {
    Station station;
    Program& p = station.program();
    station.Hear(std::string("W1AW>ZOL,WIDE1-1:") + kReport);
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL,DIGI*:OBJECT   _151200z4903.50N/07201.75W-x");
    EXPECT_EQ(PathOf(p, "W1AW"), "*W1AW>ZOL,WIDE1-1:");
}

// Three packets count: the first two positions and the status. The third position comes one second
// after the second and is a duplicate, and the unknown destination is refused.
TEST(MonitorLine, HourCountsRiseOncePerAcceptedPacket) {
    Station station;
    Program& p = station.program();
    std::string pos = std::string("W1AW>ZOL:") + kReport;
    station.Hear(pos);
    station.clock().Advance(10);
    station.Hear(pos);
    station.clock().Advance(1);
    station.Hear(pos);                                 // a duplicate
    station.Hear(std::string("W1AW>QQQ:") + kReport);  // not taken
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL:>status");
    int i = IndexOf(p, "W1AW");
    ASSERT_GT(i, 0);
    // A count is stored as one character, 32 plus the number, so a blank means zero and "#" means
    // three.
    EXPECT_EQ(p.stations.hours[static_cast<std::size_t>(i)].At(1), static_cast<char>(32 + 3));
    // The own station's echo counts nothing.
    station.Hear(std::string("N0CALL>ZOL:") + kReport);
    EXPECT_EQ(p.stations.hours[0].At(1), ' ');
}

// The mark stands at index 9, the column between the call and the report type, where it does not
// disturb the position.
TEST(MonitorLine, SpecialDestinationMarksTheSender) {
    Station station;
    Program& p = station.program();
    station.Hear(std::string("W1AW>SPCL:") + kReport);
    EXPECT_EQ(LineOf(p, "W1AW")[9], 'S');
}

// The move number is read from a fixed place in the data. ">move" and 28 dots fill 33 characters,
// so "0007" begins at the 34th.
TEST(MonitorLine, GameMoveIsCountedAndShown) {
    Station station;
    Program& p = station.program();
    // The game has to be running beforehand for the move to be taken.
    p.decode.GameActive = true;
    std::string data = ">move" + std::string(28, '.') + "0007 e2e4";  // the number at c + 34
    station.Hear("W1AW>GAME:" + data);
    EXPECT_EQ(p.decode.HisMove, 7);
    // The own move count stays at 0, for only the other side's number came in. The text begins in
    // column 54 of the second row.
    EXPECT_EQ(p.screen.TextRow(2).substr(53, 22), "My Move # 0    His # 7");
    EXPECT_EQ(p.stations.StationCount, 1);
}

// The line has no packet header and would otherwise be refused. It is accepted because a fix is
// waiting for its course, here that of station 0, the own one, so no entry is added.
TEST(MonitorLine, CourseLineCompletesAPendingGpsFix) {
    Station station;
    Program& p = station.program();
    p.devices.PendingFixStation = 0;
    station.Hear("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
    EXPECT_EQ(p.decode.StatusPrefix, "LN2:");
    EXPECT_EQ(p.stations.StationCount, 0);
}

// The line is a reading from the unit, not a packet, so it changes the own entry and adds no
// station.
TEST(MonitorLine, DfUnitOnTheTncPortGivesTheOwnBearing) {
    Station station;
    Program& p = station.program();
    p.devices.DfPortMode = 66;
    station.Hear("%123/5");
    EXPECT_EQ(p.devices.LastDfBearing, 123);
    // One hit; the range digit of the view and the unit's quality digit.
    std::string range(1, devices::DfRangeDigit(p.maps.view.viewRange));
    // Both ends of the column range are included: 45 to 57 are 13 columns, the length of the
    // expected text.
    EXPECT_EQ(p.stations.lines[0].Get({45, 57}), "/123/1" + range + "5/DFjr");
    EXPECT_EQ(p.stations.lines[0].At(37), '\\');
    // The next position report is due at once, so that others learn the new bearing without
    // waiting for the schedule.
    EXPECT_EQ(p.transmit.NextPositionTime, p.Now());
    EXPECT_EQ(p.devices.LastDfReportTime, p.Now());

    // The same bearing again changes nothing.
    p.transmit.NextPositionTime = 0;
    // Ten minutes rule out that a mere waiting time holds the report back. The zero set before
    // would be overwritten if the bearing were taken as new.
    station.clock().Advance(600);
    station.Hear("%123/5");
    EXPECT_EQ(p.transmit.NextPositionTime, 0);
    EXPECT_EQ(p.stations.StationCount, 0);
}

// The frame goes out as a carried packet: "}" in front, source, destination and data unchanged,
// and the whole path replaced by the own call with a star. So "RELAY,WIDE2-1" becomes "N0CALL*",
// and nothing of the old path remains. The alias is compared by its beginning, which is why
// "RELAYX*" matches too. A frame to AIR needs no alias in its path.
TEST(MonitorLine, MasterRelayCarriesFramesForItsAliasBeforeAnyFilter) {
    struct Case {
        const char* legend;
        std::string line;
        std::vector<std::string> sent;
    };
    // clang-format off
    const Case cases[] = {
        {"the alias in the path", "W1AW>ZOL,RELAY,WIDE2-1:!4903.50N/07201.75W-Test",
         {"}W1AW>ZOL,N0CALL*:!4903.50N/07201.75W-Test"}},
        {"a frame to AIR, not a ZOLT destination", "W1AW>AIR:hello there",
         {"}W1AW>AIR,N0CALL*:hello there"}},
        {"a call that begins with the alias text", "W1AW>ZOL,RELAYX*,WIDE2-1:>status",
         {"}W1AW>ZOL,N0CALL*:>status"}},
        {"neither", "W1AW>ZOL,WIDE2-1:>status", {}},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        // Set for each case on a new station, before the line is heard.
        station->decode.RelayAlias = "RELAY";
        station.Hear(tc.line);
        // The whole list is compared, so a second copy or an extra frame would fail as well.
        EXPECT_EQ(station.SentToTnc(), tc.sent);
    }
}

// A DX cluster's mail heading: a "-" at column 37 and "Z " at column 46 of the heading.
std::string MailHeading() {
    // 36 letters put the "-" in column 37, and 8 more put the "Z" in column 46 with the blank
    // behind it.
    return std::string(36, 'A') + "-" + std::string(8, 'B') + "Z subject";
}

// The heading names no sender, so it needs a packet before it. It is treated as if K1ABC had sent
// it to "DXmail": the path record changes, the direct mark stays and no second entry appears.
TEST(MonitorLine, DxClusterMailHeadingWithoutHeaderIsTakenFromTheLastSender) {
    Station station;
    Program& p = station.program();
    station.Hear(std::string("K1ABC>ZOL:") + kReport);
    station.clock().Advance(10);
    station.Hear(MailHeading());
    EXPECT_EQ(PathOf(p, "K1ABC"), "*K1ABC>DXmail:");
    EXPECT_EQ(p.stations.StationCount, 1);
}

// The columns are counted from the start of the data. One more character in front moves both
// marks, the text is no longer seen as a heading and the sender gets an entry.
TEST(MonitorLine, DxClusterMailHeadingAsDataGoesToTheTrafficAndMakesNoEntry) {
    Station station;
    Program& p = station.program();
    station.Hear("W1AW>DX:" + MailHeading());
    EXPECT_EQ(p.decode.StatusPrefix, "OK-");
    EXPECT_EQ(p.stations.StationCount, 0);
    // One column off, it is an ordinary packet.
    station.Hear("W1AW>DX:x" + MailHeading());
    EXPECT_EQ(p.stations.StationCount, 1);
}

// The page is first drawn from the ring and then kept up to date as lines arrive. The listing
// shows whole lines after a blank, while a line that arrives later is cut down to its source and
// data.
TEST(MonitorLine, ViewPageListsTheRingAndScrollsNewLinesIn) {
    Station station;
    Program& p = station.program();
    std::string older = "K1ABC>ZOL,WIDE1-1:>first status";
    std::string newer = "W1AW>ZOL:!4903.50N/07201.75W-Test";
    station.Hear(older);
    station.Hear(newer);
    // The key is typed ahead, so that it is waiting when the page asks which view is wanted. "D"
    // chooses the data view.
    station.Type("D");
    decode::ShowViewBuffer(p);
    EXPECT_EQ(p.core.DisplayMode, "VIEW");
    EXPECT_TRUE(p.decode.ViewShowsData);
    int prompt = p.core.TextRows - 1;
    // Thirteen slots, oldest first: the two lines are the last two, the header above them all.
    EXPECT_EQ(station.TextRow(prompt), core::PadRight(" " + newer, 80));
    EXPECT_EQ(station.TextRow(prompt - 1), core::PadRight(" " + older, 80));
    // The 13 slots fill the rows from the prompt row up to the twelfth above it, so the heading is
    // on the thirteenth.
    EXPECT_EQ(station.TextRow(prompt - 13),
              core::PadRight(" *** LAST 12 packets in VIEW BUFFER:", 80));

    // In the data view a new line shows its source and its data.
    std::string line = "KB2XYZ-7>ZOL,RELAY*,WIDE2-1:>mobile on I-90";
    station.Hear(line);
    EXPECT_EQ(station.TextRow(prompt), core::PadRight("KB2XYZ-7>:>mobile on I-90", 80));
    // Each new line pushes the older ones up by one row, without drawing them again in the short
    // form.
    EXPECT_EQ(station.TextRow(prompt - 1), core::PadRight(" " + newer, 80));
}

TEST(MonitorLine, ViewRingKeepsTheLast13LinesLongerThanTwoCharacters) {
    Station station;
    Program& p = station.program();
    station.Hear("ab");
    EXPECT_EQ(p.decode.ViewRingNext, 0);
    for (int i = 0; i < 14; ++i) station.Hear("line " + std::to_string(i));
    EXPECT_EQ(p.decode.ViewRingNext, 1);
    EXPECT_EQ(p.decode.ViewRing[0], "line 13");
    EXPECT_EQ(p.decode.ViewRing[12], "line 12");
    EXPECT_EQ(p.decode.PacketTotal, 15);
}

}  // namespace
