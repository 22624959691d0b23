// Bulletins are handed in here by the message handler and the sending pass; the bulletin list
// is not kept yet, so they are taken without effect.
#include "messaging/bulletins.h"

namespace messaging {

void RecordBulletin(Program& p, std::string_view line, int dataPos, std::string_view sender,
                    std::string_view address) {
    (void)p;
    (void)line;
    (void)dataPos;
    (void)sender;
    (void)address;
}

}  // namespace messaging
