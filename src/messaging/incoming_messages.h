#pragma once
// Incoming messages and acknowledgements, and the traffic ring of messages between others.
#include <string>
#include <string_view>

struct Program;

namespace messaging {

// A message, acknowledgement or bulletin packet; c is the position of the header's ":".
void HandleMessage(Program& p, std::string& line, int c);
// Records a line in the traffic ring under an addressee, data from position dataStart.
void RecordTraffic(Program& p, std::string_view line, std::string_view addressee, int dataStart);
// The hourly time tick in the message lines.
void TimeTick(Program& p);

}  // namespace messaging
