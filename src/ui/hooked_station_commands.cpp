// The commands on a chosen station: CMDS on a line of the position, heard and path pages,
// L-LIST HOOKED on a line of the status page, and OPS Find with the page or map view that shows
// what it found. Writes the marks and report types of stations, deletes stations and status
// lines, hooks, and sets the page starts, the list cursor and the find text.
#include <cctype>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/dx_grid_reports.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "messaging/outgoing_messages.h"
#include "transmit/morse.h"
#include "transmit/own_reports.h"
#include "ui/hooked_station.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace ui {

namespace {

constexpr std::string_view kCmdsPrompt =
    "CMDS:  Alarm, Delete, Edit, HOME, Move, Purge, Radar, Special, Track, UPlink";
constexpr std::string_view kStatusPrompt =
    "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send";

bool ValidStation(const Program& p, int index) {
    return index >= 0 && index <= p.stations.StationCount;
}

bool IsHomeKey(std::string_view key) {
    return key.size() == 2 && key[0] == '\0' &&
           static_cast<unsigned char>(key[1]) == platform::scan::Home;
}

void ClearBottomRow(Program& p) {
    ShowBottomLine(p, "", Colour::Black);
    OutlineRows(p, p.core.TextRows, p.core.TextRows, p.ui.BackgroundColour);
}

// The range a symbol is best seen at: grid squares and DX spots stand for wide areas.
void LimitRangeForSymbol(Program& p, char symbol) {
    float low = 8, high = 64;
    if (symbol == 'd') {
        low = 512;
        high = 1024;
    } else if (symbol == 'q') {
        low = 128;
        high = 512;
    }
    maps::WidenRange(p, low);
    maps::LimitRange(p, high);
}

// A mark letter set, or taken away when the station has it already.
void ToggleMark(Program& p, int index, char mark) {
    bool marked = p.stations.lines[static_cast<std::size_t>(index)].At(core::MarkColumn) == mark;
    core::ForgetAlarm(p);
    core::MarkStation(p, index, marked ? ' ' : mark);
}

// UPlink: a live object becomes one the station sends, and back.
void ToggleUplink(Program& p, int index) {
    if (index == 0) return;  // the own station's report type belongs to its own reports
    if (p.stations.lines[static_cast<std::size_t>(index)].At(core::ReportTypeColumn) == '+') {
        core::ChangeReportType(p, index, '*');
        return;
    }
    core::ChangeReportType(p, index, '+');
    if (p.transmit.UplinkEnabled) {
        core::RepeatObjectNow(p, index, 8);
    }
}

// After a line command: the cursor's line again in magenta; the page again when the line is
// gone.
void ReprintCursorLine(Program& p) {
    int entry = LineUnderCursor(p);
    bool stillThere = p.ui.lists.rowSource == RowSource::OtherList
                          ? entry >= 0 && entry <= p.stations.OtherCount
                          : ValidStation(p, entry);
    if (!stillThere) {
        if (!RedrawListPage(p)) ShowPositionList(p);
        return;
    }
    p.screen.Print(ListCursorRow(p), 1, ListRowText(p, entry), Colour::LightMagenta);
    DrawListCursor(p);
}

// After a deleted line: the page again from the tables, the cursor one line up.
void RedrawAfterDelete(Program& p) {
    RedrawListPage(p);
    p.ui.lists.ListCursorY -= static_cast<float>(p.screen.CellHeight());
    DrawListCursor(p);
}

// The call typed matches a record whose first characters, upper-cased, are the call.
bool CallMatches(std::string_view record, std::string_view call) {
    return core::UpperCase(core::Left(record, static_cast<int>(call.size()))) == call;
}

// The status text of an entry found only in OtherList, on the bottom rows.
void ShowFoundText(Program& p, int other) {
    const int rows = p.core.TextRows;
    const core::ListLine& line = p.stations.OtherList[static_cast<std::size_t>(other)];
    p.screen.Print(rows - 3, 1,
                   " CALL:  " + std::string(line.GetView(core::CallField)) + std::string(24, ' '),
                   Colour::Yellow);
    p.screen.Print(rows - 1, 1, " Bcn: " + core::PadRight(core::Mid(line.View(), 18), 73),
                   p.ui.ForegroundColour);
    OutlineRows(p, rows - 1, rows - 1, Colour::LightGreen);
}

}  // namespace

void LineCommands(Program& p) {
    int index = LineUnderCursor(p);
    if (!ValidStation(p, index)) return;
    auto& t = p.stations;
    p.core.CurrentStation = index;
    ShowHooked(p, index);
    std::string key = AskKey(p, kCmdsPrompt);
    if (IsHomeKey(key)) key = "H";
    char k = key.size() == 1 ? key[0] : '\0';
    auto slot = static_cast<std::size_t>(index);
    switch (k) {
        case 'M':
            maps::RedrawMap(p);
            HookStation(p, index);
            return;
        case 'H':
            LimitRangeForSymbol(p, t.lines[slot].At(core::SymCodeColumn));
            ShowAndCentre(p);
            return;
        case 'P':
            if (AskKey(p, "Are you Sure (Y)") == "Y") {
                for (int n = 1; n <= index && t.StationCount > 0; ++n) core::RemoveStation(p, 999);
                p.ui.lists.PosPageStart = 0;
                RedrawListPage(p);
                ResetListCursor(p);
                DrawListCursor(p);
                return;
            }
            break;
        case 'E': {
            std::string text = t.lines[slot].Get(core::PositionField);
            transmit::EnterPosition(p, text);
            MoveStation(p, index, text);
            break;
        }
        case 'U':
            ToggleUplink(p, index);
            break;
        case 'A':
        case 'S':
        case 'T':
        case 'R':
            ToggleMark(p, index, k);
            break;
        case 'D':
            if (index == 0) break;
            core::RemoveStation(p, index);
            RedrawAfterDelete(p);
            return;
        default:
            break;
    }
    ClearBottomRow(p);
    ReprintCursorLine(p);
}

void StatusLineCommands(Program& p) {
    auto& t = p.stations;
    int line = LineUnderCursor(p);
    if (line < 0 || line > t.OtherCount) return;
    core::ChooseOther(p, line);
    std::string call = t.OtherList[static_cast<std::size_t>(line)].Get(core::CallField);
    core::FindStation(p, call);
    int known = p.core.CurrentStation;
    if (known >= 0) ShowHooked(p, known);
    std::string key = AskKey(p, kStatusPrompt);
    if (IsHomeKey(key)) key = "H";
    if (key == "S") {
        if (known < 0) return;
        core::HookStation(p, known);
        messaging::StartMessageTo(p, known);
    } else if (key == "D") {
        if (line == 0) return;
        core::RemoveOther(p, line);
        RedrawAfterDelete(p);
    } else if (key == "H") {
        if (known >= 0) ShowAndCentre(p);
    } else if (key == "A") {
        ShowLogPage(p, call);
    } else if (key == "C") {
        if (known >= 0) {
            ShowAndCentre(p);
            return;
        }
        // A station known only by its texts gets an entry to be placed with the cursor and Ins.
        core::AddStation(p, call);
        int added = p.core.CurrentStation;
        maps::RedrawMap(p);
        HookStation(p, added);
    }
}

int FindDialog(Program& p, int& row) {
    auto& t = p.stations;
    ListState& l = p.ui.lists;
    const int rows = p.core.TextRows;
    std::string answer = AskText(p, l.FindText, "Enter CALLSIGN or GridSquare ").result;
    l.FindText = answer;
    row = 4;

    if (answer.size() >= 4 && std::isdigit(static_cast<unsigned char>(answer[2])) &&
        std::isdigit(static_cast<unsigned char>(answer[3]))) {
        decode::GridSquare square = decode::DecodeGridSquare(p, "[" + answer, 0, "ABCD");
        if (!square.position.empty()) {
            core::StationLine place;
            place.Put(core::LatText.first, square.position);
            core::LinePosition at = core::LineToDegrees(place);
            maps::ViewGridSquare(p, at.lat, at.lon);
            return 6;
        }
    }

    int other = -1;
    int station = -1;
    if (!answer.empty()) {
        for (int i = 1; i <= t.OtherCount; ++i) {
            if (CallMatches(t.OtherList[static_cast<std::size_t>(i)].View(), answer)) other = i;
        }
        for (int i = 1; i <= t.StationCount; ++i) {
            if (CallMatches(t.lines[static_cast<std::size_t>(i)].View(), answer)) station = i;
        }
    }
    core::ChooseOther(p, other);
    p.core.CurrentStation = station;

    int result = 0;
    const std::string& mode = p.core.DisplayMode;
    const int size = ListPageSize(p);
    if (maps::MapShown(p)) {
        if (station >= 0) {
            result = 5;
            p.ui.CommandKey = " ";
        } else if (other >= 0) {
            result = 7;
            ShowFoundText(p, other);
        }
    } else if (station >= 0 && (mode.rfind("PO", 0) == 0 || other < 0)) {
        l.PosPageStart = station / size * size;
        row = station - l.PosPageStart + 5;
        result = mode == "POH" ? 2 : mode == "POD" ? 3 : 4;
    } else if (other >= 0) {
        result = 1;
        core::StartStatusPageAt(p, other / size * size);
        row = other - t.StatusPageStart + 5;
    }
    if (row < 4 || row > rows - 2) row = 4;

    if (result == 0) {
        ShowPrompt(p, "", "STATION " + answer + " NOT FOUND!");
        transmit::SoundCue(p, 1);
        OutlineRows(p, rows - 1, rows - 1, Colour::LightRed);
    }
    return result;
}

void OpsFind(Program& p) {
    int row = 4;
    int result = FindDialog(p, row);
    p.ui.CommandKey = "G";
    switch (result) {
        case 1:
            ShowStatusList(p);
            break;
        case 2:
            ShowHeardPage(p);
            break;
        case 3:
            ShowDigiPathPage(p);
            break;
        case 4:
            ShowPositionList(p);
            break;
        case 5:
            ShowAndCentre(p);
            // The map stays where it was: a station beyond it is found with the cursor and Home.
            if (!StationOnMap(p, p.core.CurrentStation)) NoteOffScreen(p);
            return;
        case 6:
            maps::RedrawMap(p);
            return;
        default:
            return;
    }
    // The cursor on the line found: row is the row above the line's text.
    PlaceListCursor(p, row + 1);
}

}  // namespace ui
