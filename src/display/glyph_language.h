#pragma once
// The glyph language symbols are drawn in, and the overlay glyphs read from "SYSTEM\CHARS.SYS".

struct Program;

namespace display {

void LoadOverlayGlyphs(Program& p);

}  // namespace display
