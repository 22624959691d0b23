#pragma once
// Grids and read-outs drawn over the map: the range rings with the distance and bearing from the
// view centre to the cursor, the CAP grid of the aeronautical sectionals, the Maidenhead grid and
// the cursor's locator, the cursor in the compressed position format, the time zone under the
// cursor, and the weather-alert areas on the map's county labels.
#include <string>
#include <string_view>

struct Program;

namespace maps {

// ---- Range rings and the great circle ---------------------------------------------------------

// The four range rings around the screen centre and the cursor's distance and bearing, with the
// lines of the previous drawing taken away first.
void DrawRangeRings(Program& p);

// Distance (nautical miles, 60 a degree) and initial bearing (degrees from north, clockwise) on
// the sphere from point 1 to point 2; longitudes west positive.
struct DistanceBearing {
    float distance = 0;
    float bearing = 0;
};
DistanceBearing GreatCircle(float lat1, float lon1, float lat2, float lon2);
// The course-field text: three digits of bearing, the degree sign, five characters of distance
// and the unit (mi/ft, or km/m).
std::string DistanceBearingText(const DistanceBearing& db, bool metric);

// ---- CAP grid ---------------------------------------------------------------------------------

// Reads SYSTEM\CAPGRID.dat unless the table holds it already; false when there is no table.
bool ReadCapGrid(Program& p);
// Index of the sectional that holds a position strictly inside, or -1.
int SectionalAt(const Program& p, float lat, float lon);
// The CAP grid for a map of the given range (automatic or enabled mode).
void DrawCapGrid(Program& p, float mapRange);

// ---- Maidenhead grid and cursor read-outs -----------------------------------------------------

// The six-character Maidenhead locator of a position (latitude north positive, longitude west
// positive): two capital letters, two digits, two small letters.
std::string MaidenheadLocator(float lat, float lonWest);
// Grid lines across the screen and "GS " with the cursor's locator on the course field.
void DrawMaidenheadGrid(Program& p);
// The cursor in the compressed position format on the course field.
void ShowCompressedCursor(Program& p);
// The hour (0..23) in the time zone of a longitude (west positive) at a UTC hour.
int ZoneHour(int utcHour, float lonWest);
// "TZ = " and the cursor's zone time on the course field.
void ShowTimeZone(Program& p);

// ---- Weather-alert areas ----------------------------------------------------------------------

// Marks the labels of a map slot that match the current weather alerts of the traffic ring.
void PlotAlertAreas(Program& p, int slot);
// Marks the labels of the shown map whose characters start .. start + length - 1 are name (or
// the whole state of a name "XX_STATE") with a filled circle in colour.
void PlotAlertField(Program& p, int start, int length, std::string_view name, int colour);

}  // namespace maps
