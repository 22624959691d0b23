// The decay rule, its ceilings and the countdown characters.
#include <gtest/gtest.h>

#include "core/random.h"
#include "support/test_program.h"
#include "transmit/transmit_scheduler.h"

namespace transmit {
namespace {

using testing_support::TestStation;

// Drives the decay rule through its free functions on a station held in memory. IntervalCeiling
// turns the digipeater path, MaxPeriod and VedEviMode into an upper bound, ScheduleNext grows an
// interval towards that bound and sets the next due time, and Countdown turns the seconds left
// into two characters. The expected ceilings start at 600 s for one hop or none and grow by half
// per further hop, 900 then 1350, unless MaxPeriod is lower.
TEST(Schedule, CeilingFollowsThePathLength) {
    struct Case {
        const char* path;
        float maxPeriod;
        bool vedEvi;
        float ceiling;
    };
    // clang-format off
    const Case cases[] = {
        {" VIA WIDE",              1800, false,  600},
        {" VIA RELAY,WIDE",        1800, false,  900},
        {" VIA WIDE3-3",           1800, false,  600},
        {"",                       1800, false,  600},
        {" VIA TRACE,TRACE,TRACE", 1800, false, 1350},
        {" VIA RELAY,WIDE/X,Y",    1800, false,  900},  // hops counted up to the "/"
        {" VIA WIDE",              1800, true,  1350},  // VedEvi counts three hops
        {" VIA RELAY,WIDE",         500, false,  500},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TestStation t;
        t->tnc.DigiPath = c.path;
        t->transmit.MaxPeriod = c.maxPeriod;
        t->transmit.VedEviMode = c.vedEvi;
        EXPECT_FLOAT_EQ(IntervalCeiling(t.program()), c.ceiling);
    }
}

TEST(Schedule, EachStepGrowsByTheFactorGivenOrTakeAQuarterPlusTwoSeconds) {
    TestStation t;
    Program& p = t.program();
    p.tnc.DigiPath = " VIA RELAY,WIDE";  // ceiling 900
    // A second generator with the same seed predicts the random draw inside ScheduleNext, so the
    // exact interval can be checked. It stays in step only while ScheduleNext takes one draw per
    // call.
    core::Random mirror;
    p.random.Seed(777);
    mirror.Seed(777);
    float interval = 4, next = 0;
    ScheduleNext(p, interval, 2.1f, next);
    // From interval 4 and factor 2.1 a draw of 0 gives 2 + 1.85 * 4 = 9.4, and a draw of 1 would
    // give 2 + 2.35 * 4 = 11.4.
    EXPECT_GE(interval, 9.4f);
    EXPECT_LT(interval, 11.4f);
    EXPECT_FLOAT_EQ(next, t.Now() + interval);
    // Discards the draw that the first step above has used.
    mirror.Next();
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(step);
        float old = interval;
        float u = mirror.Next();
        ScheduleNext(p, interval, 2.1f, next);
        EXPECT_FLOAT_EQ(interval, std::min(2 + (2.1f - 0.25f + u / 2) * old, 900.0f));
    }
    EXPECT_FLOAT_EQ(interval, 900) << "held at the ceiling";
}

TEST(Schedule, AnUncappedIntervalPassesTheCeiling) {
    TestStation t;
    float interval = 500, next = 0;
    // Even the lowest draw gives 2 + 1.35 * 500 = 677, so the result passes 600 whatever the seed.
    ScheduleNext(t.program(), interval, 1.6f, next, Capping::Uncapped);
    EXPECT_GT(interval, 600);
}

TEST(Schedule, CountdownCharacters) {
    struct Case {
        float seconds;
        std::string shown;
    };
    const std::string c240(1, static_cast<char>(240));
    const std::string c175(1, static_cast<char>(175));
    // clang-format off
    const Case cases[] = {
        {-0.5f, "--"}, {0, "0 "}, {9.9f, "9 "}, {10, "10"}, {59.9f, "59"},
        {60, "1m"}, {599, "9m"},
        {600, "'0"}, {1199, "'9"},
        {1200, "\"0"}, {1799, "\"9"},
        {1800, c240 + "0"}, {2400, "f0"}, {2999, "f9"},
        {3000, c175 + "0"}, {3660, c175 + "1"}, {36000, c175 + "0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Fractions are cut, not rounded. From 600 s on, the first character stands for a range
        // and the second is the last digit of the whole minutes: 1199 s is 19 minutes, hence 9.
        EXPECT_EQ(Countdown(c.seconds), c.shown);
    }
}

}  // namespace
}  // namespace transmit
