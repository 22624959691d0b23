// The track store, the replay and auto-tracking. Every recorded position is appended here by
// the commit; a full store is first emptied into a track-history file (when logging asks for
// one) or loses its oldest points, so it never overflows. The replay holds the main loop while
// it steps through the store or a file, drawing each position highlighted in the scratch slot
// and taking the operator's keys between steps. Writes the track store, DotsMode, the scratch
// slot of the station table, the map view (auto-tracking, the zoom keys) and the screen.
#include "display/tracks_replay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "devices/nmea_gps.h"
#include "display/range_plots.h"
#include "display/station_drawing.h"
#include "files/file_writes.h"
#include "files/logs_history.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace display {

namespace {

namespace scan = platform::scan;

constexpr float kStartDelay = 0.4f;
constexpr float kFastDelay = 0.02f;
constexpr float kMediumDelay = 0.4f;
constexpr float kSlowDelay = 1.6f;
constexpr float kTrackLimitDegrees = 1;
constexpr float kPlacement = 0.8f;

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// A replay: where its lines come from and how far it got, and the operator's choices.
struct ReplayRun {
    const ReplaySource* file = nullptr;  // none: the track store
    std::size_t nextLine = 0;            // the file's next line
    int index = 0;                       // the store's last line taken
    std::string filter;
    float stepDelay = kStartDelay;
    bool paused = false;
    bool more = true;   // lines are left
    bool quit = false;  // the operator ended it
    bool havePosition = false;
    core::LinePosition last{};
};

// What a replay changes for its duration comes back however it ends (the Q key, a quit
// signal, the end of the run).
class ReplaySettings {
public:
    explicit ReplaySettings(Program& p) : p_(p), deadReckoning_(p.display.DeadReckoning) {
        p.display.DeadReckoning = false;
    }
    ~ReplaySettings() {
        p_.display.DeadReckoning = deadReckoning_;
        p_.display.DotsMode = false;
    }
    ReplaySettings(const ReplaySettings&) = delete;
    ReplaySettings& operator=(const ReplaySettings&) = delete;

private:
    Program& p_;
    bool deadReckoning_;
};

// The next line to replay, in the station-line layout; nothing at the end.
std::optional<std::string> NextLine(Program& p, ReplayRun& run) {
    std::string line;
    if (run.file == nullptr) {
        const TrackStore& t = p.display.tracks;
        if (run.index >= t.count) {
            run.more = false;
            return std::nullopt;
        }
        run.index += 1;
        line = t.lines[static_cast<std::size_t>(run.index)].Str();
        run.more = run.index < t.count;
    } else {
        const std::vector<std::string>& lines = run.file->lines;
        if (run.nextLine >= lines.size()) {
            run.more = false;
            return std::nullopt;
        }
        line = lines[run.nextLine++];
        run.more = run.nextLine < lines.size();
        if (run.file->statePrefix) {
            // A state file's positions end at its first line of another kind.
            if (!core::StartsWith(line, "p,")) {
                run.more = false;
                return std::nullopt;
            }
            line.erase(0, 2);
        }
    }
    // Lines of the older layout carry seven more characters before the latitude.
    if (core::CharAt(line, 30) == '.') line.erase(10, 7);
    return line;
}

// Takes the next line and, when it is of the call followed, shows and draws it. False when no
// line was left.
bool Step(Program& p, ReplayRun& run) {
    std::optional<std::string> taken = NextLine(p, run);
    if (!taken) return false;
    const std::string& text = *taken;
    int filterLength = static_cast<int>(run.filter.size());
    if (core::UpperCase(core::Left(text, filterLength)) != run.filter) return true;
    p.core.ProcessingStep = "Replay";
    p.screen.Print(p.core.TextRows, 1, core::PadRight(core::Left(text, 79), 79), Colour::LightCyan);
    core::StationLine line(text);
    run.last = core::LineToDegrees(line);
    run.havePosition = true;
    if (filterLength >= 2 && AutoTrack(p, line)) maps::RedrawMap(p);
    core::LoadScratch(p, line);
    bool drawn = false;
    DrwUnit(p, 1, core::kScratchStation, p.display.JustFilter, 0, 0, drawn);
    return true;
}

std::optional<float> ZoomFactor(int scanCode) {
    switch (scanCode) {
        case scan::PgUp:
            return 2.0f;
        case scan::PgDn:
            return 0.5f;
        case scan::Home:
            return 1.0f;
        case scan::CtrlPgUp:
            return 8.0f;
        case scan::CtrlPgDn:
            return 0.125f;
        default:
            return std::nullopt;
    }
}

// One key of the operator during a replay.
void ReplayKey(Program& p, ReplayRun& run, const platform::Key& key) {
    if (run.havePosition) maps::MoveCursor(p, run.last.lat, run.last.lon);
    std::string typed = key.Text();
    if (typed.size() == 2 && typed[0] == '\0') {
        // The zoom keys recentre on the replayed position, as on the map.
        if (std::optional<float> factor = ZoomFactor(static_cast<unsigned char>(typed[1]))) {
            maps::Zoom(p, *factor, maps::ZoomSource::Key);
        }
        return;
    }
    switch (core::CharAt(core::UpperCase(typed), 1)) {
        case '6':
            maps::StepCursor(p, 1, 0);
            break;
        case '4':
            maps::StepCursor(p, -1, 0);
            break;
        case '8':
            maps::StepCursor(p, 0, 1);
            break;
        case '2':
            maps::StepCursor(p, 0, -1);
            break;
        case 'C':
            p.display.LabelsOn = !p.display.LabelsOn;
            break;
        case 'F':
            run.stepDelay = kFastDelay;
            break;
        case 'M':
            run.stepDelay = kMediumDelay;
            break;
        case 'S':
            run.stepDelay = kSlowDelay;
            break;
        case 'P':
            run.paused = !run.paused;
            break;
        case ' ':
            maps::RedrawMap(p);
            break;
        case 'D':
            p.display.DotsMode = !p.display.DotsMode;
            break;
        case 'Q':
            run.quit = true;
            break;
        default:
            break;
    }
}

// The step delay, taking the operator's keys as they come; Q ends it at once.
void WaitTakingKeys(Program& p, ReplayRun& run) {
    float start = p.Now();
    for (;;) {
        while (std::optional<platform::Key> key = p.platform.keyboard.PollKey()) {
            ReplayKey(p, run, *key);
            if (run.quit) return;
        }
        double left = core::SecondsLeft(p.Now(), start, run.stepDelay);
        if (left <= 0) return;
        core::IdleFor(p, left);
    }
}

void Replay(Program& p, const ReplaySource* file) {
    ClearRangePlots(p);
    ReplaySettings settings(p);
    ReplayRun run;
    run.file = file;
    if (file != nullptr) run.stepDelay = file->stepDelay;
    run.filter = ui::AskText(p, "", "Enter one Call to TRACK, or hit ENTER to see all").result;
    if (p.core.TwoPages) {
        // The map page is kept up to date behind any other page: it only has to be shown.
        p.screen.SetDrawPage(1);
        p.screen.SetShownPage(1);
        p.core.DisplayMode = " MP";
    } else {
        maps::RedrawMap(p);
    }
    ui::ShowNotice(p, "* REPLAYING TRACKS *", Colour::LightCyan);
    ui::ShowBottomLine(p, " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Fast, Med, Slow, Pause, Quit ",
                       Colour::LightCyan);
    for (;;) {
        if (p.maps.store.lastLoadFailed) {
            p.screen.Print(p.core.TextRows - 10, 40, "MAP not FOUND!", Colour::LightRed);
        }
        if (run.paused) {
            p.screen.Print(1, 51, " PAUSE!  Hit (P) to continue ", Colour::Yellow);
        } else if (!Step(p, run)) {
            break;
        }
        WaitTakingKeys(p, run);
        if (run.quit || !run.more) break;
    }
    ui::ShowBottomLine(p, "", Colour::Black);
    maps::CursorToCentre(p);
}

}  // namespace

bool AutoTrack(Program& p, const core::StationLine& line) {
    core::LinePosition at = core::LineToDegrees(line);
    const maps::MapView& v = p.maps.view;
    float dLon = v.centreLon - at.lon;
    float dLat = v.centreLat - at.lat;
    // A station a degree or more away is not followed: one wrong position must not carry the
    // map off.
    if (std::fabs(dLon) >= kTrackLimitDegrees || std::fabs(dLat) >= kTrackLimitDegrees) {
        return false;
    }
    float cosLat = v.cosCentreLat != 0 ? v.cosCentreLat : 1;
    float across = v.viewRange / (cosLat * 50);
    float upDown = v.viewRange * 0.7f / 50;
    bool beyondAcross = std::fabs(dLon) > across;
    bool beyondUpDown = std::fabs(dLat) > upDown;
    float lonOffset = beyondAcross ? kPlacement * across * Sign(dLon) : 0;
    float latOffset = beyondUpDown ? kPlacement * upDown * Sign(dLat) : 0;
    bool moved = beyondAcross || beyondUpDown;
    if (moved) maps::CentreView(p, at.lat - latOffset, at.lon - lonOffset);
    devices::SendNmeaForLine(p, line);
    return moved;
}

void AppendTrackPoint(Program& p, const core::StationLine& line) {
    TrackStore& t = p.display.tracks;
    if (t.count >= kTrackSaveCount) {
        files::SaveHistoryFile(p, files::HistoryCall::StoreFull, files::OnFailure::ShowOnly);
        // A history file that could not be written still leaves no room: the oldest points go.
        if (t.count >= kTrackSaveCount) DropOldestTrackPoints(p, kTrackTrimCount);
    }
    t.count = std::min(t.count + 1, kTrackStoreLast);
    t.lines[static_cast<std::size_t>(t.count)] = line;
}

int TrackMemoryPercent(const Program& p) {
    // count / 1.6 in whole numbers, so that a full store reads exactly 100.
    return p.display.tracks.count * 5 / 8;
}

void DropOldestTrackPoints(Program& p, int n) {
    TrackStore& t = p.display.tracks;
    n = std::clamp(n, 0, t.count);
    for (int i = n + 1; i <= t.count; ++i) {
        t.lines[static_cast<std::size_t>(i - n)] = t.lines[static_cast<std::size_t>(i)];
    }
    for (int i = t.count - n + 1; i <= t.count; ++i) t.lines[static_cast<std::size_t>(i)].Clear();
    t.count -= n;
}

void ClearTrackStore(Program& p) {
    DropOldestTrackPoints(p, p.display.tracks.count);
}

void ReplayFile(Program& p, ReplaySource source) {
    Replay(p, &source);
}

void ReplayTracks(Program& p) {
    Replay(p, nullptr);
}

}  // namespace display
