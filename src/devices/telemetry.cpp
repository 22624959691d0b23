// The telemetry page. Its definitions are looked for wherever the station keeps message texts
// it has seen or sent (the traffic ring between other stations, the own outgoing messages);
// the telemetry lines themselves are the "T#" lines of the LOG, newest first. Writes the screen
// and DisplayMode.
#include "devices/telemetry.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/program.h"
#include "ui/list_pages.h"

namespace devices {

namespace {

using core::Mid;

constexpr std::string_view kDefaultNames =
    "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ";
constexpr std::string_view kDefaultUnits =
    ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ";
// Three coefficients a, b, c for each of the five channels. With 0,1,0 the equation becomes 0 *
// raw * raw + 1 * raw + 0, so a channel nobody has defined shows its raw value unchanged.
constexpr std::string_view kDefaultEquations = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
// Eight sense digits, a comma in column 9, and the title from column 10 on;
// CurrentTelemetryDefinitions reads by these fixed columns.
constexpr std::string_view kDefaultBits = "11111111,the ZOLT Kwx-Encoder";
// One digit per table column, so no width can exceed 9. The widths add up to 51, and with one
// blank after each of the 13 cells they take 64 columns: from kFirstHeaderColumn, 17, to exactly
// column 80.
constexpr std::string_view kColumnWidths = "7655454333222";

constexpr int kFrameOuterColour = Colour::LightGreen;
constexpr int kFrameInnerColour = Colour::Magenta;
constexpr int kFirstRow = 7;
constexpr int kFirstHeaderColumn = 17;

int Width(int column) {
    return kColumnWidths[static_cast<std::size_t>(column)] - '0';
}

// Each list starts as its default and is replaced whole. A received list with fewer fields
// therefore leaves the remaining columns empty instead of falling back to the default names.
struct DefinitionTexts {
    std::string names{kDefaultNames};
    std::string units{kDefaultUnits};
    std::string equations{kDefaultEquations};
    std::string bits{kDefaultBits};

    // A message text naming a definition at nameAt (four characters) with its list at listAt.
    void Take(std::string_view text, int nameAt, int listAt) {
        std::string_view name = Mid(text, nameAt, 4);
        std::string_view list = core::TrimRight(Mid(text, listAt));
        if (name == "PARM") names = list;
        if (name == "UNIT") units = list;
        if (name == "EQNS") equations = list;
        if (name == "BITS") bits = list;
    }
};

// Take overwrites as the scan goes on, so the winner is decided by slot number, not by time: a
// higher ring slot beats a lower one, and an own outgoing definition beats the whole ring.
DefinitionTexts FindDefinitions(const Program& p) {
    DefinitionTexts texts;
    const auto& m = p.messaging;
    for (int i = 1; i <= messaging::ListCapacity; ++i) {
        texts.Take(m.TrafficRing[static_cast<std::size_t>(i)].View(), 13, 18);
    }
    // Outgoing lines carry the keyword one column further right than ring lines, at 14 instead of
    // 13. In both the list starts five columns after the keyword, which skips the character
    // between them.
    for (int i = 1; i <= m.OutgoingCount && i <= messaging::ListCapacity; ++i) {
        texts.Take(m.OutgoingLines[static_cast<std::size_t>(i)], 14, 19);
    }
    return texts;
}

void Split(std::string_view list, std::array<std::string, kTelemetryColumns>& out) {
    int cursor = 1;
    for (std::string& field : out) field = SplitField(list, cursor);
}

// The values of a telemetry line: five analog values and the eight bit characters. Values are
// read as the comma-separated fields after the serial number, so that values written with
// decimals or fewer digits are read whole; the three-digit form has them at their fixed
// columns all the same.
struct TelemetryValues {
    std::array<double, kAnalogChannels> analog{};
    std::string bits;
};

// With "T#" in columns 18-19, the serial number in 20-22 and a comma in 23, the first value starts
// at column 24. Five SplitField calls move the cursor past the analog values, and the sixth field
// holds the bits.
TelemetryValues ReadValues(std::string_view line) {
    TelemetryValues v;
    std::string_view text = core::TrimRight(Mid(line, 24));
    int cursor = 1;
    for (double& value : v.analog) value = core::Val(SplitField(text, cursor));
    v.bits = SplitField(text, cursor).substr(0, 8);
    return v;
}

// The comma test in column 23 admits only lines with a three-character serial number, which the
// fixed columns used by ReadValues and ShowTelemetry depend on.
bool IsTelemetryLine(const core::ListLine& line) {
    return line.GetView({18, 19}) == "T#" && line.At(23) == ',';
}

std::string Cell(std::string_view text, int column) {
    return core::PadRight(text, Width(column) + 1);
}

}  // namespace

std::string SplitField(std::string_view text, int& cursor) {
    int length = static_cast<int>(text.size());
    int end = length;
    // The search starts at length - 5 to cover the last six characters; max keeps the start at 1
    // for shorter texts. In "A,B{1" the brace is at 4, so end is 3 and the fields are "A" and "B".
    int brace = core::InStr(std::max(1, length - 5), text, "{");
    if (brace > 0) end = brace - 1;
    if (cursor < 1) cursor = 1;
    if (cursor > end) {
        // Parking the cursor beyond the text makes every further call return an empty field, so
        // callers can ask for a fixed number of fields from a list of any length.
        cursor = length + 1;
        return {};
    }
    int comma = core::InStr(cursor, text, ",");
    std::string field;
    // A comma behind the brace belongs to the message number and does not separate fields.
    if (comma > 0 && comma <= end) {
        field = Mid(text, cursor, comma - cursor);
        cursor = comma + 1;
    } else {
        field = Mid(text, cursor, end - cursor + 1);
        cursor = length + 1;
    }
    return field;
}

TelemetryDefinitions CurrentTelemetryDefinitions(const Program& p) {
    DefinitionTexts texts = FindDefinitions(p);
    // A BITS message may end in a message number's "{" and one more character.
    std::string& bits = texts.bits;
    if (bits.size() >= 2 && bits[bits.size() - 2] == '{') bits.resize(bits.size() - 2);

    TelemetryDefinitions d;
    Split(texts.names, d.names);
    Split(texts.units, d.units);
    int cursor = 1;
    for (float& c : d.coefficients)
        c = static_cast<float>(core::Val(SplitField(texts.equations, cursor)));
    // The senses are single characters with no commas between them, so they are picked by position
    // and not with SplitField.
    for (int s = 0; s < 8; ++s) {
        d.bitSenses[static_cast<std::size_t>(s)] = static_cast<int>(core::Val(Mid(bits, s + 1, 1)));
    }
    // The title is everything from column 10, commas included. Because SplitField is not used
    // here, the "{" ending had to be cut off above.
    d.title = std::string(Mid(bits, 10));
    return d;
}

// The definitions are searched again on every drawing, so a newly seen list takes effect at the
// next one, for old rows too. One set serves every row, whichever station sent the line. While a
// text screen is on, a call without openPage draws nothing.
void ShowTelemetry(Program& p, bool openPage) {
    p.core.ProcessingStep = "ShowTelemetry";
    if (p.core.TextScreenOn && !openPage) return;
    if (openPage) ui::OpenListPage(p, "TLM", kFrameOuterColour, kFrameInnerColour);
    TelemetryDefinitions d = CurrentTelemetryDefinitions(p);
    auto& screen = p.screen;
    int ink = p.ui.ForegroundColour;

    screen.Print(2, 3, " ZOLT TELEMETRY FOR " + d.title, ink, kFrameInnerColour);
    screen.Print(4, 1, "CALL   SER TIME ", ink);
    screen.Print(5, 1, std::string(16, ' '), ink);
    screen.Print(6, 1, "------ --- ----", ink);
    int column = kFirstHeaderColumn;
    for (int k = 0; k < kTelemetryColumns; ++k) {
        auto i = static_cast<std::size_t>(k);
        screen.Print(4, column, Cell(d.names[i], k), ink);
        screen.Print(5, column, Cell(d.units[i], k), ink);
        screen.Print(6, column, Cell(std::string(static_cast<std::size_t>(Width(k)), '-'), k), ink);
        column += Width(k) + 1;
    }

    const auto& log = p.decode;
    int rows = 0;
    // On a 25-row screen this gives 17 lines, rows 7 to 23, which leaves the bottom two rows
    // alone.
    int most = p.core.TextRows - 9 + 1;
    for (int i = log.LogCount; i >= 1 && rows < most; --i) {
        const core::ListLine& line = log.LogList[static_cast<std::size_t>(i)];
        if (!IsTelemetryLine(line)) continue;
        std::string_view text = line.View();
        std::string row = std::string(Mid(text, 1, 6)) + " " + std::string(Mid(text, 20, 3)) + " " +
                          std::string(Mid(text, 13, 4));
        TelemetryValues v = ReadValues(text);
        for (int s = 0; s < kAnalogChannels; ++s) {
            // Channel s owns three consecutive coefficients: the second channel, s = 1, uses
            // indexes 3, 4 and 5.
            auto k = static_cast<std::size_t>(3 * s);
            double raw = v.analog[static_cast<std::size_t>(s)];
            float value = static_cast<float>(d.coefficients[k] * raw * raw +
                                             d.coefficients[k + 1] * raw + d.coefficients[k + 2]);
            row += Cell(" " + core::Str(value), s);
        }
        // This blank brings the bits under their headers: 15 columns of call, serial and time, 32
        // of analog cells and this one make 48, and the first bit header stands at column 49.
        row += " ";
        for (int s = 0; s < 8; ++s) {
            int sense = d.bitSenses[static_cast<std::size_t>(s)];
            // A bit counts as set when it equals its sense digit, not when it is 1: with sense 0 a
            // received 0 shows the name and a received 1 shows the dots.
            bool set = static_cast<int>(core::Val(Mid(v.bits, s + 1, 1))) == sense;
            int k = kAnalogChannels + s;
            row +=
                Cell(set ? std::string_view(d.names[static_cast<std::size_t>(k)]) : "...    ", k);
        }
        screen.Print(kFirstRow + rows, 1, core::PadRight(row, 80), ink);
        ++rows;
    }
}

void ShowTelemetryPage(Program& p) {
    ShowTelemetry(p, true);
}

}  // namespace devices
