// The list pages are not drawn yet; the position list shows the map in their place.
#include "ui/list_pages.h"

#include "core/program.h"
#include "maps/map_lists.h"
#include "ui/message_areas.h"

namespace ui {

void SortByLatestReport(Program& p) { (void)p; }

void ShowPositionList(Program& p) { maps::RedrawMap(p); }

void ShowListHints(Program& p, int colour) {
    if (colour != 0) {
        ShowPromptLine(p, " Move cursor down and hit ENTER for more options. ", colour);
    }
    p.screen.Print(p.core.TextRows, 1,
                   " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ",
                   12);
}

}  // namespace ui
