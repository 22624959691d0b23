#pragma once
// DF units: bearings read from a unit on the second port or signalled on the TNC port.
#include <string>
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
// A typed heading as three digits: "R" at the end adds the vehicle heading (relative bearing),
// "M" the magnetic variation; anything else is the heading itself.
std::string ConvertHeading(Program& p, std::string_view text);

}  // namespace devices
