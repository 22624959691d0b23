#pragma once
// How the station waits. Every wait, however long (a prompt, a pause between TNC commands, the
// error report), is a loop around IdleFor, which shows the screen, takes window events, keeps
// the serial ports filling their buffers and sleeps until input comes or the time asked for is
// up. When the run's time is up, waiting ends the program: IdleFor throws ProgramEnd, which the
// top of the program catches. An end signal and a closed window are thrown the same way
// (EndSignalled, CloseWanted) for the main loop to answer.
#include <stdexcept>

struct Program;

namespace core {

// Thrown out of any wait when the program is to end at once (the run time is over).
struct ProgramEnd {
    int code = 0;
};

// Thrown out of any wait when the operating system asks the program to end (SIGTERM, SIGINT,
// SIGHUP): the main loop ends it as the quit dialog's X does (EndOnSignal).
struct EndSignalled {
    int signalNumber = 0;
};

// Thrown out of any wait when the operator closed the window: the main loop opens the quit
// dialog, so that the session is not thrown away by a click.
struct CloseWanted {};

// A fault in the program itself (not in its input): caught at the main loop's pass boundary,
// which shows the red error report.
class ProgramFault : public std::runtime_error {
public:
    ProgramFault(int number, const char* what) : std::runtime_error(what), number_(number) {}
    int Number() const { return number_; }

private:
    int number_;
};

// Waits up to maxSeconds, or less when input comes first (a key, bytes on a port, a window
// event); 0 only shows the screen and looks around. Callers loop until what they wait for has
// come or their time is up.
void IdleFor(Program& p, double maxSeconds);
// The longest a wait that only input ends sleeps before its caller looks again.
constexpr double kUntilInput = 3600;
// The longest a sleep lasts while end signals are watched: the program ends within it.
constexpr double kEndSignalSeconds = 1;
// Program time since the run began, in seconds (continues across midnight).
double RunSeconds(Program& p);
// Seconds between two times of day, taking the shorter way across midnight into account the way
// the station's interval tests do: the absolute difference.
inline float Elapsed(float now, float since) {
    float d = now - since;
    return d < 0 ? -d : d;
}
// Seconds left of an interval of the given length that began at since (0 when it is over), for
// waits that end at an interval test's moment.
inline double SecondsLeft(float now, float since, float length) {
    float left = length - Elapsed(now, since);
    return left > 0 ? left : 0;
}

}  // namespace core
