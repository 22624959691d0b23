#pragma once
// The hooked station: the one station the operator picks to work with, on the map (the map
// cursor and ENTER, or stepping with + and -) or on a list page (the list cursor and ENTER, which
// opens the line commands). Its summary is shown on the bottom rows and a circle marks it on
// the map; the line commands mark, move, edit, delete and purge stations and address messages.
#include <string_view>

struct Program;

namespace ui {

// ---- The list cursor: a small circle at the left of a list page, moved by the arrow keys ----

// The x of the cursor on the shown page; 0 when the page has no list cursor.
int ListCursorX(const Program& p);
// Back above the first line (4.5 cells down), as when a page is opened.
void ResetListCursor(Program& p);
// Draws the cursor where it is (erasing the one drawn before).
void DrawListCursor(Program& p);
// The text row the cursor points at.
int ListCursorRow(const Program& p);
// The entry of the line under the cursor, kNoLine when the cursor is on no line of the page.
int LineUnderCursor(const Program& p);
// Puts the cursor on a text row and draws it.
void PlaceListCursor(Program& p, int row);
// Every extended key passes the list cursor first: on a page with a cursor the arrows move it
// (up and down a line, left and right 5 pixels), paging at the top and the bottom.
void UpdateListCursor(Program& p, int scanCode);

// ---- The hooked station ---------------------------------------------------------------------

// Shows a station on the bottom rows (hooked or only under the cursor), puts the map cursor on
// it and marks it on the map.
void ShowHooked(Program& p, int index);
// Hooks a station and shows it.
void HookStation(Program& p, int index);
// The hooked station's rows again after its entry changed (the map cursor stays where it is).
void RefreshHookedDisplay(Program& p);
// The marker around the hooked station, drawn by the map redraw.
void DrawHookedMarker(Program& p);
// ENTER on the map: hooks the station nearest the map cursor, or unhooks it when it is hooked
// already. Returns the station (-1 when none is near enough).
int HookNearest(Program& p);
// + and -: the next or previous station that lands on the map, shown.
void StepStation(Program& p, int direction);
// Whether a station lies on the map as drawn now (near enough the view to be drawn).
bool StationOnMap(const Program& p, int index);
// " NOTE:  STATION IS OFF SCREEN..." on the bottom row: Home recentres on the map cursor.
void NoteOffScreen(Program& p);
// Shows the current station, puts the map cursor on it and (unless the key was G) centres the
// map there.
void ShowAndCentre(Program& p);
// Moves a station to a position text (the map cursor's, or one typed), with the editor's course,
// speed and comment; a received station becomes an own object sent at once.
void MoveStation(Program& p, int index, std::string_view positionText);

// OPS Find: a station by call or a place by grid square. Returns what shows it: 0 nothing found,
// 1 the status page, 2 the heard page, 3 the path page, 4 the position page (row: where the
// cursor goes on that page, one above the line's text row), 5 the station on the map, 6 the map
// at the grid square, 7 the status text on the bottom rows.
int FindDialog(Program& p, int& row);
void OpsFind(Program& p);

// ENTER on a list page: CMDS on the position, heard and path pages, L-LIST HOOKED on the status
// page.
void LineCommands(Program& p);
void StatusLineCommands(Program& p);

// ---- Keys -----------------------------------------------------------------------------------
void EnterKey(Program& p);
void NextStationKey(Program& p);
void PreviousStationKey(Program& p);
void InsKey(Program& p);
void TrackedStationKey(Program& p);  // G
void DeleteKey(Program& p);          // D
// Home: on a list page the line's station shown and centred; on the map the view recentred.
void HomeKey(Program& p);
// The arrows on the map move the map cursor (on a list page the list cursor already moved).
void ArrowUpKey(Program& p);
void ArrowDownKey(Program& p);
void ArrowLeftKey(Program& p);
void ArrowRightKey(Program& p);

}  // namespace ui
