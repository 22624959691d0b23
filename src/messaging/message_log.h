#pragma once
// The LOG entries of messages: every new incoming and outgoing message leaves a line in the
// LOG, and a new incoming one may be read out in Morse.
#include <string_view>

struct Program;

namespace messaging {

// Appends a line (call or ">" + addressee, LocalStamp, text from column 18) to the LOG.
void LogMessageLine(Program& p, std::string_view line);
// With CwEnabled on: the newly logged line on the bottom row, and "de " + its call + its text
// from column 25 in Morse.
void ReadOutLogged(Program& p, std::string_view line);

}  // namespace messaging
