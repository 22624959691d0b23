#pragma once
// The hooked station: the one station the operator has selected for a closer look.

struct Program;

namespace ui {

void HookStation(Program& p, int index);
// Refreshes the hooked station's display after its entry changed.
void RefreshHookedDisplay(Program& p);

}  // namespace ui
