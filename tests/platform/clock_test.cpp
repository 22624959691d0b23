// Calendar arithmetic, the date and time texts, the simulated clock (midnight, offsets, busy
// waits) and the host clock's own offset.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/clock.h"
#include "platform/fake/simulated_clock.h"
#include "platform/linux/host_clock.h"

namespace platform {
namespace {

// Puts date and time into one count, so two readings can be subtracted even when midnight lies
// between them: 1970-01-02 00:00:01 gives 86401.
double AbsoluteSeconds(const DateTime& t) {
    return static_cast<double>(DaysFromCivil(t.year, t.month, t.day)) * 86400.0 + t.hour * 3600.0 +
           t.minute * 60.0 + t.second + t.fraction;
}

// Leaves the fraction as DateTime initialises it; a test that needs one sets it on the result.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

TEST(Calendar, KnownDays) {
    struct Case {
        int y, m, d;
        long days;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {1970, 1, 1, 0, "the epoch"},
        {1969, 12, 31, -1, "the day before"},
        {2000, 1, 1, 10957, "30 years with 7 leap days"},
        {2000, 3, 1, 11017, "2000 is a leap year (divisible by 400)"},
        {2024, 2, 29, 19782, "a leap day"},
        {1900, 3, 1, -25508, "1900 is no leap year"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DaysFromCivil(c.y, c.m, c.d), c.days);
        // The count goes back through the inverse as well, so the two conversions cannot drift
        // apart. The negative rows matter because integer division that truncates toward zero goes
        // wrong just before the epoch.
        DateTime t = CivilFromDays(c.days);
        EXPECT_EQ(t.year, c.y);
        EXPECT_EQ(t.month, c.m);
        EXPECT_EQ(t.day, c.d);
    }
}

TEST(Calendar, EveryDayFollowsTheOneBefore) {
    auto isLeap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The day before the loop starts, so that the first pass already has a predecessor to compare
    // with.
    DateTime prev = CivilFromDays(DaysFromCivil(1899, 12, 31));
    // The range takes in 1900 and 2100, century years without a leap day, and 2000, which has one.
    for (long d = DaysFromCivil(1900, 1, 1); d <= DaysFromCivil(2100, 12, 31); ++d) {
        DateTime t = CivilFromDays(d);
        // ASSERT rather than EXPECT: one wrong day would otherwise be followed by failures for
        // much of the remaining 73,000 days.
        ASSERT_EQ(DaysFromCivil(t.year, t.month, t.day), d);
        // The bool adds the leap day: February 2000 ends on 28 + 1 = 29, February 1900 on 28.
        int lastOfPrev = monthDays[prev.month - 1] + (prev.month == 2 && isLeap(prev.year));
        if (prev.day < lastOfPrev) {
            ASSERT_EQ(t.day, prev.day + 1) << DateText(t);
            ASSERT_EQ(t.month, prev.month) << DateText(t);
        } else {
            ASSERT_EQ(t.day, 1) << DateText(t);
            // December wraps: 12 % 12 + 1 = 1, and the comparison in the year check below adds 1
            // in that case alone.
            ASSERT_EQ(t.month, prev.month % 12 + 1) << DateText(t);
            ASSERT_EQ(t.year, prev.year + (prev.month == 12)) << DateText(t);
        }
        prev = t;
    }
}

TEST(ClockTexts, PaddedFields) {
    EXPECT_EQ(DateText(At(2024, 3, 9)), "03-09-2024");
    EXPECT_EQ(DateText(At(1999, 12, 31)), "12-31-1999");
    EXPECT_EQ(TimeText(At(2024, 1, 1, 7, 5, 3)), "07:05:03");
    EXPECT_EQ(TimeText(At(2024, 1, 1, 23, 59, 59)), "23:59:59");
}

TEST(ClockTexts, SecondsOfDayCountsTheFraction) {
    DateTime t = At(2024, 1, 1, 23, 59, 59);
    t.fraction = 0.5;
    // 23:59:59 is 82800 + 3540 + 59 = 86399 seconds. A float still holds the added half exactly at
    // this size.
    EXPECT_FLOAT_EQ(SecondsOfDay(t), 86399.5f);
    EXPECT_FLOAT_EQ(SecondsOfDay(At(2024, 1, 1, 1, 2, 3)), 3723.0f);
}

TEST(TimeOfDayShift, MovesOnTheSameDate) {
    DateTime now = At(2024, 1, 1, 10, 0, 0);
    now.fraction = 0.25;
    // The quarter second already gone is part of the shift, so the clock lands on the whole
    // second: 10:00:00.25 to 09:59:00 is -60.25 s, and to 23:00:00 it is 46800 - 0.25 s.
    EXPECT_EQ(TimeOfDayShiftNanoseconds(now, 9, 59, 0), -60'250'000'000LL);
    EXPECT_EQ(TimeOfDayShiftNanoseconds(now, 23, 0, 0), 46'799'750'000'000LL);
    // A garbled time (from a bad GPS sentence) moves nothing.
    EXPECT_EQ(TimeOfDayShiftNanoseconds(now, 24, 0, 0), 0);
    EXPECT_EQ(TimeOfDayShiftNanoseconds(now, 10, 60, 0), 0);
    EXPECT_EQ(TimeOfDayShiftNanoseconds(now, -1, 0, 0), 0);
}

TEST(SimulatedClock, MidnightMovesTheDate) {
    struct Case {
        DateTime start;
        int y, m, d;
        const char* why;
    };
    const Case cases[] = {
        {At(2024, 3, 10, 23, 59, 50), 2024, 3, 11, "an ordinary night"},
        {At(2024, 2, 28, 23, 59, 50), 2024, 2, 29, "into a leap day"},
        {At(2023, 12, 31, 23, 59, 50), 2024, 1, 1, "into a new year"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SimulatedClock clock(c.start);
        // Ten seconds to midnight and five beyond it, which gives the 00:00:05 expected for each
        // row.
        clock.Idle(15);
        DateTime t = clock.Now();
        EXPECT_EQ(DateText(t), DateText(At(c.y, c.m, c.d)));
        EXPECT_EQ(TimeText(t), "00:00:05");
        EXPECT_FLOAT_EQ(clock.SecondsOfDay(), 5.0f);
    }
}

// The seconds of day come from the running count, not from the broken-down time: the two must
// agree to the last bit, fractions, nights and dates before 1970 included.
TEST(SimulatedClock, SecondsOfDayIsTheTimeShownByNow) {
    struct Case {
        DateTime start;
        double step;
        const char* why;
    };
    DateTime beforeMidnight = At(2026, 12, 22, 23, 59, 59);
    beforeMidnight.fraction = 0.999999999;
    DateTime early = At(1965, 7, 4, 6, 30, 0);
    early.fraction = 0.123456789;
    const Case cases[] = {
        {At(2026, 12, 22, 12, 0, 0), 0.01, "a busy channel's 10 ms steps"},
        {beforeMidnight, 0.0000000004, "the last nanosecond of the day and the next day"},
        {early, 0.3333333, "before the epoch"},
        {At(2024, 2, 29, 0, 0, 0), 3599.999, "whole hours less a little"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SimulatedClock clock(c.start);
        // The comparison comes before the step, so the start itself is checked too. With steps of
        // 3599.999 s the 200 rounds run for over eight days and cross midnight repeatedly.
        for (int i = 0; i < 200; ++i) {
            float fromNow = SecondsOfDay(clock.Now());
            float direct = clock.SecondsOfDay();
            // Exact equality of floats is intended here; a tolerance would hide two different
            // roundings of the same moment.
            ASSERT_EQ(fromNow, direct) << TimeText(clock.Now()) << " step " << i;
            clock.Advance(c.step);
        }
    }
}

TEST(SimulatedClock, SmallIdleStepsAddUpExactly) {
    SimulatedClock clock(At(2024, 1, 1, 12, 0, 0));
    // 0.01 has no exact binary form, and adding it up a hundred times in a double misses 1.0. The
    // fraction of exactly 0.0 below therefore needs a clock that does not accumulate that error.
    for (int i = 0; i < 100; ++i) clock.Idle(0.01);
    DateTime t = clock.Now();
    EXPECT_EQ(TimeText(t), "12:00:01");
    EXPECT_EQ(t.fraction, 0.0);
    EXPECT_DOUBLE_EQ(clock.IdledSeconds(), 1.0);
    // Zero and negative waits must not move the time, least of all backwards.
    clock.Idle(-5);
    clock.Idle(0);
    EXPECT_EQ(TimeText(clock.Now()), "12:00:01");
}

// A loop that waits for a moment a fraction of a nanosecond away (times in running seconds are
// counted in the billions) reaches it: every wait moves the clock.
TEST(SimulatedClock, AWaitShorterThanANanosecondStillMovesTheClock) {
    SimulatedClock clock(At(2024, 1, 1, 12, 0, 0));
    // The second argument only gives the direction. Doubles between 2^30 and 2^31 lie about 0.24
    // microseconds apart, so a single tiny wait need not be enough to reach the next one.
    const double due = std::nextafter(RunningSeconds(clock.Now()), 1e300);  // the next count
    int waits = 0;
    // The cap turns a clock that stands still into a failed expectation instead of a test that
    // hangs.
    while (RunningSeconds(clock.Now()) < due && waits < 1000) {
        clock.Idle(1e-12);
        ++waits;
    }
    EXPECT_LT(waits, 1000) << "the clock never reached the moment";
    EXPECT_GT(clock.IdledSeconds(), 0.0);
}

TEST(SimulatedClock, SetTimeKeepsTheDateAndTheDateFollowsAfterwards) {
    SimulatedClock clock(At(2024, 3, 10, 10, 0, 0));
    clock.SetTime(23, 59, 50);
    EXPECT_EQ(DateText(clock.Now()), "03-10-2024");
    EXPECT_EQ(TimeText(clock.Now()), "23:59:50");
    // Crossing midnight after SetTime shows that the date goes on from the time that was set.
    clock.Idle(15);
    EXPECT_EQ(DateText(clock.Now()), "03-11-2024");
    EXPECT_EQ(TimeText(clock.Now()), "00:00:05");
    // Setting the time back stays on the date shown, as the PC's TIME command did.
    clock.SetTime(23, 59, 58);
    EXPECT_EQ(DateText(clock.Now()), "03-11-2024");
    EXPECT_EQ(TimeText(clock.Now()), "23:59:58");
}

TEST(SimulatedClock, ReadingWithoutIdlingIsABusyWait) {
    // The second argument is the number of reads allowed without idling: the 1000 in the loop
    // pass, and the next one throws.
    SimulatedClock clock(At(2024, 1, 1), 1000);
    for (int i = 0; i < 1000; ++i) clock.SecondsOfDay();
    EXPECT_THROW(clock.SecondsOfDay(), BusyWait);

    // Idling for no time lets no time pass: a loop doing only that is still a busy wait.
    SimulatedClock spinning(At(2024, 1, 1), 1000);
    EXPECT_THROW(
        {
            for (int i = 0; i < 2000; ++i) {
                spinning.Now();
                spinning.Idle(0);
            }
        },
        BusyWait);

    // Idling now and then is what a proper wait does: any number of reads are fine.
    SimulatedClock patient(At(2024, 1, 1), 1000);
    EXPECT_NO_THROW({
        for (int i = 0; i < 5000; ++i) {
            patient.Now();
            // At most 500 reads lie between two idles, below the limit of 1000, while the 5000 in
            // total far exceed it. The count must therefore start again at each real idle.
            if (i % 500 == 0) patient.Idle(0.01);
        }
    });
}

TEST(SimulatedClock, IdlingPastTheLimitEndsTheRun) {
    SimulatedClock clock(At(2024, 1, 1));
    // Only Idle counts toward the limit: 59.5 + 0.5 reaches 60 and passes, and the next
    // millisecond throws. The hour moved by Advance would otherwise have used it up at once.
    clock.LimitIdling(60);
    clock.Advance(3600);  // the test's own moves are not the program waiting
    EXPECT_NO_THROW(clock.Idle(59.5));
    EXPECT_NO_THROW(clock.Idle(0.5)) << "exactly the limit is still within it";
    EXPECT_THROW(clock.Idle(0.001), RunTimeOver);

    SimulatedClock unlimited(At(2024, 1, 1));
    EXPECT_NO_THROW(unlimited.Idle(1e7));
}

TEST(HostClock, SetTimeShiftsOnlyTheStationsTime) {
    HostClock clock;
    // A second clock that is not set serves as the reference, and also shows that the shift
    // belongs to one object and not to the host.
    HostClock untouched;
    DateTime before = clock.Now();
    // At 23 the hour wraps to 0. As the date stays, that is a move of 23 hours back, so the
    // expected shift is computed and not assumed to be 3600.
    int hour = (before.hour + 1) % 24;
    double expected = TimeOfDayShiftNanoseconds(before, hour, before.minute, before.second) / 1e9;
    clock.SetTime(hour, before.minute, before.second);
    double shifted = AbsoluteSeconds(clock.Now()) - AbsoluteSeconds(untouched.Now());
    // The two seconds allow for the time that passes between the separate readings.
    EXPECT_NEAR(shifted, expected, 2.0);
    EXPECT_EQ(clock.Now().hour, hour);
}

TEST(HostClock, TheUtcOffsetIsTheHostsTimeZone) {
    const char* was = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid after setenv. The pointer
    // itself is still tested later, to tell an unset TZ from an empty one.
    std::string saved = was ? was : "";
    struct Case {
        const char* zone;
        int offset;
    };
    // Zones without daylight saving rules, so that the answer does not depend on the date.
    const Case cases[] = {{"UTC0", 0}, {"EST5", -5 * 3600}, {"XYZ-9", 9 * 3600}};
    // POSIX zone texts count hours west of Greenwich as positive, so EST5 is -18000 s and XYZ-9 is
    // +32400 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        EXPECT_EQ(HostClock().UtcOffsetSeconds(), c.offset);
    }
    // The environment belongs to the whole process, so later tests need the former zone back, or
    // no TZ if there was none.
    if (was) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(HostClock, IdleNeverSleepsLongInOneCall) {
    HostClock clock;
    auto start = std::chrono::steady_clock::now();
    // A request for 30 s has to return early, so a caller that wants the full time must call again
    // in a loop. The steady clock measures it, since changes to the host's time do not affect that
    // clock.
    clock.Idle(30);
    clock.Idle(-1);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 5.0);
}

}  // namespace
}  // namespace platform
