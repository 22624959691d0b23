#pragma once
// A clock for tests and headless runs: it starts at any date and time and moves only when the
// program idles, by exactly the time asked for, so a whole run is repeatable to the nanosecond.
// It also catches busy waiting: a program that reads the time over and over without ever idling
// would hang on this clock, so after too many reads in a row it throws BusyWait. A run can be
// given a limit of program time, past which idling throws RunTimeOver.
#include <cstdint>

#include "platform/clock.h"

namespace platform {

class SimulatedClock : public Clock {
public:
    static constexpr long kDefaultReadsWithoutIdle = 2'000'000;

    explicit SimulatedClock(const DateTime& start = {},
                            long readsWithoutIdle = kDefaultReadsWithoutIdle);

    DateTime Now() override;
    // The same reading as Now(), and counted as one, without the calendar arithmetic.
    float SecondsOfDay() override;
    void SetTime(int hour, int minute, int second) override;
    // Moves the clock on by exactly maxSeconds (at least a nanosecond); zero or less is nothing
    // (and not idling).
    void Idle(double maxSeconds) override;

    // Moves time on from a test without counting as the program idling.
    void Advance(double seconds);
    // Total time the program has idled.
    double IdledSeconds() const;
    // Idling past this much program time in all throws RunTimeOver (none when 0 or less, the
    // start). Time the caller advances does not count.
    void LimitIdling(double totalSeconds);
    // The time zone the clock's local time is in (0, UTC, unless set; a headless run takes the
    // host's).
    int UtcOffsetSeconds() override { return utcOffsetSeconds_; }
    void SetUtcOffsetSeconds(int seconds) { utcOffsetSeconds_ = seconds; }

private:
    DateTime At(std::int64_t nanoseconds) const;
    void CountRead();
    std::int64_t now_ = 0;        // nanoseconds since 1970-01-01 00:00 local
    std::int64_t idled_ = 0;      // nanoseconds
    std::int64_t idleLimit_ = 0;  // nanoseconds; 0 for none
    long readsSinceIdle_ = 0;
    long readsWithoutIdle_;
    int utcOffsetSeconds_ = 0;
};

}  // namespace platform
