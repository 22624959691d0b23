#pragma once
// Compressed positions: the 13-character base-91 block expanded in place into the plain report
// layout, so that a compressed report is stored like any other; and the encoder the own reports
// use when the compressed format is chosen.
#include <string>

#include "core/station_table.h"

struct Program;

namespace decode {

// Rewrites the compressed block of a report whose data colon is at position c (1-based) into
// latitude text, symbol table, longitude text, symbol code, extension and comment. The part of
// the line before c + 9 (header, type character, time stamp) stays as it is. Both range marks
// are read as a range: "}" (92) and "{" (90), the one this station's encoder writes, so that a
// compressed range survives the round trip.
void ExpandCompressed(Program& p, std::string& line, int c);

// The 13-character compressed block of a station line (symbol table, three latitude digits and
// "!", three longitude digits and "!", symbol code, course/speed or range or nothing, type "!")
// followed by the comment without trailing blanks: from column 46 after a data extension,
// from column 38 without one.
std::string CompressPosition(Program& p, const core::StationLine& line);

}  // namespace decode
