// Plain position reports: what station line each report layout gives, the plausibility tests,
// position ambiguity, weather symbols, the weather report merged into the last position, the
// position text writer, and the placement of stations near the digipeater that heard them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/random.h"
#include "core/station_table.h"
#include "decode/decode_helpers.h"
#include "decode/plain_position.h"
#include "support/test_program.h"

namespace {

using decode_test::ExpectedLine;
using decode_test::IndexOf;
using decode_test::LineOf;
using Station = testing_support::TestStation;

// The time of reception as the test station writes it: it starts on the 22nd at 12:00 local
// time, with the time zone at 0.
constexpr const char* kZulu = "221200z";

// PositionText takes degrees with north and west positive and writes 18 characters: latitude, the
// table character, longitude. Minutes are the fraction times 60, so 49.058333 gives 49 degrees and
// 3.50 minutes. Longitudes past half a turn wrap round: 190 west is 360 - 190 = 170 east, and -190
// comes out as 170 west.
TEST(PositionText, WritesDegreesAndMinutesWithHemispheres) {
    struct Case {
        const char* legend;
        float lat, lon;
        char table;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"south and east", -33.5f, -151.25f, '/', "3330.00S/15115.00E"},
        {"a whole negative degree", -33.0f, 10.0f, '/', "3300.00S/01000.00W"},
        {"north and west, west positive", 49.058333f, 72.029167f, '\\', "4903.50N\\07201.75W"},
        {"zero is north and west", 0.0f, 0.0f, '/', "0000.00N/00000.00W"},
        {"a longitude above 180 is taken east", 10.0f, 190.0f, '/', "1000.00N/17000.00E"},
        {"a longitude below -180 is taken west", 10.0f, -190.0f, '/', "1000.00N/17000.00W"},
        {"an overlay table character", 1.5f, 100.75f, '3', "0130.00N310045.00W"},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        // The table character goes through unchanged between the two halves, so the overlay '3'
        // reads like one more digit in "0130.00N310045.00W"; columns, not separators, tell the
        // fields apart.
        EXPECT_EQ(decode::PositionText(tc.lat, tc.lon, tc.table), tc.text);
    }
}

// A "!" report carries no time, so the station line takes the clock's day, hour and minute in its
// place. The case also reads the stored text back as numbers, which ties the line's column layout
// to LineToDegrees.
TEST(PlainPosition, ReportWithoutTimeStampGetsTheTimeOfReception) {
    Station station;
    Program& p = station.program();
    station.Hear("W1AW>ZOL:!4903.50N/07201.75W-Test");
    EXPECT_EQ(p.decode.StatusPrefix, "Pos:");
    EXPECT_EQ(LineOf(p, "W1AW"),
              ExpectedLine("W1AW", '!', kZulu, "4903.50N/07201.75W", '-', "Test"));
    // The first sender heard gets entry 1. Longitude comes back positive for west: 72 + 1.75 / 60
    // = 72.0292, and the latitude is 49 + 3.50 / 60 = 49.0583.
    core::LinePosition pos = core::LineToDegrees(p.stations.lines[1]);
    EXPECT_NEAR(pos.lat, 49.0583, 1e-4);
    EXPECT_NEAR(pos.lon, 72.0292, 1e-4);
}

// The type character, a time stamp if one was sent, the hemisphere letters and the table character
// are stored as received. The comment starts at column 38 of an 80-column line, so 80 - 37 = 43 of
// the fifty c's survive.
TEST(PlainPosition, EachReportLayoutGivesItsStationLine) {
    struct Case {
        const char* legend;
        std::string data;
        std::string line;  // expected station line of W1AW
    };
    // clang-format off
    const Case cases[] = {
        {"with messaging, no time stamp", "=4903.50N/07201.75W>Mobile",
         ExpectedLine("W1AW", '=', kZulu, "4903.50N/07201.75W", '>', "Mobile")},
        {"with a time stamp", "@092345z4903.50N/07201.75W>088/036Mobile",
         ExpectedLine("W1AW", '@', "092345z", "4903.50N/07201.75W", '>', "088/036Mobile")},
        {"with a local time stamp, no messaging", "/092345/4903.50N/07201.75W>",
         ExpectedLine("W1AW", '/', "092345/", "4903.50N/07201.75W", '>', "")},
        {"three letters before a complete \"!\" report", "abc!4903.50N/07201.75W-Test",
         ExpectedLine("W1AW", '!', kZulu, "4903.50N/07201.75W", '-', "Test")},
        {"lower-case hemispheres", "!4903.50n/07201.75w-Test",
         ExpectedLine("W1AW", '!', kZulu, "4903.50n/07201.75w", '-', "Test")},
        {"southern and eastern hemispheres", "!3330.00S/15115.00E-",
         ExpectedLine("W1AW", '!', kZulu, "3330.00S/15115.00E", '-', "")},
        {"an overlay table", "!4903.50N507201.75W#",
         ExpectedLine("W1AW", '!', kZulu, "4903.50N507201.75W", '#', "")},
        {"a comment too long for the line", "!4903.50N/07201.75W-" + std::string(50, 'c'),
         ExpectedLine("W1AW", '!', kZulu, "4903.50N/07201.75W", '-', std::string(43, 'c'))},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        // A new station for each layout: on a shared one, the tail of a longer comment from the
        // case before would show through behind a shorter one.
        Station station;
        station.Hear("W1AW>ZOL:" + tc.data);
        EXPECT_EQ(station->decode.StatusPrefix, "Pos:");
        EXPECT_EQ(LineOf(station.program(), "W1AW"), tc.line);
    }
}

// A time stamp must end in z, h or /, the letters in either case; the latitude needs N or S and
// the longitude E or W. A report that fails one of these tests still gives its sender an entry,
// but one without a position.
TEST(PlainPosition, ImplausibleReportsGiveNoPosition) {
    struct Case {
        const char* legend;
        std::string data;
        bool position;
    };
    // clang-format off
    const Case cases[] = {
        {"zone z", "@092345z4903.50N/07201.75W-", true},
        {"zone Z", "@092345Z4903.50N/07201.75W-", true},
        {"zone h", "@092345h4903.50N/07201.75W-", true},
        {"zone H", "@092345H4903.50N/07201.75W-", true},
        {"zone /", "@092345/4903.50N/07201.75W-", true},
        {"zone x", "@092345x4903.50N/07201.75W-", false},
        {"zone digit", "@09234514903.50N/07201.75W-", false},
        {"hemispheres N and E", "!4903.50N/07201.75E-", true},
        {"hemispheres s and w", "!4903.50s/07201.75w-", true},
        {"latitude hemisphere E", "!4903.50E/07201.75W-", false},
        {"longitude hemisphere N", "!4903.50N/07201.75N-", false},
        {"a report cut short", "!4903.50N/0720", false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        station.Hear("W1AW>ZOL:" + tc.data);
        // Tag and line have to agree. "0000.00N" in the latitude columns is what an entry without
        // a position holds, so a rejected report must leave exactly that there.
        EXPECT_EQ(p.decode.StatusPrefix == "Pos:", tc.position);
        EXPECT_EQ(LineOf(p, "W1AW").substr(18, 8) == "0000.00N", !tc.position);
    }
}

// Blanked digits stay blank in the table, so the sender's ambiguity is not lost, and count as zero
// when read. "4903.  N" is therefore 49 + 3 / 60 = 49.05, the lower edge of a square one minute
// wide, not its middle.
TEST(PlainPosition, AmbiguousPositionIsStoredAsReceivedAndReadAsTheSquaresEdge) {
    Station station;
    Program& p = station.program();
    station.Hear("W1AW>ZOL:!4903.  N/07201.  W-Test");
    EXPECT_EQ(LineOf(p, "W1AW").substr(18, 18), "4903.  N/07201.  W");
    core::LinePosition pos = core::LineToDegrees(p.stations.lines[1]);
    EXPECT_NEAR(pos.lat, 49.05, 1e-4);
    EXPECT_NEAR(pos.lon, 72.0167, 1e-4);
}

TEST(PlainPosition, ShorterCommentLeavesTheOldTail) {
    Station station;
    Program& p = station.program();
    station.Hear("W1AW>ZOL:!4903.50N/07201.75W-A long comment here");
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL:!4903.50N/07201.75W-Short");
    // A new comment overwrites only as many columns as it has characters. "Short" replaces the
    // five characters "A lon", and "g comment here" remains from the first report.
    EXPECT_EQ(LineOf(p, "W1AW").substr(37), "Shortg comment here");
}

// With a weather symbol the comment is taken over only if column 45 holds a "g" or "t" field. The
// wind "090/005" fills columns 38 to 44, which puts the next field at 45. In "abcdefgh" the "g"
// falls on column 44 and an "h" on 45, so that text is dropped.
TEST(PlainPosition, WeatherSymbolWithoutWeatherFieldsKeepsNoComment) {
    struct Case {
        const char* legend;
        std::string second;
        std::string comment;  // columns 38 on after both reports
    };
    // clang-format off
    const Case cases[] = {
        {"no weather fields: the old comment stays beyond 37", "!4903.50N/07201.75W_abcdefgh",
         "This is a long comment"},
        {"a \"W\" symbol likewise", "!4903.50N/07201.75WWabcdefgh", "This is a long comment"},
        {"a temperature field at column 45", "!4903.50N/07201.75W_090/005t065",
         "090/005t065ong comment"},
        {"a gust field at column 45", "!4903.50N/07201.75W_090/005g010t065",
         "090/005g010t065comment"},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        station.Hear("W1AW>ZOL:!4903.50N/07201.75W-This is a long comment");
        station.clock().Advance(10);
        station.Hear("W1AW>ZOL:" + tc.second);
        EXPECT_EQ(p.decode.StatusPrefix, "Pos:");
        // Even an accepted weather text replaces just its own length: the 11 characters of
        // "090/005t065" cover "This is a l" and leave "ong comment".
        EXPECT_EQ(LineOf(p, "W1AW").substr(37), tc.comment);
        // The symbol changes in every case, even when the comment is refused. It is character 19
        // of the report, counted from 0, and character 36 of the station line.
        EXPECT_EQ(LineOf(p, "W1AW")[36], tc.second[19]);
    }
}

// The weather report has no coordinates, so the line keeps those of the earlier report and becomes
// a time-stamped one with the symbol "_". From "03151230" the month is dropped, leaving "151230z",
// and "c220s004" is rewritten as "220/004"; the rest follows unchanged.
TEST(PlainPosition, WeatherWithoutPositionIsStoredAtTheSendersLastPosition) {
    Station station;
    Program& p = station.program();
    station.Hear("W1AW>ZOL:!4903.50N/07201.75W-Home");
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL:_03151230c220s004g005t077r000p000h50b09900wRSW");
    EXPECT_EQ(p.decode.StatusPrefix, "Pos:");
    EXPECT_EQ(LineOf(p, "W1AW"), ExpectedLine("W1AW", '@', "151230z", "4903.50N/07201.75W", '_',
                                              "220/004g005t077r000p000h50b09900wRSW"));

    // From a sender the station does not know yet, the same report gives no position.
    station.Hear("K1ABC>ZOL:_03151230c220s004g005t077r000p000h50b09900wRSW");
    // The sender is entered all the same, with the zero position, since there is no earlier one to
    // borrow.
    EXPECT_EQ(LineOf(p, "K1ABC").substr(18, 8), "0000.00N");
}

// A station line for a digipeater at 49°03.50' N 72°01.75' W with an optional comment.
std::string DigiReport(const std::string& call, const std::string& comment) {
    // The comment follows the symbol "#" directly, so a scatter setting such as "{000" stands at
    // the very start of the comment field.
    return call + ">ZOL:!4903.50N/07201.75W#" + comment;
}

TEST(Vicinity, StationWithoutPositionIsPlacedNearItsDigipeater) {
    Station station;
    Program& p = station.program();
    // A scatter of 0 puts the station exactly at the digipeater, with one digit of ambiguity.
    station.Hear(DigiReport("DIGI", "{000"));
    // The digipeater has to be in the table with its position before this line arrives, because
    // the placement is worked out while the line is decoded. The placed station gets table "\",
    // symbol "." and the comment "vicinity".
    station.Hear("W1AW>ZOL,DIGI*,WIDE2-1:>just a status");
    EXPECT_EQ(LineOf(p, "W1AW").substr(18), "4903.  N\\07201.  W.vicinity");

    // A later report without position changes nothing, and is not stored as a position.
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL,DIGI*:!0000.00N/00000.00W-");
    EXPECT_NE(p.decode.StatusPrefix, "Pos:");
    EXPECT_EQ(LineOf(p, "W1AW").substr(18), "4903.  N\\07201.  W.vicinity");
}

// A second generator with the same seed repeats the draws the decoder makes, so the expected
// position can be computed here. This holds only while the decoder draws once for latitude and
// then once for longitude; an extra draw or the other order breaks the match.
TEST(Vicinity, ScatterTakesOneDrawPerCoordinate) {
    Station station;
    Program& p = station.program();
    station.Hear(DigiReport("DIGI", ""));
    // Seeding comes after the digipeater's report, so that nothing drawn while decoding that
    // report can shift the sequence.
    p.random.Seed(12345);
    core::Random draws(12345);
    // A draw of 0.75 moves the station by 0.25 * 6 / 60 = 0.025 degrees, which is 1.5 minutes; a
    // draw of 0.5 does not move it.
    float lat = 49.058333f + (draws.Next() - 0.5f) * 6 / 60;
    float lon = 72.029167f + (draws.Next() - 0.5f) * 6 / 60;
    station.Hear("W1AW>ZOL,DIGI*:>status");

    std::string line = LineOf(p, "W1AW");
    EXPECT_EQ(line.substr(36), ".vicinity");
    EXPECT_EQ(line[26], '\\');
    core::LinePosition pos =
        core::LineToDegrees(p.stations.lines[static_cast<std::size_t>(IndexOf(p, "W1AW"))]);
    // Both decimals of the minutes are blanked: the stored position is the lower edge of the
    // one-minute square the scattered position lies in.
    EXPECT_LE(pos.lat, lat + 1e-4f);
    // Blanking the decimals can lower a coordinate by up to one minute, 1 / 60 of a degree. The
    // extra 1e-4 degrees, 0.006 minutes, leaves room for rounding to hundredths.
    EXPECT_GT(pos.lat, lat - 1.0f / 60 - 1e-4f);
    EXPECT_LE(pos.lon, lon + 1e-4f);
    EXPECT_GT(pos.lon, lon - 1.0f / 60 - 1e-4f);
    // Six minutes of scatter: within three minutes of the digipeater either way.
    EXPECT_LT(std::fabs(pos.lat - 49.058333f), 3.0f / 60 + 1.0f / 60);
    // The limit is four minutes: three from the scatter and one from the blanked decimals.
    EXPECT_LT(std::fabs(pos.lon - 72.029167f), 3.0f / 60 + 1.0f / 60);
}

TEST(Vicinity, DigipeaterWithoutARealPositionPlacesNothing) {
    Station station;
    Program& p = station.program();
    // East counts as negative, so 1 north and 1 east add up to 0, and the digipeater is treated as
    // having no position to lend.
    station.Hear("DIGI>ZOL:!0100.00N/00100.00E#");  // |lat + lon| below 10
    station.Hear("W1AW>ZOL,DIGI*:>status");
    EXPECT_EQ(LineOf(p, "W1AW").substr(18, 18), "0000.00N/00000.00W");
}

// The path "W1AW>ZOL,DIGI*" has its first comma at character 9, so the call after the comma is the
// digipeater. Here the nine-character call and its "*" push the comma to character 16, past 4 + 11
// = 15, and the call in the destination's place is used instead.
TEST(Vicinity, FirstDigipeaterStandsInTheDestinationWhenTheFirstCommaIsFar) {
    Station station;
    Program& p = station.program();
    station.Hear(DigiReport("WIDEDG-15", "{000"));
    // Source "W1AW" (s = 4) and the first "," beyond s + 11: the call after ">" is looked up.
    station.Hear("W1AW>WIDEDG-15*,WIDE2:>status");
    EXPECT_EQ(LineOf(p, "W1AW").substr(18), "4903.  N\\07201.  W.vicinity");
}

// Both positions the sender reported give way: after the relayed report the line holds neither
// 4000.00N nor 4100.00N but the digipeater's own square, and the outcome is not tagged as a
// position.
TEST(Vicinity, KnownSenderThroughABoxKeepsThePlacedPosition) {
    Station station;
    Program& p = station.program();
    station.Hear(DigiReport("BOXDIG", "{000"));
    station.Hear("W1AW>ZOL:!4000.00N/07000.00W-");
    station.clock().Advance(10);
    station.Hear("W1AW>ZOL,BOXDIG*:!4100.00N/07100.00W-");
    EXPECT_NE(p.decode.StatusPrefix, "Pos:");
    EXPECT_EQ(LineOf(p, "W1AW").substr(18), "4903.  N\\07201.  W.vicinity");
}

TEST(Vicinity, OffSettingPlacesNothing) {
    Station station;
    Program& p = station.program();
    // The same traffic as in the first placement test, with only this setting changed. W1AW is
    // still entered, but keeps the zero position.
    p.decode.VicinityOff = true;
    station.Hear(DigiReport("DIGI", "{000"));
    station.Hear("W1AW>ZOL,DIGI*:>status");
    EXPECT_EQ(LineOf(p, "W1AW").substr(18, 18), "0000.00N/00000.00W");
}

}  // namespace
