// The LOG entries of messages. The LOG list itself belongs to the text decoder, which does not
// keep one yet: until it does, message lines are not kept there, but the Morse read-out of a
// new message works from the line that would be logged.
#include "messaging/message_log.h"

#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "decode/monitor_line.h"
#include "transmit/morse.h"

namespace messaging {

void LogMessageLine(Program& p, std::string_view line) {
    (void)p;
    (void)line;
}

void ReadOutLogged(Program& p, std::string_view line) {
    if (!p.morse.CwEnabled) return;
    decode::ShowPacketLine(p, 6, line);
    std::string text = "de " + std::string(core::Left(line, 9)) +
                       std::string(core::TrimRight(core::Mid(line, 25)));
    transmit::SendMorse(p, text);
}

}  // namespace messaging
