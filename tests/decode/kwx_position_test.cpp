// Kwx positions: the destination table (digits, message bits, flags, custom characters) with the
// emergency alarm, the longitude byte rules, speed and course, the status text and its
// prefixes, and the three telemetry forms as LOG lines.
#include <gtest/gtest.h>

#include <string>

#include "core/program.h"
#include "decode/decode_helpers.h"
#include "decode/kwx_position.h"
#include "support/test_program.h"

namespace {

using decode_test::ExpectedLine;
using decode_test::IndexOf;
using decode_test::LineOf;
using Station = testing_support::TestStation;

// The test clock's day, hour and minute. Kwx packets carry no time, so the stored line gets the
// time of hearing.
constexpr const char* kZulu = "221200z";

// Longitude 22 degrees 15.30 minutes ("2", "+", ":"), speed 36 and course 88 (code 31, "X",
// "t"), symbol ">" and table "/".
const std::string kBytes = std::string("2+:") + "\x1F" + "Xt>/";

// The log is counted from 1 and grows at its end, so LogCount is the index of the newest line.
std::string LogLine(const Program& p, int index) {
    return std::string(p.decode.LogList[static_cast<std::size_t>(index)].Trimmed());
}

// P to Y stand for the digits 0 to 9, so "SUPUVW" reads 350567 just as the plain digits do, and Z
// is a blank digit. The first three characters also give the message number: in "P1RSZZ" the bits
// are 0, 1, 0, which makes 2. The longitude byte "2" is 50 - 28 = 22 degrees, and the offset makes
// it 122.
TEST(KwxPosition, DestinationGivesLatitudeMessageAndFlags) {
    struct Case {
        const char* legend;
        const char* destination;
        const char* position;
        const char* comment;
        bool alarm;
    };
    // clang-format off
    const Case cases[] = {
        {"letters P to Y: bits 0, north, offset 100, west", "SUPUVW",
         "3505.67N/12215.30W", "088/036/Kwx-E/M0/Off duty..", false},
        {"digits: bits 1, emergency, south, no offset, east", "350567",
         "3505.67S/02215.30E", "088/036/Kwx-E/M7/EMERGENCY!", true},
        {"a custom letter among the message bits", "AUPUVW",
         "0505.67N/12215.30W", "088/036/Kwx-E/M0/Custom 0", false},
        {"message 2 with blank latitude digits", "P1RSZZ",
         "0123.  N/12215.30W", "088/036/Kwx-E/M2/In Service", false},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        station.Hear(std::string("W1AW>") + tc.destination + ":`" + kBytes);
        EXPECT_EQ(p.decode.StatusPrefix, "Pos:");
        std::string line = LineOf(p, "W1AW");
        std::string expected = ExpectedLine("W1AW", '/', kZulu, tc.position, '>', tc.comment);
        if (tc.alarm) {
            // The alarm shows in column 10 of the stored line, between the call and the type, and
            // AlarmStation holds the index of the sender. Without an emergency it stays -1.
            expected[9] = 'A';
            EXPECT_EQ(p.stations.AlarmStation, IndexOf(p, "W1AW"));
        } else {
            EXPECT_EQ(p.stations.AlarmStation, -1);
        }
        EXPECT_EQ(line, expected);
    }
}

// Each byte is its code less 28. "l" gives 80, with the offset 180, and 80 is taken off again to
// leave 100. "{" gives 195, and 190 is taken off to leave 5. "(" gives 12, so 120 for the speed.
// "Q" gives 53, whose tens add 5 to the speed and whose units 3 are the hundreds of the course.
// The last byte adds 1, hence 125 and 301.
TEST(KwxPosition, LongitudeSpeedAndCourseBytes) {
    struct Case {
        const char* legend;
        std::string bytes;      // data positions 2-9
        const char* longitude;  // with the offset of 100 degrees, west
        const char* extension;
    };
    // clang-format off
    const Case cases[] = {
        {"degree value 80 gives 100 through the \"18\" rule", "l+:\x1FXt>/", "10015.30W", "088/036"},
        {"degree value 5 gives 105", "!+:\x1FXt>/", "10515.30W", "088/036"},
        {"degree value 95 gives 5 through the \"19\" rule", "{+:\x1FXt>/", "00515.30W", "088/036"},
        {"minutes value 65 gives 05 through the \"6\" rule", "2]:\x1FXt>/", "12205.30W", "088/036"},
        {"a speed byte above 107 is lowered by 80", "2+:oXt>/", "12215.30W", "088/036"},
        {"a course hundreds digit above 3 is lowered by 4", "2+:\x1F\\t>/", "12215.30W", "088/036"},
        {"speed 125, course 301", "2+:\x28Q\x1D>/", "12215.30W", "301/125"},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        std::string line = "W1AW>SUPUVW:`" + tc.bytes;
        std::string status;
        // The decoder is called directly, without the header rules. Position 12 is the data colon,
        // counted from one, and the line is rewritten in place, which is why the checks look at it
        // afterwards.
        decode::DecodeKwx(p, "SUPUVW", line, 12, "Kwx-E", status);
        // Rewritten: type, time stamp, latitude, table, then the longitude at data position 18.
        EXPECT_EQ(line.substr(12 + 17, 9), tc.longitude);
        // Course and speed follow the symbol at data position 28, course first, although the speed
        // is sent first.
        EXPECT_EQ(line.substr(12 + 27, 7), tc.extension);
    }
}

// The status text goes to OtherList and the stored comment keeps the message name. A ">" at the
// start of the text also changes the report type to "@" and the prefix to "TH-D7:". In the last
// case the text begins one byte earlier, right after the symbol.
TEST(KwxPosition, StatusTextWithItsPrefixes) {
    struct Case {
        const char* legend;
        // The leading code is a literal of its own because a hexadecimal escape swallows every
        // hexadecimal digit after it, and "2" is one.
        std::string data;
        char type;            // report type of the stored line
        const char* status;   // the OtherList text
        const char* comment;  // the stored comment
    };
    // clang-format off
    const Case cases[] = {
        {"a plain status text", "`" + kBytes + "Mobile", '/', ">Kwx-E: Mobile",
         "088/036/Kwx-E/M0/Off duty.."},
        {"a status text beginning \">\"", "`" + kBytes + ">On my way", '@', ">TH-D7:>On my way",
         "088/036/Kwx-E/M0/Off duty.."},
        {"only \">\": the prefix alone is no text", "`" + kBytes + ">", '@', "",
         "088/036/Kwx-E/M0/Off duty.."},
        {"any type with \">\" at data position 10", "X" + kBytes + ">Hi", '@', ">TH-D7:>Hi",
         "088/036/TH-D7/M0/Off duty.."},
        {"the b kinds have no table byte", "\x1D" + std::string("2+:\x1FXt>Car"), '/',
         ">Kwx-E: Car", "088/036/Kwx-b/M0/Off duty.."},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        station.Hear("W1AW>SUPUVW:" + tc.data);
        std::string line = LineOf(p, "W1AW");
        EXPECT_EQ(line.substr(10, 1), std::string(1, tc.type));
        EXPECT_EQ(line.substr(37), tc.comment);
        // The search leaves its result in OtherIndex, with -1 for none, so it must run before that
        // field is read.
        core::FindOther(p, "W1AW");
        int other = p.stations.OtherIndex;
        if (*tc.status == '\0') {
            EXPECT_EQ(other, -1);
        } else {
            // This has to stop the case on failure, since -1 turned into an unsigned index would
            // read far outside the list.
            ASSERT_GE(other, 1);
            EXPECT_EQ(p.stations.OtherList[static_cast<std::size_t>(other)].Trimmed().substr(17),
                      tc.status);
        }
    }
}

// The character after the position bytes chooses the form. Raw bytes count by their codes, "A"
// being 65. The hexadecimal forms take two digits a value, so "0A1F" is 10 and 31, and channels
// that were not sent show as dashes.
TEST(KwxPosition, TelemetryFormsBecomeLogLines) {
    struct Case {
        const char* legend;
        std::string data;
        const char* telemetry;
    };
    // clang-format off
    const Case cases[] = {
        {"five raw bytes after code 29", "`" + std::string("2+:\x1FXt>\x1D") + "ABCDE",
         "T#KWX,065,066,067,068,069"},
        {"five hexadecimal values after \"'\"", "`" + kBytes + "'0102030AFF",
         "T#KWX,001,002,003,010,255"},
        {"two hexadecimal values after \"`\": channels 1 and 3", "`" + kBytes + "`0A1F",
         "T#KWX,010,---,031,---,---"},
    };
    // clang-format on
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.legend);
        Station station;
        Program& p = station.program();
        station.Hear("W1AW>SUPUVW:" + tc.data);
        ASSERT_EQ(p.decode.LogCount, 1);
        // The test station's local stamp: the 22nd, 12:00.
        EXPECT_EQ(LogLine(p, 1), std::string("W1AW      221200 ") + tc.telemetry);

        // The same values again add no line; other values do.
        station.clock().Advance(10);
        // Ten seconds have passed, so the duplicate rule does not stop this packet. The line is
        // missing because the values are unchanged.
        station.Hear("W1AW>SUPUVW:" + tc.data);
        EXPECT_EQ(p.decode.LogCount, 1);
    }
    Station station;
    Program& p = station.program();
    station.Hear("W1AW>SUPUVW:`" + kBytes + "`0A1F");
    station.clock().Advance(10);
    // One changed value, 32 for 31, is enough for a new line.
    station.Hear("W1AW>SUPUVW:`" + kBytes + "`0A20");
    ASSERT_EQ(p.decode.LogCount, 2);
    EXPECT_EQ(LogLine(p, 2), "W1AW      221200 T#KWX,010,---,032,---,---");
}

}  // namespace
