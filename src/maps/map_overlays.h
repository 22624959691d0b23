#pragma once
// Overlays read from data files and drawn over the map: position overlay files of the POS
// directory (drawn as stations, optionally kept in the station table), the interstate mile
// markers of SYSTEM\MILEMARK.DAT, the DX-call prefixes of SYSTEM\DXcalls.dat, and the lines
// between stations that exchange messages (the traffic ring).
#include <string>
#include <string_view>
#include <vector>

struct Program;

namespace maps {

// ---- Position overlay files ---------------------------------------------------------------------

// One item of the overlay menu: its key, the file (a map list extension is added where the name
// ends in a dot), the range above which its labels are off, and whether its stations get range
// circles.
struct OverlayItem {
    char key;
    std::string_view file;  // empty: the operator names the file
    float labelRangeLimit;
    bool rangeCircles;
};

// The path of an overlay file: "POS\" + name, with ".POS" when the name has no extension.
std::string OverlayPath(std::string_view name);

// How the entries of an overlay file are treated.
enum class OverlayUse { Onetime, AddToTable };

// Reads an overlay file and draws its position lines; comment lines show on the prompt row. With
// AddToTable, the entries drawn near the view are kept in the station table while it has room.
// Returns false when the file is missing (reported in the top-right corner).
bool DrawOverlayFile(Program& p, std::string_view path, float labelRangeLimit, bool rangeCircles,
                     OverlayUse use);
// The overlay menu: the file, then "Add to p-list or Onetime-Overlay".
void OverlayMenu(Program& p);

// One record of a CSV file (name, latitude, longitude, symbol, comment) as an overlay position
// line. Latitude and longitude are decimal degrees, north and east positive, or followed by
// N, S, E or W; the symbol is a table and a code ("/#"), a code alone (primary table) or empty
// (a dot). line is empty, and error says why, when the record cannot be used.
struct CsvOverlayLine {
    std::string line;
    std::string error;
};
CsvOverlayLine OverlayLineFromCsv(std::string_view record);
// A whole CSV file as an overlay file: a first comment line, then one position line a record;
// a first record whose latitude is not a number is taken as a heading and left out. problems
// lists the records left out, one "line N: why" each.
std::string OverlayFileFromCsv(std::string_view csv, std::string_view title,
                               std::vector<std::string>& problems);

// ---- Mile markers -------------------------------------------------------------------------------

// Where a mile marker lies on a road: its latitude (north-south roads) or longitude, from the
// last record of the road whose first marker is below the wanted one.
struct MileMarkerFix {
    bool found = false;
    bool northSouth = false;
    float coordinate = 0;
};
MileMarkerFix FindMileMarker(std::string_view fileText, std::string_view road, float marker);
// MAPS M: asks the road and the marker and draws the line across the map.
void MileMarker(Program& p);

// ---- DX calls and traffic -----------------------------------------------------------------------

// SHOW C: every prefix of the DX-call table printed at its position.
void DXall(Program& p);
// PLOTS T: a line between sender and addressee of every traffic-ring message, or a circle
// around a sender whose addressee has no position.
void DrawTrafficLines(Program& p);

}  // namespace maps
