// The list cursor and the hooked station: the cursor's rows and paging, the summary of the
// hooked (or stepped-to) station on the bottom rows with its marker circle on the map, hooking
// the station nearest the map cursor, stepping through the stations, show and centre, moving a
// station, and the keys that reach them. Writes HookedStation, the selected station,
// CurrentStation, AlarmStation (unhooking), the map cursor and centre, the list cursor and the
// marker memory.
#include "ui/hooked_station.h"

#include <cmath>
#include <string>

#include "core/commit.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/position_text.h"
#include "devices/nmea_gps.h"
#include "display/range_plots.h"
#include "display/station_drawing.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "transmit/own_reports.h"
#include "transmit/transmit_scheduler.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"

namespace ui {

namespace {

using core::PadRight;

constexpr int kCursorRadius = 4;
constexpr int kMarkerRadius = 20;
// Smaller than a text row, so Left and Right move the list cursor by part of a line.
constexpr float kFineStepPixels = 5;
// The first text row of a list page that can hold an entry.
constexpr int kFirstListRow = 6;

constexpr std::string_view kHookedHelp =
    " HOOKED:  Cancel, Del, List-Log, Move: (Move cursr, hit INS), ENTER/unhook, Send";
constexpr std::string_view kOffScreenNote =
    " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ";

// StationCount is the highest index in use, not the number of entries. With a count of 3 the
// indices 0 to 3 are valid, and 0 is the operator's own station, which several methods below treat
// apart.
bool ValidStation(const Program& p, int index) {
    return index >= 0 && index <= p.stations.StationCount;
}

float CellHeight(const Program& p) {
    return static_cast<float>(p.screen.CellHeight());
}

// Turns a computed coordinate into an int without overflow. The comparison is negated on purpose:
// it is false for NaN, so NaN takes the clamping path as well and gives 100000000.
int Rounded(float v) {
    if (!(std::fabs(v) < 1e8f)) return v < 0 ? -100000000 : 100000000;
    return static_cast<int>(std::lround(v));
}

// Latitude and longitude both zero stand for no known position; a zero in only one of them is
// still a position.
bool HasPosition(const core::LinePosition& pos) {
    return pos.lat != 0 || pos.lon != 0;
}

// The colour a station is shown hooked in: yellow, green while only under the cursor, light blue
// for a weather station.
int HookedColour(const Program& p, int index, const core::StationLine& line) {
    // The weather test comes first, so a weather station keeps colour 9 whether it is hooked or
    // not.
    char sym = line.At(core::SymCodeColumn);
    if (sym == '_' || sym == 'W') return 9;
    return index == p.stations.HookedStation ? 14 : 10;
}

// Erases by drawing the same circle in black at the remembered place. The station's present
// position will not do, because the station or the view may have moved since the circle was drawn.
void EraseMarker(Program& p) {
    ListState& l = p.ui.lists;
    if (!l.markerDrawn) return;
    p.screen.Circle(l.markerX, l.markerY, kMarkerRadius, Colour::Black);
    l.markerDrawn = false;
}

// The circle around a station on the map (the one drawn before is erased first).
void DrawMarker(Program& p, const core::StationLine& line, int colour) {
    // Done before the test for a position, so that a station without one does not leave the
    // previous station's circle standing.
    EraseMarker(p);
    core::LinePosition pos = core::LineToDegrees(line);
    if (!HasPosition(pos) || p.core.TextScreenOn) return;
    maps::ScreenPoint at = maps::ViewPoint(p, maps::Xval(p, pos.lon), maps::Yval(p, pos.lat));
    ListState& l = p.ui.lists;
    // The rounded values are kept because EraseMarker must hit exactly the same pixels.
    l.markerX = Rounded(at.x);
    l.markerY = Rounded(at.y);
    p.screen.Circle(l.markerX, l.markerY, kMarkerRadius, colour);
    l.markerDrawn = true;
}

// The station's coverage and bearing overlays over the map.
void DrawOverlays(Program& p, const core::StationLine& line, int colour) {
    core::LinePosition pos = core::LineToDegrees(line);
    if (!HasPosition(pos)) return;
    maps::ScreenPoint at = maps::ViewPoint(p, maps::Xval(p, pos.lon), maps::Yval(p, pos.lat));
    display::DrawRangePlot(p, line, at.x, at.y, colour, 0);
    display::DrawDfBearing(p, line, at.x, at.y);
}

// The bottom rows of the summary: the call (with the path and the heard counts of a received
// station), the station line and the station's status text, and the help row when it is hooked.
void ShowHookedRows(Program& p, int index) {
    // Fills the four bottom rows; with 25 rows these are 22 for the call, 23 for the station line,
    // 24 for the status text and 25 for the help. The order matters, as later prints overwrite
    // parts of earlier ones.
    if (p.core.TextScreenOn) return;
    auto& t = p.stations;
    const int rows = p.core.TextRows;
    // A copy, so what is drawn below stays one consistent line even if a call changes the table.
    const core::StationLine line = t.lines[static_cast<std::size_t>(index)];
    const bool hooked = index == t.HookedStation;
    const int colour = HookedColour(p, index, line);
    const int ink = p.ui.ForegroundColour;
    const int callRow = rows - 3;

    p.screen.Print(callRow, 1, hooked ? " Hooked " : " Cursr@ ", colour);
    // The blanks wipe the path of the station shown before. Station 0 prints no path of its own
    // over them.
    p.screen.Print(callRow, 9, std::string(line.GetView(core::CallField)) + std::string(36, ' '),
                   colour);
    if (maps::MapShown(p)) DrawMarker(p, line, colour);
    p.screen.Print(rows - 2, 1, " Pos:" + PadRight(core::Mid(line.View(), 10), 74), ink);

    // The search leaves its result in OtherIndex. If that is negative there is no status line for
    // this call, and the 80 blanks prepared below remove the old text.
    core::FindOther(p, line.GetView(core::CallField));
    std::string beacon(80, ' ');
    if (t.OtherIndex >= 0) {
        beacon =
            " Bcn: " +
            PadRight(core::Mid(t.OtherList[static_cast<std::size_t>(t.OtherIndex)].View(), 18), 73);
    }
    p.screen.Print(rows - 1, 1, beacon, ink);
    OutlineRows(p, rows - 1, rows - 1, Colour::LightGreen);

    // Station 0 is the operator's own and was not received, so it has no path or heard counts to
    // show.
    if (index != 0) {
        const core::PathRecord& path = t.paths[static_cast<std::size_t>(index)];
        // The path is shown from its ">" on, at most 36 characters, which fills columns 18 to 53
        // up to the heard counts. Without a ">" the field is blanked.
        int gt = core::InStr(path.View(), ">");
        std::string header = gt > 0 ? std::string(core::Mid(path.View(), gt, 36)) : "";
        p.screen.Print(callRow, 18, PadRight(header, 36), ink);
        // Column 8 is the closing blank of " Hooked " or " Cursr@ ", so the path record's first
        // character fits there without covering the label.
        p.screen.Print(callRow, 8, std::string(1, path.At(1)), ink);
        std::string heard = HourRowText(t.hours[static_cast<std::size_t>(index)]);
        p.screen.Print(callRow, 54, " Heard: " + heard.substr(0, 18), ink);
        OutlineRows(p, callRow, rows - 2, colour);
        // The dividing line at x = 428 runs through column 54, which covers pixels 424 to 431 and
        // holds the leading blank of " Heard: ".
        int top = RowTop(p, callRow);
        p.screen.Line(428, top, 428, RowTop(p, callRow + 1) - 1, colour);
    }

    if (hooked) {
        ShowBottomLine(p, kHookedHelp, Colour::Yellow);
    } else {
        // A station that is only under the cursor gets an empty bottom row, and its frame is drawn
        // in the background colour to hide the one left by a hooked station.
        ShowBottomLine(p, "", Colour::Black);
        OutlineRows(p, rows, rows, p.ui.BackgroundColour);
    }
    if (maps::MapShown(p)) DrawOverlays(p, line, colour);
}

// Whether a station lies near enough the view to be drawn (the station drawer's own test).
bool NearTheView(const Program& p, int index) {
    const core::StationLine& line = p.stations.lines[static_cast<std::size_t>(index)];
    // A station with this symbol pair passes wherever it lies, before its position is looked at.
    if (line.At(core::SymTableColumn) == '\\' && line.At(core::SymCodeColumn) == 'l') return true;
    core::LinePosition pos = core::LineToDegrees(line);
    const auto& v = p.maps.view;
    float lon = pos.lon;
    // Brings the longitude to the same side of the 180 degree meridian as the centre. With the
    // centre at 170 and a station at -170 the difference is 340, so the station counts as 190,
    // which is 20 degrees away.
    if (v.centreLon - lon > 270) lon += 360;
    if (v.centreLon - lon < -270) lon -= 360;
    // The limits are in degrees and grow with the range; the cosine widens the one for longitude
    // away from the equator. A range of 100 at latitude 60 (cosine 0.5) allows 5 degrees of
    // longitude and 2 of latitude.
    return std::fabs(v.centreLon - lon) < v.viewRange / (v.cosCentreLat * 40) &&
           std::fabs(v.centreLat - pos.lat) < v.viewRange / 50;
}

// Draws a station the way stepping shows it: on the map when it is shown, on the map's own
// page while a list is shown; true when it landed on the map.
bool DrawStep(Program& p, int index) {
    // Without the map on the screen the position test alone gives the answer; otherwise the
    // drawing routine reports through drawn whether the station landed.
    if (!maps::MapShown(p)) return NearTheView(p, index);
    bool drawn = false;
    display::DrwUnit(p, 0, index, p.display.JustFilter, 0, 0, drawn);
    return drawn;
}

void NoStationNote(Program& p) {
    ShowAfterCommand(p, " No station selected: move the map cursor near one and hit ENTER",
                     Colour::Yellow);
}

}  // namespace

// ---- The list cursor --------------------------------------------------------------------------

int ListCursorX(const Program& p) {
    const std::string& mode = p.core.DisplayMode;
    if (mode == "POS" || mode == "POS-J") return 75;
    if (mode == "LSL") return 131;
    if (mode == "POH" || mode == "POD") return 76;
    // The callers take 0 as their test for a page without a list cursor, so no page can have its
    // cursor at x = 0.
    return 0;
}

void ResetListCursor(Program& p) {
    // This is the middle of row 5, one row above the first entry, so the first Down lands on row
    // 6.
    p.ui.lists.ListCursorY = 4.5f * CellHeight(p);
    p.ui.lists.cursorRows = p.core.TextRows;
}

void DrawListCursor(Program& p) {
    ListState& l = p.ui.lists;
    int x = ListCursorX(p);
    if (x == 0 || p.core.TextScreenOn) return;
    // Erased at the coordinates of the last drawing, because ListCursorY has usually changed by
    // now.
    if (l.cursorDrawn) p.screen.Circle(l.cursorX, l.cursorY, kCursorRadius, Colour::Black);
    l.cursorX = x;
    l.cursorY = Rounded(l.ListCursorY);
    p.screen.Circle(l.cursorX, l.cursorY, kCursorRadius, Colour::Yellow);
    l.cursorDrawn = true;
}

int ListCursorRow(const Program& p) {
    float ch = CellHeight(p);
    // Row 5 has its middle at 4.5 cells. With 14-pixel cells row 6 is at y = 77: (77 - 63 + 2) /
    // 14 is 1.14, floored to 1, giving 6. The added 2 lets a cursor up to 2 pixels above the
    // middle still count for that row.
    return 5 + static_cast<int>(std::floor((p.ui.lists.ListCursorY - 4.5f * ch + 2) / ch));
}

int LineUnderCursor(const Program& p) {
    int row = ListCursorRow(p);
    // With 25 rows only rows 6 to 22 can hold an entry. The test also keeps a cursor above or
    // below the list from being used as an index.
    if (row < kFirstListRow || row > p.core.TextRows - 3) return kNoLine;
    return p.ui.lists.rowEntry[static_cast<std::size_t>(row)];
}

void PlaceListCursor(Program& p, int row) {
    // The reverse of ListCursorRow: the middle of row 6 is 5.5 cells down.
    p.ui.lists.ListCursorY = (static_cast<float>(row) - 0.5f) * CellHeight(p);
    p.ui.lists.cursorRows = p.core.TextRows;
    DrawListCursor(p);
}

void UpdateListCursor(Program& p, int scanCode) {
    if (ListCursorX(p) == 0) return;
    namespace scan = platform::scan;
    float step = 0;
    if (scanCode == scan::Up) step = -CellHeight(p);
    if (scanCode == scan::Down) step = CellHeight(p);
    if (scanCode == scan::Left) step = -kFineStepPixels;
    if (scanCode == scan::Right) step = kFineStepPixels;
    // Any key other than the four arrows leaves step at 0 and does not touch the cursor.
    if (step == 0) return;
    ListState& l = p.ui.lists;
    l.ListCursorY += step;
    const int last = p.core.TextRows - 3;
    int row = ListCursorRow(p);
    if (row > last) {
        // When a further page comes up the cursor goes to its first row; otherwise it is held on
        // the last row of this page.
        if (PageListKey(p, 1)) {
            PlaceListCursor(p, kFirstListRow);
        } else {
            PlaceListCursor(p, last);
        }
        return;
    }
    // The direction is tested too because a reset cursor stands on row 5, above the list. A small
    // step down from there may still be on row 5 and must not page back.
    if (row < kFirstListRow && step < 0) {
        if (PageListKey(p, -1)) {
            PlaceListCursor(p, last);
        } else {
            PlaceListCursor(p, kFirstListRow);
        }
        return;
    }
    DrawListCursor(p);
}

// ---- The hooked station -----------------------------------------------------------------------

void ShowHooked(Program& p, int index) {
    if (!ValidStation(p, index)) return;
    core::SelectStation(p, index);
    core::LinePosition pos = core::LineToDegrees(p.stations.lines[static_cast<std::size_t>(index)]);
    const auto& v = p.maps.view;
    // A station without a position puts the cursor at the centre of the view instead of at
    // latitude and longitude zero.
    float lat = HasPosition(pos) ? pos.lat : v.centreLat;
    float lon = HasPosition(pos) ? pos.lon : v.centreLon;
    if (maps::MapShown(p)) {
        maps::MoveCursor(p, lat, lon);
    } else {
        maps::PlaceCursor(p, lat, lon);
    }
    ShowHookedRows(p, index);
}

void HookStation(Program& p, int index) {
    if (!ValidStation(p, index)) return;
    core::HookStation(p, index);
    ShowHooked(p, index);
    devices::SendNmeaForStation(p, index);
}

void RefreshHookedDisplay(Program& p) {
    int hooked = p.stations.HookedStation;
    // While a list is shown its bottom rows are left alone.
    if (!ValidStation(p, hooked) || !maps::MapShown(p)) return;
    ShowHookedRows(p, hooked);
}

void DrawHookedMarker(Program& p) {
    int hooked = p.stations.HookedStation;
    // Has to come before DrawMarker, which would otherwise erase a circle that is gone and leave a
    // black ring on the fresh map.
    p.ui.lists.markerDrawn = false;  // the redraw cleared the screen
    if (!ValidStation(p, hooked)) return;
    const core::StationLine& line = p.stations.lines[static_cast<std::size_t>(hooked)];
    DrawMarker(p, line, HookedColour(p, hooked, line));
    // The map shows the hooked station: it is the one the station keys work on.
    core::SelectStation(p, hooked);
}

// The distance is the sum of the latitude and longitude differences in degrees: 0.2 and 0.1 give
// 0.3. The loop runs downwards and replaces only on a smaller value, so of two equally near
// stations the higher index wins.
int HookNearest(Program& p) {
    auto& t = p.stations;
    const auto& v = p.maps.view;
    int best = -1;
    float bestDistance = 360;
    for (int i = t.StationCount; i >= 0; --i) {
        core::LinePosition pos = core::LineToDegrees(t.lines[static_cast<std::size_t>(i)]);
        float d = std::fabs(pos.lat - v.cursorLat) + std::fabs(pos.lon - v.cursorLon);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0) return -1;
    if (best != t.HookedStation) {
        core::HookStation(p, best);
    } else {
        // A second ENTER on the same station releases it and drops the alarm. It is still shown
        // below, now as the station under the cursor.
        core::UnhookStation(p);
        core::ForgetAlarm(p);
    }
    p.core.CurrentStation = best;
    ShowHooked(p, best);
    return best;
}

void StepStation(Program& p, int direction) {
    auto& t = p.stations;
    int count = t.StationCount;
    int i = p.core.CurrentStation;
    // Starts just outside the table, so that the first step lands on station 0 going forward or on
    // the last station going back.
    if (!ValidStation(p, i)) i = direction > 0 ? -1 : count + 1;
    bool landed = false;
    // With stations 0 to 3 and a start at 1, three tries visit 2, 3 and 0, each of the others
    // once. The lower bound of 1 allows one try when station 0 is the only one.
    for (int tries = 0; tries < std::max(count, 1) && !landed; ++tries) {
        i += direction;
        if (i > count) i = 0;
        if (i < 0) i = count;
        landed = DrawStep(p, i);
    }
    p.core.CurrentStation = i;
    devices::SendNmeaForStation(p, i);
    ShowHooked(p, i);
    // If no station landed, the last one tried is shown all the same. The note follows ShowHooked,
    // which writes the bottom row itself.
    if (!landed) NoteOffScreen(p);
}

bool StationOnMap(const Program& p, int index) {
    return ValidStation(p, index) && NearTheView(p, index);
}

void NoteOffScreen(Program& p) {
    ShowBottomLine(p, kOffScreenNote, Colour::Yellow);
}

void ShowAndCentre(Program& p) {
    int index = p.core.CurrentStation;
    if (!ValidStation(p, index)) return;
    // The first call puts the map cursor on the station, which is the point CentreOnCursor uses.
    // The second shows the summary and the marker again for the new view.
    ShowHooked(p, index);
    if (p.ui.CommandKey != "G") {
        maps::CentreOnCursor(p);
    }
    ShowHooked(p, index);
}

// The change is built in CandidateLine and edited there; the table entry stays as it was until the
// commit.
void MoveStation(Program& p, int index, std::string_view positionText) {
    if (!ValidStation(p, index)) return;
    auto& t = p.stations;
    auto slot = static_cast<std::size_t>(index);
    core::StationLine& candidate = p.core.CandidateLine;
    candidate = t.lines[slot];
    char table = candidate.At(core::SymTableColumn);
    candidate.Put(core::LatText.first, core::Left(positionText, 18));
    // The 18 characters of the position text include the symbol table character, so the station's
    // own, saved above, is put back over it.
    candidate.PutAt(core::SymTableColumn, table);
    p.core.CurrentStation = index;
    // When the editor returns false or the screen is locked, nothing is committed, though
    // CurrentStation already points at this station.
    if (!transmit::EditPosition(p, candidate) || p.ui.ScreenLock) return;
    if (index != 0) {
        // A received station moved by the operator is the operator's object from now on.
        candidate.PutAt(core::ReportTypeColumn, '+');
    } else {
        maps::LeaveDefaultMap(p);
    }
    // CommitStation takes no index, so the current station, the changed flag and the candidate
    // line have to be in place before the call. The index is set again because the editor ran in
    // between.
    p.core.CurrentStation = index;
    p.core.PositionChanged = true;
    core::CommitStation(p);
    core::RepeatObjectNow(p, index, 5);
    if (index == 0) {
        transmit::RestartPosition(p, 5, p.Now());
    }
    // Unhooked first, so that ShowHooked presents the moved station without the hooked label and
    // help row.
    core::UnhookStation(p);
    ShowHooked(p, index);
}

// ---- Keys -------------------------------------------------------------------------------------

void EnterKey(Program& p) {
    const std::string& mode = p.core.DisplayMode;
    // A search that may match only at position 0 is a prefix test: POS, POS-J, POH and POD all
    // pass, and LSL passes the next one.
    if (mode.rfind("PO", 0) == 0) {
        LineCommands(p);
    } else if (mode.rfind("LS", 0) == 0) {
        StatusLineCommands(p);
    } else if (maps::MapShown(p)) {
        HookNearest(p);
    } else {
        return;
    }
    if (ValidStation(p, p.core.CurrentStation)) {
        devices::SendNmeaForStation(p, p.core.CurrentStation);
    }
}

void NextStationKey(Program& p) {
    StepStation(p, 1);
}
void PreviousStationKey(Program& p) {
    StepStation(p, -1);
}

void InsKey(Program& p) {
    auto& t = p.stations;
    int selected = t.SelectedStation;
    // Ins has two meanings. If the selected station is the hooked one, it is moved to the map
    // cursor; otherwise the selected station is only shown.
    if (ValidStation(p, t.HookedStation) && selected == t.HookedStation) {
        const auto& v = p.maps.view;
        MoveStation(p, t.HookedStation, decode::PositionText(v.cursorLat, v.cursorLon, '/'));
        return;
    }
    if (!ValidStation(p, selected)) {
        NoStationNote(p);
        return;
    }
    p.core.CurrentStation = selected;
    ShowHooked(p, selected);
}

void TrackedStationKey(Program& p) {
    auto& t = p.stations;
    int tracked = -1;
    // The search stops at the first mark, so with several stations marked T the lowest index is
    // taken.
    for (int i = 0; i <= t.StationCount && tracked < 0; ++i) {
        if (t.lines[static_cast<std::size_t>(i)].At(core::MarkColumn) == 'T') tracked = i;
    }
    if (tracked < 0) {
        ShowAfterCommand(p, " No station is marked T (Track, on a list line's CMDS)",
                         Colour::Yellow);
        return;
    }
    p.core.CurrentStation = tracked;
    if (!maps::MapShown(p)) {
        // Replaces the G that ShowAndCentre tests for. Coming from another page the map is
        // therefore centred on the station; with the map already shown, G leaves the view where it
        // is.
        p.ui.CommandKey = " ";
        maps::LimitRange(p, 32.0f);
    }
    ShowAndCentre(p);
}

void DeleteKey(Program& p) {
    int selected = p.stations.SelectedStation;
    // Station 0 cannot be deleted. With it or nothing valid selected, the key opens the digipeater
    // path page instead.
    if (!ValidStation(p, selected) || selected == 0) {
        ShowDigiPathPage(p);
        return;
    }
    core::RemoveStation(p, selected);
    maps::RedrawMap(p);
}

void HomeKey(Program& p) {
    if (ListCursorX(p) != 0) {
        int entry = LineUnderCursor(p);
        // A status line stands for the station of its call, when there is one.
        if (p.core.DisplayMode == "LSL") {
            // On this page the entry is an index into OtherList, not into the station table, so it
            // has its own bounds and is then translated by call. FindStation leaves the result in
            // CurrentStation.
            if (entry < 0 || entry > p.stations.OtherCount) return;
            core::FindStation(
                p, p.stations.OtherList[static_cast<std::size_t>(entry)].GetView(core::CallField));
            entry = p.core.CurrentStation;
        }
        if (ValidStation(p, entry)) {
            p.core.CurrentStation = entry;
            ShowAndCentre(p);
            return;
        }
    }
    // Reached from the map, and also from a list page when the cursor is on no valid station.
    maps::Zoom(p, 1, maps::ZoomSource::Key);
}

// The last two arguments of StepCursor are the steps to the right and upwards, so Up is 0, 1 and
// Left is -1, 0.
void ArrowUpKey(Program& p) {
    if (maps::MapShown(p)) maps::StepCursor(p, 0, 1);
}
void ArrowDownKey(Program& p) {
    if (maps::MapShown(p)) maps::StepCursor(p, 0, -1);
}
void ArrowLeftKey(Program& p) {
    if (maps::MapShown(p)) maps::StepCursor(p, -1, 0);
}
void ArrowRightKey(Program& p) {
    if (maps::MapShown(p)) maps::StepCursor(p, 1, 0);
}

}  // namespace ui
