// Hooking a station marks it as the selected one; its detail display and the list cursor are not
// drawn yet.
#include "ui/hooked_station.h"

#include "core/program.h"

namespace ui {

void HookStation(Program& p, int index) { p.stations.HookedStation = index; }

void RefreshHookedDisplay(Program& p) { (void)p; }

void DrawHookedMarker(Program& p) { (void)p; }

void UpdateListCursor(Program& p, int scanCode) {
    (void)p;
    (void)scanCode;
}

}  // namespace ui
