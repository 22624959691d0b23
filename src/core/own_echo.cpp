// The marks of the space modes in CoreState: OwnDigipeated with OwnDigipeatedTime, and
// WatchHeardTime. Only these operations write them.
#include "core/own_echo.h"

#include "core/program.h"

namespace core {

void OwnPacketDigipeated(Program& p, float when) {
    p.core.OwnDigipeated = true;
    p.core.OwnDigipeatedTime = when;
}

void AwaitOwnDigipeat(Program& p) {
    p.core.OwnDigipeated = false;
}

void WatchedStationHeardAt(Program& p, float when) {
    p.core.WatchHeardTime = when;
}

void ForgetWatchedStationHeard(Program& p) {
    p.core.WatchHeardTime = 0;
}

}  // namespace core
