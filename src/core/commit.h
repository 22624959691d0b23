#pragma once
// CommitStation stores a decoder's candidate line into the station table, with the track-point
// test, the radar alarm, the redraw of the symbol and the announcement; AnnounceLine shows a
// station or list line where the operator is looking.
#include <string_view>

struct Program;

namespace core {

void CommitStation(Program& p);
void AnnounceLine(Program& p, std::string_view line, std::string_view kind);

}  // namespace core
