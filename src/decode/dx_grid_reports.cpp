// DX spots and grid squares. A locator becomes the south-western corner of its square moved by
// the sender's call, so that the stations of one square do not hide each other, and is written
// with the square's ambiguity; a spotted station without a locator is placed near the position
// the prefix table gives for its call. Writes CandidateLine and PositionChanged for the station
// placed, the DX spot lines, and StatusPrefix for grid-square reports.
#include "decode/dx_grid_reports.h"

#include <cmath>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "decode/plain_position.h"
#include "platform/file_system.h"
#include "transmit/morse.h"

namespace decode {

namespace {

using core::CharAt;
using core::InStr;
using core::Mid;

// Slot 0 of DxList holds the resource line, so the spot cursor runs from 1 to 9 and never lands on
// it.
constexpr int kDxLines = 9;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The cast keeps bytes above 127 positive, so sums on the code do not depend on the sign of char.
int Code(std::string_view s, int position) {
    return static_cast<unsigned char>(CharAt(s, position));
}

// The meteor-scatter label of a report ending with "^" and two characters: a heading in tens of
// degrees and a power digit.
std::string MeteorScatterLabel(std::string_view text) {
    int n = static_cast<int>(text.size());
    int h = Code(text, n - 1) - 48;
    // Letters carry on from the digits: "B" is 66 - 48 = 18, less 7 is 11, a heading of 110
    // degrees. A power digit of 3 gives 3 * 3 * 100 = 900 watts. Values out of range become 0.
    if (h > 16) h -= 7;
    int power = Code(text, n) - 48;
    float heading = h > 0 && h < 37 ? static_cast<float>(h * 10) : 0;
    float watts = power > 0 && power < 10 ? static_cast<float>(power * power * 100) : 0;
    return "G" + core::ZeroPadded(heading, 3) + "/" + core::ZeroPadded(watts, 3) +
           " watts Meteor Scatter!";
}

// The key a spotted call is looked up under: its first three characters, or its call district
// or area for the United States and Canada.
std::string PrefixKey(std::string_view call) {
    std::string key = core::PadRight(core::Left(call, 3), 3);
    // The digit stands third in "WB4" but second in "W3A", so "W3ABC" is looked up as "#3,".
    char digit = IsDigit(key[2]) ? key[2] : key[1];
    auto within = [&key](std::string_view low, std::string_view high) {
        return key >= low && key <= high;
    };
    if (within("VA ", "VEZ")) return std::string("*") + digit + ",";
    // The bounds rely on character order. ":" follows "9", so "A: " keeps out "A2A", which stays
    // its own key, while "AA1" becomes "#1,".
    if (within("A: ", "AG ") || within("K/ ", "KG ") || within("N/ ", "NG ") ||
        within("W/ ", "WG ")) {
        return std::string("#") + digit + ",";
    }
    return key;
}

}  // namespace

bool ReadPrefixRecord(std::string_view text, PrefixRecord& record) {
    std::size_t at = 0;
    // Quotes let a key contain a comma, as "#3," does, and keep its blanks. An unquoted key ends
    // at the first comma and loses its trailing blanks.
    if (!text.empty() && text[0] == '"') {
        std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos) return false;
        record.key.assign(text.substr(1, close - 1));
        at = close + 1;
    } else {
        std::size_t comma = text.find(',');
        record.key.assign(core::TrimRight(text.substr(0, comma)));
        at = comma;
    }
    // A bare key such as "END" still counts as a record. Its zero coordinates mean "no position"
    // to PrefixPosition. Without a comma, at is npos and the size test catches it.
    if (at >= text.size() || text[at] != ',') {
        record.lat = record.lon = 0;
        return !record.key.empty();
    }
    std::string_view rest = text.substr(at + 1);
    std::size_t comma = rest.find(',');
    record.lat = static_cast<int>(core::RoundHalfEven(core::Val(rest.substr(0, comma))));
    record.lon = comma == std::string_view::npos
                     ? 0
                     : static_cast<int>(core::RoundHalfEven(core::Val(rest.substr(comma + 1))));
    return true;
}

std::string PrefixRecordLine(const PrefixRecord& record) {
    return "\"" + record.key + "\"," + std::to_string(record.lat) + "," +
           std::to_string(record.lon);
}

GridSquare DecodeGridSquare(Program& p, std::string_view text, int start, std::string_view call) {
    p.core.ProcessingStep = "Inside parseGdSq";
    // The template fills in whatever a short text lacks: "[EM73" is read as "[EM73LL]", near the
    // middle of the square.
    std::string w = "[JJ55LL]";
    std::string given = core::UpperCase(Mid(text, start + 1, static_cast<int>(w.size())));
    w.replace(0, given.size(), given);
    auto code = [&w](int k) {
        return static_cast<unsigned char>(w[static_cast<std::size_t>(k - 1)]);
    };

    // The field's south-western corner (longitude west positive), then the square's.
    float lon = 1480 - 20 * static_cast<float>(code(2));
    float lat = 10 * static_cast<float>(code(3)) - 740;
    bool valid = IsDigit(w[3]) && IsDigit(w[4]);
    // For "FN31", F and N give 80 west and 40 north, and the digits 3 and 1 move that to 74 west
    // and 41 north. Going east lowers the longitude, as west is positive.
    if (valid) {
        lon -= 2 * static_cast<float>(w[3] - '0');
        lat += static_cast<float>(w[4] - '0');
    }

    auto a = static_cast<float>(Code(call, 4) - 65);
    auto b = static_cast<float>(Code(call, 2) - 48);
    bool four = w[5] == ']' || w[5] == ' ';
    std::string label;
    if (four) {
        // The divisors keep the shift inside the square: a letter gives at most 25 / 27 of a
        // degree east and 42 / 44 north.
        lon -= a / 27;
        lat += b / 44;
        label = "q" + std::string(Mid(text, start + 7));
    } else {
        if (w.compare(5, 2, "AA") < 0) valid = false;
        // The same scatter scaled to a subsquare of 5 by 2.5 minutes; the 0.005 moves the point
        // off the corner.
        lon = lon - static_cast<float>(code(6) - 65) * 5 / 60 - 0.005f - a / 600;
        lat = lat + static_cast<float>(code(7) - 65) * 2.5f / 60 + 0.005f + b / 1300;
        int n = static_cast<int>(text.size());
        // True only when the first "^" has exactly two characters after it.
        if (n >= 3 && InStr(text, "^") == n - 2) {
            label = MeteorScatterLabel(text);
        } else {
            label = "G" + std::string(Mid(text, start + 9));
        }
    }

    GridSquare result;
    // Field letters are not tested earlier. This range check turns away one such as T, whose
    // longitude starts at 1480 - 1680 = -200.
    if (valid && std::fabs(lat) < 90 && std::fabs(lon) < 180) {
        result.position = PositionText(lat, lon, '/');
        if (p.morse.CwEnabled) transmit::SendMorse(p, Mid(text, start + 2, 4));
        // The locator's own precision: tens of minutes for a square, whole minutes for a
        // subsquare.
        if (four) {
            // Overwrites the last minutes digit, the point and the hundredths with as many blanks,
            // so the text stays 18 characters long.
            result.position.replace(3, 4, 4, ' ');
            result.position.replace(13, 4, 4, ' ');
        } else {
            result.position.replace(5, 2, 2, ' ');
            result.position.replace(15, 2, 2, ' ');
        }
        result.label = label + std::string(36, '.');
    } else {
        // Callers recognise failure by the empty position, not by this label.
        result.label = "c";
    }
    p.core.ProcessingStep = "GS done";
    return result;
}

bool GridSquareReport(Program& p, std::string& line, int s, int c) {
    auto& d = p.decode;
    std::string_view data = Mid(line, c + 1);
    bool modes = p.transmit.SpaceMode || p.tnc.MeteorScatter;
    bool symbolForm = CharAt(data, 1) == ']' && CharAt(data, 3) == '[';
    bool counts = modes || symbolForm;
    if (!counts) {
        auto closes = [&data](int k) { return CharAt(data, k) == ']' || CharAt(data, k) == ' '; };
        counts = (closes(8) || closes(6) || CharAt(data, 9) == ' ') && Mid(data, 2, 2) >= "AA";
    }
    if (!counts) return false;

    // The locator stands in the destination call for the symbol form and the two modes.
    int start = modes || symbolForm ? s : c;
    int skip = symbolForm ? 3 : 0;
    GridSquare grid = DecodeGridSquare(p, line, start, d.SourceCall.View());
    if (grid.position.empty()) return false;
    char symbol = CharAt(line, start + 8);
    if (symbol == ' ' || symbol == '\0') symbol = '/';

    core::StationLine& candidate = p.core.CandidateLine;
    candidate.Clear();
    candidate.Put(1, d.SourceCall.View());
    candidate.Put(core::MarkColumn, " /");
    candidate.Put(core::TimeStamp.first, p.core.ZuluStamp);
    candidate.Put(core::LatText.first, grid.position);
    candidate.PutAt(core::SymCodeColumn, symbol);
    candidate.Put(core::CommentText.first, Mid(line, c + 1 + skip));
    // Must follow the earlier symbol write, which it replaces: "]-[hello" gives symbol "-" and
    // comment "hello".
    if (symbolForm) candidate.PutAt(core::SymCodeColumn, CharAt(data, 2));
    p.core.PositionChanged = true;
    d.StatusPrefix = "GdSq";
    return true;
}

void KeepResourceLine(Program& p, std::string_view line) {
    p.decode.DxList[0].Assign(line);
}

void DecodeDxSpot(Program& p, std::string& line, int c) {
    auto& d = p.decode;
    std::string data(Mid(line, c + 1));
    d.DxCursor = d.DxCursor % kDxLines + 1;
    d.DxList[static_cast<std::size_t>(d.DxCursor)].Assign(Mid(data, 7));

    // A spot without a call stays in the list but touches no station.
    std::string_view spotted = Mid(data, 27, 9);
    if (core::TrimRight(spotted).empty()) return;
    std::string call(core::CallText(spotted).View());
    core::FindStation(p, call);
    if (p.core.CurrentStation < 0) core::AddStation(p, call);
    int index = p.core.CurrentStation;

    std::string position;
    std::string label;
    int blank = InStr(40, data, " ");
    // A blank at column 44 ends a four-character locator, at 46 a six-character one. A word like
    // "TEST" passes here but fails in the decoder for want of digits, and the prefix is used
    // instead.
    if (Mid(data, 40, 4) != "IOTA" && (blank == 44 || blank == 46)) {
        std::string locator = "[" + std::string(Mid(data, 40, blank - 40)) + "] /";
        GridSquare grid = DecodeGridSquare(p, locator, 0, call);
        position = grid.position;
        label = grid.label.substr(0, 1) + " GridSQ/";
    }
    // No locator, an island reference, or a comment word that is no locator: the call's prefix.
    if (position.empty()) {
        label = "d ByCall/";
        position = PrefixPosition(p, PrefixKey(call));
        if (p.morse.CwEnabled) transmit::SendMorse(p, core::Left(call, 6));
    }
    if (position.empty() || CharAt(data, 10) == '>') return;
    if (index < 0 || index > core::kStationCapacity) return;
    core::StationLine& candidate = p.core.CandidateLine;
    // Starting from the stored line keeps the columns that the new text does not cover.
    candidate = p.stations.lines[static_cast<std::size_t>(index)];
    // The label's first character falls right after the position, where the plain layout has the
    // symbol code.
    std::string placed = "/" + p.core.ZuluStamp + position + label;
    placed.append(Mid(data, 40, 28));
    placed.append(Mid(data, 18, 8));
    candidate.Put(core::ReportTypeColumn, placed);
    p.core.CurrentStation = index;
    p.core.PositionChanged = true;
}

std::string PrefixPosition(Program& p, std::string_view key) {
    std::string wanted = core::UpperCase(key);
    platform::FileRead file = p.platform.files.Read(kPrefixFile);
    if (file.fault != platform::Fault::None) {
        p.core.CurrentFileName = std::string(kPrefixFile);
        core::ReportFault(p, file.fault);
        return {};
    }
    PrefixRecord answer;
    bool found = false;
    PrefixRecord record;
    for (const std::string& text : platform::SplitLines(file.bytes)) {
        if (!ReadPrefixRecord(text, record)) continue;
        // The table must be in ascending key order: the search stops at the first key above the
        // wanted one and keeps the last before it.
        if (record.key == "END" || record.key > wanted) break;
        answer = record;
        found = true;
    }
    // Zero in either coordinate counts as no position.
    if (!found || answer.lat == 0 || answer.lon == 0) return {};
    // For a draw from 0 up to 1 this shifts by -2 to 2 whole degrees, and the longitude by -3 to
    // 3.
    float lat = static_cast<float>(answer.lat) + std::floor(p.random.Next() * 5 - 2);
    p.random.SeedFromTime(p.Now());
    float lon = static_cast<float>(answer.lon) + std::floor(p.random.Next() * 7 - 3);
    std::string position = PositionText(lat, lon, '\\');
    // Blanks the latitude's last minutes digit and hundredths but keeps the point and the length.
    position.replace(3, 4, " .  ");
    return position;
}

}  // namespace decode
