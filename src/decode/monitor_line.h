#pragma once
// Monitor lines: taking a line from the TNC port, keeping it in the VIEW ring, splitting and
// checking its header, finding or creating the sender, and dispatching the data to the decoder
// of its kind. Every line ends with a four-character disposition tag in StatusPrefix.
#include <string>
#include <string_view>

struct Program;

namespace decode {

// Takes one line from the TNC port and decodes it (the main loop calls this when more than five
// bytes wait).
void TakeMonitorLine(Program& p);
// Decodes one monitor line; the line may be rewritten in place (carried packets, objects,
// compressed and destination-encoded positions). Decoders build CandidateLine for
// CurrentStation and set PositionChanged; the commits are left to the caller.
void DecodeMonitorLine(Program& p, std::string& line);
// Everything TakeMonitorLine does with a line once it is read: the per-line flags, the VIEW
// ring, the decoding and the commits. Tests and offline decoding go through here, so they take
// exactly the path a line from the TNC takes.
void ProcessMonitorLine(Program& p, std::string_view line);
// Prints text on the bottom row from a column, when the operator can see it there.
void ShowPacketLine(Program& p, int column, std::string_view text);
// The VIEW page of the last packets.
void ShowViewBuffer(Program& p);

}  // namespace decode
