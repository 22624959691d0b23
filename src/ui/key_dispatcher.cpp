// The key tables and the dispatcher. A one-character key first tries the map presets, then the
// key table; an extended key (zero and a scan code) goes to the extended-key table once the list
// cursor has seen it. After every command the standing reminders are shown again. Writes the
// queued and last command keys, the keyboard idle time and the few settings the keys toggle.
#include "ui/key_dispatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "decode/monitor_line.h"
#include "devices/df_unit.h"
#include "devices/nmea_gps.h"
#include "devices/weather_menu.h"
#include "display/station_drawing.h"
#include "files/config_file.h"
#include "files/file_commands.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "maps/maps_menu.h"
#include "messaging/bulletins.h"
#include "messaging/incoming_messages.h"
#include "messaging/nts_traffic.h"
#include "messaging/outgoing_messages.h"
#include "transmit/digi_paths.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/command_tree.h"
#include "ui/help_print.h"
#include "ui/hooked_station.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace ui {

namespace {

namespace scan = platform::scan;

struct KeyRow {
    char key;
    Command action;
};

struct ExtendedRow {
    int scan;
    Command action;
};

// ---- Single keys ------------------------------------------------------------------------------

// Keys of commands that moved into the LIST menu: the old key only says where they went.
void LogKeyMoved(Program& p) {
    AskKey(p, "Use new LIST-LOG command");
}
void TelemetryKeyMoved(Program& p) {
    AskKey(p, "Use new LIST-TELEMETRY command");
}

// C: with a selected station, its mark and the alarm are cleared; else the CONTROLS menu, after
// which a filter or fade change shows on the map and a position-filter change on the list.
void ControlsKey(Program& p) {
    int selected = p.stations.SelectedStation;
    if (selected >= 0) {
        core::MarkStation(p, selected, ' ');
        core::ForgetAlarm(p);
        HookStation(p, selected);
        return;
    }
    ControlsMenu(p);
    const std::string& last = p.ui.CommandKey;
    if ((last == "F" || last == "G") && maps::MapShown(p)) {
        maps::RedrawMap(p);
    } else if (last == "P") {
        ShowPositionList(p);
    }
}

void EraseMessageKey(Program& p) {
    int result = 0;
    messaging::EraseOutgoing(p, result);
}

// K opens the message page; on the page it kills the oldest incoming message.
void MessagePageKey(Program& p) {
    if (messaging::MessagePageShown(p)) {
        messaging::DropOldestIncoming(p);
        return;
    }
    messaging::ShowMessagePage(p);
    messaging::ShowMessages(p);
}

// S: a new message. With a station hooked on the map it is the hooked row's Send, which proposes
// that station as the addressee.
void SendKey(Program& p) {
    const auto& t = p.stations;
    if (maps::MapShown(p) && t.HookedStation > 0 && t.HookedStation <= t.StationCount) {
        messaging::StartMessageTo(p, t.HookedStation);
    } else {
        messaging::EnterMessage(p);
    }
}

void QuitKey(Program& p) {
    QuitDialog(p);
}

// U: the path help, then a new digipeater path.
void UnprotoKey(Program& p) {
    p.core.DisplayMode = "VIA";
    ShowTextFile(p, "UNPROTO.sys", kSystemDirectory);
    transmit::EnterUnprotoPath(p);
}

void ViewKey(Program& p) {
    decode::ShowViewBuffer(p);
}
void XmtKey(Program& p) {
    transmit::XmtMenu(p);
}

void PerspectiveKey(Program& p) {
    maps::TogglePerspective(p);
}

// Space: the map again (also the way back from the text-only screen).
void RedrawKey(Program& p) {
    maps::RedrawMap(p);
}

// "]" and "[": halve or double the range; in the borders display, the reference range.
template <int kNumerator, int kDenominator>
void RangeKey(Program& p) {
    float factor = static_cast<float>(kNumerator) / kDenominator;
    if (p.maps.bordersDisplay) {
        maps::ScaleBordersDisplay(p, factor);
        return;
    }
    maps::ScaleRange(p, factor);
}

template <int kEast, int kNorth>
void CursorKey(Program& p) {
    maps::StepCursor(p, kEast, kNorth);
}

void NetconKey(Program& p) {
    transmit::ToggleObjectCycle(p);
}

void TabKey(Program& p) {
    if (!p.core.TextScreenOn) ShowStatusLine(p);
}

void EscKey(Program& p) {
    maps::CursorToCentre(p);
}

// ---- Extended keys ----------------------------------------------------------------------------

// PgUp, PgDn and Home zoom the map; on a list page they page the list.
template <int kNumerator, int kDenominator>
void PageOrZoomKey(Program& p) {
    if (!maps::MapShown(p)) {
        PageListKey(p, kNumerator > kDenominator ? -1 : 1);
        return;
    }
    maps::Zoom(p, static_cast<float>(kNumerator) / kDenominator, maps::ZoomSource::Key);
}

// End: the view saved with the configuration.
void EndKey(Program& p) {
    maps::RestoreSavedView(p);
}

void SetupKey(Program& p) {
    SetupMenu(p);
    // SETUP GPS Plot is answered with "P" too, and its satellite display stays.
    if (p.ui.CommandKey == "P" && p.core.DisplayMode.rfind("SATS", 0) != 0) {
        ShowPositionList(p);
        ShowControlLine(p);
    }
}

// F1: the HELP menu; after HELP Map-CD it draws that map instead.
void HelpKey(Program& p) {
    if (p.core.DisplayMode == "CD") {
        maps::ShowMapByName(p, "CD.MAP");
        return;
    }
    HelpMenu(p);
}

void QrtKey(Program& p) {
    transmit::ToggleQrt(p);
    ShowControlLine(p);
}

// The key that draws a page again after the row count changed; the map for everything else.
std::string RedrawKeyFor(std::string_view displayMode) {
    // clang-format off
    constexpr struct { std::string_view mode; std::string_view key; } kPageKeys[] = {
        {"POS",  "P"}, {"POH", "H"}, {"POD", "D"}, {"TRAF", "T"},
    };
    // clang-format on
    for (const auto& page : kPageKeys) {
        if (displayMode == page.mode) return std::string(page.key);
    }
    return " ";
}

// F7: 25 rows, or back to the configured 43. The cells change height, so whatever is shown is
// drawn again: the map with its status rows at once, a list page by its own key on the next pass.
void RowsKey(Program& p) {
    if (p.core.TextScreenOn) return;
    int rows = p.core.TextRows == 25 ? p.core.ConfiguredTextRows : 25;
    if (rows == p.core.TextRows) return;
    std::string redraw = RedrawKeyFor(p.core.DisplayMode);
    SetScreenRows(p, rows);
    if (redraw != " ") {
        p.ui.PendingKey = redraw;
        return;
    }
    maps::RedrawMap(p);
    ShowStatusLine(p);
}

// F8: the GPS, weather station or DF unit is read on the next pass; a station without any says
// so.
void ReadDeviceNowKey(Program& p) {
    if (!devices::ReadDevicesOnNextPass(p)) {
        ShowAfterCommand(p, "COMM port not activated for that device...", Colour::Yellow);
    }
}

// F9: the view that shows every station with a position. The range is the power of two above
// the span (in the range's units), taken from the latitudes unless the longitudes are the wider.
void FitStationsKey(Program& p) {
    if (p.stations.StationCount < 2) return;
    bool any = false;
    float north = 0, south = 0, west = 0, east = 0;
    for (int i = 0; i <= p.stations.StationCount; ++i) {
        core::LinePosition at = core::LineToDegrees(p.stations.lines[static_cast<std::size_t>(i)]);
        if (at.lat == 0 && at.lon == 0) continue;
        if (!any) {
            north = south = at.lat;
            west = east = at.lon;
            any = true;
        }
        north = std::max(north, at.lat);
        south = std::min(south, at.lat);
        west = std::max(west, at.lon);
        east = std::min(east, at.lon);
    }
    if (!any) return;
    float halfLat = (north - south) / 2;
    float halfLon = (west - east) / 2;
    float n = 1.3f * halfLat >= halfLon ? 1 + 60 * halfLat : 1 + 36 * halfLon;
    maps::ShowArea(p, (north + south) / 2, (west + east) / 2,
                   std::pow(2.0f, std::floor(std::log2(n)) + 1));
}

// ---- The tables -------------------------------------------------------------------------------
//
// One row per key. To give a key its work, replace NotAvailable in its row by the operation (a
// function taking Program&); the comment at the end of the row says what the key is to do.

// clang-format off
constexpr auto kKeyTable = std::to_array<KeyRow>({
    {'\r', EnterKey},
    {'A',  LogKeyMoved},
    {'B',  messaging::ShowBulletins},
    {'C',  ControlsKey},
    {'D',  DeleteKey},
    {'E',  EraseMessageKey},
    {'F',  FileMenu},
    {'G',  TrackedStationKey},
    {'H',  ShowHeardPage},
    {'?',  HelpMenu},
    {'I',  InputMenu},
    {'J',  JustMenu},
    {'K',  MessagePageKey},
    {'L',  ListMenu},
    {'M',  maps::MapsKey},           // the MAP menu
    {'N',  messaging::AnnouncementsKey},
    {'O',  OperationsMenu},
    {'P',  ShowPositionList},
    {'Q',  QuitKey},
    {'R',  messaging::ShowMessages},
    {'S',  SendKey},
    {'T',  ShowTrafficPage},
    {'U',  UnprotoKey},
    {'V',  ViewKey},
    {'W',  devices::WxMenu},         // the WX menu
    {'X',  XmtKey},
    {'Y',  PerspectiveKey},
    {' ',  RedrawKey},
    {'+',  NextStationKey},
    {'>',  NextStationKey},
    {'.',  NextStationKey},
    {'-',  PreviousStationKey},
    {'<',  PreviousStationKey},
    {',',  PreviousStationKey},
    {']',  RangeKey<1, 2>},
    {'[',  RangeKey<2, 1>},
    {'6',  CursorKey<1, 0>},
    {'4',  CursorKey<-1, 0>},
    {'8',  CursorKey<0, 1>},
    {'2',  CursorKey<0, -1>},
    {14,   NetconKey},               // Ctrl-N
    {'\t', TabKey},
    {27,   EscKey},
});

constexpr auto kExtendedTable = std::to_array<ExtendedRow>({
    {scan::Ins,      InsKey},
    {scan::Right,    ArrowRightKey},
    {scan::Left,     ArrowLeftKey},
    {scan::Up,       ArrowUpKey},
    {scan::Down,     ArrowDownKey},
    {scan::PgUp,     PageOrZoomKey<2, 1>},
    {scan::PgDn,     PageOrZoomKey<1, 2>},
    {scan::Home,     HomeKey},
    {scan::CtrlPgUp, PageOrZoomKey<8, 1>},
    {scan::CtrlPgDn, PageOrZoomKey<1, 8>},
    {scan::End,      EndKey},
    {scan::AltE,     messaging::EraseBulletinsKey},
    {scan::AltN,     messaging::SendRadiogram},
    {scan::AltC,     ClearDirectMarks},
    {scan::AltT,     TelemetryKeyMoved},
    {scan::AltS,     SetupKey},
    {scan::F1,       HelpKey},
    {scan::F2,       messaging::EnterMessage},
    {scan::F5,       devices::FadePoint},  // a fade point of a DF hunt at the cursor
    {scan::F6,       QrtKey},
    {scan::F7,       RowsKey},
    {scan::F8,       ReadDeviceNowKey},
    {scan::F9,       FitStationsKey},
    {scan::F10,      TextScreenKey},
});
// clang-format on

const KeyRow* FindKey(char key) {
    for (const KeyRow& row : kKeyTable) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

const ExtendedRow* FindExtended(int scanCode) {
    for (const ExtendedRow& row : kExtendedTable) {
        if (row.scan == scanCode) return &row;
    }
    return nullptr;
}

bool IsExtended(std::string_view key) {
    return key.size() == 2 && key[0] == '\0';
}

// The steps every command is followed by: the idle rule of the device reports, then the standing
// notices and reminders.
void AfterCommand(Program& p) {
    float now = p.Now();
    if (core::Elapsed(now, p.core.KeyIdleTime) > 1800) {
        transmit::RestartPosition(p, 60, now);
    }
    core::KeyTakenAt(p, now);
    if (p.tnc.MayBeConnected) ShowTopMessage(p, "YOU MAY BE STILL CONNECTED...", Colour::Yellow);
    if (p.transmit.ObjectCycleIndex != 0) {
        ShowPromptLine(p,
                       " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to "
                       "cancel)  ***",
                       Colour::LightRed);
    }
    if (p.core.TextScreenOn) {
        p.screen.Print(2, 4,
                       " SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore",
                       Colour::White);
        p.core.DisplayMode = "DOZ";
    }
    if (!maps::MapShown(p)) {
        core::SelectStation(p, -1);
        display::ShowEveryStation(p);
    }
    if (p.decode.GameActive) {
        const auto& d = p.decode;
        ShowRightNote(p, "My Move #" + core::Str(d.MyMove) + "    His #" + core::Str(d.HisMove),
                      Colour::Yellow);
    }
    bool netMinimized = p.core.NetMinimizedTime != 0;
    if ((p.messaging.NewBulletinFlag || netMinimized) &&
        core::Elapsed(now, p.ui.LastReminderTime) > 10) {
        p.ui.LastReminderTime = now;
        if (p.messaging.NewBulletinFlag)
            ShowTopMessage(p, "NEW BULLETIN! CK B-PAGE", Colour::LightMagenta);
        if (netMinimized) ShowTopMessage(p, "NET MINIMIZED!  Overide with C-X)", Colour::Yellow);
        transmit::SendMorse(p, "B");
    }
    if (!p.ui.AfterCommandNotice.empty()) {
        ShowPromptLine(p, p.ui.AfterCommandNotice, p.ui.AfterCommandColour);
        p.ui.AfterCommandNotice.clear();
    }
}

}  // namespace

bool KeyIsBound(std::string_view key) {
    if (IsExtended(key)) return FindExtended(static_cast<unsigned char>(key[1])) != nullptr;
    return key.size() == 1 && FindKey(key[0]) != nullptr;
}

void RunKey(Program& p, std::string_view key) {
    // Any command but the two scale keys ends the all-maps borders display.
    if (p.maps.bordersDisplay && key != "]" && key != "[") maps::EndBordersDisplay(p);
    if (IsExtended(key)) {
        int scanCode = static_cast<unsigned char>(key[1]);
        UpdateListCursor(p, scanCode);
        if (const ExtendedRow* row = FindExtended(scanCode)) row->action(p);
        return;
    }
    if (key.size() != 1) return;
    char k = key[0];
    // The map and the list pages bring the graphics back from the text-only screen.
    if (p.core.TextScreenOn && std::string_view(" LPHDRT").find(k) != std::string_view::npos) {
        LeaveTextScreen(p);
    }
    if (k >= '0' && k <= '9' && maps::RecallPreset(p, k - '0')) return;
    if (const KeyRow* row = FindKey(k)) row->action(p);
}

bool KeyDispatcher(Program& p) {
    std::string key;
    if (!p.ui.PendingKey.empty()) {
        key.swap(p.ui.PendingKey);
        p.ui.PendingKey.clear();
    } else {
        auto typed = p.platform.keyboard.PollKey();
        if (!typed) return false;
        // The satellite display holds the screen until a key, which only ends it.
        if (p.core.DisplayMode.rfind("SATS", 0) == 0) {
            devices::CloseSatelliteDisplay(p);
            return true;
        }
        key = typed->Text();
    }
    if (!IsExtended(key)) key = core::UpperCase(key);
    p.ui.CommandKey = key;
    RunKey(p, key);
    AfterCommand(p);
    return true;
}

void QuitDialog(Program& p) {
    files::QuitDialog(p);
}

void QueueKey(Program& p, std::string key) {
    p.ui.PendingKey = std::move(key);
}

void TakeAsXmtCommand(Program& p) {
    p.ui.CommandKey = "X";
}

void EndCommand(Program& p) {
    p.ui.CommandKey.clear();
}

}  // namespace ui
