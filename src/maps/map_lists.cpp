// The map screen's redraw sequence. Map files are not drawn yet: a redraw clears the page, draws
// the stations and the status rows, so every command that changes the view already ends here.
#include "maps/map_lists.h"

#include "core/program.h"
#include "display/station_drawing.h"
#include "ui/status_lines.h"

namespace maps {

void ReadMapList(Program& p) { (void)p; }

void RedrawMap(Program& p) {
    p.core.DisplayMode = " MP";
    p.maps.LastRedrawTime = p.Now();
    if (p.core.TextScreenOn) return;
    p.screen.Clear();
    display::DrawAllStations(p);
    ui::ShowStatusLine(p);
}

}  // namespace maps
