#pragma once
// Plain position reports: the normalisation of every accepted position report into a station
// line (with the plausibility tests), and the placement of stations without a position near the
// digipeater that heard them. The text form of a position is PositionText (position_text.h).
#include <string>
#include <string_view>

#include "decode/position_text.h"

struct Program;

namespace decode {

// Decodes the position report whose data colon is at position c (1-based) with type character
// t; s is the source end of the header. Works on the line in place, builds CandidateLine for
// CurrentStation under DecodeState::ReportName and sets PositionChanged. Returns false when the
// report gave no position, so that the packet becomes a text entry.
bool DecodePosition(Program& p, std::string& line, int s, int c, char t);

// Looks up the first digipeater of the header (or the source when the header names none) among
// the received stations; when it has a real position, writes a scattered position near it with
// the comment "vicinity" into the station line of CurrentStation. True when the digipeater is a
// known station.
bool PlaceInVicinity(Program& p, std::string_view line, int s);

}  // namespace decode
