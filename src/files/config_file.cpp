// The configuration file "\CFIG843." + extension: which file the command line chooses, reading
// it at start-up, writing it for SETUP SAVE, and the first-run questions when there is none.
// The settings themselves, their places in the file and their defaults are the settings table's.
#include "files/config_file.h"

#include "core/clock_texts.h"
#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "files/settings_table.h"
#include "maps/map_view.h"
#include "platform/file_system.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace files {

namespace {

constexpr std::string_view kConfigBaseName = "\\CFIG843.";
constexpr std::string_view kDefaultExtension = "ZOL";

// The part of a configuration line that counts as a setting the operator would want to keep.
std::string Kept(const Program& p, std::size_t index, std::string_view line) {
    switch (index + 1) {
        case 1:  // the own station line: its position and symbol, unless a GPS keeps them
            return p.devices.GpsEnabled ? std::string() : std::string(core::Mid(line, 19, 19));
        case 2:  // the own status line: its text, not its time stamp
            return std::string(core::Mid(line, 18));
        case 7:  // the map view
            return {};
        case 34: {  // the path limit, stepped every hour, is the last field
            std::size_t comma = line.rfind(',');
            return std::string(line.substr(0, comma == std::string_view::npos ? 0 : comma));
        }
        default:
            return std::string(line);
    }
}

void UseExtension(Program& p, std::string_view extension) {
    p.files.ConfigExtension = std::string(extension);
    p.files.ConfigFileName = std::string(kConfigBaseName) + p.files.ConfigExtension;
}

}  // namespace

void ApplyCommandLine(Program& p, std::string_view commandLine) {
    // DOS hands the program its command line in capitals.
    std::string line = core::UpperCase(commandLine);
    UseExtension(p, kDefaultExtension);
    p.files.SkipStateLoad = false;
    std::string_view trimmed = core::TrimRight(line);
    if (core::Right(trimmed, 2) == "/N") {
        p.files.SkipStateLoad = true;
        return;
    }
    int slash = core::InStr(line, "/");
    if (slash > 0) UseExtension(p, core::Mid(line, slash + 1, 3));
}

void ApplyDefaults(Program& p) {
    ApplySettingDefaults(p);
}

bool LoadConfiguration(Program& p, ConfigDamage* damage) {
    // A file that cannot be opened counts as "no configuration": the first-run questions
    // follow and nothing else is reported.
    platform::FileRead file = p.platform.files.Read(p.files.ConfigFileName);
    if (file.fault != platform::Fault::None) return false;
    std::vector<std::string> lines = platform::SplitLines(file.bytes);
    // A file that is not one this station wrote (cut short, overwritten, lines lost) would give
    // settings that only look like settings: a map list named by garbage, a view at nowhere.
    ConfigDamage found = FindConfigDamage(lines);
    if (found.line != 0) {
        if (damage != nullptr) *damage = found;
        return false;
    }
    ReadConfigurationLines(p, lines);
    p.files.SavedConfigLines = ConfigurationLines(p);

    core::UpdateClockTexts(p);
    auto own = p.stations.lines[0];
    own.PutPadded(core::Columns{core::ReportTypeColumn, 18}, "@" + p.core.ZuluStamp);
    core::LinePosition pos = core::LineToDegrees(own);
    p.core.ownLat = pos.lat;
    p.core.ownLon = pos.lon;

    // The view just read is the one the End key comes back to. The map cursor starts at its
    // centre: the read-outs drawn with the first map (the cursor's zone time) speak of it.
    maps::MapView& view = p.maps.view;
    view.cursorLat = view.centreLat;
    view.cursorLon = view.centreLon;
    p.maps.savedLat = view.centreLat;
    p.maps.savedLon = view.centreLon;
    p.maps.savedRange = view.viewRange;
    return true;
}

void SetAsideDamagedConfiguration(Program& p, const ConfigDamage& damage) {
    auto& files = p.platform.files;
    const std::string& name = p.files.ConfigFileName;
    // The names as the operator finds them in the data directory, without the root's "\".
    auto shown = [](std::string_view n) {
        return std::string(n.substr(!n.empty() && n[0] == '\\' ? 1 : 0));
    };
    std::string base(core::Left(name, core::InStr(name, ".")));
    std::string aside;
    for (std::string_view extension :
         {"BAD", "BA1", "BA2", "BA3", "BA4", "BA5", "BA6", "BA7", "BA8", "BA9"}) {
        std::string candidate = base + std::string(extension);
        if (!files.Exists(candidate)) {
            aside = candidate;
            break;
        }
    }
    // Moved by copying first: the damaged file is removed only once its copy is written.
    bool moved = false;
    platform::FileRead file = files.Read(name);
    if (!aside.empty() && file.fault == platform::Fault::None &&
        files.Write(aside, file.bytes) == platform::Fault::None) {
        moved = files.Remove(name) == platform::Fault::None;
    }
    std::string first = shown(name) + ": line " + std::to_string(damage.line) +
                        " could not be read (" + damage.reason + ").";
    std::string second =
        moved ? "It was kept as " + shown(aside) + "; the station starts as a new station."
              : "It could not be moved aside; the station starts as a new station.";
    p.TellConsole(first + " " + second);
    const int colour = p.ui.ForegroundColour;
    p.screen.Print(3, 2, core::PadRight(first, 78), colour);
    p.screen.Print(4, 2, core::PadRight(second, 78), colour);
    ui::OutlineRows(p, 3, 4, Colour::LightRed);
}

void SaveConfiguration(Program& p) {
    // A fault caught in this pass of the main loop may have left settings half changed.
    if (p.core.LastError != 0) return;

    int rows = p.core.TextRows;
    const int fg = p.ui.ForegroundColour;
    p.screen.Print(rows - 1, 1,
                   core::PadRight(" You may specify a 3 char extension to your CFIG filename so "
                                  "that when you",
                                  80),
                   fg);
    p.screen.Print(rows, 1,
                   core::PadRight(" invoke ZOLT from DOS, you can use a /XXX switch to choose "
                                  "your CFIG file.",
                                  80),
                   fg);
    ui::OutlineRows(p, rows - 1, rows, Colour::Yellow);

    std::string answer =
        ui::AskText(p, kDefaultExtension,
                    "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc)")
            .result;
    if (core::Left(answer, 1) == "/") answer.erase(0, 1);
    std::string extension = core::PadRight(answer, 3);
    const std::string& current = p.files.ConfigFileName;
    std::string name = std::string(core::Left(current, core::InStr(current, "."))) + extension;
    p.files.ConfigExtension = extension;
    p.files.ConfigFileName = name;

    ui::ShowPromptLine(p, " Saving Config" + name, Colour::Yellow);
    std::string bytes = platform::JoinLines(ConfigurationLines(p));
    // A device glitch is tried again a few times; any other fault abandons the save.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        platform::Fault fault = p.platform.files.Write(name, bytes);
        if (fault == platform::Fault::None) break;
        p.core.CurrentFileName = name;
        if (core::ReportFault(p, fault) != core::Disposition::Retry || attempt == kAttempts) return;
    }
    p.files.SavedConfigLines = ConfigurationLines(p);
    ui::ShowStatusLine(p);
}

bool SettingsChangedSinceSave(Program& p) {
    const std::vector<std::string>& saved = p.files.SavedConfigLines;
    if (saved.empty()) return true;
    std::vector<std::string> now = ConfigurationLines(p);
    for (std::size_t i = 0; i < now.size(); ++i) {
        std::string_view before = i < saved.size() ? std::string_view(saved[i]) : "";
        if (Kept(p, i, now[i]) != Kept(p, i, before)) return true;
    }
    return false;
}

void NewUserSetup(Program& p) {
    p.ui.OwnerInfo =
        "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\";
    p.decode.WatchList = "R0IRE,Z5UDI";
    ui::ShowNotice(p, "", Colour::Yellow);

    std::string call;
    do {
        call = ui::AskText(p, "NOCALL", "Radio CALLSIGN").result;
    } while (call.size() < 3);
    call = core::PadRight(call, 9);

    p.tnc.TncBaud = 4800;
    p.tnc.TncInputMode = "TNC";
    p.tnc.DeviceBaud = 4800;
    transmit::PortSetupDialog(p);

    // The proposal is the zone the computer's own clock is in, daylight saving included, so
    // that accepting it gives the right UTC now.
    p.core.TimeZone = static_cast<float>(p.platform.clock.UtcOffsetSeconds()) / 3600.0f;
    p.core.PcClockZulu = false;
    if (ui::AskKey(p, "PC clock in (Z)ulu or (L)ocal? [L]") == "Z") p.core.PcClockZulu = true;
    ui::AskNumber(p, p.core.TimeZone, "Time Zone (-5 if EST, -8 if PST etc)");
    if (ui::AskKey(p, "Daylight Savings (y/N)") == "Y") p.core.DaylightSaving = true;

    core::UpdateClockTexts(p);
    p.core.DisplayMode = " MP";
    maps::DrawCursor(p);

    auto own = p.stations.lines[0];
    own.Assign(call + " @" + p.core.ZuluStamp + "0000.00N/00000.00W/NewUser");
    p.stations.OtherList[0].Assign(std::string(own.GetView({1, 10})) + p.core.LocalStamp + ">" +
                                   p.core.ZuluStamp + "NONE");
    core::LinePosition pos = core::LineToDegrees(own);
    p.core.ownLat = pos.lat;
    p.core.ownLon = pos.lon;

    maps::MapView& view = p.maps.view;
    view.centreLat = 0;
    view.centreLon = 0;
    view.viewRange = 8192;
    p.maps.DefaultMapFlag = true;
    p.transmit.PendingQueryFlag = true;
}

}  // namespace files
