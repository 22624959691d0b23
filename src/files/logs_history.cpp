// Track-history and LOG files: what the track store and the LOG are written to before they
// overflow or when the operator saves under a new name, and the choice of a history or state
// file for the replay. Clears the track store and sets LogSavedMarker after a save.
#include "files/logs_history.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/program.h"
#include "decode/objects_status_queries.h"
#include "display/tracks_replay.h"
#include "files/file_commands.h"
#include "files/state_file.h"
#include "maps/map_lists.h"
#include "platform/file_system.h"
#include "transmit/morse.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace files {

namespace {

constexpr int kHistoryNameColumn = 25;
constexpr int kLogNameColumn = 50;

bool LoggingWanted(const Program& p) {
    return p.files.LogOn || p.files.SaveHistories;
}

void ShowSaving(Program& p, int column, std::string_view name) {
    p.screen.Print(p.core.TextRows - 2, column, " Saving " + std::string(name),
                   p.ui.ForegroundColour);
}

// Lines 1..count of a list, each without its trailing blanks, as a file holds them.
template <class Lines>
std::vector<std::string> TrimmedLines(const Lines& list, int count) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i)
        lines.emplace_back(list[static_cast<std::size_t>(i)].Trimmed());
    return lines;
}

// The lines of a new LOG save that a file of the same name does not end with already: the
// LOG only moves on between two saves, so the file's last lines are the LOG's first ones.
std::vector<std::string> LinesNotYetSaved(const std::vector<std::string>& saved,
                                          std::vector<std::string> lines) {
    std::size_t most = std::min(saved.size(), lines.size());
    for (std::size_t k = most; k > 0; --k) {
        if (std::equal(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(k),
                       saved.end() - static_cast<std::ptrdiff_t>(k))) {
            lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }
    return lines;
}

}  // namespace

std::string HistoryFileName(const Program& p) {
    return CompleteFileName("TK" + p.core.LocalDayHourMinute, "HSTS", "HST");
}

std::string LogFileName(const Program& p) {
    return CompleteFileName("BL" + p.core.LocalDayHourMinute, "LOGS", "LOG");
}

bool SaveHistoryFile(Program& p, HistoryCall call, OnFailure onFailure) {
    const display::TrackStore& t = p.display.tracks;
    if (t.count == 0) return true;
    if (!LoggingWanted(p)) {
        // Only a full store makes room; a state save with logging off keeps every point.
        if (call != HistoryCall::StoreFull || t.count < display::kTrackSaveCount) return true;
        display::DropOldestTrackPoints(p, display::kTrackTrimCount);
        transmit::SoundCue(p, 2);
        return true;
    }
    std::string name = HistoryFileName(p);
    ShowSaving(p, kHistoryNameColumn, name);
    std::vector<std::string> lines = TrimmedLines(t.lines, t.count);
    // Two saves within a minute share the name: the second adds its points to the first's.
    if (!AppendStationFile(p, name, platform::JoinLines(lines), onFailure)) return false;
    display::ClearTrackStore(p);
    transmit::SoundCue(p, 2);
    return true;
}

bool SaveLogFile(Program& p, OnFailure onFailure) {
    auto& d = p.decode;
    if (d.LogCount == 0 || !LoggingWanted(p)) return true;
    std::string name = LogFileName(p);
    ShowSaving(p, kLogNameColumn, name);
    std::vector<std::string> lines = TrimmedLines(std::as_const(d.LogList), d.LogCount);
    platform::FileRead saved = p.platform.files.Read(name);
    if (saved.fault == platform::Fault::None) {
        lines = LinesNotYetSaved(platform::SplitLines(saved.bytes), std::move(lines));
    }
    if (!AppendStationFile(p, name, platform::JoinLines(lines), onFailure)) return false;
    decode::MarkLogSaved(p);
    transmit::SoundCue(p, 2);
    return true;
}

void ToggleLogging(Program& p) {
    p.files.LogOn = !p.files.LogOn;
}

void RequestLogSave(Program& p) {
    p.files.LogSaveRequested = true;
}

void SaveRequestedLog(Program& p) {
    if (!p.files.LogSaveRequested) return;
    p.files.LogSaveRequested = false;
    SaveLogFile(p, OnFailure::ShowOnly);
}

void ChooseReplayFile(Program& p) {
    // With two pages the listing goes on the text page, so that the map page is whole for the
    // replay.
    if (p.core.TwoPages) {
        p.screen.SetDrawPage(0);
        p.screen.SetShownPage(0);
    }
    p.screen.Clear();
    int colour = p.ui.ForegroundColour;
    p.screen.Print(2, 2, "Track history files hold the positions the station recorded.", colour);
    p.screen.Print(
        3, 2, "They are written by FILE Save, and automatically while CONTROLS Log is on.", colour);
    ShowFileListing(p, "HSTS\\*.*", 5);

    ui::TextAnswer answer = ui::AskText(
        p, p.files.ReplayAnswer, "Enter Track File above, or filename.BK from BAKS directory");
    std::string typed = TypedFileName(answer);
    if (typed.empty()) {
        maps::RedrawMap(p);
        return;
    }
    p.files.ReplayAnswer = typed;
    bool stateFile = core::UpperCase(core::Right(typed, 2)) == "BK";
    std::string name =
        stateFile ? CompleteFileName(typed, "BAKS", "BK") : CompleteFileName(typed, "HSTS", "HST");

    // The replay reads the file the NMEA log may be writing; one open file at a time.
    if (p.devices.NmeaLogOpen) {
        ui::ShowPromptLine(p, "Close NMEA LOG first.", Colour::LightRed);
        return;
    }
    p.core.CurrentFileName = name;
    platform::FileRead file = p.platform.files.Read(name);
    if (file.fault != platform::Fault::None) {
        ui::ShowPromptLine(p, "FILE ERROR!", Colour::LightRed);
        return;
    }
    display::ReplaySource source;
    source.lines = platform::SplitLines(file.bytes);
    source.statePrefix = stateFile;
    source.stepDelay = 0.15f;
    if (stateFile) {
        auto first = std::find_if(source.lines.begin(), source.lines.end(),
                                  [](const std::string& l) { return core::Left(l, 2) == "p,"; });
        source.lines.erase(source.lines.begin(), first);
    }
    p.core.DisplayMode = "none";
    display::ReplayFile(p, std::move(source));
}

}  // namespace files
