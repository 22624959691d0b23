#pragma once
// How the station waits. Every wait, however long (a prompt, a pause between TNC commands, the
// error report), is a loop around IdleFor, which shows the screen, takes window events and lets
// a little time pass. When the run's time is up, waiting ends the program: IdleFor throws
// ProgramEnd, which the top of the program catches. An end signal and a closed window are
// thrown the same way (EndSignalled, CloseWanted) for the main loop to answer.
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

// Shows the screen, takes events, and lets up to maxSeconds pass.
void IdleFor(Program& p, double maxSeconds);
// Program time since the run began, in seconds (continues across midnight).
double RunSeconds(Program& p);
// Seconds between two times of day, taking the shorter way across midnight into account the way
// the station's interval tests do: the absolute difference.
inline float Elapsed(float now, float since) {
    float d = now - since;
    return d < 0 ? -d : d;
}

}  // namespace core
