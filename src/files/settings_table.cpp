// The settings table and the three things it drives: the defaults given at every start, the
// lines written by SETUP SAVE and the reading of those lines at start-up. Reading is total:
// every line and field is optional and every number goes through the station's number reader,
// so a damaged file gives odd settings, never a failure.
#include "files/settings_table.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "core/number_text.h"
#include "core/program.h"

namespace files {

namespace {

// Where a row's setting lives: a small function from the program to the member.
#define REACH(member) [](Program& p) -> Target { return &p.member; }

Target OwnStationLine(Program& p) {
    return TableLine<core::StationLines>{&p.stations.lines, 0};
}
Target OwnStatusLine(Program& p) {
    return TableLine<core::ListLines>{&p.stations.OtherList, 0};
}

// clang-format off
constexpr auto kSettings = std::to_array<Setting>({
    // line, field, form, type, member, number default, text default, rule
    { 1, 1, Form::Raw,   Type::Record,     OwnStationLine,                    0, ""},
    { 2, 1, Form::Raw,   Type::Record,     OwnStatusLine,                     0, ""},
    { 3, 1, Form::Raw,   Type::Text,       REACH(maps.mapListExtension),      0, "ZOL",
      Rule::MapListName},
    { 4, 1, Form::Field, Type::Text,       REACH(tnc.TncPortName),            0, "COM1:"},
    { 4, 2, Form::Field, Type::Text,       REACH(tnc.TncInputMode),           0, "TNC"},
    { 5, 1, Form::Field, Type::Integer,    REACH(tnc.TncType),                0, ""},
    { 5, 2, Form::Field, Type::Integer,    REACH(tnc.DualBandTnc),            0, ""},
    { 6, 1, Form::Field, Type::Flag,       REACH(tnc.TncPresent),             0, ""},
    { 6, 2, Form::Field, Type::NumberText, REACH(tnc.TncBaud),             4800, ""},
    { 6, 3, Form::Field, Type::Text,       REACH(tnc.AliasHf),                0, "ECHO"},
    { 7, 1, Form::Field, Type::Number,     REACH(maps.view.centreLat),        0, ""},
    { 7, 2, Form::Field, Type::Number,     REACH(maps.view.centreLon),        0, ""},
    { 7, 3, Form::Field, Type::Number,     REACH(maps.view.viewRange),     8192, ""},
    { 8, 1, Form::Raw,   Type::Number,     REACH(transmit.MaxPeriod),      1800, "",
      Rule::PeriodNote},
    { 9, 1, Form::Raw,   Type::Text,       REACH(tnc.DigiPath),               0, " VIA WIDE"},
    {10, 1, Form::Field, Type::Flag,       REACH(tnc.HfBand),                 0, ""},
    {11, 1, Form::Field, Type::Flag,       REACH(devices.GpsEnabled),         0, ""},
    {11, 2, Form::Field, Type::Text,       REACH(tnc.DevicePortName),         0, "NONE"},
    {12, 1, Form::Field, Type::Integer,    REACH(devices.SinglePortMode),     0, ""},
    {12, 2, Form::Field, Type::Integer,    REACH(tnc.HspMode),                0, ""},
    {12, 3, Form::Field, Type::NumberText, REACH(tnc.DeviceBaud),          4800, ""},
    {13, 1, Form::Field, Type::Integer,    REACH(devices.WxStationKind),      0, ""},
    {13, 2, Form::Field, Type::Number,     REACH(devices.RainGaugeUnits),     0, ""},
    {13, 3, Form::Field, Type::Flag,       REACH(devices.WxLogOn),            0, ""},
    {14, 1, Form::Field, Type::Integer,    REACH(devices.DfUnitKind),         0, ""},
    {14, 2, Form::Field, Type::Integer,    REACH(devices.DfPortMode),         0, ""},
    {15, 1, Form::Field, Type::Flag,       REACH(devices.StreetsMode),        0, ""},
    {15, 2, Form::Field, Type::Flag,       REACH(devices.NmeaOutput),         0, ""},
    {16, 1, Form::Field, Type::Flag,       REACH(transmit.AutoSpace),         0, ""},
    {16, 2, Form::Field, Type::Flag,       REACH(transmit.SpaceMode),         0, ""},
    {17, 1, Form::Field, Type::Number,     REACH(tnc.GpsReadPeriod),         30, ""},
    {17, 2, Form::Field, Type::Number,     REACH(transmit.DeviceXmtPeriod), 540, ""},
    {18, 1, Form::Field, Type::Flag,       REACH(devices.DgpsRelay),          0, ""},
    {19, 1, Form::Field, Type::Number,     REACH(core.TimeZone),              0, ""},
    {19, 2, Form::Field, Type::Flag,       REACH(core.PcClockZulu),           0, ""},
    {19, 3, Form::Field, Type::Flag,       REACH(decode.ZoltOnly),           -1, ""},
    {20, 1, Form::Field, Type::Flag,       REACH(morse.BeepsOff),             0, ""},
    {20, 2, Form::Field, Type::Flag,       REACH(ui.ScreenSaverSetting),      0, ""},
    {21, 1, Form::Field, Type::Number,     REACH(morse.CwSpeed),             20, ""},
    {21, 2, Form::Field, Type::Flag,       REACH(files.LogOn),                0, ""},
    {22, 1, Form::Field, Type::Flag,       REACH(transmit.FreqMode),          0, ""},
    {22, 2, Form::Field, Type::Flag,       REACH(transmit.CompressedFormat),  0, ""},
    {23, 1, Form::Field, Type::Number,     REACH(maps.RedrawPeriod),          0, ""},
    {23, 2, Form::Field, Type::Number,     REACH(devices.MagVariation),       0, ""},
    {23, 3, Form::Field, Type::Number,     REACH(devices.StationElevation),   0, ""},
    {24, 1, Form::Field, Type::Number,     REACH(devices.WxAlarmHighTemp),  999, ""},
    {24, 2, Form::Field, Type::Number,     REACH(devices.WxAlarmLowTemp),   -99, ""},
    {24, 3, Form::Field, Type::Number,     REACH(devices.WxAlarmRain),       99, ""},
    {24, 4, Form::Field, Type::Number,     REACH(devices.WxAlarmWind),       99, ""},
    {24, 5, Form::Field, Type::Flag,       REACH(devices.metricUnits),        0, ""},
    {24, 6, Form::Field, Type::Number,     REACH(devices.WxAlarmRange),    1024, ""},
    {25, 1, Form::Field, Type::Text,       REACH(tnc.AliasVhf),               0, "RELAY"},
    {25, 2, Form::Field, Type::Integer,    REACH(core.ConfiguredTextRows),    0, "",
      Rule::RowCount},
    {25, 3, Form::Field, Type::Text,       REACH(decode.AltNetAddress),       0, ""},
    {26, 1, Form::Field, Type::Flag,       REACH(ui.ScreenLock),              0, ""},
    {26, 2, Form::Field, Type::Flag,       REACH(maps.RedrawOn),              0, ""},
    {26, 3, Form::Field, Type::Integer,    REACH(display.LabelFormat),        9, ""},
    {26, 4, Form::Field, Type::Flag,       REACH(devices.JustWxAlways),       0, ""},
    {27, 1, Form::Field, Type::Flag,       REACH(transmit.VedEviMode),        0, ""},
    {27, 2, Form::Field, Type::Number,     REACH(files.NetworkPeriod),        0, ""},
    {27, 3, Form::Field, Type::Text,       REACH(files.NetworkDirectory),     0, ""},
    {28, 1, Form::Field, Type::Number,     REACH(maps.view.mapOffsetUpYards),      0, "",
      Rule::OffsetLimit},
    {28, 2, Form::Field, Type::Number,     REACH(maps.view.mapOffsetLeftYards),    0, "",
      Rule::OffsetLimit},
    {29, 1, Form::Field, Type::Text,       REACH(files.NetworkRole),          0, ""},
    {29, 2, Form::Field, Type::Flag,       REACH(devices.NmeaOutputAll),      0, ""},
    {29, 3, Form::Field, Type::Flag,       REACH(display.DeadReckoning),     -1, ""},
    {29, 4, Form::Field, Type::Flag,       REACH(decode.JunkFilter),          0, ""},
    {29, 5, Form::Field, Type::Flag,       REACH(transmit.DoubleSend),        0, ""},
    {29, 6, Form::Field, Type::Flag,       REACH(decode.HfGateFilter),        0, ""},
    {30, 1, Form::Field, Type::Integer,    REACH(devices.GpsSentenceChoice),  0, ""},
    {30, 2, Form::Field, Type::Integer,    REACH(ui.PrintMode),               0, ""},
    {31, 1, Form::Raw,   Type::Text,       REACH(ui.OwnerInfo),               0, ""},
    {32, 1, Form::Raw,   Type::Text,       REACH(messaging.BulletinGroups),   0, ""},
    {33, 1, Form::Raw,   Type::Text,       REACH(messaging.MessageGroups),    0,
      "ALL, CQ, QST, DOS"},
    {34, 1, Form::Field, Type::Flag,       REACH(decode.SpecialMode),         0, ""},
    {34, 2, Form::Field, Type::Flag,       REACH(tnc.ModemRemote),            0, ""},
    {34, 3, Form::Field, Type::Number,     REACH(decode.PathLimit),          39, ""},
    {35, 1, Form::Field, Type::Integer,    REACH(maps.CapGridMode),           0, ""},
    {35, 2, Form::Field, Type::Integer,    REACH(maps.LabelColour),           1, ""},
    {35, 3, Form::Field, Type::Integer,    REACH(ui.ForegroundColour),       15, ""},
    {35, 4, Form::Field, Type::Integer,    REACH(ui.BackgroundColour),        0, ""},
    {35, 5, Form::Field, Type::Flag,       REACH(tnc.TelNoticeSeen),          0, ""},
    {35, 6, Form::Field, Type::Flag,       REACH(core.DaylightSaving),        0, ""},
    {36, 1, Form::Raw,   Type::Text,       REACH(decode.WatchList),           0, ""},
    {37, 1, Form::Raw,   Type::Text,       REACH(tnc.TelInfoText),            0, "",
      Rule::AvaMeansEmpty},
    {38, 1, Form::Field, Type::Text,       REACH(decode.RelayAlias),          0, ""},
    {38, 2, Form::Field, Type::Flag,       REACH(decode.VicinityOff),         0, ""},
    // The digipeater path table, entry 1 first: five free entries, then the standard paths.
    {39, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[1]),         0, "*"},
    {40, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[2]),         0, "*"},
    {41, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[3]),         0, "*"},
    {42, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[4]),         0, "*"},
    {43, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[5]),         0, "*"},
    {44, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[6]),         0, "NO VIA NONE"},
    {45, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[7]),         0,
      "RW VIA RELAY,WIDE"},
    {46, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[8]),         0, "T3 VIA TRACE3-3"},
    {47, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[9]),         0,
      "TR VIA TRACE,TRACE,TRACE"},
    {48, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[10]),        0, "W1 VIA WIDE"},
    {49, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[11]),        0, "W3 VIA WIDE3-3"},
    {50, 1, Form::Raw,   Type::Record,     REACH(paths.PathTable[12]),        0, "WW VIA WIDE,WIDE"},
    // The alternate paths, slot 0 (the normal path's name) first.
    {51, 1, Form::Field, Type::Text,       REACH(paths.Alternates[0].name),   0, ""},
    {51, 2, Form::Field, Type::Number,     REACH(paths.Alternates[0].share),  0, ""},
    {52, 1, Form::Field, Type::Text,       REACH(paths.Alternates[1].name),   0, ""},
    {52, 2, Form::Field, Type::Number,     REACH(paths.Alternates[1].share),  0, ""},
    {53, 1, Form::Field, Type::Text,       REACH(paths.Alternates[2].name),   0, ""},
    {53, 2, Form::Field, Type::Number,     REACH(paths.Alternates[2].share),  0, ""},
    {54, 1, Form::Field, Type::Text,       REACH(paths.Alternates[3].name),   0, ""},
    {54, 2, Form::Field, Type::Number,     REACH(paths.Alternates[3].share),  0, ""},
    // The map views the operator saved under the digits 3, 5, 7 and 9.
    {55, 1, Form::Field, Type::Number,     REACH(maps.MapPresets[3].lat),     0, ""},
    {55, 2, Form::Field, Type::Number,     REACH(maps.MapPresets[3].lon),     0, ""},
    {55, 3, Form::Field, Type::Number,     REACH(maps.MapPresets[3].range),   0, ""},
    {56, 1, Form::Field, Type::Number,     REACH(maps.MapPresets[5].lat),     0, ""},
    {56, 2, Form::Field, Type::Number,     REACH(maps.MapPresets[5].lon),     0, ""},
    {56, 3, Form::Field, Type::Number,     REACH(maps.MapPresets[5].range),   0, ""},
    {57, 1, Form::Field, Type::Number,     REACH(maps.MapPresets[7].lat),     0, ""},
    {57, 2, Form::Field, Type::Number,     REACH(maps.MapPresets[7].lon),     0, ""},
    {57, 3, Form::Field, Type::Number,     REACH(maps.MapPresets[7].range),   0, ""},
    {58, 1, Form::Field, Type::Number,     REACH(maps.MapPresets[9].lat),     0, ""},
    {58, 2, Form::Field, Type::Number,     REACH(maps.MapPresets[9].lon),     0, ""},
    {58, 3, Form::Field, Type::Number,     REACH(maps.MapPresets[9].range),   0, ""},
    // Not kept in the file: these start the same way at every start.
    { 0, 1, Form::NotInFile, Type::Flag,   REACH(transmit.XmtEnabled),       -1, ""},
    { 0, 2, Form::NotInFile, Type::Flag,   REACH(transmit.UplinkEnabled),    -1, ""},
    { 0, 3, Form::NotInFile, Type::Flag,   REACH(devices.CountyAlertsOn),    -1, ""},
    { 0, 4, Form::NotInFile, Type::Number, REACH(display.FadeTime),         120, ""},
});
// clang-format on

#undef REACH

// The leading comma matters on the way back in: BeginsWithNumber tests only what stands before the
// first comma, so the words after it never count against the number.
constexpr std::string_view kPeriodNote = ", Max seconds between pckts";

// Joins several lambdas into one visitor for std::visit. Where a visitor also has a generic auto*
// lambda, an exact pointer type such as std::string* wins over it, so the generic one receives
// just the pointers that have no lambda of their own. A TableLine is not a pointer and always
// needs its own.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17).
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The numeric view of a target, whatever its storage. A true flag counts as -1, the value the
// table uses for flags that start on, so a flag goes to the file as -1 or 0. Text storage is
// parsed with Val, which lets a baud rate held as text pass through the same path as a number.
double NumberOf(const Target& target) {
    return std::visit(Overloaded{
                          [](std::string* s) { return core::Val(*s); },
                          [](float* f) { return static_cast<double>(*f); },
                          [](int* i) { return static_cast<double>(*i); },
                          [](bool* b) { return *b ? -1.0 : 0.0; },
                          [](core::FixedText<80>* r) { return core::Val(r->View()); },
                          [](core::FixedText<64>* r) { return core::Val(r->View()); },
                          []<class L>(TableLine<L> l) { return core::Val(l.Line().View()); },
                      },
                      target);
}

// The text view of a target. Fixed-length records lose their trailing blanks here, while a
// std::string is returned as it stands; RawLineText trims the end itself, but FieldText keeps
// those blanks inside its quotation marks. Numeric members reach the generic lambda and are
// formatted from NumberOf.
std::string TextOf(const Target& target) {
    return std::visit(Overloaded{
                          [](std::string* s) { return *s; },
                          [](core::FixedText<80>* r) { return std::string(r->Trimmed()); },
                          [](core::FixedText<64>* r) { return std::string(r->Trimmed()); },
                          []<class L>(TableLine<L> l) { return std::string(l.Line().Trimmed()); },
                          [&](auto*) { return core::NumberText(NumberOf(target)); },
                      },
                      target);
}

// A number beyond single precision reads as 0 rather than as an infinity that later arithmetic
// could not use.
float SingleOrZero(double v) {
    // The test has to come before the cast, because converting a double outside the range of float
    // is undefined. A value such as 1E39 is a finite double but exceeds FLT_MAX (about 3.4E38), so
    // isfinite alone would let it through; isfinite covers NaN and infinities.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return 0;
    return static_cast<float>(v);
}

// Stores a number in the form the member needs. Every non-zero value turns a flag on, so 1 in a
// hand-edited file works like the -1 that NumberOf produces. An int member gets the rounded value,
// not the truncated one, and text members get the formatted number.
void SetNumber(const Target& target, double v) {
    std::visit(Overloaded{
                   [&](std::string* s) { *s = core::NumberText(v); },
                   [&](float* f) { *f = SingleOrZero(v); },
                   [&](int* i) { *i = static_cast<int>(core::RoundHalfEven(v)); },
                   [&](bool* b) { *b = v != 0; },
                   [&](core::FixedText<80>* r) { r->Assign(core::NumberText(v)); },
                   [&](core::FixedText<64>* r) { r->Assign(core::NumberText(v)); },
                   [&]<class L>(TableLine<L> l) { l.Ref().Assign(core::NumberText(v)); },
               },
               target);
}

// The counterpart for text. Numeric members fall to the generic lambda, which parses the text and
// hands it to SetNumber, so both setters accept every kind of target and the choice between them
// is made by the row's type, not by the storage.
void SetText(const Target& target, std::string_view text) {
    std::visit(Overloaded{
                   [&](std::string* s) { *s = std::string(text); },
                   [&](core::FixedText<80>* r) { r->Assign(text); },
                   [&](core::FixedText<64>* r) { r->Assign(text); },
                   [&]<class L>(TableLine<L> l) { l.Ref().Assign(text); },
                   [&](auto*) { SetNumber(target, core::Val(text)); },
               },
               target);
}

// NumberText is deliberately not among these: such a row takes its default from the number column
// (4800, with an empty text default) and is read through Val, even though the file shows it in
// quotation marks.
bool IsTextType(Type t) {
    return t == Type::Text || t == Type::Record;
}

// Builds a line that belongs to a single row. Just the map list name and the period have a form of
// their own: extension "ZOL" becomes "MAPLIST.ZOL", and ReadRaw undoes both. AvaMeansEmpty applies
// to reading alone, so on writing it takes the default branch.
std::string RawLineText(Program& p, const Setting& s) {
    Target target = s.reach(p);
    switch (s.rule) {
        case Rule::MapListName:
            return "MAPLIST." + std::string(core::TrimRight(TextOf(target)));
        case Rule::PeriodNote:
            // The number as it is printed: a sign or blank in front and one blank after it.
            return core::Str(NumberOf(target)) + " " + std::string(kPeriodNote);
        default:
            return std::string(core::TrimRight(TextOf(target)));
    }
}

// Builds one field without its comma. Quotation marks let a text contain commas, since
// SplitConfigFields looks for the closing mark before it looks for a comma. A NumberText setting
// of 4800 is written as "4800" with the marks, a Number of the same value without them.
std::string FieldText(Program& p, const Setting& s) {
    Target target = s.reach(p);
    switch (s.type) {
        case Type::Text:
        case Type::Record:
            return "\"" + TextOf(target) + "\"";
        case Type::NumberText:
            return "\"" + core::NumberText(NumberOf(target)) + "\"";
        case Type::Number:
        case Type::Integer:
        case Type::Flag:
            break;
    }
    return core::NumberText(NumberOf(target));
}

// Takes a whole line into its one setting. The rules that return early have stored the value
// themselves; AvaMeansEmpty only alters the text and then goes on to the common store below.
void ReadRaw(Program& p, const Setting& s, std::string_view line) {
    Target target = s.reach(p);
    switch (s.rule) {
        case Rule::MapListName:
            // Keeps what follows the first dot: in "MAPLIST.ZOL" the dot is character 8, so the
            // setting gets the text from character 9 on, "ZOL". This reverses the prefix put on by
            // RawLineText.
            SetText(target, core::Mid(line, core::InStr(line, ".") + 1));
            return;
        case Rule::PeriodNote:
            SetNumber(target, core::Val(line));
            return;
        case Rule::AvaMeansEmpty:
            // A line starting with AVA in upper or lower case is read as an empty text, so the
            // setting is cleared rather than left at what it held before.
            if (core::UpperCase(core::Left(line, 3)) == "AVA") line = {};
            break;
        default:
            break;
    }
    if (IsTextType(s.type)) {
        SetText(target, line);
    } else {
        SetNumber(target, core::Val(line));
    }
}

// Takes one field, already freed of its quotation marks by SplitConfigFields. Text rows are stored
// before the rules are looked at, so a rule given to a text field row would have no effect here;
// OffsetLimit and RowCount work on the parsed number.
void ReadField(Program& p, const Setting& s, std::string_view field) {
    Target target = s.reach(p);
    if (IsTextType(s.type)) {
        SetText(target, field);
        return;
    }
    double v = core::Val(field);
    switch (s.rule) {
        case Rule::OffsetLimit:
            // An offset beyond the limit is dropped, not clamped: 2500 becomes 0, while 2000 and
            // -2000 are kept.
            if (std::fabs(v) > 2000) v = 0;
            break;
        case Rule::RowCount:
            // The screen was set up before the file is read; a row count it cannot show, or a
            // damaged value, leaves the one chosen there.
            if (!(v == 25 || (v == 43 && p.core.TextRows == 43))) return;
            break;
        default:
            break;
    }
    SetNumber(target, v);
}

}  // namespace

// A view of the static table, valid for the whole run. The row order is part of the contract: rows
// of one line must stand together with their fields ascending, because ConfigurationLines appends
// fields as it meets them and FindConfigDamage takes neighbouring rows as one line. Rows not kept
// in the file must come last, since FindConfigDamage stops at the first of them.
std::span<const Setting> Settings() {
    return kSettings;
}

// Covers the rows that are not in the file as well, which get their values from nowhere else in
// this table's code. It overwrites whatever the members hold, so it has to run before the
// configuration lines are read, not after.
void ApplySettingDefaults(Program& p) {
    for (const Setting& s : kSettings) {
        // The row count keeps the value it already has, for the same reason ReadField may refuse
        // one: the screen is already set up. The 0 in the table is therefore never stored.
        if (s.rule == Rule::RowCount) continue;
        if (IsTextType(s.type)) {
            SetText(s.reach(p), s.text);
        } else {
            SetNumber(s.reach(p), s.number);
        }
    }
}

std::vector<std::string> ConfigurationLines(Program& p) {
    std::vector<std::string> lines(kConfigLineCount);
    for (const Setting& s : kSettings) {
        // These rows carry line number 0, so the index computed below from s.line - 1 would not
        // name a line.
        if (s.form == Form::NotInFile) continue;
        std::string& line = lines[static_cast<std::size_t>(s.line - 1)];
        if (s.form == Form::Raw) {
            line = RawLineText(p, s);
        } else {
            if (s.field > 1) line += ",";
            line += FieldText(p, s);
        }
    }
    return lines;
}

// Stores every row kept in the file, whether or not the file supplies it. A missing line or field
// arrives as empty text and is stored as such, so it replaces the default instead of leaving it;
// the row count is the exception, as ReadField refuses an empty value. The caller that wants
// defaults kept has to check with FindConfigDamage first.
void ReadConfigurationLines(Program& p, const std::vector<std::string>& lines) {
    int fieldsOfLine = 0;
    std::vector<std::string> fields;
    for (const Setting& s : kSettings) {
        if (s.form == Form::NotInFile) continue;
        auto index = static_cast<std::size_t>(s.line - 1);
        std::string_view line;
        // The same cut is made in FindConfigDamage, so the text that was checked is the text that
        // is read. If one changes, the other must too.
        if (index < lines.size()) line = core::Left(lines[index], kLongestConfigLine);
        if (s.form == Form::Raw) {
            ReadRaw(p, s, line);
            continue;
        }
        // A line is split once, when its first row comes up, and the result serves its other
        // fields. The starting value 0 matches no row that reaches this point, so the first field
        // line is always split.
        if (fieldsOfLine != s.line) {
            fields = SplitConfigFields(line);
            fieldsOfLine = s.line;
        }
        auto k = static_cast<std::size_t>(s.field - 1);
        // Field numbers count from 1 and the vector from 0. The view points into fields, which is
        // not replaced until a row of another line comes up, so it outlives the call.
        ReadField(p, s, k < fields.size() ? std::string_view(fields[k]) : std::string_view());
    }
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number a raw line begins with, up to its first comma.
bool BeginsWithNumber(std::string_view line) {
    // Without a comma, find gives npos and substr returns the whole line, so a bare "1800" passes.
    // The line as RawLineText writes it leaves " 1800 " to be tested, which means IsNumberText has
    // to go on accepting blanks around the number.
    return core::IsNumberText(line.substr(0, line.find(',')));
}

bool PrintableLine(std::string_view line) {
    for (char c : line) {
        auto u = static_cast<unsigned char>(c);
        // The unsigned copy is needed because char may be signed: a byte above 127 would then be
        // negative and count as a control character. As written, such bytes pass, a tab passes,
        // and the other control codes and 127 are refused.
        if ((u < 32 && c != '\t') || u == 127) return false;
    }
    return true;
}

// The own station line: a call, and a latitude and longitude in their columns (a digit may be
// a blank, which is how an imprecise position is written).
bool IsStationLine(std::string_view line) {
    // The length test comes first because the checks below read up to column 36. A blank in the
    // first column means there is no call.
    if (line.size() < 36 || line[0] == ' ') return false;
    auto at = [&](int column) { return line[static_cast<std::size_t>(column - 1)]; };
    auto digitOrBlank = [&](int column) { return IsDigit(at(column)) || at(column) == ' '; };
    // With at() counting columns from 1, a position such as 1234.56N/01234.56E starts at column
    // 19: the latitude's digits fill 19 to 22 and 24 to 25 around the point at 23, the longitude's
    // 28 to 32 and 34 to 35 around the point at 33. Column 27 between them may hold anything.
    for (int column : {19, 20, 21, 22, 24, 25, 28, 29, 30, 31, 32, 34, 35}) {
        if (!digitOrBlank(column)) return false;
    }
    return at(23) == '.' && at(33) == '.' && (at(26) == 'N' || at(26) == 'S') &&
           (at(36) == 'E' || at(36) == 'W');
}

// Stricter than ReadRaw, which takes whatever follows the dot. The extension must have one to
// three characters and no blank, so "maplist.zol" passes but "MAPLIST." and "MAPLIST.ZOL " with a
// blank at its end do not. The match on eight characters guarantees that substr(8) stays within
// the line.
bool IsMapListLine(std::string_view line) {
    if (core::UpperCase(core::Left(line, 8)) != "MAPLIST.") return false;
    std::string_view extension = line.substr(8);
    return !extension.empty() && extension.size() <= 3 &&
           extension.find(' ') == std::string_view::npos;
}

// The fields of a field line as they stand, quotation marks kept; false when a quotation mark
// is not closed or something other than a comma follows a closing one.
bool RawFields(std::string_view line, std::vector<std::string_view>& fields) {
    // Unlike SplitConfigFields, which makes the best of any line, this one reports bad quoting. It
    // always yields at least one field, even for an empty line, and a comma at the end adds an
    // empty field, so "1," counts as two. The views point into the line, which must outlive them.
    fields.clear();
    std::size_t i = 0;
    for (;;) {
        std::size_t start = i;
        while (i < line.size() && line[i] == ' ') ++i;
        if (i < line.size() && line[i] == '"') {
            // Searching for the closing mark first means commas between the marks do not separate
            // fields.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            i = close + 1;
            while (i < line.size() && line[i] == ' ') ++i;
            if (i < line.size() && line[i] != ',') return false;
        } else {
            while (i < line.size() && line[i] != ',') ++i;
        }
        fields.push_back(line.substr(start, i - start));
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

// The length test keeps a single quotation mark from counting as both the opening and the closing
// one.
bool IsQuoted(std::string_view field) {
    field = core::TrimRight(core::TrimLeft(field));
    return field.size() >= 2 && field.front() == '"' && field.back() == '"';
}

// Why one field cannot hold its setting; empty when it can.
std::string FieldDamage(const Setting& s, std::string_view field) {
    // Any text is acceptable for a text setting, with or without quotation marks. A NumberText
    // field may be quoted or bare, so "4800" in marks and plain 4800 both pass; for the other
    // numeric types the field goes to IsNumberText with any marks still on it.
    switch (s.type) {
        case Type::Text:
        case Type::Record:
            return {};
        case Type::NumberText: {
            std::string_view inner = core::TrimRight(core::TrimLeft(field));
            if (IsQuoted(inner)) inner = inner.substr(1, inner.size() - 2);
            if (core::IsNumberText(inner)) return {};
            break;
        }
        case Type::Number:
        case Type::Integer:
        case Type::Flag:
            if (core::IsNumberText(field)) return {};
            break;
    }
    return "field " + std::to_string(s.field) + " is not a number";
}

// Judges one line against its rows and returns the first reason found, or an empty string. onLine
// must hold at least one row, since the first decides whether the line is raw or made of fields.
// Raw lines without one of the three shape tests need only be printable.
std::string LineDamage(std::span<const Setting> onLine, std::string_view line) {
    if (!PrintableLine(line)) return "holds characters that are not text";
    const Setting& first = onLine.front();
    if (first.form == Form::Raw) {
        if (first.reach == OwnStationLine && !IsStationLine(line)) {
            return "is not the own station line";
        }
        if (first.rule == Rule::MapListName && !IsMapListLine(line)) {
            return "does not name a map list";
        }
        if (first.rule == Rule::PeriodNote && !BeginsWithNumber(line)) return "is not a number";
        return {};
    }
    std::vector<std::string_view> fields;
    if (!RawFields(line, fields)) return "has a quotation mark that is not closed";
    if (fields.size() != onLine.size()) {
        return "has " + std::to_string(fields.size()) + " fields instead of " +
               std::to_string(onLine.size());
    }
    for (std::size_t k = 0; k < onLine.size(); ++k) {
        std::string why = FieldDamage(onLine[k], fields[k]);
        if (!why.empty()) return why;
    }
    return {};
}

}  // namespace

// Changes no setting, so it can run before anything is read. It walks the table one file line at a
// time and reports the first damaged line by its number counted from 1; a default ConfigDamage
// means none was found. Lines beyond the last one in the table are not looked at.
ConfigDamage FindConfigDamage(const std::vector<std::string>& lines) {
    std::span<const Setting> table = kSettings;
    std::size_t i = 0;
    while (i < table.size()) {
        const Setting& s = table[i];
        if (s.form == Form::NotInFile) break;
        std::size_t end = i + 1;
        while (end < table.size() && table[end].line == s.line) ++end;
        auto index = static_cast<std::size_t>(s.line - 1);
        // A file that ends early is damaged at the first line it lacks. An empty line that is
        // present is judged by LineDamage instead, and is fine for a plain raw text such as the
        // watch list.
        if (index >= lines.size()) return {s.line, "is missing"};
        std::string why =
            LineDamage(table.subspan(i, end - i), core::Left(lines[index], kLongestConfigLine));
        if (!why.empty()) return {s.line, why};
        i = end;
    }
    return {};
}

// Splits a line without ever failing. Blanks and tabs around a field go, those inside quotation
// marks stay: "A, B" , 12 gives the two fields A, B and 12. An empty line has no fields, but a
// comma at the end adds an empty one.
std::vector<std::string> SplitConfigFields(std::string_view line) {
    std::vector<std::string> fields;
    if (line.empty()) return fields;
    std::size_t i = 0;
    const std::size_t n = line.size();
    for (;;) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t next;
        if (i < n && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            // An unclosed mark takes the rest of the line as its field, commas included, and ends
            // the splitting.
            if (close == std::string_view::npos) close = n;
            fields.emplace_back(line.substr(i + 1, close - i - 1));
            // The search for the next comma starts after the closing mark, so anything between the
            // mark and that comma is dropped.
            next = close < n ? line.find(',', close + 1) : std::string_view::npos;
        } else {
            next = line.find(',', i);
            std::size_t end = next == std::string_view::npos ? n : next;
            std::string_view f = line.substr(i, end - i);
            while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
            fields.emplace_back(f);
        }
        if (next == std::string_view::npos) break;
        i = next + 1;
    }
    return fields;
}

}  // namespace files
