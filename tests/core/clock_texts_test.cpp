// The clock texts across midnight and month ends.
#include "core/clock_texts.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace core {
namespace {

using testing_support::TestStation;
using testing_support::TestStationOptions;

// Each stamp is day, hour and minute in two digits each. The UTC time is the local time minus
// timeZone, so 21:05 on the 22nd at -5 is 26:05, which must carry into the day as 230205z.
TEST(ClockTexts, UtcDayFollowsTheHour) {
    struct Case {
        const char* legend;
        platform::DateTime local;
        // Hours the local clock is ahead of UTC, negative to the west.
        float timeZone;
        // Daylight saving puts the clock one hour further ahead: 19:30 at -5 is then 23:30 UTC on
        // the same day, not 00:30 on the next.
        bool dst;
        const char* local6;
        const char* zulu;
    };
    // clang-format off
    const Case cases[] = {
        {"same day", {2026, 12, 22, 12, 34, 56, 0}, -5, false, "221234", "221734z"},
        {"west of UTC rolls into the next day", {2026, 12, 22, 21, 5, 0, 0}, -5, false, "222105",
         "230205z"},
        {"daylight saving takes one hour more", {2026, 7, 4, 19, 30, 0, 0}, -5, true, "041930",
         "042330z"},
        {"end of a 30-day month", {2026, 4, 30, 23, 0, 0, 0}, -5, false, "302300", "010400z"},
        {"end of a 31-day month", {2026, 12, 31, 22, 15, 0, 0}, -8, false, "312215", "010615z"},
        {"end of February", {2026, 2, 28, 20, 0, 0, 0}, -5, false, "282000", "010100z"},
        {"leap day stays a day", {2028, 2, 28, 20, 0, 0, 0}, -5, false, "282000", "290100z"},
        {"on the leap day itself", {2028, 2, 29, 10, 0, 0, 0}, -5, false, "291000", "291500z"},
        {"east of UTC back into the previous month", {2026, 3, 1, 3, 0, 0, 0}, 5, false, "010300",
         "282200z"},
        {"east back across a new year", {2027, 1, 1, 1, 0, 0, 0}, 3, false, "010100", "312200z"},
        {"midnight local", {2026, 12, 22, 0, 0, 0, 0}, 0, false, "220000", "220000z"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        TestStationOptions o;
        // The case's local time is the station's starting clock, and each case gets a fresh
        // station, so no text is left over from the one before.
        o.start = c.local;
        TestStation t(o);
        t->core.TimeZone = c.timeZone;
        t->core.DaylightSaving = c.dst;
        UpdateClockTexts(t.program());
        EXPECT_EQ(t->core.LocalDayHourMinute, c.local6);
        // The local stamp ends in a blank where the UTC stamp has its z, so both are seven
        // characters long.
        EXPECT_EQ(t->core.LocalStamp, std::string(c.local6) + " ");
        EXPECT_EQ(t->core.ZuluStamp, c.zulu);
    }
}

}  // namespace
}  // namespace core
