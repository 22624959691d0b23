#pragma once
// DF units: bearings read from a unit on the second port or signalled on the TNC port.
#include <string_view>

#include "core/core_state.h"

struct Program;

namespace devices {

enum class DfSource { Port, Line };

// Reads a DF bearing into the candidate line of the own station.
void ReadDfUnit(Program& p, DfSource source);
// Writes a DF reading (bearing in degrees, number of hits, quality digit, the unit's tag such
// as "/DFjr") into a station line.
void DfReportText(Program& p, float bearing, int hits, float quality, std::string_view tag,
                  core::StationLine& line);

}  // namespace devices
