#pragma once
// Telemetry: the table of telemetry lines kept in the LOG, shown with the definitions (names,
// units, equations, bit senses) the sending stations published.

struct Program;

namespace devices {

// Draws the telemetry table; with openPage the page frame is drawn first, without it the shown
// table is redrawn in place (a new telemetry line arrived while it is shown).
void ShowTelemetry(Program& p, bool openPage);

}  // namespace devices
