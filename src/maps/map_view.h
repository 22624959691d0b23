#pragma once
// The map window: the view, the conversion of positions to screen points, and the mouse on
// the map.
#include "platform/mouse.h"

struct Program;

namespace maps {

// Handles the mouse; returns 'c' when the pointer is to be put back to the screen centre.
char HandleMouse(Program& p, const platform::MouseState& mouse);
// Draws the map cursor at (cursorLat, cursorLon) and prints its position text.
void DrawMapCursor(Program& p);

}  // namespace maps
