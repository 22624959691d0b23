// Grid squares and DX spots: the locator decoder (fields, squares, subsquares, the scatter by
// call, ambiguity, labels), the three grid-square report forms, and DX spots placed by their
// locator or by the prefix table with the United States and Canadian call-area keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/program.h"
#include "decode/decode_helpers.h"
#include "decode/dx_grid_reports.h"
#include "platform/file_system.h"
#include "platform/linux/host_io.h"
#include "support/test_program.h"

namespace {

using decode_test::IndexOf;
using decode_test::LineOf;
using Station = testing_support::TestStation;

// A label is its first character, the text after the locator and then these dots, so the expected
// values are put together with them.
const std::string kDots(36, '.');

// FN42 is worked out as F = 5 and N = 13: longitude 5 x 20 + 4 x 2 - 180 = -72 and latitude 13 x
// 10 + 2 - 90 = 42, the south-west corner. The second and fourth characters of the call move the
// point within the square. "N" is letter 13, so it goes 13/27 degree or about 29 minutes east,
// from 72 degrees to 71 degrees 31, shown as "0713" with the finer digits blank. A refused locator
// gives an empty position and the label "c".
TEST(GridSquare, LocatorGivesTheSquareCornerScatteredByCall) {
    struct Case {
        const char* legend;
        const char* text;
        const char* call;
        const char* position;  // empty: no position
        std::string label;
    };
    // clang-format off
    const Case cases[] = {
        {"FN42 from a call with \"0\" second and \"A\" fourth: no scatter", "[FN42]xyz", "K0AA",
         "420    N/0720    W", "qxyz" + kDots},
        {"FN42 from a call with \"N\" fourth: 13/27 degree east", "[FN42]xyz", "K0AN",
         "420    N/0713    W", "qxyz" + kDots},
        {"lower case is read as upper case", "[fn42]", "K0AA", "420    N/0720    W", "q" + kDots},
        {"a subsquare AA", "[FN42AA]xyz", "K0AA", "4200.  N/07159.  W", "Gxyz" + kDots},
        {"a subsquare below AA", "[FN4212]", "K0AA", "", "c"},
        {"letters where the square's digits belong", "[FNAB]", "K0AA", "", "c"},
        {"a field beyond 180 degrees", "[ZZ55]", "K0AA", "", "c"},
        {"a meteor-scatter report", "[FN42AA]>x^A5", "K0AA", "4200.  N/07159.  W",
         "G100/500 watts Meteor Scatter!" + kDots},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        // The padding gives a call of fewer than four characters a fourth one for the scatter to
        // read.
        std::string call = core::PadRight(tc.call, 9);
        decode::GridSquare grid = decode::DecodeGridSquare(station.program(), tc.text, 0, call);
        EXPECT_EQ(grid.position, tc.position);
        EXPECT_EQ(grid.label, tc.label);
    }
}

// The stored type is "/" and the stamp is that of the test clock, as these forms carry no time.
// The bracketed form keeps its whole text as the comment. The meteor-scatter form needs no marks
// in the data, and the header's colon ends up in the symbol column.
TEST(GridSquare, ReportFormsGiveStationLines) {
    struct Case {
        const char* legend;
        const char* line;
        bool meteorScatter;
        const char* stored;  // empty: no position, a text entry instead
    };
    // clang-format off
    const Case cases[] = {
        {"the locator in brackets", "K0AA>ZOL:[FN42] -Home", false,
         "K0AA      /221200z420    N/0720    W-[FN42] -Home"},
        {"\"]\", symbol and \"[\": the locator is the destination", "K0AA>FN42AA:]>[ Hello", false,
         "K0AA      /221200z4200.  N/07159.  W> Hello"},
        {"meteor scatter: any packet, the destination as locator", "K0AA>FN42AA:hello", true,
         "K0AA      /221200z4200.  N/07159.  W:hello"},
        {"a bracketed text that is no locator", "K0AA>ZOL:[ PID CC ]", false, ""},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        // Set before the packet is heard, because it decides whether a plain text such as "hello"
        // is taken as a grid report at all.
        p.tnc.MeteorScatter = tc.meteorScatter;
        station.Hear(tc.line);
        if (*tc.stored == '\0') {
            EXPECT_NE(p.decode.StatusPrefix, "GdSq");
            // The sender still gets an entry. Its latitude columns, from index 18, hold zeros in
            // place of a position.
            EXPECT_EQ(LineOf(p, "K0AA").substr(18, 7), "0000.00");
            continue;
        }
        EXPECT_EQ(p.decode.StatusPrefix, "GdSq");
        EXPECT_EQ(LineOf(p, "K0AA"), tc.stored);
    }
}

// A spot as a DX cluster lays it out: spotter from data position 7, frequency at 18-25, the
// spotted call at 27-35, the comment from 40.
std::string Spot(std::string_view call, std::string_view comment) {
    // The header is ten characters long, so the spotter at data position 7 begins at index 16 of
    // the line. The stored spot is compared from that offset.
    return "W3LPL>ZOL:" + core::PadRight("DX de W3LPL:", 17) + core::PadRight("14025.0", 8) + " " +
           core::PadRight(call, 9) + "    " + std::string(comment);
}

// The records must stay in rising character order, "#" before "*" before the letters, because the
// lookup takes the last key that is not above the wanted one. West longitudes are positive, so DL
// has -10. The position 0,0 marks a prefix without a place, and "END" closes the table.
constexpr const char* kPrefixTable =
    "\"#4,\",34,84\r\n"
    "\"*3,\",44,79\r\n"
    "\"DL \",51,-10\r\n"
    "\"DM \",0,0\r\n"
    "\"END\",0,0\r\n";

// Words such as "IOTA" and "LOUD" have letters where a locator has digits, so they must not be
// taken for one. United States calls are looked up by "#", the district digit and a comma,
// Canadian ones by "*" in the same way: K4XYZ and WA4XYZ both use "#4,". K0AA causes no scatter
// within its square, which is why the locator case has a spread of zero.
TEST(DxSpots, PlacedByLocatorOrByPrefix) {
    struct Case {
        const char* legend;
        const char* call;
        const char* comment;
        int lat, lon;   // the table's position, or the locator's corner
        int latSpread;  // scatter in whole degrees below and above
        int lonSpread;
        char symbol;  // the label's first character stands in the symbol column
    };
    // clang-format off
    const Case cases[] = {
        {"a locator in the comment", "K0AA", "FN42 599 TNX", 42, 72, 0, 0, 'q'},
        {"an island reference: by prefix", "DL1ABC", "IOTA EU-005", 51, -10, 2, 3, 'd'},
        {"a United States call of district 4", "K4XYZ", "CQ DX", 34, 84, 2, 3, 'd'},
        {"a United States call with two letters before the digit", "WA4XYZ", "", 34, 84, 2, 3, 'd'},
        {"a Canadian call of area 3", "VE3ABC", "CQ", 44, 79, 2, 3, 'd'},
        {"a comment word that is no locator: by prefix", "DL2XX", "LOUD signal", 51, -10, 2, 3,
         'd'},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        // The table must be there before the spot is heard, since the position is settled while
        // the line is decoded.
        station.files().AddFile("SYSTEM\\dxcalls.dat", kPrefixTable);
        std::string spot = Spot(tc.call, tc.comment);
        station.Hear(spot);
        std::string line = LineOf(p, tc.call);
        ASSERT_NE(line, "(absent)");
        EXPECT_EQ(line.substr(10, 8), "/221200z");
        EXPECT_EQ(line[36], tc.symbol);
        core::LinePosition pos =
            core::LineToDegrees(p.stations.lines[static_cast<std::size_t>(IndexOf(p, tc.call))]);
        // Only limits can be checked for a prefix, as the call scatters the spot: DL1ABC may lie
        // from 49 to 53 degrees north. The small addition absorbs the rounding of float values.
        EXPECT_GE(pos.lat, static_cast<float>(tc.lat - tc.latSpread) - 1e-3f);
        EXPECT_LE(pos.lat, static_cast<float>(tc.lat + tc.latSpread) + 1e-3f);
        EXPECT_GE(pos.lon, static_cast<float>(tc.lon - tc.lonSpread) - 1e-3f);
        EXPECT_LE(pos.lon, static_cast<float>(tc.lon + tc.lonSpread) + 1e-3f);
        // The spot is kept from its spotter on.
        EXPECT_EQ(p.decode.DxList[1].Trimmed(), core::TrimRight(std::string_view(spot).substr(16)));
    }
}

// "#9," comes after "#4," and before "*3,", so it gets the record of "#4,". A blank sorts before
// the digits, so "DL1" falls between "DL " and "DM ". "DM2" does find a record, but its 0,0 gives
// an empty position, the same answer as for a key below the first one.
TEST(DxSpots, PrefixLookupTakesTheLastKeyAtOrBelow) {
    struct Case {
        const char* legend;
        const char* key;
        bool found;
    };
    // clang-format off
    const Case cases[] = {
        {"the district key", "#4,", true},
        {"a district without a record of its own takes the one below", "#9,", true},
        {"a key inside the DL range", "DL1", true},
        {"lower case is read as upper case", "dl5", true},
        {"a record without a position", "DM2", false},
        {"below every record", "!!!", false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        station.files().AddFile("SYSTEM\\dxcalls.dat", kPrefixTable);
        std::string position = decode::PrefixPosition(station.program(), tc.key);
        EXPECT_EQ(!position.empty(), tc.found);
        if (tc.found) {
            // The minutes keep only their tens digit. The blanks around the point mark the rest as
            // unknown.
            EXPECT_EQ(position.substr(3, 4), " .  ");
        }
    }
}

TEST(DxSpots, WithoutThePrefixTableTheSpotKeepsNoPosition) {
    Station station;
    Program& p = station.program();
    station.files().AddDirectory("SYSTEM");
    station.Hear(Spot("DL1ABC", "IOTA EU-005"));
    // The entry must exist even without a place: for "(absent)", which has eight characters,
    // substr(18) would throw.
    EXPECT_EQ(LineOf(p, "DL1ABC").substr(18, 7), "0000.00");
    EXPECT_EQ(p.core.LastError, 53);
}

}  // namespace

namespace {

// This guards the data file itself, on whose order the lookup depends. Any host copy is read from
// the source tree, then handed to the fake file system for the second half.
TEST(DxSpots, TheBundledPrefixTableIsSortedAndHasTheCallAreas) {
    std::string bytes, error;
    ASSERT_TRUE(platform::ReadHostFile(std::string(ZOLT_SOURCE_DIR) + "/data/SYSTEM/dxcalls.dat",
                                       bytes, error))
        << error;
    std::vector<std::string> lines = platform::SplitLines(bytes);
    ASSERT_FALSE(lines.empty());
    std::string previous;
    int areas = 0;
    // Declared outside the loop because the last record read is still needed after it, to check
    // that the table ends with "END".
    decode::PrefixRecord record;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(decode::ReadPrefixRecord(line, record));
        EXPECT_EQ(record.key.size(), 3u);
        // The end record closes the table; every other key comes after the one before it.
        if (&line == &lines.back()) break;
        // Strictly greater also refuses a key that occurs twice. The first key is compared with an
        // empty string and passes.
        EXPECT_GT(record.key, previous);
        if ((record.key[0] == '#' || record.key[0] == '*') && record.key[2] == ',') ++areas;
        previous = record.key;
    }
    EXPECT_EQ(record.key, "END");
    // Ten digits for each of the two marks make twenty. Only the sum is counted, not which digits
    // occur.
    EXPECT_EQ(areas, 20);

    // Calls placed through the bundled table: their country's position within the scatter.
    struct Case {
        const char* call;
        int lat, lon;
    };
    const Case cases[] = {{"DL1ABC", 51, -10}, {"EA7XYZ", 40, 3}, {"EA6XYZ", 40, -3},
                          {"VE7ABC", 50, 123}, {"W4XYZ", 34, 83}, {"JA1XYZ", 36, -138}};
    Station station;
    Program& p = station.program();
    station.files().AddFile("SYSTEM\\dxcalls.dat", bytes);
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.call);
        // All spots come from the same spotter, so they are kept more than eight seconds apart,
        // beyond the time in which a repeat can count as a duplicate.
        station.clock().Advance(10);
        station.Hear(Spot(tc.call, "CQ"));
        int index = IndexOf(p, tc.call);
        // Index 0 is the own station, so a heard call can only stand at 1 or above.
        ASSERT_GE(index, 1);
        core::LinePosition pos =
            core::LineToDegrees(p.stations.lines[static_cast<std::size_t>(index)]);
        // The scatter reaches 2 degrees in latitude and 3 in longitude, and the hundredth leaves
        // room for rounding.
        EXPECT_NEAR(pos.lat, static_cast<float>(tc.lat), 2.01f);
        EXPECT_NEAR(pos.lon, static_cast<float>(tc.lon), 3.01f);
    }
}

}  // namespace
