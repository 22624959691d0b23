#pragma once
// Time of day and date as the station reads them. The station may set its own time (from a GPS);
// that is kept as an offset and never touches the host's clock. Idle is how the program waits: a
// real clock sleeps, the simulated clock moves on by exactly the time asked for.
#include <stdexcept>
#include <string>

#include "platform/wake_set.h"

namespace platform {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    double fraction = 0;  // of the current second
};

// The clock stops a run that cannot end by itself. These are faults of the program or of the
// test driving it, never of a device, so the main loop's error handler lets them through: the
// run ends with the reason instead of waiting for an operator who is not there.
class ClockStop : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
// The simulated clock was read over and over without the program ever waiting: a busy wait,
// which on that clock would never end.
class BusyWait : public ClockStop {
public:
    using ClockStop::ClockStop;
};
// The program has waited longer than the run was given (a test's limit of program time).
class RunTimeOver : public ClockStop {
public:
    using ClockStop::ClockStop;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time (including the station's own offset).
    virtual DateTime Now() = 0;
    // Sets the station's idea of the local time of day; the date follows across midnight.
    virtual void SetTime(int hour, int minute, int second) = 0;
    // Lets up to maxSeconds pass while nothing happens (a real clock may return earlier).
    virtual void Idle(double maxSeconds) = 0;
    // The waiting primitive's sleep: until a watched descriptor turns readable, a signal
    // arrives, or the set's time is up. A clock that knows no descriptors (the simulated one)
    // lets exactly the set's time pass.
    virtual void Sleep(const WakeSet& wake) { Idle(wake.Seconds()); }

    // Seconds since local midnight, in single precision as the station counts time. The station
    // reads this for every monitor line; a clock that keeps a running count may answer it without
    // breaking the date down, but must give exactly SecondsOfDay(Now()).
    virtual float SecondsOfDay();
    // How far the local time is ahead of UTC now, in seconds (negative west of Greenwich), as
    // the host's time zone has it; 0 from a clock that does not know.
    virtual int UtcOffsetSeconds() { return 0; }
};

std::string DateText(const DateTime& t);  // "MM-DD-YYYY"
std::string TimeText(const DateTime& t);  // "HH:MM:SS"
float SecondsOfDay(const DateTime& t);
// Program time as one running count: seconds since 1970-01-01 00:00 of a local date and time,
// so that a run started just before midnight still counts forward across it.
double RunningSeconds(const DateTime& t);
// Days from 1970-01-01 for a proleptic Gregorian date, and back.
long DaysFromCivil(int year, int month, int day);
DateTime CivilFromDays(long days);
// How far a clock showing now must move so that it shows hour:minute:second on the same date,
// in nanoseconds (negative moves it back). A time of day out of range moves nothing. Both clocks
// keep SetTime as such an offset, so the date then follows the shifted time across midnight.
long long TimeOfDayShiftNanoseconds(const DateTime& now, int hour, int minute, int second);

}  // namespace platform
