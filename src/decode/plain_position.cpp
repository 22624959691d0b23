// Plain position reports. DecodePosition turns every accepted report (plain, or compressed once
// expanded, or a weather report without position merged with the sender's last position) into
// the candidate station line; PlaceInVicinity gives stations without a position a scattered
// spot near their digipeater. Writes CandidateLine, PositionChanged, StatusPrefix and, for
// vicinity placement, the station line of CurrentStation directly.
#include "decode/plain_position.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/number_text.h"
#include "core/program.h"
#include "decode/compressed_position.h"
#include "decode/objects_status_queries.h"
#include "decode/position_text.h"
#include "devices/weather_station.h"
#include "platform/ascii.h"

namespace decode {

namespace {

using core::CharAt;
using core::InStr;
using core::Mid;

constexpr std::string_view kReportTypes = "@=*-/!";
constexpr std::string_view kZoneCharacters = "/zhZH";

// The characters that end a digipeater's call in a path, as a table: every new sender's path is
// looked through.
constexpr std::array<bool, 256> kCallEnds = [] {
    std::array<bool, 256> ends{};
    for (char ch : std::string_view(",:*\\/>")) ends[static_cast<unsigned char>(ch)] = true;
    return ends;
}();

// The sets are a few characters long: a plain loop, where find would be a library call.
bool OneOf(char ch, std::string_view set) {
    for (char c : set) {
        if (c == ch) return true;
    }
    return false;
}

using platform::Upper;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A weather report without position from a known sender: the time goes into the sender's line
// and the report is rebuilt as a position report at the sender's last position with the weather
// symbol, the wind as course and speed, and the other weather fields as comment.
bool MergePositionlessWeather(Program& p, std::string& line, int c) {
    int index = p.core.CurrentStation;
    if (index < 0 || index > core::kStationCapacity) return false;
    auto stored = p.stations.lines[static_cast<std::size_t>(index)];
    stored.Put(core::TimeStamp.first, Mid(line, c + 4, 6));
    std::string merged;
    merged.reserve(line.size() + 24);
    merged.append(core::Left(line, c));
    merged.append(stored.GetView({11, 36}));
    merged.push_back('_');
    merged.append(Mid(line, c + 11, 3));
    merged.push_back('/');
    merged.append(Mid(line, c + 15));
    line.assign(merged);
    p.decode.StatusPrefix = "WX:";
    return true;
}

// Position ambiguity the way the plausibility test sees it: the hemisphere letters (either
// case) and the zone character of the time stamp.
bool Plausible(std::string_view line, int c) {
    char ns = Upper(CharAt(line, c + 16));
    char ew = Upper(CharAt(line, c + 26));
    if (ns != 'N' && ns != 'S') return false;
    if (ew != 'E' && ew != 'W') return false;
    char zone = CharAt(line, c + 8);
    return zone != '\0' && OneOf(zone, kZoneCharacters);
}

}  // namespace

bool PlaceInVicinity(Program& p, std::string_view line, int s) {
    if (p.decode.VicinityOff) return false;
    // The first digipeater; a first "," too far out means the path starts at the destination.
    int q = InStr(s, line, ",") + 1;
    if (q > s + 11) q = InStr(s + 1, line, ">") + 1;
    int end = 0;
    for (int k = q + 3; k <= q + 9; ++k) {
        if (kCallEnds[static_cast<unsigned char>(CharAt(line, k))]) {
            end = k;
            break;
        }
    }
    if (end == 0) return false;
    core::CallText call(Mid(line, q, end - q));

    auto& t = p.stations;
    int found = t.lines.FindCall(1, std::min(t.StationCount, core::kMaxStations), call);
    if (found < 0) return false;
    const core::StationLine& digi = t.lines[static_cast<std::size_t>(found)];
    float scatterMinutes = 6;
    int brace = InStr(38, digi.View(), "{");
    if (brace > 0) {
        scatterMinutes = static_cast<float>(core::Val(Mid(digi.View(), brace + 1, 3))) / 1600;
    }
    core::LinePosition pos = core::LineToDegrees(digi);
    float lat = pos.lat + (p.random.Next() - 0.5f) * scatterMinutes / 60;
    float lon = pos.lon + (p.random.Next() - 0.5f) * scatterMinutes / 60;
    char text[18 + 9];
    PositionTextInto(lat, lon, '\\', text);
    // One digit of ambiguity: both decimals of the minutes.
    text[5] = text[6] = ' ';
    text[15] = text[16] = ' ';
    std::string_view comment = ".vicinity";
    for (std::size_t k = 0; k < comment.size(); ++k) text[18 + k] = comment[k];
    int current = p.core.CurrentStation;
    if (std::fabs(pos.lat + pos.lon) > 10 && current >= 0 && current <= core::kStationCapacity) {
        core::PlaceStation(p, current, std::string_view(text, sizeof text));
    }
    return true;
}

bool DecodePosition(Program& p, std::string& line, int s, int c, char t) {
    p.core.ProcessingStep = "report";
    auto& d = p.decode;
    if (t == '_') {
        if (!MergePositionlessWeather(p, line, c)) return false;
        t = '@';
    }

    // A complete "!" report somewhere in the first 40 data characters is the report; whatever
    // stands before it is dropped.
    int k = InStr(c, core::Left(line, c + 39), "!");
    if (k != 0 && CharAt(line, k + 5) == '.') {
        t = '!';
    } else {
        k = c + 1;
    }
    // Reports without a time stamp get the time of reception, so that from here on every report
    // has the time-stamped layout.
    if (t == '!' || t == '=') {
        char stamp[8];
        stamp[0] = t;
        core::PadRightInto(p.core.ZuluStamp, stamp + 1, 7);
        auto from = static_cast<std::size_t>(c);
        if (from > line.size()) return false;
        std::size_t cut = std::min(static_cast<std::size_t>(k - c), line.size() - from);
        line.replace(from, cut, stamp, sizeof stamp);
    }
    if (!OneOf(t, kReportTypes)) return false;

    if (static_cast<int>(line.size()) >= c + 21 && !IsDigit(CharAt(line, c + 9))) {
        ExpandCompressed(p, line, c);
    }
    if (!Plausible(line, c)) return false;

    core::StationLine& candidate = p.core.CandidateLine;
    candidate.Clear();
    candidate.Put(1, d.ReportName.View());
    candidate.PutAt(core::ReportTypeColumn, t);
    candidate.Put(core::TimeStamp.first, Mid(line, c + 2));

    char symbol = candidate.At(core::SymCodeColumn);
    if (symbol == '_' || symbol == 'W') {
        char field = candidate.At(45);
        int current = p.core.CurrentStation;
        if (field == 't' || field == 'g' || field == 'G' || current == 0) {
            std::string& report = d.WeatherBuffer;
            report.assign(9, ' ');
            report.append(Mid(line, c));
            if (devices::DecodeWeatherReport(p, report) == devices::kWeatherAlarm && current >= 0 &&
                current <= core::kStationCapacity) {
                core::RaiseAlarm(p, current);
            }
        } else {
            // A weather symbol without weather fields keeps no comment.
            candidate.PutPadded(core::CommentText, "");
        }
    }

    // The emergency message of a destination-encoded report alarms on the sender's entry.
    if (d.KwxEmergency) {
        int current = p.core.CurrentStation;
        if (current >= 0 && current <= core::kStationCapacity) {
            core::RaiseAlarm(p, current);
        }
    }

    if (candidate.GetView(core::LatDigits) == "0000.00" && PlaceInVicinity(p, line, s)) {
        d.VicinityFound = true;
    }
    if (!d.VicinityFound) {
        p.core.PositionChanged = true;
        d.StatusPrefix = "Pos:";
    }
    if (!d.KwxStatusText.empty()) RecordText(p, d.Source, d.KwxStatusText);
    return true;
}

}  // namespace decode
