#pragma once
// Drawing a loaded map: the vectors of a map slot (PltLines) with the radar box, the home circle
// and the feature switches, the map's labels (PlotLabels, dolabels), and the fixed read-outs
// drawn with every map (range corner, "Features OFF" line, map name, scale bar, track memory,
// the perspective view's altitude scale). Writes the screen, the slot's use count, the overdraw
// request and the key held by a drawing that a key stopped.
#include <string_view>

struct Program;

namespace maps {

// Draws the vectors of the slot (the locked slot while the map is locked).
void PltLines(Program& p, int slot);
// Draws the labels of the shown slot.
void PlotLabels(Program& p);
// One label at a pixel, with its optional symbol ("$" or "#" first).
void dolabels(Program& p, float x, float y, std::string_view text, int rowOffset, int colour);

// The range corner, the feature line, the scale bar and the track-memory box.
void DrawScaleReadouts(Program& p);
// The cursor texts and, in the perspective view, the altitude scale.
void DrawCornerReadouts(Program& p);

}  // namespace maps
