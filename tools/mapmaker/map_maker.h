#pragma once
// The map maker's pure part: it turns public geographic polylines (coastlines, lakes, borders,
// rivers in the multi-segment text that GMT prints) and place names into the station's map
// files and map lists. It joins the pieces a data set splits its lines into, clips them to each
// map's extent, simplifies them until the map fits the station's 3000 vector records, gives
// each feature the colour the map's feature switches act on, and chooses the labels and the
// ranges at which they appear. Nothing here reads or writes files.
#include <string>
#include <string_view>
#include <vector>

namespace maps::maker {

// Degrees, north and WEST positive (the station's convention).
struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

struct Polyline {
    int colour = 0;
    std::vector<GeoPoint> points;
};

// Colours of the features, as the map drawing's feature switches expect them: colour 3 is
// switched by Water, 6 by Borders.
constexpr int kWaterColour = 3;
constexpr int kBorderColour = 6;

// Reads GMT multi-segment text (">" lines start a segment, "lon lat" lines east positive) into
// polylines of one colour. Lines that are neither are ignored.
std::vector<Polyline> ParseSegments(std::string_view text, int colour);
// Joins polylines of the same colour whose ends meet (within about a metre), so that lines cut
// into pieces by the data set's bins become whole again.
std::vector<Polyline> JoinSegments(std::vector<Polyline> lines);

// A map's extent: north >= south, west >= east (west positive longitudes).
struct Extent {
    double north = 0, south = 0, west = 0, east = 0;
    bool Contains(const GeoPoint& p) const {
        return p.lat <= north && p.lat >= south && p.lon <= west && p.lon >= east;
    }
};
// The extent a map of this centre and range needs so that every view it is chosen for is
// filled (the map list's cover test, with a small margin).
Extent ExtentFor(double lat, double lon, double range);

// The parts of a polyline inside the extent; lines leaving it are cut at its edge.
std::vector<Polyline> Clip(const Polyline& line, const Extent& extent);
// Douglas-Peucker simplification with a tolerance in degrees (longitudes scaled by cosLat).
std::vector<GeoPoint> Simplify(const std::vector<GeoPoint>& points, double tolerance,
                               double cosLat);

struct Place {
    double lat = 0;
    double lon = 0;  // west positive
    int rank = 2;    // 1 capitals, 2 other places
    std::string name;
};
// Reads places, one a line: latitude, longitude (EAST positive, as data sets give it), rank and
// name separated by tabs. Lines that do not parse are skipped.
std::vector<Place> ParsePlaces(std::string_view text);
// The name as a label: plain ASCII (accented Latin letters lose their accents, other names are
// refused with an empty result), at most 12 characters, cut at a word where possible, and free
// of the characters the label reader and drawing treat specially.
std::string LabelName(std::string_view utf8);

struct MapPlan {
    std::string name;  // file name in MAPS, e.g. "W0064A.MAP"
    double lat = 0;
    double lon = 0;  // west positive
    double range = 0;
    bool world = false;  // the whole globe, whatever the range
};

struct Label {
    std::string text;
    double lat = 0, lon = 0;
    double scale = 0;  // the largest view range that shows it
};

struct MadeMap {
    double originLat = 0, originLon = 0, scale = 1;
    // Polylines in raw map units (x east of originLon, y south of originLat), x >= 1.
    struct RawLine {
        int colour = 0;
        std::vector<std::pair<int, int>> points;
    };
    std::vector<RawLine> lines;
    std::vector<Label> labels;
    int Records() const;
};

constexpr int kRecordBudget = 3000;
constexpr int kLabelBudget = 199;

// Builds one map from the layers (all polylines, any colours) and the places.
MadeMap MakeMap(const MapPlan& plan, const std::vector<Polyline>& lines,
                const std::vector<Place>& places);
// The map file text in "LineFormat".
std::string MapFileText(const MapPlan& plan, const MadeMap& map);

struct Home {
    double lat = 0, lon = 0, range = 0;
};
// The map list text: the home view, a comment, "* BEGIN *" and the entries as given (the caller
// orders them from the largest map to the smallest).
std::string MapListText(const Home& home, const std::vector<MapPlan>& maps, std::string_view title);

// Chooses square-ish tiles of one range over the places inside a region: a grid of candidate
// centres, each scored by the places it covers (capitals count more), the best `budget` tiles
// that cover at least `minPlaces` places.
std::vector<MapPlan> PlanTiles(const std::vector<Place>& places, const Extent& region, double range,
                               int budget, int minPlaces, std::string_view prefix);

}  // namespace maps::maker
