#pragma once
// Where the transmit pass and the XMT menu hand over to the outgoing message lines and to the
// resource broadcast, whose tables live with their own code.
#include <string_view>

struct Program;

namespace transmit {

// The due outgoing message and bulletin lines: "" every kind, "B" bulletins only, "M" messages
// only.
void SendMessageTraffic(Program& p, std::string_view skipKind);
// At midnight every outgoing line's next time becomes its interval.
void RebaseMessageSchedules(Program& p);
// XMT Msgs: one outgoing line is due now.
void MakeMessageLineDue(Program& p, int line);
// XMT Resource: the resource line goes out once to the resource destination.
void SendResourceLine(Program& p);

}  // namespace transmit
