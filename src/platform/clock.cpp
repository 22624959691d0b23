// Calendar arithmetic and the date and time texts the station shows. Everything here is plain
// computation on DateTime values; the clocks themselves (host or simulated) live elsewhere and
// only supply Now().
#include "platform/clock.h"

#include <cmath>
#include <cstdio>

namespace platform {

float Clock::SecondsOfDay() {
    return platform::SecondsOfDay(Now());
}

namespace {

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n < 0 ? 0 : n % 100);
    return buf;
}

}  // namespace

std::string DateText(const DateTime& t) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", t.year < 0 ? 0 : t.year % 10000);
    return TwoDigits(t.month) + "-" + TwoDigits(t.day) + "-" + year;
}

std::string TimeText(const DateTime& t) {
    return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

float SecondsOfDay(const DateTime& t) {
    double s = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
    return static_cast<float>(s);
}

double RunningSeconds(const DateTime& t) {
    const double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day));
    return days * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
}

// Civil-calendar conversions after the well-known era arithmetic: 400-year eras of 146097 days,
// years counted from March so that the leap day falls at the end of the year.
long DaysFromCivil(int year, int month, int day) {
    long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long mp = (month + 9) % 12;
    long doy = (153 * mp + 2) / 5 + day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateTime CivilFromDays(long days) {
    long z = days + 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    DateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    return t;
}

long long TimeOfDayShiftNanoseconds(const DateTime& now, int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return 0;
    long long wanted = (hour * 3600LL + minute * 60LL + second) * 1'000'000'000LL;
    long long shown = (now.hour * 3600LL + now.minute * 60LL + now.second) * 1'000'000'000LL +
                      std::llround(now.fraction * 1e9);
    return wanted - shown;
}

}  // namespace platform
