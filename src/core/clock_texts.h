#pragma once
// The clock texts every report and list line carries: the local day-hour-minute, the local stamp
// and the UTC stamp with its day rules.

struct Program;

namespace core {

void UpdateClockTexts(Program& p);

}  // namespace core
