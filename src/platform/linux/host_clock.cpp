// The host clock: CLOCK_REALTIME plus the station's own offset, broken down in the host's local
// time zone, and sleeping with nanosleep.
#include "platform/linux/host_clock.h"

#include <poll.h>
#include <cerrno>
#include <ctime>

#include <array>

#include <cmath>

namespace platform {

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

DateTime HostClock::Now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::int64_t nanos =
        static_cast<std::int64_t>(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec + offsetNanos_;
    std::int64_t seconds = nanos / kNanosPerSecond;
    std::int64_t rest = nanos % kNanosPerSecond;
    if (rest < 0) {
        rest += kNanosPerSecond;
        --seconds;
    }
    auto when = static_cast<time_t>(seconds);
    tm local{};
    DateTime t;
    if (::localtime_r(&when, &local) == nullptr) return t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second shows as 60; the station's seconds of day stay below 86400.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    t.fraction = static_cast<double>(rest) / 1e9;
    return t;
}

int HostClock::UtcOffsetSeconds() {
    time_t now = ::time(nullptr);
    tm local{};
    if (::localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

void HostClock::SetTime(int hour, int minute, int second) {
    offsetNanos_ += TimeOfDayShiftNanoseconds(Now(), hour, minute, second);
}

void HostClock::Idle(double maxSeconds) {
    if (!(maxSeconds > 0)) return;
    if (maxSeconds > kLongestIdleSeconds) maxSeconds = kLongestIdleSeconds;
    auto nanos = static_cast<long>(std::llround(maxSeconds * 1e9));
    timespec want{0, nanos};
    timespec left{};
    while (::nanosleep(&want, &left) != 0 && errno == EINTR) want = left;
}

void HostClock::Sleep(const WakeSet& wake) {
    double seconds = wake.Seconds();
    if (!(seconds > 0)) return;
    // Whole milliseconds, rounded up so that a timer is never woken for just before it is due;
    // a day at most.
    int ms = seconds >= 86400 ? 86'400'000 : static_cast<int>(std::ceil(seconds * 1000));
    std::array<pollfd, WakeSet::kMostDescriptors> fds{};
    for (int i = 0; i < wake.Count(); ++i) {
        short events = wake.ForWriting(i) ? POLLOUT : POLLIN;
        fds[static_cast<std::size_t>(i)] = pollfd{wake.Descriptor(i), events, 0};
    }
    // Interrupted by a signal, the sleep ends: the program looks at why before it sleeps again.
    ::poll(fds.data(), static_cast<nfds_t>(wake.Count()), ms);
}

}  // namespace platform
