#pragma once
// Range, PHG and DF plots over the map.

struct Program;

namespace display {

// Draws the DF omni plot when one was requested (DF PLOTS Omni, Heard or Notheard); the redraw
// calls it before the stations, which are drawn over its filled circles.
void DrawRequestedDfPlot(Program& p);

}  // namespace display
