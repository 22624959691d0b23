// Offline decoding of monitor lines and the tag counts of a run. Nothing here decodes by
// itself: each line goes through ProcessMonitorLine, and the outcome is read back from the
// disposition tag and the station table.
#include "decode/offline_decode.h"

#include <algorithm>

#include "core/program.h"
#include "core/startup.h"
#include "decode/monitor_line.h"
#include "devices/nmea_gps.h"
#include "transmit/tnc_control.h"

namespace decode {

namespace {

// Every tag the monitor-line decoder and the report decoders give.
// clang-format off
constexpr std::array<std::string_view, TagCounter::kTagCount> kTags = {
    "Hrd:", "Long", "LN2:", "No>:", "To?",   "My:",   "MY$",   "Hdr?",  ">>>*", "GFL*",
    "OK-",  "DUP:", "Kll:", "Kld:", "WX:",   "Pos:",  "GdSq",  "BCN:",  "STA:", "New:",
    "Add:", "Msg:", "Kwx-b", "Kwx-E", "Old-b", "Old-E", "TH-D7", "GGA:", "GLL:", "RMC:",
    "VTG:", "LOR:", "NoComma?",
};
// clang-format on

std::size_t Slot(std::string_view tag) {
    auto it = std::find(kTags.begin(), kTags.end(), tag);
    return static_cast<std::size_t>(it - kTags.begin());
}

}  // namespace

void PrepareOfflineDecoding(Program& p) {
    p.options.decodeOnly = true;
    core::BeginTextScreen(p);
    transmit::WorkWithoutTnc(p);
}

DecodeOutcome OfflineDecode(Program& p, std::string_view line) {
    ProcessMonitorLine(p, line);
    // No time passes between the lines of a file: a GPS fix that waits for its course line is
    // posted at once, as the main loop would post it moments later.
    if (p.devices.PendingFixTime != 0) {
        int station = p.devices.PendingFixStation;
        core::StationLine before;
        if (station >= 0 && station <= core::kStationCapacity) {
            before = p.stations.lines[static_cast<std::size_t>(station)];
        }
        devices::PostPendingFix(p);
        if (station >= 0 && station <= core::kStationCapacity &&
            !(p.stations.lines[static_cast<std::size_t>(station)] == before)) {
            p.decode.ChangedStation = station;
        }
    }
    DecodeOutcome outcome;
    outcome.tag = std::string(p.decode.StatusPrefix.View());
    int index = p.decode.ChangedStation;
    if (index >= 0 && index <= core::kStationCapacity) {
        outcome.index = index;
        outcome.stationLine =
            std::string(p.stations.lines[static_cast<std::size_t>(index)].Trimmed());
    }
    return outcome;
}

std::string FormatOutcome(const DecodeOutcome& outcome) {
    std::string text = outcome.tag;
    text.push_back('\t');
    text.append(outcome.index >= 0 ? std::to_string(outcome.index) : "-");
    text.push_back('\t');
    text.append(outcome.stationLine);
    return text;
}

void TagCounter::Count(std::string_view tag) {
    counts_[Slot(tag)] += 1;
    total_ += 1;
}

long TagCounter::CountOf(std::string_view tag) const {
    return counts_[Slot(tag)];
}

std::string TagCounter::Report() const {
    std::string text;
    for (std::size_t i = 0; i <= kTagCount; ++i) {
        if (counts_[i] == 0) continue;
        text.append(i < kTagCount ? kTags[i] : "other");
        text.push_back('\t');
        text.append(std::to_string(counts_[i]));
        text.push_back('\n');
    }
    return text;
}

TagCounter DecodeLines(Program& p, const std::function<bool(std::string& line)>& next,
                       const std::function<void(std::string_view text)>& write) {
    TagCounter tags;
    std::string line, out;
    while (next(line)) {
        std::string_view text(line);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        DecodeOutcome outcome = OfflineDecode(p, text);
        tags.Count(outcome.tag);
        out = FormatOutcome(outcome);
        out.push_back('\n');
        write(out);
        // The lines come as fast as they can be read: each takes a nanosecond of program time,
        // which tells a simulated clock that the program is not stuck reading it in a wait,
        // and is far below anything an interval test can see.
        p.platform.clock.Idle(kOfflineLineSeconds);
    }
    return tags;
}

}  // namespace decode
