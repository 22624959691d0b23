// The hand-overs to the outgoing message lines and the resource broadcast, whose line the list
// pages keep (it heads the DX list).
#include "transmit/traffic_handoffs.h"

#include "core/program.h"
#include "messaging/outgoing_messages.h"
#include "ui/list_pages.h"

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
    ui::ResourceBroadcast(p, false);
}

}  // namespace transmit
