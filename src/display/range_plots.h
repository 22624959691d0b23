#pragma once
// Range, PHG and DF plots over the map: the coverage circle a station's PHG, DFS or range report
// gives (outlined, or filled for the DF signal plot), the DF omni plot the redraw draws when
// requested, the bearing line of a DF station, the fade plot, and the DF PLOTS menu of the map
// commands.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "display/display_state.h"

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
// calls it before the stations, which are drawn over its filled circles. The weakest reports,
// with the largest circles, go first; a "not heard" report is filled last.
void DrawRequestedDfPlot(Program& p);
// The signal strengths the requested plot draws, in drawing order; empty without a request.
std::string DfPlotLevels(DfPlotRequest request);

// The bearing line of a DF station drawn at pixel (x, y): from its bearing and NRQ digits (the
// range digit sets the length, 2 to its power, the quality digit the dashes), while course lines
// are shown.
void DrawDfBearing(Program& p, const core::StationLine& line, float x, float y);
// The dash pattern of a DF bearing line for its quality digit: 4^Q - 1, solid from 8 on.
std::uint16_t BearingLineStyle(int quality);
// The coverage circle (or the filled DF plot) of a station drawn at pixel (x, y) in a colour;
// plotColourIndex picks the colour of the filled plot. The station drawer calls it while a range
// plot is on; with none on it outlines the circle (the hooked station's overlay).
void DrawRangePlot(Program& p, const core::StationLine& line, float x, float y, int colour,
                   int plotColourIndex);

// DF PLOTS Fadeplot: the fade points of each antenna or receiver configuration joined pairwise,
// with the perpendicular bisector of each pair (the fox lies along one of them).
void DrawFadePlot(Program& p);

// MAPS PLOTS DF: the DF PLOTS menu; returns the map menu's follow-up action (0 nothing, 1 a
// redraw).
int DfPlotsMenu(Program& p);
// Leaves the range and DF plots (a map command, a replay, the end of an overlay file).
void ClearRangePlots(Program& p);
// Whether the stations drawn next draw their range circles (PLOTS PwrHtGn, an overlay file with
// circles); off leaves a requested DF plot standing.
void PlotRangeCircles(Program& p, bool on);

}  // namespace display
