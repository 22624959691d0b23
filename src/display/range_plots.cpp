// The range and DF plots are not drawn yet; the map redraw and the station drawer call in here so
// that drawing them needs no change elsewhere.
#include "display/range_plots.h"

#include "core/program.h"

namespace display {

void DrawRequestedDfPlot(Program& p) {
    (void)p;
}

void DrawDfBearing(Program& p, const core::StationLine& line, float x, float y) {
    (void)p, (void)line, (void)x, (void)y;
}

void DrawRangePlot(Program& p, const core::StationLine& line, float x, float y, int colour,
                   int plotColourIndex) {
    (void)p, (void)line, (void)x, (void)y, (void)colour, (void)plotColourIndex;
}

}  // namespace display
