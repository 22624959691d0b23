// Overlays from data files. An overlay file's positions are drawn as stations through the one
// station drawer, in the free slot after the last entry of the station table; with the Add
// answer an entry that was drawn stays there as a new entry while the table has room, so it
// can be hooked and listed like a heard station. Mile markers are interpolated between two
// known markers of a road; DX-call prefixes and traffic lines are drawn straight from their
// tables. Writes the screen, the prompt row, the station table (kept overlay entries) and the
// mile marker's remembered road.
#include "maps/map_overlays.h"

#include <cmath>
#include <vector>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/position_text.h"
#include "display/range_plots.h"
#include "display/station_drawing.h"
#include "maps/map_view.h"
#include "platform/file_system.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace maps {

namespace {

int Pixel(float v) {
    if (v > 1e8f) return 100000000;
    if (v < -1e8f) return -100000000;
    return static_cast<int>(std::lrint(v));
}

// Reads a data file whole; a missing or unreadable one is named in the top-right corner.
bool ReadDataFile(Program& p, const std::string& name, std::string& bytes) {
    platform::FileRead file = p.platform.files.Read(name);
    if (file.fault != platform::Fault::None) {
        p.core.CurrentFileName = name;
        core::ReportFault(p, file.fault);
        return false;
    }
    bytes = std::move(file.bytes);
    std::size_t eof = bytes.find('\x1a');
    if (eof != std::string::npos) bytes.resize(eof);
    return true;
}

// The comma-separated fields of a record; a field in double quotes may hold commas.
std::vector<std::string> RecordFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (std::string& f : fields) f = std::string(core::TrimRight(core::TrimLeft(f)));
    return fields;
}

float FieldNumber(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? static_cast<float>(core::Val(fields[i])) : 0.0f;
}

// A position line of an overlay file: a name, "!" and a report's position text, whose latitude
// ends in N or S and whose longitude ends in E or W.
bool PositionLine(std::string_view line, std::string_view& name, std::string_view& position) {
    int bang = core::InStr(line, "!");
    if (bang < 2) return false;
    name = core::TrimRight(core::TrimLeft(core::Left(line, bang - 1)));
    position = core::Mid(line, bang + 1);
    char ns = core::CharAt(position, 8), ew = core::CharAt(position, 18);
    return !name.empty() && (ns == 'N' || ns == 'S') && (ew == 'E' || ew == 'W');
}

// clang-format off
constexpr OverlayItem kOverlayItems[] = {
    {'A', "ATV",       256,  true},
    {'C', "CRASHES.",  128,  false},
    {'D', "DIGIS",     256,  true},
    {'F', "FREQS",     1024, true},
    {'G', "GATES",     512,  false},
    {'N', "NWSPOSNS",  128,  false},
    {'O', "",          128,  false},
    {'R', "RSHACKS.",  128,  false},
    {'S', "STORES",    128,  false},
    {'V', "VOICE.",    128,  false},
    {'W', "NWR.",      128,  false},
    {'Z', "ZIPCODES.", 128,  false},
};
// clang-format on

// The names of a directory listing, eight to a row from the given row.
void ListNames(Program& p, std::string_view pattern, int firstRow) {
    std::vector<std::string> names = p.platform.files.List(pattern);
    int row = firstRow, column = 1;
    for (const std::string& full : names) {
        std::size_t slash = full.find_last_of('\\');
        std::string shown = slash == std::string::npos ? full : full.substr(slash + 1);
        if (row > p.core.TextRows - 3) break;
        p.screen.Print(row, column, core::PadRight(shown, 13), p.ui.ForegroundColour);
        column += 13;
        if (column > 66) {
            column = 1;
            ++row;
        }
    }
}

}  // namespace

// ---- Position overlay files ---------------------------------------------------------------------

std::string OverlayPath(std::string_view name) {
    std::string path = "POS\\" + std::string(name);
    if (name.find('.') == std::string_view::npos) path += ".POS";
    return path;
}

bool DrawOverlayFile(Program& p, std::string_view path, float labelRangeLimit, bool rangeCircles,
                     OverlayUse use) {
    std::string bytes;
    if (!ReadDataFile(p, std::string(path), bytes)) return false;
    p.core.ProcessingStep = "Overlay";
    const bool labelsBefore = p.display.LabelsOn;
    if (p.maps.view.viewRange > labelRangeLimit) display::HideLabels(p);
    display::PlotRangeCircles(p, rangeCircles);

    for (const std::string& raw : platform::SplitLines(bytes)) {
        std::string_view line = raw;
        if (!line.empty() && line[0] == '*') {
            ui::ShowPromptLine(p, line, Colour::LightGreen);
            continue;
        }
        std::string_view name, position;
        if (!PositionLine(line, name, position)) continue;
        core::StationLine entry;
        entry.Put(core::CallField.first, core::Left(name, 9));
        entry.PutAt(core::ReportTypeColumn, '*');
        entry.Put(core::TimeStamp.first, p.core.ZuluStamp);
        entry.Put(core::LatText.first, position);
        int index = core::StageNextEntry(p, entry);
        bool drawn = false;
        display::DrwUnit(p, 0, index, p.display.JustFilter, 0, 0, drawn);
        // Beyond the table's room an entry is only drawn.
        if (use == OverlayUse::AddToTable && index < core::kStationCapacity && drawn) {
            core::TakeNextEntry(p);
        }
    }
    display::ClearRangePlots(p);
    display::RestoreLabels(p, labelsBefore);
    return true;
}

void OverlayMenu(Program& p) {
    std::string key = ui::AskKey(
        p, "ATV, Crashes, Digis, Freqs, Gates, NWS, Other, RShcks, Stores, Voice, WX, Zips");
    if (key.size() != 1) return;
    const OverlayItem* item = nullptr;
    for (const OverlayItem& candidate : kOverlayItems) {
        if (candidate.key == key[0]) item = &candidate;
    }
    if (item == nullptr) return;
    std::string name(item->file);
    if (name.empty()) {
        if (p.core.TextScreenOn) {
            ui::ShowPromptLine(p, "Do FILES-DOS then DIR POS for list", Colour::Yellow);
        } else {
            ListNames(p, "POS\\*.*", 5);
        }
        name = ui::AskText(p, "", "Enter Other filename").result;
        if (name.empty()) return;
    } else if (name.back() == '.') {
        name += p.maps.mapListExtension;
    }
    std::string path = OverlayPath(name);
    if (!p.platform.files.Exists(path)) {
        p.core.CurrentFileName = path;
        core::ReportFault(p, platform::Fault::FileNotFound);
        return;
    }
    std::string answer = ui::AskKey(p, "[A] Add to p-list or Onetime-Overlay [O]");
    OverlayUse use = answer == "A" ? OverlayUse::AddToTable : OverlayUse::Onetime;
    DrawOverlayFile(p, path, item->labelRangeLimit, item->rangeCircles, use);
}

namespace {

// Degrees from a CSV field: a signed number, or a number followed by one of the two hemisphere
// letters (the second one negative). False when the field is no such text or lies beyond limit.
bool CsvDegrees(std::string_view field, char positive, char negative, float limit, float& out) {
    std::string text = core::UpperCase(core::TrimRight(core::TrimLeft(field)));
    float sign = 1;
    if (!text.empty() && (text.back() == positive || text.back() == negative)) {
        if (text.back() == negative) sign = -1;
        text.pop_back();
        text = std::string(core::TrimRight(text));
        if (!text.empty() && text[0] == '-') return false;
    }
    if (text.empty() || !core::IsNumberText(text)) return false;
    out = sign * static_cast<float>(core::Val(text));
    return std::fabs(out) <= limit;
}

}  // namespace

CsvOverlayLine OverlayLineFromCsv(std::string_view record) {
    CsvOverlayLine out;
    std::vector<std::string> f = RecordFields(record);
    if (f.size() < 3) {
        out.error = "not name, latitude, longitude";
        return out;
    }
    std::string name = f[0];
    if (name.empty() || name.find('!') != std::string::npos || name[0] == '*') {
        out.error = "the name is empty or holds \"!\" or begins with \"*\"";
        return out;
    }
    float lat = 0, lonEast = 0;
    if (!CsvDegrees(f[1], 'N', 'S', 90, lat)) {
        out.error = "the latitude is not a number of degrees";
        return out;
    }
    if (!CsvDegrees(f[2], 'E', 'W', 180, lonEast)) {
        out.error = "the longitude is not a number of degrees";
        return out;
    }
    std::string symbol = f.size() > 3 ? f[3] : "";
    if (symbol.size() == 1) symbol = "/" + symbol;
    if (symbol.empty()) symbol = "/.";
    if (symbol.size() != 2) {
        out.error = "the symbol is not a table and a code";
        return out;
    }
    // The comment is the rest of the record as it stands, commas and all.
    std::size_t at = 0;
    bool quoted = false;
    for (int commas = 0; at < record.size() && commas < 4; ++at) {
        if (record[at] == '"') quoted = !quoted;
        if (record[at] == ',' && !quoted) ++commas;
    }
    std::string comment(core::TrimRight(core::TrimLeft(record.substr(at))));
    // A station line has 43 columns for the comment.
    comment = std::string(core::Left(comment, 43));
    std::string position = decode::PositionText(lat, -lonEast, symbol[0]);
    out.line = std::string(core::Left(name, 9)) + "!" + position + symbol[1] + comment;
    return out;
}

std::string OverlayFileFromCsv(std::string_view csv, std::string_view title,
                               std::vector<std::string>& problems) {
    std::vector<std::string> lines{"* " + std::string(title)};
    std::vector<std::string> records = platform::SplitLines(csv);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (core::TrimLeft(records[i]).empty()) continue;
        CsvOverlayLine made = OverlayLineFromCsv(records[i]);
        if (!made.line.empty()) {
            lines.push_back(made.line);
            continue;
        }
        std::vector<std::string> f = RecordFields(records[i]);
        bool heading = i == 0 && f.size() > 1 && !core::IsNumberText(f[1]);
        if (!heading) problems.push_back("line " + std::to_string(i + 1) + ": " + made.error);
    }
    return platform::JoinLines(lines);
}

// ---- Mile markers -------------------------------------------------------------------------------

MileMarkerFix FindMileMarker(std::string_view fileText, std::string_view road, float marker) {
    MileMarkerFix fix;
    std::string wanted = core::UpperCase(core::TrimRight(core::TrimLeft(road)));
    for (const std::string& line : platform::SplitLines(fileText)) {
        std::vector<std::string> f = RecordFields(line);
        std::string name = core::UpperCase(f[0]);
        if (name == "END") break;
        if (name != wanted || f.size() < 6) continue;
        float m1 = FieldNumber(f, 2), c1 = FieldNumber(f, 3);
        float m2 = FieldNumber(f, 4), c2 = FieldNumber(f, 5);
        // Two markers at the same mile say nothing about the miles between them.
        if (!(m1 < marker) || m2 == m1) continue;
        fix.found = true;
        fix.northSouth = core::UpperCase(f[1]) == "NS";
        fix.coordinate = c2 - (m2 - marker) * (c2 - c1) / (m2 - m1);
    }
    return fix;
}

void MileMarker(Program& p) {
    std::string& road = p.maps.overlays.mileMarkerRoad;
    std::string answer = ui::AskText(p, road, "Interstate").result;
    if (answer.empty()) return;
    road = answer;
    float marker = 0;
    ui::AskNumber(p, marker, "MileMarker");
    std::string bytes;
    if (!ReadDataFile(p, "SYSTEM\\MILEMARK.DAT", bytes)) return;
    MileMarkerFix fix = FindMileMarker(bytes, road, marker);
    std::string label = road + " mile " + core::NumberText(marker);
    if (!fix.found) {
        ui::ShowAfterCommand(p, " " + label + " is not in SYSTEM\\MILEMARK.DAT", Colour::LightRed);
        return;
    }
    if (fix.northSouth) {
        float y = Yval(p, fix.coordinate);
        p.screen.Line(10, Pixel(y), 630, Pixel(y), Colour::White);
        PrintAtPixel(p, 10, y, 0, 1, label, Colour::White);
    } else {
        float x = Xval(p, fix.coordinate);
        int bottom = Pixel(2 * p.core.screenCentreY - 30);
        p.screen.Line(Pixel(x), 20, Pixel(x), bottom, Colour::White);
        PrintAtPixel(p, x, 20, 1, 1, label, Colour::White);
    }
}

// ---- DX calls and traffic -----------------------------------------------------------------------

void DXall(Program& p) {
    p.core.ProcessingStep = "In DXall";
    std::string bytes;
    if (!ReadDataFile(p, "SYSTEM\\DXcalls.dat", bytes)) return;
    for (const std::string& line : platform::SplitLines(bytes)) {
        std::vector<std::string> f = RecordFields(line);
        if (f[0] == "END") break;
        float lat = FieldNumber(f, 1), lon = FieldNumber(f, 2);
        // A prefix without a known place is kept at 0, 0; printing it there helps nobody.
        if (f[0].empty() || (lat == 0 && lon == 0)) continue;
        std::string prefix = f[0];
        while (!prefix.empty() && (prefix.back() == '/' || prefix.back() == ',')) prefix.pop_back();
        PrintAtPixel(p, Xval(p, lon), Yval(p, lat), 0, 0, prefix, p.ui.ForegroundColour);
    }
}

namespace {

// The first entry whose call is the text, else the first whose call begins with it.
int StationByCall(const Program& p, std::string_view call) {
    int prefixed = -1;
    for (int i = 0; i <= p.stations.StationCount; ++i) {
        std::string_view own =
            core::TrimRight(p.stations.lines[static_cast<std::size_t>(i)].GetView(core::CallField));
        if (own == call) return i;
        if (prefixed < 0 && core::StartsWith(own, call)) prefixed = i;
    }
    return prefixed;
}

// The first entry whose call ends with the text (the traffic line keeps an addressee's end).
int StationByCallEnd(const Program& p, std::string_view end) {
    if (end.empty()) return -1;
    for (int i = 0; i <= p.stations.StationCount; ++i) {
        std::string_view own =
            core::TrimRight(p.stations.lines[static_cast<std::size_t>(i)].GetView(core::CallField));
        if (own.size() >= end.size() && own.substr(own.size() - end.size()) == end) return i;
    }
    return -1;
}

bool HasPosition(const Program& p, int index, core::LinePosition& at) {
    if (index < 0) return false;
    at = core::LineToDegrees(p.stations.lines[static_cast<std::size_t>(index)]);
    return at.lat != 0 && at.lon != 0;
}

}  // namespace

void DrawTrafficLines(Program& p) {
    p.core.ProcessingStep = "Traffic";
    for (int i = 1; i <= messaging::ListCapacity; ++i) {
        std::string_view line = p.messaging.TrafficRing[static_cast<std::size_t>(i)].View();
        int gt = core::InStr(core::Left(line, 11), ">");
        if (gt < 4) continue;
        std::string_view sender = core::Left(line, gt - 1);
        std::string_view addressee = core::Mid(line, gt + 1, 11 - gt);
        addressee = addressee.substr(0, addressee.find(' '));
        core::LinePosition from{}, to{};
        if (!HasPosition(p, StationByCall(p, sender), from)) continue;
        int x1 = Pixel(Xval(p, from.lon)), y1 = Pixel(Yval(p, from.lat));
        if (HasPosition(p, StationByCallEnd(p, addressee), to)) {
            p.screen.Line(x1, y1, Pixel(Xval(p, to.lon)), Pixel(Yval(p, to.lat)),
                          Colour::LightMagenta);
        } else {
            p.screen.Circle(x1, y1, 15, Colour::LightMagenta);
        }
    }
}

}  // namespace maps
