#pragma once
// Range, PHG and DF plots over the map: the coverage circle a station's PHG, DFS or range report
// gives (outlined, or filled for the DF signal plot), the plot the redraw requests, the bearing
// line of a DF station, and the DF PLOTS menu of the map commands.
#include <string_view>

#include "core/core_state.h"

struct Program;

namespace display {

// Range in miles and directivity in degrees (0: omnidirectional) of a seven-character PHG, DFS
// or "Rng" text; filledPlot: the filled DF plot is being drawn (a DFS strength then shrinks the
// circle instead of setting the power).
struct PhgRange {
    float miles = 10;
    float directivity = 0;
};
PhgRange RangeFromPhg(std::string_view text, bool filledPlot);
// The PHG text of a station line: its PHG, DFS or Rng extension, else the default of a moving
// or a fixed station.
std::string PhgTextOf(const core::StationLine& line);

// Draws the DF omni plot when one was requested (DF PLOTS Omni, Heard or Notheard); the redraw
// calls it before the stations, which are drawn over its filled circles.
void DrawRequestedDfPlot(Program& p);

// The bearing line of a DF station drawn at pixel (x, y).
void DrawDfBearing(Program& p, const core::StationLine& line, float x, float y);
// The coverage circle (or the filled DF plot) of a station drawn at pixel (x, y) in a colour,
// while a range plot is on; plotColourIndex picks the colour of the filled plot.
void DrawRangePlot(Program& p, const core::StationLine& line, float x, float y, int colour,
                   int plotColourIndex);

// MAPS PLOTS DF: the DF PLOTS menu; returns the map menu's follow-up action (0 nothing, 1 a
// redraw).
int DfPlotsMenu(Program& p);

}  // namespace display
