#pragma once
// The glyph language symbols are drawn in, the overlay glyphs read from "SYSTEM\CHARS.SYS", and
// the symbol drawer that turns a two-character symbol code into a picture on the screen.
//
// A glyph string is a run of pen commands relative to the pen: U D L R (up, down, left, right)
// and E F G H (up-right, down-right, down-left, up-left) with a pixel count (default 1),
// "M x,y" to an absolute pixel or, when x carries a sign, by a relative step, the prefixes B
// (move without drawing) and N (draw, then return), "C n" for the colour and "TA n" to turn the
// rest of the string n degrees counter-clockwise. Letters may be in either case.
#include <string_view>

#include "display/display_state.h"
#include "platform/ega/ega_screen.h"

struct Program;

namespace display {

// How a glyph string begins: what the colour, rotation and blind prefixes of the symbol drawer
// ("c12", "TA-90", "b") would set before the string's own commands.
struct GlyphStart {
    int rotation = 0;         // degrees, as "TA n"
    bool blindFirst = false;  // the first movement moves without drawing
};

// Runs a glyph string from the pen; the pen ends where the string leaves it, in the last colour.
void RunGlyphs(platform::ega::EgaScreen& screen, GlyphPen& pen, std::string_view glyphs,
               GlyphStart start = {});

// Plots pixel (x, y) in a colour (which also puts the pen there in that colour), then runs a
// glyph string from it.
void DrawGlyphString(Program& p, float x, float y, std::string_view glyphs, int colour);

// The overlay glyph of a character: 0 for "\", 1..9 for the digits, 10 for "0", 11..36 for
// "A".."Z", -1 for anything else.
int OverlayIndex(char c);

// Reads the 37 overlay glyphs, one glyph string a line. A missing file leaves them empty, so
// overlays draw nothing.
void LoadOverlayGlyphs(Program& p);

// Draws the picture of a two-character symbol code (table or overlay character, symbol
// character) centred on pixel (x, y) in a colour. angle is the course in degrees for symbols that
// show a heading; area objects take their second corner (angle = its y, secondX = its x), the
// colour argument type + 10 x colour, and the corridor width.
void DrawSymbol(Program& p, std::string_view code, float angle, float secondX, float x, float y,
                int colour, float width);

}  // namespace display
