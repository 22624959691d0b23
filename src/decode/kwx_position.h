#pragma once
// Kwx positions: a position carried in the destination call and the first data bytes, turned
// into a plain position report with the current time as its time stamp.
#include <string>
#include <string_view>

struct Program;

namespace decode {

// Decodes a Kwx packet of the given kind ("Kwx-b", "Kwx-E", "Old-b", "Old-E", "TH-D7");
// destination6 is the six-character destination field, c the data colon. Rewrites the line
// into a plain report; statusText receives the status text the packet carried (empty when
// none). The text is given in place, so that its room is kept from one packet to the next.
void DecodeKwx(Program& p, std::string_view destination6, std::string& line, int c,
               std::string_view kind, std::string& statusText);

}  // namespace decode
