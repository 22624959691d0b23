#pragma once
// Map lists and the redraw sequence: which map covers the current view, and the order in which
// a redraw puts vectors, labels, stations and read-outs on the screen.

struct Program;

namespace maps {

// Reads "MAPLISTS\MAPLIST." + the extension into the map list table.
void ReadMapList(Program& p);
// The full redraw of the map screen.
void RedrawMap(Program& p);

}  // namespace maps
