// The one waiting step every wait of the program is made of.
#include "platform/platform.h"

#include <algorithm>

namespace platform {

void IdleStep(Platform& p, const ega::EgaScreen& screen, double maxSeconds) {
    p.display.Present(screen);
    p.display.PumpEvents();
    double step = std::clamp(maxSeconds, 0.0, kIdleStepSeconds);
    if (step > 0) p.clock.Idle(step);
}

}  // namespace platform
