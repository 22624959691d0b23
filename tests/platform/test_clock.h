#pragma once
// A clock for these tests: starts at a given date and time and moves only when told to (or
// when idled). Whole days roll over within a month, which is all these tests need.
#include <algorithm>
#include <cmath>

#include "platform/clock.h"

namespace platform::testing {

class TestClock : public Clock {
public:
    explicit TestClock(DateTime start) : now_(start) {}
    DateTime Now() override { return now_; }
    void SetTime(int hour, int minute, int second) override {
        now_.hour = hour;
        now_.minute = minute;
        now_.second = second;
        now_.fraction = 0;
    }
    void Idle(double maxSeconds) override { Advance(maxSeconds); }

    void Advance(double seconds) {
        double total =
            now_.hour * 3600.0 + now_.minute * 60.0 + now_.second + now_.fraction + seconds;
        while (total >= 86400) {
            total -= 86400;
            ++now_.day;
        }
        const double whole = std::floor(total + 1e-9);
        now_.fraction = std::max(0.0, total - whole);
        const long s = static_cast<long>(whole);
        now_.hour = static_cast<int>(s / 3600);
        now_.minute = static_cast<int>(s / 60 % 60);
        now_.second = static_cast<int>(s % 60);
    }

private:
    DateTime now_;
};

}  // namespace platform::testing
