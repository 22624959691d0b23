#pragma once
// DF units: bearings read from a unit on the second port or signalled on the TNC port.

struct Program;

namespace devices {

enum class DfSource { Port, Line };

// Reads a DF bearing into the candidate line of the own station.
void ReadDfUnit(Program& p, DfSource source);

}  // namespace devices
