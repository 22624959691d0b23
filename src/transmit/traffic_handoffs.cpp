// The hand-overs to the outgoing message lines and the resource broadcast. The outgoing lines
// are the message code's; the station keeps no resource line yet, so that hand-over has nothing
// to send.
#include "transmit/traffic_handoffs.h"

#include "core/program.h"
#include "messaging/outgoing_messages.h"

namespace transmit {

void SendMessageTraffic(Program& p, std::string_view skipKind) {
    messaging::SkipKind skip = messaging::SkipKind::None;
    if (skipKind == "B") skip = messaging::SkipKind::Messages;
    if (skipKind == "M") skip = messaging::SkipKind::Bulletins;
    messaging::SendDueMessages(p, skip);
}

void RebaseMessageSchedules(Program& p) {
    messaging::RebaseMessageTimes(p);
}

void MakeMessageLineDue(Program& p, int line) {
    messaging::MakeLineDue(p, line);
}

void SendResourceLine(Program& p) {
    (void)p;
}

}  // namespace transmit
