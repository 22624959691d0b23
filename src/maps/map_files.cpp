// Map files. A map file is read whole and walked line by line: seven header numbers (each with
// its comment), the format line, the vector records of the format, and the labels. The reader
// writes straight into the fixed arrays of one map slot and stops at the first record that would
// not fit, so no file can write past a slot; the loader reports such a file through the
// general error report and leaves the slot empty.
#include "maps/map_files.h"

#include <cmath>
#include <vector>

#include "core/error_handler.h"
#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "platform/ascii.h"
#include "platform/file_system.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace maps {

namespace {

constexpr int kErrIllegalFunction = 5;
constexpr int kErrOverflow = 6;
constexpr int kErrSubscript = 9;

// Walks the lines of a file; past the last line every read is empty and AtEnd is true.
class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) {
        // A DOS end-of-file mark ends the text wherever it stands.
        std::size_t eof = bytes.find('\x1a');
        if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
        lines_ = platform::SplitLines(bytes);
    }
    bool AtEnd() const { return next_ >= lines_.size(); }
    std::string_view Next() {
        if (AtEnd()) return {};
        return lines_[next_++];
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

using platform::IsBlank;

constexpr int kDivisionByZero = 11;

// A header value: the number up to the first blank, comma or line end; the rest of its line is
// a comment, and a number that ends its line takes the following line as its comment.
float HeaderValue(LineCursor& in) {
    std::string_view line;
    while (!in.AtEnd()) {
        line = in.Next();
        if (!core::TrimLeft(line).empty()) break;
    }
    line = core::TrimLeft(line);
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]) && line[end] != ',') ++end;
    float value = static_cast<float>(core::Val(line.substr(0, end)));
    if (end == line.size()) in.Next();
    return value;
}

// The comma-separated items of a line. A quoted item runs to its closing quote; an unquoted one
// to the next comma, without its surrounding blanks.
std::vector<std::string_view> Items(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        std::string_view item;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) close = line.size();
            item = line.substr(i + 1, close - i - 1);
            i = close + 1;
            std::size_t comma = line.find(',', std::min(i, line.size()));
            i = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
        } else {
            std::size_t comma = line.find(',', i);
            std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
            item = core::TrimRight(line.substr(std::min(i, line.size()), stop - std::min(i, stop)));
            i = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
        }
        out.push_back(item);
        if (i > line.size()) break;
    }
    return out;
}

// A number stored in a 16-bit record, or the overflow error.
bool ToInt16(double v, std::int16_t& out) {
    long r = core::RoundHalfEven(v);
    if (r < -32768 || r > 32767) return false;
    out = static_cast<std::int16_t>(r);
    return true;
}

// The leading number of a colour line, the rest of the line being a comment.
int ColourOf(std::string_view line) {
    return static_cast<int>(core::RoundHalfEven(core::Val(line)));
}

class VectorWriter {
public:
    VectorWriter(MapSlot& slot, float vertFactor) : slot_(slot), vertFactor_(vertFactor) {}
    int count() const { return count_; }
    // Each returns an error number, 0 when stored.
    int PenUp(int colour) {
        if (count_ >= kMaxPoints) return kErrSubscript;
        ++count_;
        slot_.x[count_] = 0;
        std::int16_t c = 0;
        if (!ToInt16(colour, c)) return kErrOverflow;
        slot_.y[count_] = c;
        return 0;
    }
    int Vertex(double x, double yRaw) {
        if (count_ >= kMaxPoints) return kErrSubscript;
        std::int16_t sx = 0, sy = 0;
        if (!ToInt16(x, sx)) return kErrOverflow;
        if (!ToInt16(static_cast<float>(yRaw) * vertFactor_, sy)) return kErrOverflow;
        ++count_;
        slot_.x[count_] = sx;
        slot_.y[count_] = sy;
        return 0;
    }
    int Packed(std::string_view text) {
        if (text.size() < 3) return kErrIllegalFunction;
        auto code = [](char c) { return static_cast<unsigned char>(c); };
        RawVertex v = UnpackVertex(code(text[0]), code(text[1]), code(text.back()));
        return Vertex(v.x, v.y);
    }
    void SetPenUpColour(int colour) {
        std::int16_t c = 0;
        if (count_ > 0 && ToInt16(colour, c)) slot_.y[count_] = c;
    }

private:
    MapSlot& slot_;
    float vertFactor_;
    int count_ = 0;
};

// Plain and compressed vectors: until the end marker, whose colour line follows it.
int ReadMarkedVectors(LineCursor& in, MapFormat format, VectorWriter& out) {
    while (!in.AtEnd()) {
        std::string_view line = in.Next();
        bool penUp = false, end = false;
        int err = 0;
        if (format == MapFormat::Compressed) {
            if (line == " 0,0") {
                penUp = true;
            } else if (line == " 0,-1") {
                end = true;
            } else {
                err = out.Packed(line);
            }
        } else {
            auto items = Items(line);
            double x = core::Val(items.empty() ? std::string_view{} : items[0]);
            double y = core::Val(items.size() > 1 ? items[1] : std::string_view{});
            std::int16_t sx = 0;
            if (!ToInt16(x, sx)) return kErrOverflow;
            if (sx == 0) {
                end = y == -1;
                penUp = !end;
            } else {
                err = out.Vertex(sx, y);
            }
        }
        if (err != 0) return err;
        if (penUp || end) {
            if ((err = out.PenUp(0)) != 0) return err;
            out.SetPenUpColour(ColourOf(in.Next()));
            if (end) return 0;
        }
    }
    return 0;
}

// "LineFormat": "c,packed..." a polyline, "-1,..." the end of the vectors.
int ReadLineVectors(LineCursor& in, VectorWriter& out) {
    while (!in.AtEnd()) {
        std::string_view line = in.Next();
        std::size_t comma = line.find(',');
        int colour = ColourOf(line.substr(0, comma));
        if (colour == -1) return 0;
        if (int err = out.PenUp(colour); err != 0) return err;
        if (comma == std::string_view::npos) continue;
        std::string_view packed = line.substr(comma + 1);
        for (std::size_t k = 0; k < packed.size(); k += 3) {
            if (int err = out.Packed(packed.substr(k, 3)); err != 0) return err;
        }
    }
    return 0;
}

int ReadLabels(LineCursor& in, MapSlot& slot) {
    int count = 0;
    while (!in.AtEnd()) {
        std::string_view line = in.Next();
        if (core::TrimLeft(line).empty()) continue;
        if (count >= kMaxLabels) return kErrSubscript;
        auto items = Items(line);
        auto item = [&](std::size_t k) { return k < items.size() ? items[k] : std::string_view{}; };
        ++count;
        slot.labelText[count].PutPadded({1, kLabelTextWidth}, item(0));
        slot.labelLat[count] = static_cast<float>(core::Val(item(1)));
        slot.labelLon[count] = static_cast<float>(core::Val(item(2)));
        slot.labelScale[count] = static_cast<float>(core::Val(item(3)));
        slot.labelCount = count;
    }
    return 0;
}

MapFormat FormatOf(std::string_view line) {
    std::string_view word = core::TrimRight(line);
    if (word == "Compressed") return MapFormat::Compressed;
    if (word == "LineFormat") return MapFormat::LineFormat;
    return MapFormat::Plain;
}

void WaitOneSecond(Program& p) {
    transmit::WaitSeconds(p, 1);
}

}  // namespace

PackedVertex PackVertex(int x, int y) {
    return {static_cast<unsigned char>(x / 16 + 27), static_cast<unsigned char>(y / 8 + 27),
            static_cast<unsigned char>((x % 16) * 8 + (y % 8) + 27)};
}

RawVertex UnpackVertex(unsigned char c1, unsigned char c2, unsigned char c3) {
    int low = c3 - 27;
    // The whole part of a negative quotient rounds down, as the integer conversion does.
    int h = low >= 0 ? low / 8 : -((-low + 7) / 8);
    int l = low - 8 * h;
    return {16 * (c1 - 27) + h, 8 * (c2 - 27) + l};
}

MapFileResult ReadMapText(std::string_view bytes, float vertFactor, MapSlot& slot) {
    MapFileResult result;
    LineCursor in(bytes);
    slot.originLat = HeaderValue(in);
    slot.originLon = HeaderValue(in);
    slot.scale = HeaderValue(in);
    for (int k = 0; k < 4; ++k) HeaderValue(in);
    result.formatLine = std::string(in.Next());
    result.format = FormatOf(result.formatLine);
    slot.pointCount = 0;
    slot.labelCount = 0;
    // Every vertex is divided by the scale when it is drawn: a map without one (a scale of 0,
    // or one that is not a positive number) cannot be drawn and is refused as a division by
    // zero would be.
    if (!(slot.scale > 0) || !std::isfinite(slot.scale)) {
        result.errorNumber = kDivisionByZero;
        return result;
    }

    VectorWriter out(slot, vertFactor);
    int err = result.format == MapFormat::LineFormat ? ReadLineVectors(in, out)
                                                     : ReadMarkedVectors(in, result.format, out);
    slot.pointCount = out.count();
    if (err == 0) err = ReadLabels(in, slot);
    result.errorNumber = err;
    return result;
}

std::string MapFilePath(std::string_view entryName) {
    std::string name(core::TrimRight(entryName));
    if (!name.empty() && core::InStr(3, name, ".") == 0) name += ".MAP";
    bool drive = name.size() >= 2 && name[1] == ':';
    bool rooted = !name.empty() && name[0] == '\\';
    bool parent = name.rfind("..", 0) == 0;
    if (drive || rooted || parent) return name;
    return "MAPS\\" + name;
}

int FindSlot(const MapSlotStore& store, const MapName& name) {
    for (int s = 0; s < kSlotCount; ++s) {
        const MapSlot& slot = store.slots[static_cast<std::size_t>(s)];
        if (!core::TrimRight(slot.name.View()).empty() && slot.name == name) return s;
    }
    return -1;
}

int ChooseSlotToFill(MapSlotStore& store) {
    if (store.nextSlot < kSlotCount) return store.nextSlot;
    int least = 0;
    for (int s = 1; s < kSlotCount; ++s) {
        if (store.slots[static_cast<std::size_t>(s)].useCount <
            store.slots[static_cast<std::size_t>(least)].useCount) {
            least = s;
        }
    }
    for (auto& slot : store.slots) slot.useCount = 1;
    return least;
}

LoadOutcome LoadMap(Program& p, int entry) {
    if (entry < 0 || entry > kMapListLast) return LoadOutcome::Failed;
    auto& store = p.maps.store;
    const MapListEntry& e = p.maps.list.entries[static_cast<std::size_t>(entry)];
    ui::ShowBottomLine(p, " Spinning up disk...", Colour::LightRed);

    std::string path = MapFilePath(e.name.View());
    platform::FileRead file = p.platform.files.Read(path);
    if (file.fault == platform::Fault::FileNotFound) {
        p.core.CurrentFileName = path;
        core::ReportFault(p, file.fault);
        WaitOneSecond(p);
        store.shownSlot = 0;
        return LoadOutcome::NotFound;
    }
    if (file.fault != platform::Fault::None) {
        ui::ShowBottomLine(p, "Maps or MAPS directory not found!", Colour::LightRed);
        return LoadOutcome::OpenFailed;
    }
    store.everLoaded = true;

    int s = ChooseSlotToFill(store);
    MapSlot& slot = store.slots[static_cast<std::size_t>(s)];
    slot.name.Clear();
    MapFileResult result = ReadMapText(file.bytes, p.core.vertFactor, slot);
    ui::ShowBottomLine(p,
                       " ***  LOADING (" + std::string(core::TrimRight(e.name.View())) +
                           ") INTO RAM.  FORMAT is " + result.formatLine,
                       Colour::LightRed);
    if (result.errorNumber != 0) {
        // The half-read slot holds nothing that could be drawn.
        slot.pointCount = 0;
        slot.labelCount = 0;
        if (store.shownSlot == s) store.shownSlot = 0;
        p.core.CurrentFileName = path;
        if (core::HandleError(p, result.errorNumber) == core::Disposition::EndProgram) {
            core::EndAfterPass(p);
        }
        return LoadOutcome::Failed;
    }
    slot.name = e.name;
    store.shownSlot = s;
    store.nextSlot += 1;
    return LoadOutcome::Loaded;
}

}  // namespace maps
