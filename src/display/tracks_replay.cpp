// The track store and the seams of the replay and auto-tracking. Every recorded position is
// appended here by the commit; a full store is first emptied into a track-history file (when
// logging asks for one) or loses its oldest points, so it never overflows. Writes the track
// store in DisplayState.
#include "display/tracks_replay.h"

#include <algorithm>

#include "core/program.h"
#include "files/file_writes.h"
#include "files/logs_history.h"
#include "maps/map_lists.h"
#include "ui/message_areas.h"

namespace display {

bool TrackerWantsRedraw(Program& p, int index) {
    (void)p;
    (void)index;
    return false;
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
    (void)source;
    maps::RedrawMap(p);
    ui::ShowPromptLine(p, " File replay: not available in this version", 12);
}

}  // namespace display
