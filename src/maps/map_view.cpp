// The mouse does nothing on the map yet.
#include "maps/map_view.h"

#include "core/program.h"

namespace maps {

char HandleMouse(Program& p, const platform::MouseState& mouse) {
    (void)p;
    (void)mouse;
    return ' ';
}

void DrawMapCursor(Program& p) {
    (void)p;
}

}  // namespace maps
