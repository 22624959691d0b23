#pragma once
// Range, PHG and DF plots over the map: the plot the redraw requests, and the two pieces the
// station drawer hands over for one station (its DF bearing line, its coverage circle or filled
// signal plot).
#include "core/core_state.h"

struct Program;

namespace display {

// Draws the DF omni plot when one was requested (DF PLOTS Omni, Heard or Notheard); the redraw
// calls it before the stations, which are drawn over its filled circles.
void DrawRequestedDfPlot(Program& p);

// The bearing line of a DF station drawn at pixel (x, y).
void DrawDfBearing(Program& p, const core::StationLine& line, float x, float y);
// The coverage circle (or the filled DF plot) of a station drawn at pixel (x, y) in a colour,
// while a range plot is on; plotColourIndex picks the colour of the filled plot.
void DrawRangePlot(Program& p, const core::StationLine& line, float x, float y, int colour,
                   int plotColourIndex);

}  // namespace display
