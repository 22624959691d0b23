// The clock texts: LocalDayHourMinute ("DDHHMM"), LocalStamp (the same and a blank) and
// ZuluStamp ("DDHHMMz"), refreshed by the duty cycle. The UTC day follows the hour across
// midnight in either direction, month ends included.
#include "core/clock_texts.h"

#include "core/number_text.h"
#include "core/program.h"

namespace core {

namespace {

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int month, int year) {
    if (month == 2) return LeapYear(year) ? 29 : 28;
    // Months 04, 06, 09 and 11 have 30 days.
    if (InStr("04060911", ZeroPadded(static_cast<float>(month), 2)) > 0) return 30;
    return 31;
}

}  // namespace

void UpdateClockTexts(Program& p) {
    platform::DateTime t = p.platform.clock.Now();
    std::string date = platform::DateText(t);
    std::string time = platform::TimeText(t);
    std::string day(Mid(date, 4, 2));
    std::string hour(Mid(time, 1, 2));
    std::string minute(Mid(time, 4, 2));
    p.core.LocalDayHourMinute = day + hour + minute;
    p.core.LocalStamp = p.core.LocalDayHourMinute + " ";

    float secondTerm = p.core.DaylightSaving ? 1.0f : 0.0f;
    int utcHour = static_cast<int>(RoundHalfEven(Val(hour) - p.core.TimeZone - secondTerm));
    int utcDay = static_cast<int>(Val(day));
    int month = static_cast<int>(Val(Mid(date, 1, 2)));
    int year = static_cast<int>(Val(Mid(date, 7, 4)));
    if (utcHour < 0) {
        utcHour += 24;
        utcDay -= 1;
        // The previous month's last day, rather than a day 0 no reader understands.
        if (utcDay < 1) utcDay = DaysInMonth(month == 1 ? 12 : month - 1, year);
    } else if (utcHour >= 24) {
        utcHour -= 24;
        utcDay += 1;
        if (utcDay > DaysInMonth(month, year)) utcDay = 1;
    }
    p.core.ZuluStamp = ZeroPadded(static_cast<float>(utcDay), 2) +
                       ZeroPadded(static_cast<float>(utcHour), 2) + minute + "z";
}

void ToggleDaylightSaving(Program& p) {
    p.core.DaylightSaving = !p.core.DaylightSaving;
    UpdateClockTexts(p);
}

void UseTimeZone(Program& p, float hours) {
    p.core.TimeZone = hours;
    UpdateClockTexts(p);
}

}  // namespace core
