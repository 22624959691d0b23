#pragma once
// Drawing stations on the map: one station-table entry at a time (the commit's erase of the old
// symbol and drawing of the new one from the scratch slot) and all of them after a redraw.

struct Program;

namespace display {

// Erases the symbol entry index shows now (drawn over in the erase colour).
void EraseStationSymbol(Program& p, int index);
// Draws the scratch slot's line, which the commit filled with the new candidate.
void DrawScratchSymbol(Program& p);
// Draws every station of the table.
void DrawAllStations(Program& p);
// The legend of the active JUST filter, drawn by the map redraw while not all stations show.
void DrawFilterLegend(Program& p);
// Shows weather stations only (the redraw's JustWXalways setting).
void FilterWeatherStations(Program& p);

}  // namespace display
