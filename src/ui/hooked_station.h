#pragma once
// The hooked station: the one station the operator has selected for a closer look.

struct Program;

namespace ui {

void HookStation(Program& p, int index);
// Refreshes the hooked station's display after its entry changed.
void RefreshHookedDisplay(Program& p);
// The marker around the hooked station, drawn by the map redraw.
void DrawHookedMarker(Program& p);
// Every extended key passes the list cursor first (the arrows move it on a list page).
void UpdateListCursor(Program& p, int scanCode);

}  // namespace ui
