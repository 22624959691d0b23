// The list pages are not drawn yet; the position list shows the map in their place.
#include "ui/list_pages.h"

#include "core/program.h"
#include "maps/map_lists.h"

namespace ui {

void SortByLatestReport(Program& p) { (void)p; }

void ShowPositionList(Program& p) { maps::RedrawMap(p); }

}  // namespace ui
