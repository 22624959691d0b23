// Hooking a station marks it as the selected one; its detail display is not drawn yet.
#include "ui/hooked_station.h"

#include "core/program.h"

namespace ui {

void HookStation(Program& p, int index) { p.stations.HookedStation = index; }

void RefreshHookedDisplay(Program& p) { (void)p; }

void DrawHookedMarker(Program& p) { (void)p; }

}  // namespace ui
