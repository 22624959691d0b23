#pragma once
// The clock texts every report and list line carries: the local day-hour-minute, the local stamp
// and the UTC stamp with its day rules.

struct Program;

namespace core {

void UpdateClockTexts(Program& p);
// The operator's clock settings: daylight saving switched, or a new time zone (hours); the clock
// texts follow at once.
void ToggleDaylightSaving(Program& p);
void UseTimeZone(Program& p, float hours);

}  // namespace core
