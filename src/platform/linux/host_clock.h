#pragma once
// The host's local time as the station's clock. Setting the time (from a GPS) only moves the
// station's own offset; the host clock is never touched. Idle sleeps for what is asked, but no
// more than kLongestIdleSeconds in one call so that the program stays lively; Sleep, the
// waiting primitive's, sleeps in one poll of the watched descriptors, as long as it is asked,
// and returns early when one turns readable or a signal arrives.
#include <cstdint>

#include "platform/clock.h"

namespace platform {

class HostClock : public Clock {
public:
    static constexpr double kLongestIdleSeconds = 0.05;

    DateTime Now() override;
    void SetTime(int hour, int minute, int second) override;
    void Idle(double maxSeconds) override;
    int UtcOffsetSeconds() override;
    void Sleep(const WakeSet& wake) override;

private:
    std::int64_t offsetNanos_ = 0;
};

}  // namespace platform
