// The key tables and the dispatcher. A one-character key first tries the map presets, then the
// key table; an extended key (zero and a scan code) goes to the extended-key table. After every
// command the standing reminders are shown again.
#include "ui/key_dispatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/commit.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "decode/monitor_line.h"
#include "decode/position_text.h"
#include "files/config_file.h"
#include "files/state_file.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "messaging/incoming_messages.h"
#include "messaging/outgoing_messages.h"
#include "transmit/digi_paths.h"
#include "transmit/morse.h"
#include "transmit/own_reports.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/help_print.h"
#include "ui/hooked_station.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace ui {

namespace {

using Action = void (*)(Program&);

struct KeyRow {
    char key;
    Action action;
};

struct ExtendedRow {
    int scan;
    Action action;
};

void RedrawKey(Program& p) { maps::RedrawMap(p); }

void TabKey(Program& p) {
    if (!p.core.TextScreenOn) ShowStatusLine(p);
}

void EscKey(Program& p) { maps::CursorToCentre(p); }

bool MapShown(const Program& p) { return p.core.DisplayMode.rfind(" MP", 0) == 0; }

// The zoom keys zoom the map; on a list page they belong to the list.
template <int kNumerator, int kDenominator>
void ZoomKey(Program& p) {
    if (!MapShown(p)) return;
    maps::Zoom(p, static_cast<float>(kNumerator) / kDenominator, maps::ZoomSource::Key);
}

template <int kEast, int kNorth>
void CursorKey(Program& p) {
    maps::StepCursor(p, kEast, kNorth);
}

void PerspectiveKey(Program& p) {
    p.maps.view.perspective = !p.maps.view.perspective;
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
    p.maps.view.viewRange *= factor;
    maps::RedrawMap(p);
}

void EndKey(Program& p) {
    auto& m = p.maps;
    if (m.savedLat == 0 && m.savedLon == 0) return;
    m.view.centreLat = m.savedLat;
    m.view.centreLon = m.savedLon;
    m.view.viewRange = m.savedRange;
    maps::RedrawMap(p);
}

// F9: the view that shows every station with a position.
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
    auto& v = p.maps.view;
    v.centreLat = (north + south) / 2;
    v.centreLon = (west + east) / 2;
    v.cursorLat = v.centreLat;
    v.cursorLon = v.centreLon;
    v.viewRange = std::pow(2.0f, std::floor(std::log2(n)) + 1);
    if (!p.core.TextScreenOn) maps::RedrawMap(p);
}

void ViewKey(Program& p) { decode::ShowViewBuffer(p); }

void QuitKey(Program& p) { QuitDialog(p); }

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

// OPERATIONS menu; the alarm, terminal and path items so far.
void OperationsKey(Program& p) {
    std::string key =
        AskKey(p, "OPERATIONS:  ALARMSclear, COMM, Digipath, (E), Find, ReplayTrks, Unproto");
    if (key == "A") {
        int alarm = p.stations.AlarmStation;
        if (alarm >= 0) p.stations.lines[static_cast<std::size_t>(alarm)].PutAt(core::MarkColumn, ' ');
        p.stations.AlarmStation = -1;
    } else if (key == "C") {
        transmit::OpsComm(p);
    } else if (key == "D") {
        transmit::DigipathMenu(p);
    } else if (key == "P" || key == "Q") {
        ShowPromptLine(p, "Ping/Query now in XMT menu", 14);
    } else if (key == "U" || key == "E") {
        transmit::EnterUnprotoPath(p);
    }
}

void XmtKey(Program& p) { transmit::XmtMenu(p); }

// U: the path help, then a new digipeater path.
void UnprotoKey(Program& p) {
    p.core.DisplayMode = "VIA";
    ShowTextFile(p, "UNPROTO.sys", kSystemDirectory);
    transmit::EnterUnprotoPath(p);
}

void ObjectCycleKey(Program& p) { transmit::ToggleObjectCycle(p); }

void QrtKey(Program& p) {
    p.transmit.QrtMode = !p.transmit.QrtMode;
    ShowControlLine(p);
}

// INPUT A: a new own object at the map cursor, sent at once and shown hooked.
void AddObjectItem(Program& p) {
    const auto& v = p.maps.view;
    core::StationLine line;
    if (!transmit::AddObjectDialog(p, decode::PositionText(v.cursorLat, v.cursorLon, '/'), line)) {
        return;
    }
    int index = p.core.CurrentStation;
    if (index < 1) return;
    p.core.CandidateLine = line;
    p.core.PositionChanged = true;
    core::CommitStation(p);
    auto slot = static_cast<std::size_t>(index);
    p.stations.RepeatInterval[slot] = 5;
    p.stations.NextRepeatTime[slot] = p.Now();
    HookStation(p, index);
}

// INPUT MY Posit: the own latitude and longitude, then the rest of the own report.
void OwnPositionItem(Program& p) {
    core::StationLine& candidate = p.core.CandidateLine;
    std::string text = candidate.Get(core::Columns{19, 36});
    transmit::EnterPosition(p, text);
    candidate.Put(19, text);
    if (!transmit::EditPosition(p, candidate)) return;
    p.core.PositionChanged = true;
    core::CommitStation(p);
}

void InputMyMenu(Program& p) {
    std::string key =
        AskKey(p, "INPUT MY:  BLTNgroups, MSGgroups, Heading,  Posit,  Radar,  Status");
    if (key == "P") {
        OwnPositionItem(p);
    } else if (key == "S") {
        transmit::EnterStatus(p);
    }
}

// INPUT menu; the object, power-height-gain and own-data items so far.
void InputKey(Program& p) {
    if (p.ui.ScreenLock) return;
    std::string key =
        AskKey(p, "INPUT:  AddOBJ, DF, MYdata>, PwrHtGain, Resource, Save-pos, Up-pos");
    if (key == "A") {
        AddObjectItem(p);
        return;
    }
    if (key.size() != 1 || std::string_view("DMPRSU").find(key[0]) == std::string_view::npos) {
        return;
    }
    p.core.CurrentStation = 0;
    p.core.CandidateLine = p.stations.lines[0];
    if (key == "P") {
        transmit::EnterPhg(p, transmit::PhgKind::Phg, p.core.CandidateLine);
        p.core.PositionChanged = true;
        core::CommitStation(p);
    } else if (key == "M") {
        InputMyMenu(p);
    }
}

template <class T>
void Toggle(T& setting) {
    setting = !setting;
}

void BandsMenu(Program& p) {
    auto& tnc = p.tnc;
    std::string key = AskKey(p, "BANDS:  2PORT,  HF,  VHF");
    if (key == "2") {
        Toggle(p.transmit.DoubleSend);
        return;
    }
    if (key != "H" && key != "V") return;
    std::string pathBefore = tnc.DigiPath;
    tnc.HfBand = key == "H";
    if (tnc.HfBand && core::Mid(tnc.DigiPath, 6, 5) == "RELAY") tnc.DigiPath.clear();
    if (!tnc.HfBand && tnc.DigiPath.empty()) tnc.DigiPath = " VIA RELAY";
    // An AEA or dual-band TNC is told the band; a new path needs the TNC told as well.
    if (tnc.TncType == transmit::kTncAea || tnc.DualBandTnc != transmit::kSingleBand ||
        tnc.DigiPath != pathBefore) {
        transmit::InitializeTnc(p, 0);
    }
}

// C: with a selected station, its mark and the alarm are cleared; else the CONTROLS menu.
void ControlsKey(Program& p) {
    int selected = p.stations.SelectedStation;
    if (selected >= 0) {
        p.stations.lines[static_cast<std::size_t>(selected)].PutAt(core::MarkColumn, ' ');
        p.stations.AlarmStation = -1;
        HookStation(p, selected);
        return;
    }
    std::string key =
        AskKey(p, "CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Uplnks");
    if (key == "M") {
        Toggle(p.devices.metricUnits);
    } else if (key == "D") {
        Toggle(p.display.DeadReckoning);
    } else if (key == "L") {
        Toggle(p.files.LogOn);
    } else if (key == "U") {
        Toggle(p.transmit.UplinkEnabled);
    } else if (key == "X") {
        Toggle(p.transmit.XmtEnabled);
        if (p.transmit.XmtEnabled) p.core.NetMinimizedTime = 0;
    } else if (key == "C") {
        transmit::CwMenu(p);
    } else if (key == "B") {
        BandsMenu(p);
    }
    ShowStatusLine(p);
}

// SETUP menu; the format, port, rate, SAVE and TNC items so far.
void SetupKey(Program& p) {
    std::string key =
        AskKey(p, "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC");
    if (key == "F") {
        transmit::FormatsMenu(p);
    } else if (key == "P") {
        transmit::PortSetupDialog(p);
        transmit::OpenPorts(p);
    } else if (key == "R") {
        transmit::RatesDialog(p, true);
    } else if (key == "S") {
        files::SaveConfiguration(p);
    } else if (key == "T") {
        transmit::InitializeTnc(p, 999);
    }
    ShowBottomLine(p, "", 0);
    ShowStatusLine(p);
}

// clang-format off
constexpr std::array kKeyTable = {
    KeyRow{'C',  ControlsKey},
    KeyRow{'E',  EraseMessageKey},
    KeyRow{'I',  InputKey},
    KeyRow{'K',  MessagePageKey},
    KeyRow{'O',  OperationsKey},
    KeyRow{'Q',  QuitKey},
    KeyRow{'R',  messaging::ShowMessages},
    KeyRow{'S',  messaging::EnterMessage},
    KeyRow{'U',  UnprotoKey},
    KeyRow{'V',  ViewKey},
    KeyRow{'X',  XmtKey},
    KeyRow{' ',  RedrawKey},
    KeyRow{'\t', TabKey},
    KeyRow{27,   EscKey},
    KeyRow{14,   ObjectCycleKey},  // Ctrl-N
    KeyRow{'Y',  PerspectiveKey},
    KeyRow{']',  RangeKey<1, 2>},
    KeyRow{'[',  RangeKey<2, 1>},
    KeyRow{'6',  CursorKey<1, 0>},
    KeyRow{'4',  CursorKey<-1, 0>},
    KeyRow{'8',  CursorKey<0, 1>},
    KeyRow{'2',  CursorKey<0, -1>},
};
constexpr std::array kExtendedTable = {
    ExtendedRow{platform::scan::PgUp,     ZoomKey<2, 1>},
    ExtendedRow{platform::scan::PgDn,     ZoomKey<1, 2>},
    ExtendedRow{platform::scan::CtrlPgUp, ZoomKey<8, 1>},
    ExtendedRow{platform::scan::CtrlPgDn, ZoomKey<1, 8>},
    ExtendedRow{platform::scan::Home,     ZoomKey<1, 1>},
    ExtendedRow{platform::scan::End,      EndKey},
    ExtendedRow{platform::scan::F2,       messaging::EnterMessage},
    ExtendedRow{platform::scan::F6,       QrtKey},
    ExtendedRow{platform::scan::F9,       FitStationsKey},
    ExtendedRow{platform::scan::AltS,     SetupKey},
};
// clang-format on

void AfterCommand(Program& p) {
    float now = p.Now();
    if (core::Elapsed(now, p.core.KeyIdleTime) > 1800) {
        p.transmit.PositionInterval = 60;
        p.transmit.NextPositionTime = now;
    }
    p.core.KeyIdleTime = now;
    if (p.tnc.MayBeConnected) ShowTopMessage(p, "YOU MAY BE STILL CONNECTED...", 14);
    if (p.transmit.ObjectCycleIndex != 0) {
        ShowPromptLine(p,
                       " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to "
                       "cancel)  ***",
                       12);
    }
    if (p.core.TextScreenOn) {
        p.screen.Print(2, 4,
                       " SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore",
                       15);
        p.core.DisplayMode = "DOZ";
    }
    if (p.core.DisplayMode.rfind(" MP", 0) != 0) {
        p.stations.SelectedStation = -1;
        p.display.ShowAllStations = true;
    }
    // The net-minimize reminder, at most every 10 s.
    if (p.core.NetMinimizedTime != 0 && core::Elapsed(now, p.ui.LastReminderTime) > 10) {
        p.ui.LastReminderTime = now;
        ShowTopMessage(p, "NET MINIMIZED!  Overide with C-X)", 14);
        transmit::SendMorse(p, "B");
    }
}

}  // namespace

void RunKey(Program& p, std::string_view key) {
    // Any command but the two scale keys ends the all-maps borders display.
    if (p.maps.bordersDisplay && key != "]" && key != "[") p.maps.bordersDisplay = false;
    if (key.size() == 2 && key[0] == '\0') {
        int scan = static_cast<unsigned char>(key[1]);
        for (const auto& row : kExtendedTable) {
            if (row.scan == scan) row.action(p);
        }
        return;
    }
    if (key.size() != 1) return;
    char k = key[0];
    // The cursor digits come before the presets.
    bool cursorDigit = k == '2' || k == '4' || k == '6' || k == '8';
    if (k >= '0' && k <= '9' && !cursorDigit && maps::RecallPreset(p, k - '0')) return;
    for (const auto& row : kKeyTable) {
        if (row.key == k) {
            row.action(p);
            return;
        }
    }
}

bool KeyDispatcher(Program& p) {
    std::string key;
    if (!p.ui.PendingKey.empty()) {
        key.swap(p.ui.PendingKey);
        p.ui.PendingKey.clear();
    } else {
        auto typed = p.platform.keyboard.PollKey();
        if (!typed) return false;
        key = typed->Text();
    }
    if (!(key.size() == 2 && key[0] == '\0')) key = core::UpperCase(key);
    p.ui.CommandKey = key;
    RunKey(p, key);
    AfterCommand(p);
    return true;
}

void ExitAndSave(Program& p) {
    // RestoreTnc sends SYSTEM\RESTORE.TNC, or says that it is missing.
    transmit::RestoreTnc(p, 'X');
    p.files.StateFileName = "BAKS\\BACKUP.BK";
    files::SaveState(p, p.files.StateFileName);
    p.core.EndRequested = true;
}

void QuitDialog(Program& p) {
    bool unsaved = files::SettingsChangedSinceSave(p);
    if (unsaved) {
        ShowPromptLine(p, " Settings changed since the last SETUP SAVE: Alt-S S keeps them", 14);
    }
    std::string answer =
        AskKey(p, "Quit with changes, eXit and save, ESC with no saves, any key to resume");
    if (unsaved) ClearPrompt(p);
    if (answer == "\x1b") {
        p.core.EndRequested = true;
        return;
    }
    if (answer != "Q" && answer != "X") return;
    if (answer == "X") {
        ExitAndSave(p);
        return;
    }
    transmit::RestoreTnc(p, 'Q');
    p.files.StateFileName = "BACKUP.BK";
    TextAnswer name = AskText(p, "BACKUP", "Enter filename (B=BACKUP) ");
    if (name.result != "BACKUP" && name.result != "B") p.files.SaveHistories = true;
    files::SaveState(p, files::CompleteFileName(name.result, "BAKS", "BK"));
    p.core.EndRequested = true;
}

}  // namespace ui
