// Track recording and auto-tracking. The history table is not kept yet: recorded points are
// offered here by the commit and dropped.
#include "display/tracks_replay.h"

#include "core/program.h"

namespace display {

bool TrackerWantsRedraw(Program& p, int index) {
    (void)p;
    (void)index;
    return false;
}

void AppendTrackPoint(Program& p, const core::StationLine& line) {
    (void)p;
    (void)line;
}

int TrackMemoryPercent(const Program& p) {
    (void)p;
    return 0;
}

}  // namespace display
