// Overlay glyphs are not read yet, and symbols and glyph strings draw nothing yet: the map
// labels and markers call in here so that drawing them needs no change elsewhere.
#include "display/glyph_language.h"

#include "core/program.h"

namespace display {

void LoadOverlayGlyphs(Program& p) { (void)p; }

void DrawSymbol(Program& p, std::string_view code, float angle, float secondX, float x, float y,
                int colour, float width) {
    (void)p, (void)code, (void)angle, (void)secondX, (void)x, (void)y, (void)colour, (void)width;
}

void DrawGlyphString(Program& p, float x, float y, std::string_view glyphs, int colour) {
    (void)p, (void)x, (void)y, (void)glyphs, (void)colour;
}

}  // namespace display
