// Station drawing. Stations have no symbols on the map yet; the commit and the redraw call in
// here so that drawing them needs no change elsewhere.
#include "display/station_drawing.h"

#include "core/program.h"

namespace display {

void EraseStationSymbol(Program& p, int index) {
    (void)p;
    (void)index;
}

void DrawScratchSymbol(Program& p) { (void)p; }

void DrawAllStations(Program& p) { (void)p; }

void DrawFilterLegend(Program& p) { (void)p; }

void FilterWeatherStations(Program& p) { (void)p; }

}  // namespace display
