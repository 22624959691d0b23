// Overlay glyphs are not read yet.
#include "display/glyph_language.h"

#include "core/program.h"

namespace display {

void LoadOverlayGlyphs(Program& p) { (void)p; }

}  // namespace display
