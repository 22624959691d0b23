#pragma once
// The glyph language symbols are drawn in, and the overlay glyphs read from "SYSTEM\CHARS.SYS".

#include <string_view>

struct Program;

namespace display {

void LoadOverlayGlyphs(Program& p);

// Draws the picture of a two-character symbol code (table or overlay character, symbol
// character) centred on pixel (x, y) in a colour. angle is the course in degrees for symbols that
// show a heading; area objects take their second corner and corridor width instead.
void DrawSymbol(Program& p, std::string_view code, float angle, float secondX, float x, float y,
                int colour, float width);
// Draws a glyph string (pen commands relative to the pen) starting at pixel (x, y).
void DrawGlyphString(Program& p, float x, float y, std::string_view glyphs, int colour);

}  // namespace display
