#pragma once
// Compressed positions: the 13-character base-91 block expanded in place into the plain report
// layout, so that a compressed report is stored like any other.
#include <string>

struct Program;

namespace decode {

// Rewrites the compressed block of a report whose data colon is at position c (1-based) into
// latitude text, symbol table, longitude text, symbol code, extension and comment. The part of
// the line before c + 9 (header, type character, time stamp) stays as it is.
void ExpandCompressed(Program& p, std::string& line, int c);

}  // namespace decode
