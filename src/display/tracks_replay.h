#pragma once
// Tracks: the history of recorded station lines and the auto-tracking of a marked station.
#include "core/core_state.h"

struct Program;

namespace display {

// Asks the tracker whether the tracked station's new position needs the map redrawn.
bool TrackerWantsRedraw(Program& p, int index);
// Appends a station line to the track history (saving or trimming a full history first).
void AppendTrackPoint(Program& p, const core::StationLine& line);
// How full the track memory is, in percent (the map's "Track Mem" box).
int TrackMemoryPercent(const Program& p);

}  // namespace display
