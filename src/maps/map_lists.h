#pragma once
// Map lists and the redraw sequence: the map list file and its home view, which map covers the
// current view, the order in which a redraw puts vectors, labels, stations and read-outs on the
// screen, the map-centre markers and the all-maps borders display, the saved views (presets),
// switching map lists, and the hints that suggest a regional list or ask for the own position.
#include <string>
#include <string_view>

#include "maps/map_state.h"

struct Program;

namespace maps {

// The parts of a map list file, read without touching the program. homeRange is already
// rounded down to a power of two.
struct MapListHeader {
    float homeLat = 0;
    float homeLon = 0;
    float homeRange = 0;
    bool homeDefault = false;
    // The first line that could not be read (0: none) and why. unusable: the list cannot be
    // used at all (its home view or its start line is not there, or it names no map); otherwise
    // the line was an entry, which was skipped.
    int damagedLine = 0;
    std::string damage;
    bool unusable = false;
};
// Fills entries 1.. of the table (mapCount valid ones); returns the header. lastIndex is the
// index the reading reached (the "too many" notice looks at it).
MapListHeader ParseMapList(std::string_view bytes, MapList& list, int& lastIndex);
// The home range of a map list: rounded down to a power of two, with a small tolerance.
float HomeRangeOf(float range);

// Reads "MAPLISTS\MAPLIST." + the extension into the map list table. A list that is missing
// or cannot be used is named with its line (on the console at once, in mapListNotice for the
// screen), and the default list MAPLIST.ZOL of the data tree, or else the one the program
// brought with it, is read instead.
void ReadMapList(Program& p);
// Picks the map list entry for the view (the last covering entry in list order, else 1).
void ChooseMap(Program& p);
bool EntryCovers(const MapListEntry& e, const MapView& view);
// The full redraw of the map screen.
void RedrawMap(Program& p);
// The timed redraw: switched on or off (the new state is returned), and its period in seconds.
bool ToggleTimedRedraw(Program& p);
void ChooseRedrawPeriod(Program& p, float seconds);
// The picture on the screen stays as it is until the next redraw (heard lines are not printed
// over it).
void HoldPicture(Program& p);
// The next redraw draws over the picture: no clearing and no map vectors (PHG and DF plots).
void DrawOverNextRedraw(Program& p);
// The own position is known: the map no longer stands at the map list's default view, and the
// notice saying so is not shown any more.
void LeaveDefaultMap(Program& p);
// The alternate map: the chosen and the previous covering entries change places and that
// map is drawn over the picture without choosing again.
void RedrawAlternateMap(Program& p);
// Draws a map file by name (through the scratch entry 0 of the map list), at the current view.
void ShowMapByName(Program& p, std::string_view name);
// Draws the map at a preset (a digit key); false when the preset is empty.
bool RecallPreset(Program& p, int index);
// MAPS Config Save: stores the view as preset 3, 5, 7 or 9.
void SavePreset(Program& p);
// MAPS Config ChangeMplist and ListMplists. ChangeMapList asks the extension
// (AskMapListExtension), then reads that list and refreshes the screen (ReloadMapList).
void ChangeMapList(Program& p);
void AskMapListExtension(Program& p);
void ReloadMapList(Program& p);
void ListMapLists(Program& p);

// The map-centre markers and, in the borders display, every map's border.
void MapBrdrs(Program& p);
// Enters the all-maps borders display (outlines, or filled boxes first) and draws it.
void ShowBordersDisplay(Program& p, bool filled);
// "]" and "[" in the borders display: halve or double the reference range and redraw.
void ScaleBordersDisplay(Program& p, float factor);
// The borders display is over: the next redraw draws the map.
void EndBordersDisplay(Program& p);

// The regional map list for a position (north and west positive).
std::string RegionFor(float lat, float lon);
// Recomputes the region hint from the cursor (called when a zoom key changes the range).
void ComputeRegionHint(Program& p);

}  // namespace maps
