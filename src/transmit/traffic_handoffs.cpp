// The hand-overs to the outgoing message lines and the resource broadcast. The station keeps no
// outgoing lines and no resource line yet, so each of these has nothing to send and changes
// nothing.
#include "transmit/traffic_handoffs.h"

#include "core/program.h"

namespace transmit {

void SendMessageTraffic(Program& p, std::string_view skipKind) {
    (void)skipKind;
    p.transmit.MessagesPending = false;
}

void RebaseMessageSchedules(Program& p) {
    (void)p;
}

void MakeMessageLineDue(Program& p, int line) {
    (void)p;
    (void)line;
}

void SendResourceLine(Program& p) {
    (void)p;
}

}  // namespace transmit
