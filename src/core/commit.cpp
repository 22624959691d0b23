// CommitStation and AnnounceLine. The commit is the one way a station line changes: it decides
// whether the move is a track point, raises the radar alarm, redraws the symbol, stores the
// candidate (a shorter text leaves the old tail in place) and shows the result.
#include "core/commit.h"

#include <cmath>

#include "core/number_text.h"
#include "core/program.h"
#include "devices/nmea_gps.h"
#include "display/station_drawing.h"
#include "display/tracks_replay.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "ui/help_print.h"
#include "ui/message_areas.h"

namespace core {

namespace {

bool HoldsDiscardMark(const StationLine& line) {
    std::string_view columns = line.GetView({11, 36});
    return columns.find('%') != std::string_view::npos ||
           columns.find('&') != std::string_view::npos;
}

// The track-point test: a real move, or a changed report text.
bool IsTrackPoint(const Program& p, const StationLine& candidate, const StationLine& stored) {
    char sym = candidate.At(SymCodeColumn);
    float threshold = 0.0007f;
    if (p.decode.PosFilter) {
        threshold = 0.0001f;
        if (sym == '_' || sym == 'W' || sym == '\\') return true;
    }
    // The position is read from columns 19-26 and 28-36 alone: where those are the same text, it
    // has not moved, and most reports repeat the position they gave before.
    bool samePosition = candidate.GetView(LatText) == stored.GetView(LatText) &&
                        candidate.GetView(LonText) == stored.GetView(LonText);
    // A move in latitude alone decides it without the longitudes.
    if (!samePosition) {
        if (std::fabs(LineLatitude(candidate) - LineLatitude(stored)) > threshold ||
            std::fabs(LineLongitude(candidate) - LineLongitude(stored)) > threshold) {
            return true;
        }
    }
    std::string_view a = candidate.Trimmed();
    std::string_view b = stored.Trimmed();
    if (Mid(a, 45, 31) != Mid(b, 45, 31)) {
        return !(sym == '_' && !p.devices.WxLogOn);
    }
    return false;
}

void RadarTest(Program& p, int index, const StationLine& candidate) {
    float range = p.ui.RadarRange;
    // Without a radar range a received station's position is not even read.
    if (index != 0 && range <= 0) return;
    LinePosition pos = LineToDegrees(candidate);
    if (index == 0) {
        p.core.ownLat = pos.lat;
        p.core.ownLon = pos.lon;
        return;
    }
    float cosLat = p.maps.view.cosCentreLat != 0 ? p.maps.view.cosCentreLat : 1;
    bool inside = std::fabs(p.core.ownLat - pos.lat) < range &&
                  std::fabs(p.core.ownLon - pos.lon) < range / cosLat;
    if (!inside) return;
    auto line = p.stations.lines[index];
    bool qualifies = line.At(MarkColumn) == 'R' || !p.ui.RadarStationsOnly;
    if (qualifies && (p.stations.NewStationFlag || p.ui.RadarAll)) {
        p.stations.AlarmStation = index;
        line.PutAt(MarkColumn, 'A');
    }
}

void DrawCommit(Program& p, int index, const StationLine& candidate) {
    if (p.core.TextScreenOn || !(p.core.TwoPages || maps::MapShown(p))) return;
    int shown = p.screen.ShownPage();
    if (p.core.TwoPages) p.screen.SetDrawPage(1);
    if (p.core.ScreenMode != 2) display::EraseStationSymbol(p, index);
    if (p.stations.lines[index].At(MarkColumn) == 'T' && display::AutoTrack(p, candidate)) {
        maps::RedrawMap(p);
        ui::ShowTopMessage(p, "   AUTO-TRACK MODE IS ON", Colour::Yellow);
    }
    p.stations.lines[kScratchStation] = candidate;
    display::DrawScratchSymbol(p);
    p.screen.SetDrawPage(shown);
}

}  // namespace

void CommitStation(Program& p) {
    int index = p.core.CurrentStation;
    if (index < 0 || index > kScratchStation) return;
    p.core.PositionChanged = false;
    StationLine candidate = p.core.CandidateLine;
    if (HoldsDiscardMark(candidate)) return;

    auto stored = p.stations.lines[index];
    bool record = IsTrackPoint(p, candidate, stored);
    if (record) {
        if (stored.At(MarkColumn) == 'A') p.stations.AlarmStation = index;
        ui::PrintStationLine(p, candidate.Trimmed());
    }

    RadarTest(p, index, candidate);
    DrawCommit(p, index, candidate);

    // Store: the call, then the rest as far as the candidate reaches without trailing blanks.
    stored.Put(1, candidate.GetView(CallField));
    if (candidate.At(MarkColumn) == '%') {
        stored.Put(ReportTypeColumn, candidate.GetView({ReportTypeColumn, 80}));
    } else {
        stored.Put(ReportTypeColumn, TrimRight(candidate.GetView({ReportTypeColumn, 80})));
    }

    if (record) display::AppendTrackPoint(p, stored);

    if (p.core.DisplayMode.rfind("POS", 0) == 0 || p.core.TwoPages) {
        int drawPage = p.screen.DrawPage();
        if (p.core.TwoPages) p.screen.SetDrawPage(0);
        AnnounceLine(p, stored.View(), " Pos");
        p.screen.SetDrawPage(drawPage);
    }
    if (p.devices.NmeaOutputAll) devices::SendNmeaForStation(p, index);
}

void AnnounceLine(Program& p, std::string_view line, std::string_view kind) {
    if (p.core.TextScreenOn) return;
    const std::string& mode = p.core.DisplayMode;
    bool bcn = kind == " Bcn";
    int colour = bcn ? 10 : 11;
    int entry = -1;
    int start = 1;
    if (bcn && mode.rfind("LSL", 0) == 0) {
        entry = p.stations.OtherIndex;
        start = p.stations.StatusPageStart;
    } else if (!bcn && mode.rfind("POS", 0) == 0 && mode != "POS-J") {
        // (The JUST listing holds only the matching stations, not a run of the table.)
        entry = p.core.CurrentStation;
        start = p.ui.lists.PosPageStart;
    }
    if (entry >= 0) {
        int row = entry - start + 6;
        if (row >= 1 && row <= p.core.TextRows - 3 && row < p.ui.ListBottomRow) {
            p.screen.Print(row, 1, PadRight(Left(line, 80), 80), p.ui.ForegroundColour);
        }
        return;
    }
    if (mode.rfind("VIEW", 0) != 0) {
        std::string text = std::string(kind) + ":" + std::string(Left(line, 74));
        ui::ShowPromptLine(p, text, colour);
    } else {
        int row = p.core.TextRows - 1;
        ui::OutlineRows(p, row, row, colour);
    }
}

}  // namespace core
