// The key tables and the dispatcher. A one-character key first tries the map presets, then the
// key table; an extended key (zero and a scan code) goes to the extended-key table. After every
// command the standing reminders are shown again.
#include "ui/key_dispatcher.h"

#include <array>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"
#include "decode/monitor_line.h"
#include "files/state_file.h"
#include "maps/map_lists.h"
#include "transmit/tnc_control.h"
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

void EscKey(Program& p) {
    p.maps.view.cursorLat = p.maps.view.centreLat;
    p.maps.view.cursorLon = p.maps.view.centreLon;
}

void ViewKey(Program& p) { decode::ShowViewBuffer(p); }

void QuitKey(Program& p) { QuitDialog(p); }

// OPERATIONS menu; the terminal item so far.
void OperationsKey(Program& p) {
    std::string key =
        AskKey(p, "OPERATIONS:  ALARMSclear, COMM, Digipath, (E), Find, ReplayTrks, Unproto");
    if (key == "C") transmit::OpsComm(p);
}

// SETUP menu; the port, rate and TNC items so far.
void SetupKey(Program& p) {
    std::string key =
        AskKey(p, "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC");
    if (key == "P") {
        transmit::PortSetupDialog(p);
        transmit::OpenPorts(p);
    } else if (key == "R") {
        transmit::RatesDialog(p, true);
    } else if (key == "T") {
        transmit::InitializeTnc(p, 999);
    }
    ShowBottomLine(p, "", 0);
    ShowStatusLine(p);
}

// clang-format off
constexpr std::array kKeyTable = {
    KeyRow{'O',  OperationsKey},
    KeyRow{'Q',  QuitKey},
    KeyRow{'V',  ViewKey},
    KeyRow{' ',  RedrawKey},
    KeyRow{'\t', TabKey},
    KeyRow{27,   EscKey},
};
constexpr std::array kExtendedTable = {
    ExtendedRow{platform::scan::AltS, SetupKey},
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
    if (p.transmit.NetconActive) {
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
}

}  // namespace

void RunKey(Program& p, std::string_view key) {
    if (key.size() == 2 && key[0] == '\0') {
        int scan = static_cast<unsigned char>(key[1]);
        for (const auto& row : kExtendedTable) {
            if (row.scan == scan) row.action(p);
        }
        return;
    }
    if (key.size() != 1) return;
    char k = key[0];
    if (k >= '0' && k <= '9') {
        const auto& preset = p.ui.MapPresets[static_cast<std::size_t>(k - '0')];
        if (preset.lat != 0) {
            p.maps.view.centreLat = preset.lat;
            p.maps.view.centreLon = preset.lon;
            p.maps.view.viewRange = preset.range;
            maps::RedrawMap(p);
            return;
        }
    }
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

void QuitDialog(Program& p) {
    std::string answer =
        AskKey(p, "Quit with changes, eXit and save, ESC with no saves, any key to resume");
    if (answer == "\x1b") {
        p.core.EndRequested = true;
        return;
    }
    if (answer != "Q" && answer != "X") return;
    // RestoreTnc sends SYSTEM\RESTORE.TNC, or says that it is missing.
    transmit::RestoreTnc(p, answer[0]);
    if (answer == "X") {
        p.files.StateFileName = "BAKS\\BACKUP.BK";
        files::SaveState(p, p.files.StateFileName);
    } else {
        p.files.StateFileName = "BACKUP.BK";
        TextAnswer name = AskText(p, "BACKUP", "Enter filename (B=BACKUP) ");
        if (name.result != "BACKUP" && name.result != "B") p.files.SaveHistories = true;
        files::SaveState(p, name.result);
    }
    p.core.EndRequested = true;
}

}  // namespace ui
