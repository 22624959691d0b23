// The program's waiting primitive and its run-time clock.
#include "core/waiting.h"

#include "core/program.h"

namespace core {

namespace {

double AbsoluteSeconds(const platform::DateTime& t) {
    return static_cast<double>(platform::DaysFromCivil(t.year, t.month, t.day)) * 86400.0 +
           t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
}

}  // namespace

double RunSeconds(Program& p) {
    double now = AbsoluteSeconds(p.platform.clock.Now());
    if (p.runStart < 0) p.runStart = now;
    return now - p.runStart;
}

void IdleFor(Program& p, double maxSeconds) {
    platform::IdleStep(p.platform, p.screen, maxSeconds);
    // The waits of the exit on a signal (restoring the TNC, saving) are not cut short.
    if (p.core.EndingOnSignal) return;
    if (p.platform.endSignal != nullptr && *p.platform.endSignal != 0) {
        throw EndSignalled{static_cast<int>(*p.platform.endSignal)};
    }
    if (p.platform.display.CloseRequested()) {
        p.platform.display.ForgetCloseRequest();
        throw CloseWanted{};
    }
    if (p.options.runForSeconds >= 0 && RunSeconds(p) >= p.options.runForSeconds) {
        throw ProgramEnd{0};
    }
}

}  // namespace core
