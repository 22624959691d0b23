// Compressed positions: the expansion of the base-91 block (extremes, overlay letters, the
// extension kinds, tracker origin labels with the GGA altitude, the ignored fourth digit), the
// encoder's blocks for each kind of data extension, the round trip, and a compressed report
// heard from the radio.
#include <gtest/gtest.h>

#include <string>

#include "core/station_table.h"
#include "decode/compressed_position.h"
#include "decode/decode_helpers.h"
#include "decode/plain_position.h"
#include "support/test_program.h"

namespace {

using decode_test::ExpectedLine;
using decode_test::LineOf;
using Station = testing_support::TestStation;

// The header every expansion case shares; its data colon is at position 9.
constexpr const char* kHeader = "W1AW>ZOL:@092345z";
// Counted from one, as the decoder counts: the colon is character 9, so C++ index 8. Adding one to
// it gives index 10, just past the type character "@" that follows the colon.
constexpr int kColon = 9;

// The expansion rewrites the line in place. The cut at the header's length works because the type
// and time stamp before the block keep their places, so what remains is the rewritten block and
// its comment.
std::string Expand(Program& p, const std::string& block) {
    std::string line = kHeader + block;
    decode::ExpandCompressed(p, line, kColon);
    return line.substr(std::string(kHeader).size());
}

// A digit is the character code less 33, and three digits make one number: "5L!" is 20 x 8281 + 43
// x 91 + 0 = 169533, and 90 - 169533 / 4186 = 49.5 degrees. "<<!" is 226044, and 180 - 226044 /
// 2093 = 72 degrees. In the T character the low three bits name the origin: "5" is 20, which
// leaves 4 when divided by 8, "?" is 30 and leaves 6, "<" is 27 and leaves 3. With a GGA fix the C
// and S characters carry the altitude, so no course appears. Origins 4 and 6 replace the comment
// by their label.
TEST(ExpandCompressed, RewritesTheBlockIntoThePlainLayout) {
    Station station;
    struct Case {
        const char* legend;
        const char* block;     // table, 4 + 4 digits, symbol, C, S, T, comment
        const char* expanded;  // position, symbol, extension, separator, comment
    };
    // clang-format off
    const Case cases[] = {
        {"all digits 0: the north pole and 180 degrees west", "/!!!!!!!!>  !Hello",
         "9000.00N/18000.00W>Hello"},
        {"all digits at their top: just past the south pole and 180 degrees, wrapped to the west", "/{{{{{{{{>  !",
         "9001.29S/17957.42W>"},
        {"49.5 N 72 W exactly", "/5L!!<<!!-  !",
         "4930.00N/07200.00W-"},
        {"overlay letter c is the overlay digit 2", "c5L!!<<!!#  !",
         "4930.00N207200.00W#"},
        {"overlay letter j is the overlay digit 9", "j5L!!<<!!#  !",
         "4930.00N907200.00W#"},
        {"a blank course: the comment follows the symbol", "/5L!!<<!!- !!Net",
         "4930.00N/07200.00W-Net"},
        {"course and speed characters 0", "/5L!!<<!!>!!!Net",
         "4930.00N/07200.00W>000/000/Net"},
        {"the own range mark: 2 x 1.08^31 miles", "/5L!!<<!!>{@!",
         "4930.00N/07200.00W>Rng0022/"},
        {"course 22 x 4 and speed 1.08^31 - 1", "/5L!!<<!!>7@!",
         "4930.00N/07200.00W>088/010/"},
        {"the received range mark", "/5L!!<<!!-}+!Home",
         "4930.00N/07200.00W-Rng0004/Home"},
        {"a mark above the course values without a range", "/5L!!<<!!-|+!Home",
         "4930.00N/07200.00W-/Home"},
        {"origin 4, GGA fix, current: label, fix word and altitude", "/5L!!<<!!>+&uLost",
         "4930.00N/07200.00W>/A=000008//KPC3/Good GGA fix"},
        {"origin 4, GGA fix, old", "/5L!!<<!!>!!5Lost",
         "4930.00N/07200.00W>/A=000001//KPC3/Last GGA fix"},
        {"origin 6, RMC fix: label only, no altitude", "/5L!!<<!!>!!?Lost",
         "4930.00N/07200.00W>000/000//Trkr/Last RMC fix"},
        {"origin 3 keeps the comment", "/5L!!<<!!>!!<Kept",
         "4930.00N/07200.00W>000/000/Kept"},
    };
    // clang-format on
    for (const Case& tc : cases) {
        // The legend names the failing case, since the blocks alone look much alike.
        SCOPED_TRACE(tc.legend);
        EXPECT_EQ(Expand(station.program(), tc.block), tc.expanded);
    }
}

TEST(ExpandCompressed, TheFourthDigitOfEachCoordinateDoesNotCount) {
    Station station;
    Program& p = station.program();
    std::string reference = Expand(p, "/9(I!<Q\\!-  !");
    EXPECT_EQ(Expand(p, "/9(I{<Q\\!-  !"), reference);
    EXPECT_EQ(Expand(p, "/9(I!<Q\\z-  !"), reference);
    EXPECT_NE(Expand(p, "/9(J!<Q\\!-  !"), reference);
}

// The latitude digits 24, 7 and 39 become "9", "(" and "H" by adding 33, and the fourth digit is
// written as "!". The longitude goes to the nearest unit: 27 x 8281 + 48 x 91 + 59 = 228014. A
// range is sent as the power of 1.08 whose double comes near it: "3" is 18, and 2 x 1.08^18 is
// about 8 miles. The slash after an extension is dropped, and without an extension C and S are
// blanks.
TEST(CompressPosition, WritesTheBlockForEachKindOfExtension) {
    Station station;
    struct Case {
        const char* legend;
        const char* line;   // station line from column 1
        const char* block;  // expected compressed block and comment
    };
    // 42 21.61 N 71 03.53 W: (90 - 42.36017) x 4186 = 199420.3 and (180 - 71.05883) x 2093 =
    // 228013.7 give the digits 24, 7, 39 and 27, 48, 59.
    // clang-format off
    const Case cases[] = {
        {"no data extension", "N0CALL    @092345z4221.61N/07103.53W-Home station",
         "/9(H!<Q\\!-  !Home station"},
        {"course 360 and speed 10", "N0CALL    @092345z4221.61N/07103.53W>360/010/Moving",
         "/9(H!<Q\\!>{@!Moving"},
        {"PHG5130: about 7.9 miles", "N0CALL    @092345z4221.61N/07103.53W#PHG5130/Digi",
         "/9(H!<Q\\!#{3!Digi"},
        {"standing still: the course and speed station's 4.1 miles",
         "N0CALL    @092345z4221.61N/07103.53W>000/000/Parked",
         "/9(H!<Q\\!>{*!Parked"},
        {"a range of exactly 10 miles", "N0CALL    @092345z4221.61N/07103.53W-Rng0010/Ten",
         "/9(H!<Q\\!-!!!Ten"},
        {"the alternate table", "N0CALL    @092345z4221.61N\\07103.53Wk",
         "\\9(H!<Q\\!k  !"},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        // The call is padded so that the type stands in column 11, the position begins in column
        // 19 and the symbol is in column 37.
        core::StationLine line(tc.line);
        EXPECT_EQ(decode::CompressPosition(station.program(), line), tc.block);
    }
}

// North and west are positive, so Sydney has two negative values. The cases cover both signs, zero
// and values next to the limits, where a wrong sign or a carry between digits would show as a
// large error.
TEST(CompressPosition, ExpandsBackWithinOneUnitOfTheThirdDigit) {
    Station station;
    Program& p = station.program();
    struct Case {
        const char* legend;
        float lat, lon;
    };
    // clang-format off
    const Case cases[] = {
        {"Boston", 42.3601f, 71.0589f},
        {"Sydney: south and east", -33.8688f, -151.2093f},
        {"the equator and the zero meridian", 0.0f, 0.0f},
        {"near the north pole", 89.99f, 179.99f},
        {"near the south pole and the date line east", -89.99f, -179.99f},
        {"a fraction just below a digit step", 49.99976f, 100.00024f},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        core::StationLine own(std::string("N0CALL    @092345z") +
                              decode::PositionText(tc.lat, tc.lon, '/') + "-");
        // The reference is read back from the station line, not taken from the case, so the
        // rounding of the first text does not count against the round trip.
        core::LinePosition sent = core::LineToDegrees(own);
        std::string line = std::string(kHeader) + decode::CompressPosition(p, own);
        decode::ExpandCompressed(p, line, kColon);
        // The expanded text is put behind a fresh ten-column call field and the type, because the
        // degrees are read from fixed columns.
        core::StationLine received("W1AW      @" + line.substr(kColon + 1));
        core::LinePosition got = core::LineToDegrees(received);
        // One unit of the third digit, plus the hundredth of a minute the texts are written in.
        EXPECT_NEAR(got.lat, sent.lat, 1.0 / 4186 + 1.0 / 6000);
        // The longitude unit is twice the latitude unit, since 360 degrees share the range that
        // 180 degrees of latitude have.
        EXPECT_NEAR(got.lon, sent.lon, 1.0 / 2093 + 1.0 / 6000);
    }
}

// Here the packet takes the whole way through the monitor-line decoder. The stored line must hold
// the plain columns, since later readers take the position from there, and it keeps the type "@"
// and the sender's own time stamp.
TEST(CompressedReport, IsStoredAsAPlainPosition) {
    Station station;
    Program& p = station.program();
    station.Hear("W1AW>ZOL:@092345z/5L!!<<!!>7@!Mobile");
    EXPECT_EQ(p.decode.StatusPrefix, "Pos:");
    EXPECT_EQ(LineOf(p, "W1AW"),
              ExpectedLine("W1AW", '@', "092345z", "4930.00N/07200.00W", '>', "088/010/Mobile"));
}

}  // namespace
