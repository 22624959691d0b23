// The telemetry table is not drawn yet.
#include "devices/telemetry.h"

namespace devices {

void ShowTelemetry(Program& p, bool openPage) {
    (void)p;
    (void)openPage;
}

}  // namespace devices
