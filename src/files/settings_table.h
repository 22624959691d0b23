#pragma once
// The persisted settings as one table: for every setting the configuration file keeps, its line
// and place in the line, how it is written there, where it lives in the program and its
// default. Giving the defaults, reading the file and writing it are all driven by this one
// table, so a setting added here is defaulted, loaded and saved alike.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/fixed_text.h"
#include "core/station_table.h"

struct Program;

namespace files {

constexpr int kConfigLineCount = 58;
// Longest line taken from the file; anything beyond is dropped, as a DOS line input would.
constexpr int kLongestConfigLine = 255;

// How a line holds its settings.
enum class Form {
    Raw,        // the line is one text, trailing blanks removed
    Field,      // comma-separated fields
    NotInFile,  // only given its default at every start
};

// How one value is written.
enum class Type {
    Text,        // raw: the text; field: in quotation marks
    Record,      // a fixed-width record, written without its trailing blanks
    Number,      // shortest decimal form, no blanks
    Integer,     // a whole number, same form
    Flag,        // -1 on, 0 off
    NumberText,  // a number kept as a quoted text (the baud rates)
};

// Extra rules some settings follow when the line is read (and, for the two odd raw lines, when
// it is written).
enum class Rule {
    None,
    MapListName,    // "MAPLIST." + extension; read: the text after the first "."
    PeriodNote,     // the printed number, a blank, then ", Max seconds between pckts"
    AvaMeansEmpty,  // a text beginning "AVA" in any case reads as empty
    OffsetLimit,    // a map offset beyond 2000 yards either way reads as 0
    RowCount,       // only 25 or 43 rows are taken; no default (the screen chose it)
};

// A line of the station table or a text list: written through its table, which keeps its call
// keys.
template <class Lines>
struct TableLine {
    Lines* lines;
    std::size_t index;
    typename Lines::LineRef Ref() const { return (*lines)[index]; }
    const core::FixedText<80>& Line() const { return std::as_const(*lines)[index]; }
};

// Where a setting lives in the program.
using Target =
    std::variant<std::string*, float*, int*, bool*, core::FixedText<80>*, core::FixedText<64>*,
                 TableLine<core::StationLines>, TableLine<core::ListLines>>;

struct Setting {
    int line;   // 1..58; 0 for a setting that is not in the file
    int field;  // 1-based place among the line's fields (1 on a raw line)
    Form form;
    Type type;
    Target (*reach)(Program&);
    double number;          // default of a number, integer or flag (-1 on)
    std::string_view text;  // default of a text or record
    Rule rule = Rule::None;
};

// Every persisted setting exactly once, in file order, then the start-only defaults.
std::span<const Setting> Settings();

// Gives every setting of the table its default.
void ApplySettingDefaults(Program& p);
// Lines 1..58 of the configuration file for the current settings, without line ends.
std::vector<std::string> ConfigurationLines(Program& p);
// Takes the settings from the file's lines. Missing lines and fields read as empty or 0, and
// nothing in a line, however malformed, can do more than give a setting an odd value.
void ReadConfigurationLines(Program& p, const std::vector<std::string>& lines);

// Where a configuration file cannot be one this station wrote: the first line that is missing or
// does not hold what its settings need (line 0 when every line is sound), and why. Texts may
// hold anything printable; numbers must be numbers, the own station line must hold a position,
// field lines their count of fields. Lines beyond the last setting are not looked at.
struct ConfigDamage {
    int line = 0;
    std::string reason;
};
ConfigDamage FindConfigDamage(const std::vector<std::string>& lines);

// The fields of a field line: a field beginning with a quotation mark runs to the closing one
// (what follows up to the next comma is ignored); any other field runs to the next comma and
// loses its surrounding blanks.
std::vector<std::string> SplitConfigFields(std::string_view line);

}  // namespace files
