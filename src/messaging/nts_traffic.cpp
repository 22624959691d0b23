// Radiogram records arrive as ordinary messages and are stored as such; the receipt line and
// the radiogram form are not made yet.
#include "messaging/nts_traffic.h"

namespace messaging {

void RadiogramReceived(Program& p, int index) {
    (void)p;
    (void)index;
}

}  // namespace messaging
