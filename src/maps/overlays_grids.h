#pragma once
// Overlays and grids drawn over the map: the range rings with the distance and bearing to the
// cursor, the CAP grid, and the weather-alert areas on the map's county labels.
#include <string>
#include <string_view>

struct Program;

namespace maps {

// The four range rings around the screen centre and the cursor's distance and bearing.
void DrawRangeRings(Program& p);
// The CAP grid for a map of the given range (automatic or enabled mode).
void DrawCapGrid(Program& p, float mapRange);
// Marks the labels of a map slot that match the current weather alerts.
void PlotAlertAreas(Program& p, int slot);
// Marks the labels of the shown map whose characters start .. start + length - 1 are name (or
// the whole state of a name "XX_STATE") with a filled circle in colour.
void PlotAlertField(Program& p, int start, int length, std::string_view name, int colour);

// The six-character Maidenhead locator of a position (latitude north positive, longitude west
// positive): two capital letters, two digits, two small letters.
std::string MaidenheadLocator(float lat, float lonWest);

}  // namespace maps
