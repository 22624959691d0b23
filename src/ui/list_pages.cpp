// The list pages are not drawn yet (the position list shows the map in their place), but the
// frame every page opens with is, for the pages other parts of the station draw.
#include "ui/list_pages.h"

#include <string>

#include "core/program.h"
#include "maps/map_lists.h"
#include "ui/command_tree.h"
#include "ui/help_print.h"
#include "ui/message_areas.h"

namespace ui {

void SortByLatestReport(Program& p) { (void)p; }

void ShowPositionList(Program& p) { maps::RedrawMap(p); }

void ShowDigiPathPage(Program& p) {
    NotAvailable(p);
}

void OpenListPage(Program& p, std::string_view name, int outerColour, int innerColour) {
    LeaveTextScreen(p);
    p.screen.Clear();
    if (!name.empty()) p.core.DisplayMode = std::string(name);
    int bottom = static_cast<int>(2.3 * p.screen.CellHeight());
    p.screen.Box(0, 0, 639, bottom, outerColour, platform::ega::BoxStyle::Filled);
    p.screen.Box(5, 5, 634, bottom - 5, innerColour, platform::ega::BoxStyle::Filled);
}

void ShowListHints(Program& p, int colour) {
    if (colour != 0) {
        ShowPromptLine(p, " Move cursor down and hit ENTER for more options. ", colour);
    }
    p.screen.Print(p.core.TextRows, 1,
                   " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ",
                   12);
}

}  // namespace ui
