#pragma once
// The symbol table: the picture of every symbol character that has one (a decision list keyed
// by the symbol character and, where the two tables differ, by the table), the names of the
// symbols read from "SYSTEM\SYMBOLS.145" for the symbol picker, and the chart of both tables.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Program;

namespace display {

// Outlines drawn both as base shapes behind overlay characters and in the symbols' pictures.
constexpr const char* kCarOutline = "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4";
constexpr const char* kStarOutline = "d2rg4lu4h4r4e4rf4r4g4d4lh5";

// The colours a picture is drawn in. The fixed colours white, yellow and red turn grey with a
// faded station; black details and the blue of the boxed group stay as they are.
enum class Ink : std::uint8_t { Station, White, Yellow, Red, Black, Blue };

enum class StepOp : std::uint8_t {
    End,
    Glyph,   // a glyph string from the symbol's centre
    Circle,  // a, b centre offset; c radius
    Arc,     // a, b centre offset; c radius; d, e start and end in degrees counter-clockwise;
             // f the aspect in hundredths (0: the screen's own, which looks round)
    Disc,    // a circle filled with its colour
    Fill,    // flood fill from offset (a, b) with ink up to the border colour
    Box,     // corners (a, b) and (c, d)
    FilledBox,
};

// One drawing step of a picture. Turned steps follow the symbol's course (glyphs turn with the
// rotation prefix, fill seeds and circle centres are turned around the symbol's centre).
struct PictureStep {
    StepOp op = StepOp::End;
    Ink ink = Ink::Station;
    Ink border = Ink::Station;
    bool turned = false;
    const char* glyph = "";
    std::int16_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

constexpr int kMaxPictureSteps = 10;

// Which table a row belongs to: the primary table, the alternate table, or both.
enum class RowTable : std::uint8_t { Primary, Alternate, Both };

struct SymbolRow {
    RowTable table;
    char symbol;
    std::array<PictureStep, kMaxPictureSteps> steps;
};

// The row that draws a symbol character, or nullptr when it has none (the symbol is one point).
// The alternate table's own rows, the weather and area group among them, come first for it.
const SymbolRow* FindSymbolRow(bool alternate, char symbol);

// The codes drawn on a blue filled box before their row.
bool HasBlueBox(char table, char symbol);

// Reads the symbol names (one item per entry, items end at a comma or a line end; an item in
// double quotes may hold commas) into entries 1..145 and sets entry 0 to "//None". False when
// the file cannot be read.
bool LoadSymbolNames(Program& p);

// Lets the operator choose a symbol by the first letter of its name; code is left unchanged
// when the operator ends without a choice.
void PickSymbol(Program& p, std::string& code);

// Draws both tables on one screen with the characters beside them.
void SymbolChart(Program& p);

}  // namespace display
