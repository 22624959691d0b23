// The FILE menu's state-file commands and the quit dialog. Loads and saves go through the state
// file; what the operator types is completed into a file name here, and every save's outcome is
// shown. The quit dialog never ends the program with the session unsaved unless the operator
// says so with ESC.
#include "files/file_commands.h"

#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "files/config_file.h"
#include "files/state_file.h"
#include "maps/map_lists.h"
#include "messaging/incoming_messages.h"
#include "platform/file_system.h"
#include "transmit/tnc_control.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"

namespace files {

namespace {

constexpr std::string_view kQuitQuestion =
    "Quit with changes, eXit and save, ESC with no saves, any key to resume";
constexpr std::string_view kNameQuestion = "Enter filename (B=BACKUP) ";
constexpr std::string_view kEscape = "\x1b";

// After a load: the map again (unless the message area is the page), and the messages.
void ShowLoaded(Program& p) {
    if (p.core.DisplayMode != "READ") maps::RedrawMap(p);
    if (p.messaging.IncomingCount + p.messaging.OutgoingCount > 0) messaging::ShowMessages(p);
}

// Q: the name is asked; any name but BACKUP also writes the track history and LOG files.
bool SaveUnderTypedName(Program& p) {
    p.files.StateFileName = "BACKUP.BK";
    std::string name = TypedFileName(ui::AskText(p, p.files.StateFileName, kNameQuestion));
    std::string file = CompleteFileName(name, "BAKS", "BK");
    if (!IsBackupName(file)) p.files.SaveHistories = true;
    p.files.StateFileName = file;
    return SaveState(p, file);
}

bool SaveBackup(Program& p, OnFailure onFailure) {
    p.files.StateFileName = "BAKS\\BACKUP.BK";
    return SaveState(p, p.files.StateFileName, onFailure);
}

}  // namespace

std::string TypedFileName(const ui::TextAnswer& answer) {
    std::string_view typed = core::TrimRight(core::TrimLeft(answer.typed));
    if (core::Left(typed, 1) == "/") return std::string(typed);
    return std::string(core::TrimRight(core::TrimLeft(answer.result)));
}

void ShowFileListing(Program& p, std::string_view pattern, int firstRow) {
    constexpr int kColumns = 5;
    constexpr int kWidth = 16;
    std::vector<std::string> names = p.platform.files.List(pattern);
    int colour = p.ui.ForegroundColour;
    p.screen.Print(firstRow, 2, " Files " + std::string(pattern) + ":", colour);
    int lastRow = p.core.TextRows - 4;
    int row = firstRow + 1;
    std::size_t shown = 0;
    for (; shown < names.size() && row <= lastRow; ++shown) {
        const std::string& full = names[shown];
        std::size_t slash = full.find_last_of("\\/");
        std::string leaf = slash == std::string::npos ? full : full.substr(slash + 1);
        int column = 2 + static_cast<int>(shown % kColumns) * kWidth;
        p.screen.Print(row, column, core::PadRight(leaf, kWidth - 1), colour);
        if (shown % kColumns == kColumns - 1) ++row;
    }
    if (names.empty()) {
        p.screen.Print(row, 2, "(none)", colour);
    } else if (shown < names.size()) {
        p.screen.Print(lastRow + 1, 2, "... and " + std::to_string(names.size() - shown) + " more",
                       colour);
    }
}

namespace {

void LoadTyped(Program& p, bool merge) {
    p.screen.Clear();
    ShowFileListing(p, "BAKS\\*.*", 2);
    std::string name = TypedFileName(ui::AskText(p, "", "File to reload (B for BACKUP):"));
    if (name.empty()) {
        maps::RedrawMap(p);
        return;
    }
    p.files.StateFileName = name;
    LoadState(p, name, merge);
    ShowLoaded(p);
}

}  // namespace

void FileLoad(Program& p) {
    LoadTyped(p, false);
}

void FileAppend(Program& p) {
    LoadTyped(p, true);
}

void FileSave(Program& p) {
    std::string proposal = "BK" + p.core.LocalDayHourMinute + ".BK";
    std::string name = TypedFileName(ui::AskText(p, proposal, kNameQuestion));
    std::string file = CompleteFileName(name, "BAKS", "BK");
    p.files.StateFileName = file;
    p.files.SaveHistories = true;
    SaveState(p, file);
}

void FileNew(Program& p) {
    ClearState(p);
    ui::ShowStatusList(p);
}

void FileEthernet(Program& p) {
    auto& f = p.files;
    std::string role = ui::AskKey(p, "Master, Slave, or None");
    f.NetworkRole = role;
    f.NetworkTroubleShown = false;
    if (role != "M" && role != "S") {
        f.NetworkDirectory.clear();
        return;
    }
    std::string directory =
        TypedFileName(ui::AskText(p, f.NetworkDirectory, "Path for NETWORK file (example D:)"));
    // The exchange adds "\BACKUP.BK" itself.
    while (directory.size() > 1 && (directory.back() == '\\' || directory.back() == '/')) {
        directory.pop_back();
    }
    f.NetworkDirectory = directory;
    ui::AskNumber(p, f.NetworkPeriod, "Enter update periodicity in Seconds");
}

bool ExitAndSave(Program& p, OnFailure onFailure) {
    transmit::RestoreTnc(p, 'X');
    if (!SaveBackup(p, onFailure)) return false;
    core::EndAfterPass(p);
    return true;
}

void QuitDialog(Program& p) {
    bool unsaved = SettingsChangedSinceSave(p);
    if (unsaved) {
        ui::ShowPromptLine(p, " Settings changed since the last SETUP SAVE: Alt-S S keeps them",
                           Colour::Yellow);
    }
    std::string answer = ui::AskKey(p, kQuitQuestion);
    if (unsaved) ui::ClearPrompt(p);
    if (answer == kEscape) {
        core::EndAfterPass(p);
        return;
    }
    bool saved = false;
    if (answer == "X") {
        saved = ExitAndSave(p);
    } else if (answer == "Q") {
        transmit::RestoreTnc(p, 'Q');
        saved = SaveUnderTypedName(p);
    } else {
        return;
    }
    // The save failed and was shown: the session is still here, so ask again.
    while (!saved) {
        answer = ui::AskKey(p, kQuitQuestion);
        if (answer == kEscape) {
            core::EndAfterPass(p);
            return;
        }
        if (answer == "Q") {
            saved = SaveUnderTypedName(p);
        } else if (answer == "X") {
            saved = SaveBackup(p, OnFailure::WaitForKey);
        } else {
            // Going on: the TNC had been given its own settings back for the exit.
            transmit::InitializeTnc(p, 1);
            maps::RedrawMap(p);
            return;
        }
    }
    core::EndAfterPass(p);
}

}  // namespace files
