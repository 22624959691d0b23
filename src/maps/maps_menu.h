#pragma once
// The MAPS menu (key M) and its sub-menus FEATURES, MAP-CONFIG, SHOW and PLOTS. Each command
// ends by naming a follow-up action, which the M key performs once the menus are done: a full
// redraw, the stations or the labels only, the zoom key the menu stored, the borders display,
// the alternate map, the preset save or the map list read again.
struct Program;

namespace maps {

enum class MapsAction {
    Nothing = 0,
    Redraw = 1,
    Stations = 2,
    Labels = 3,
    Zoom = 4,
    Borders = 6,
    Alternate = 7,
    SavePreset = 8,
    ReadMapList = 9,
};

// The MAPS menu itself: one key (the cursor keys count too); returns the follow-up action.
MapsAction MapsMenu(Program& p);
// The sub-menus, each returning its follow-up action.
MapsAction FeaturesMenu(Program& p);
MapsAction MapConfigMenu(Program& p);
MapsAction ShowMenu(Program& p);
MapsAction PlotsMenu(Program& p);
// MAPS Lock: locks the map to the shown slot, or unlocks it, and draws or clears the frame.
void ToggleMapLock(Program& p);
// Performs a follow-up action.
void PerformMapsAction(Program& p, MapsAction action);
// Key M: the menu and then its follow-up action.
void MapsKey(Program& p);

}  // namespace maps
