// The simulated clock: local time as a nanosecond count that only Idle, Advance and SetTime
// move, a read counter that turns a busy-wait into a test failure instead of a hang, and an
// optional limit on the time the program may wait in all.
#include "platform/fake/simulated_clock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kNanosPerDay = 86'400 * kNanosPerSecond;

// One step never moves the clock by more than this, so that no request can overflow the count.
constexpr double kLongestStepSeconds = 1e7;

std::int64_t ToNanos(double seconds) {
    if (seconds > kLongestStepSeconds) seconds = kLongestStepSeconds;
    if (seconds < -kLongestStepSeconds) seconds = -kLongestStepSeconds;
    return std::llround(seconds * 1e9);
}

}  // namespace

SimulatedClock::SimulatedClock(const DateTime& start, long readsWithoutIdle)
    : readsWithoutIdle_(readsWithoutIdle) {
    now_ = static_cast<std::int64_t>(DaysFromCivil(start.year, start.month, start.day)) *
               kNanosPerDay +
           (start.hour * 3600LL + start.minute * 60LL + start.second) * kNanosPerSecond +
           ToNanos(start.fraction);
}

DateTime SimulatedClock::At(std::int64_t nanoseconds) const {
    std::int64_t days = nanoseconds / kNanosPerDay;
    std::int64_t inDay = nanoseconds % kNanosPerDay;
    if (inDay < 0) {
        inDay += kNanosPerDay;
        --days;
    }
    DateTime t = CivilFromDays(static_cast<long>(days));
    std::int64_t seconds = inDay / kNanosPerSecond;
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    t.fraction = static_cast<double>(inDay % kNanosPerSecond) / 1e9;
    return t;
}

void SimulatedClock::CountRead() {
    if (++readsSinceIdle_ > readsWithoutIdle_) {
        readsSinceIdle_ = 0;
        throw BusyWait("the clock was read " + std::to_string(readsWithoutIdle_) +
                       " times without idling: a busy wait");
    }
}

DateTime SimulatedClock::Now() {
    CountRead();
    return At(now_);
}

float SimulatedClock::SecondsOfDay() {
    CountRead();
    std::int64_t inDay = now_ % kNanosPerDay;
    if (inDay < 0) inDay += kNanosPerDay;
    // Whole seconds plus the fraction, summed in double as the date-time form sums its fields.
    double seconds = static_cast<double>(inDay / kNanosPerSecond) +
                     static_cast<double>(inDay % kNanosPerSecond) / 1e9;
    return static_cast<float>(seconds);
}

void SimulatedClock::SetTime(int hour, int minute, int second) {
    now_ += TimeOfDayShiftNanoseconds(At(now_), hour, minute, second);
}

void SimulatedClock::Idle(double maxSeconds) {
    // Idling for no time is no idling: a loop doing that would spin forever here.
    if (!(maxSeconds > 0)) return;
    readsSinceIdle_ = 0;
    // A wait shorter than the clock counts still moves it: otherwise a loop waiting for a
    // moment a fraction of a nanosecond away would idle for ever without time passing, and
    // without the busy-wait tripwire ever seeing it.
    std::int64_t step = std::max<std::int64_t>(1, ToNanos(maxSeconds));
    now_ += step;
    idled_ += step;
    if (idleLimit_ > 0 && idled_ > idleLimit_) {
        throw RunTimeOver("the program waited more than its " +
                          std::to_string(idleLimit_ / kNanosPerSecond) +
                          " s of program time: a wait that never ends");
    }
}

void SimulatedClock::Advance(double seconds) {
    if (seconds > 0) now_ += ToNanos(seconds);
}

void SimulatedClock::LimitIdling(double totalSeconds) {
    idleLimit_ = totalSeconds > 0 ? ToNanos(totalSeconds) : 0;
}

double SimulatedClock::IdledSeconds() const {
    return static_cast<double>(idled_) / 1e9;
}

}  // namespace platform
