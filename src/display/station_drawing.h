#pragma once
// Drawing stations on the map: DrwUnit draws one station-table entry (colour, ambiguity, dead
// reckoning, area objects, perspective height, storm radii, symbol, course line and label); the
// commit erases an entry's old symbol and draws its new one from the scratch slot; the redraw
// draws them all. The JUST filter decides which entries are drawn; it, the labels and the fade
// time change through the operations below.
#include <string_view>

#include "core/core_state.h"

struct Program;

namespace display {

// Draws entry index. highlight non-zero: the entry was just updated (light cyan, and the course
// line of the station drawn last is erased). mode 2: the old position of an updated station,
// in dark blue. drawn: the entry lay near the view (or is an area object).
void DrwUnit(Program& p, int highlight, int index, std::string_view filter, int plotColourIndex,
             int mode, bool& drawn);

// Whether entry index with a symbol code passes a JUST filter (a group or a two-character code).
bool StationPassesFilter(const Program& p, int index, std::string_view code,
                         std::string_view filter);

// The age in hours (0 to 48) of a seven-character time stamp against the current UTC stamp.
float StampAgeHours(const Program& p, std::string_view stamp);

// The radius in minutes of arc with which an entry's position is drawn at a range (0 when it is
// drawn as its symbol), from the blanks and zeros of its latitude and longitude.
float AmbiguityMinutes(const core::StationLine& line, float viewRange);

// A point d range units from (lat, lon) in direction b degrees (d cut to 8 ranges); direction 0
// gives the point itself.
struct GeoPoint {
    float lat, lon;
};
GeoPoint OffsetPoint(const Program& p, float lat, float lon, float d, float b);

// Places and prints a station label three columns right of its symbol.
void indocalls(Program& p, float x, float y, std::string_view code, char mark,
               std::string_view text);

// Each station's picture is kept on the screen as a layer of its own, named by its call, so
// that it can be taken off exactly where it was drawn.
// Takes the picture of entry index's station off the screen (what it covered shows again).
void EraseStationSymbol(Program& p, int index);
// Draws the scratch slot's line, which the commit filled with the new candidate, as the
// picture of the candidate's station.
void DrawScratchSymbol(Program& p);
// Draws entry index again, in place of its picture.
void RedrawStation(Program& p, int index);
// Draws every station of the table.
void DrawAllStations(Program& p);
// The legend of the active JUST filter, drawn by the map redraw while not all stations show.
void DrawFilterLegend(Program& p);
// Shows weather stations only (the redraw's JustWXalways setting).
void FilterWeatherStations(Program& p);
// Moving stations drawn where their course and speed have taken them since, or where heard.
void ToggleDeadReckoning(Program& p);
// The JUST filter the operator chose (empty: none); everyStation: every station is drawn
// whatever it passes.
void ChooseJustFilter(Program& p, std::string_view filter, bool everyStation);
// Every station is drawn again, whatever the JUST filter (which stays for the next JUST).
void ShowEveryStation(Program& p);

// Station labels: shown in a format (the callsign formats) or in the one they have, hidden, or
// put back as they were (shown or not) after a drawing that hid them.
void ShowLabelsAs(Program& p, int format);
void ShowLabels(Program& p);
void HideLabels(Program& p);
void RestoreLabels(Program& p, bool shown);

// The fade time in minutes the operator chose; 0 (nothing fades) is noted, so that the standard
// time comes back after two hours.
void ChooseFadeTime(Program& p, float minutes);
// A fade time of 0 chosen more than two hours ago goes back to the standard 120 minutes.
void EndFadePause(Program& p);

}  // namespace display
