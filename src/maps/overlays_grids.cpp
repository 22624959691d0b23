// The overlays and grids are not drawn yet; the map drawing calls in here so that drawing them
// needs no change elsewhere.
#include "maps/overlays_grids.h"

#include "core/program.h"

namespace maps {

void DrawRangeRings(Program& p) { (void)p; }

void DrawCapGrid(Program& p, float mapRange) {
    (void)p;
    (void)mapRange;
}

void PlotAlertAreas(Program& p, int slot) {
    (void)p;
    (void)slot;
}

}  // namespace maps
