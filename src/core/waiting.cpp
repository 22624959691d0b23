// The program's waiting primitive and its run-time clock.
#include "core/waiting.h"

#include <algorithm>

#include "core/program.h"

namespace core {

double RunSeconds(Program& p) {
    double now = platform::RunningSeconds(p.platform.clock.Now());
    if (p.runStart < 0) p.runStart = now;
    return now - p.runStart;
}

void IdleFor(Program& p, double maxSeconds) {
    // The run's end and a test's next look are moments no wait sleeps past.
    const auto& o = p.options;
    if (o.runForSeconds >= 0 || o.lookAtSeconds >= 0) {
        double now = RunSeconds(p);
        if (o.runForSeconds >= 0) maxSeconds = std::min(maxSeconds, o.runForSeconds - now);
        if (o.lookAtSeconds > now) maxSeconds = std::min(maxSeconds, o.lookAtSeconds - now);
    }
    // A signal that comes just before the sleep does not end it: with signals to watch, no sleep
    // lasts longer than the program may take to end on one.
    if (p.platform.endSignal != nullptr) maxSeconds = std::min(maxSeconds, kEndSignalSeconds);
    platform::IdleStep(p.platform, p.waitState, p.screen, std::max(0.0, maxSeconds));
    // The waits of the exit on a signal (restoring the TNC, saving) are not cut short.
    if (p.core.EndingOnSignal) return;
    if (p.platform.endSignal != nullptr && *p.platform.endSignal != 0) {
        throw EndSignalled{static_cast<int>(*p.platform.endSignal)};
    }
    if (p.platform.display.CloseRequested()) {
        p.platform.display.ForgetCloseRequest();
        throw CloseWanted{};
    }
    if (o.runForSeconds >= 0 && RunSeconds(p) >= o.runForSeconds) throw ProgramEnd{0};
}

}  // namespace core
