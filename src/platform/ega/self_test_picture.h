#pragma once
// A one-screen picture that shows every capability of the software screen at once, for people
// to look at (and for the window's first light): colours, line styles, boxes, circles and arcs,
// flood fill, exclusive-or images and both character sets.
#include "platform/ega/ega_screen.h"

namespace platform::ega {

// Switches the screen to 640x350 with 43 text rows and draws the picture on page 0, shown.
void DrawSelfTestPicture(EgaScreen& screen);

}  // namespace platform::ega
