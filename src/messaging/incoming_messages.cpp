// Messages are recognised by the packet dispatcher and handed in here; storing, acknowledging
// and showing them is not done yet, so they are taken without effect.
#include "messaging/incoming_messages.h"

#include "core/program.h"

namespace messaging {

void HandleMessage(Program& p, std::string& line, int c) {
    (void)line;
    (void)c;
    p.decode.StatusPrefix = "Msg:";
}

void RecordTraffic(Program& p, std::string_view line, std::string_view addressee, int dataStart) {
    (void)p;
    (void)line;
    (void)addressee;
    (void)dataStart;
}

void TimeTick(Program& p) { (void)p; }

}  // namespace messaging
