#pragma once
// Tracks: the store of recorded station positions, the replay of the store or of a history or
// state file as an animation on the map, and the auto-tracking that keeps the map ahead of a
// station marked for tracking.
#include <string>
#include <vector>

#include "core/core_state.h"

struct Program;

namespace display {

// The store is written out (or trimmed) when it holds this many lines and another comes.
constexpr int kTrackSaveCount = 159;
// With logging off a full store makes room by dropping this many of its oldest lines.
constexpr int kTrackTrimCount = 10;

// A tracked station's new position (its line, not yet stored): when it lies within a degree of
// the centre but beyond 1/50 of the range across (or 0.7/50 up and down), the centre moves so
// that the station sits 80 % of that limit behind it, with the view ahead. Then the station's
// position goes to the NMEA output. True when the map moved (the caller redraws).
bool AutoTrack(Program& p, const core::StationLine& line);
// Appends a station line to the track store; a store holding kTrackSaveCount lines is first
// saved to a history file, or, when that is not wanted or fails, loses its oldest lines.
void AppendTrackPoint(Program& p, const core::StationLine& line);
// How full the track store is, in percent (the map's "Track Mem" box).
int TrackMemoryPercent(const Program& p);
// Drops the oldest n lines (all when n is the count or more); the rest move down.
void DropOldestTrackPoints(Program& p, int n);
void ClearTrackStore(Program& p);

// A file chosen for replay, read whole: its lines from the first to replay on.
struct ReplaySource {
    std::vector<std::string> lines;
    bool statePrefix = false;  // a state file: lines begin "p,"; the first other line ends it
    float stepDelay = 0.15f;   // seconds between two replayed lines
};
// Replays the file's positions on the map (asks for the call to follow first).
void ReplayFile(Program& p, ReplaySource source);
// OPS ReplayTrks: replays the track store.
void ReplayTracks(Program& p);

}  // namespace display
