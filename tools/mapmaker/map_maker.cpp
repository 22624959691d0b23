// The map maker's geometry and text. Lines are kept in degrees until the last step, where a
// map's scale turns them into the raw units of the map file; the simplification tolerance starts
// below a pixel of the map's own range and grows until the map fits its record budget, small
// islands and lakes dropping out first and the least important layers last.
#include "mapmaker/map_maker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "maps/map_files.h"
#include "platform/file_system.h"

namespace maps::maker {

namespace {

constexpr double kPi = 3.14159265358979323846;

double CosDeg(double deg) {
    return std::cos(deg * kPi / 180);
}

// Takes one number off the front of s, so calls in a row read a line such as "-77.5 39.25" field
// by field. Leading blanks, tabs and commas are skipped. On failure it returns false, and s may
// already have lost those leading characters.
bool ReadDouble(std::string_view& s, double& out) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == ',')) ++i;
    s.remove_prefix(i);
    // from_chars accepts a minus sign but not a plus sign.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    if (result.ec != std::errc()) return false;
    s.remove_prefix(static_cast<std::size_t>(result.ptr - s.data()));
    // from_chars also reads words such as "inf" and "nan", which must not get into the geometry.
    return std::isfinite(out);
}

// Brings a longitude into -180 to 180, leaving both ends as they are: 190 becomes -170.
double WrapLon(double lon) {
    while (lon > 180) lon -= 360;
    while (lon < -180) lon += 360;
    return lon;
}

// A line that jumps across the date line is two lines.
void FinishSegment(std::vector<Polyline>& out, Polyline& current) {
    // A single point draws nothing and is dropped. The move leaves the points in an unspecified
    // state, so the clear is needed before the polyline is filled again; its colour survives the
    // move.
    if (current.points.size() >= 2) out.push_back(std::move(current));
    current.points.clear();
}

// Packs a point rounded to 1e-5 degrees and its colour into one number, so that line ends can be
// matched by hashing. The offsets make both parts non-negative: latitude 39, longitude 77 give
// 12900000 and 25700000. The second part has 36000001 possible values, hence the factor. The
// colour goes into the four low bits, so colours 0 to 15 stay distinct.
long long Key(const GeoPoint& p, int colour) {
    long long a = std::llround(p.lat * 1e5) + 9000000;
    long long b = std::llround(p.lon * 1e5) + 18000000;
    return ((a * 36000001LL + b) << 4) ^ colour;
}

// Liang-Barsky: the part [t0, t1] of the segment a->b inside the extent.
bool ClipSegment(const GeoPoint& a, const GeoPoint& b, const Extent& e, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    double dx = b.lon - a.lon, dy = b.lat - a.lat;
    // Each pair states one edge as p * t <= q, in the order east, west, south, north. West
    // positive longitudes make e.west the larger bound.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.lon - e.east, e.west - a.lon, a.lat - e.south, e.north - a.lat};
    for (int k = 0; k < 4; ++k) {
        // The segment runs parallel to this edge: it is either wholly outside or not limited by
        // it. Lying exactly on the edge counts as inside.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        // r is where the segment crosses the edge. With longitudes 75 to 85 and an extent from 70
        // to 80, the west edge has p = 10 and q = 5, so t1 becomes 0.5, which is longitude 80. A
        // negative p means the segment is entering and raises t0.
        double r = q[k] / p[k];
        if (p[k] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    return true;
}

GeoPoint Lerp(const GeoPoint& a, const GeoPoint& b, double t) {
    return {a.lat + (b.lat - a.lat) * t, a.lon + (b.lon - a.lon) * t};
}

// The distance is in degrees of latitude: longitudes are shrunk by cosLat, so at 0.5 one degree of
// longitude counts as half a degree.
double SegmentDistance(const GeoPoint& p, const GeoPoint& a, const GeoPoint& b, double cosLat) {
    double ax = a.lon * cosLat, ay = a.lat, bx = b.lon * cosLat, by = b.lat;
    double px = p.lon * cosLat, py = p.lat;
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    // A segment of no length would divide by zero; t = 0 then measures to its single point. The
    // clamp below keeps the nearest point between the two ends.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// A bounding box that starts inside out, so the first point sets all four sides. While still empty
// it meets no extent. West is the largest longitude and east the smallest.
struct Box {
    double north = -1e9, south = 1e9, west = -1e9, east = 1e9;
    void Add(const GeoPoint& p) {
        north = std::max(north, p.lat);
        south = std::min(south, p.lat);
        west = std::max(west, p.lon);
        east = std::min(east, p.lon);
    }
    // Touching counts. This is only a quick test: the box of a slanted line can meet an extent
    // that the line itself misses, which Clip then sorts out.
    bool Meets(const Extent& e) const {
        return north >= e.south && south <= e.north && west >= e.east && east <= e.west;
    }
};

std::string Number(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The folded ASCII letter of a two-byte UTF-8 Latin-1 character, or 0.
char FoldLatin1(unsigned code) {
    static constexpr char kFold[] =
        "AAAAAAACEEEEIIII"   // C0..CF
        "DNOOOOO*OUUUUYTs"   // D0..DF
        "aaaaaaaceeeeiiii"   // E0..EF
        "dnooooo/ouuuuyty";  // F0..FF
    // Codes below 0xC0 are signs rather than letters and have no entry in the table. Code 0xC9
    // takes entry 9, an E.
    if (code < 0xC0 || code > 0xFF) return 0;
    char c = kFold[code - 0xC0];
    // The two placeholders stand where Latin-1 has the multiplication and division signs; the 0
    // makes LabelName refuse the whole name.
    return (c == '*' || c == '/') ? 0 : c;
}

}  // namespace

std::vector<Polyline> ParseSegments(std::string_view text, int colour) {
    std::vector<Polyline> out;
    Polyline current;
    current.colour = colour;
    for (const std::string& raw : platform::SplitLines(text)) {
        std::string_view line = raw;
        // A ">" line starts the next segment, whatever else is written on it.
        if (!line.empty() && line[0] == '>') {
            FinishSegment(out, current);
            current.colour = colour;
            continue;
        }
        double lonEast = 0, lat = 0;
        // The text has longitude before latitude. A line without two numbers, such as a comment,
        // is passed over without ending the segment.
        if (!ReadDouble(line, lonEast) || !ReadDouble(line, lat)) continue;
        if (lat > 90 || lat < -90) continue;
        GeoPoint p{lat, WrapLon(-lonEast)};
        // Longitudes are already wrapped here, so a step from 179.9 to -179.9 differs by 359.8 and
        // means a crossing of the date line, not a line around the globe. The new point opens the
        // second line.
        if (!current.points.empty() && std::fabs(current.points.back().lon - p.lon) > 180) {
            FinishSegment(out, current);
            current.colour = colour;
        }
        current.points.push_back(p);
    }
    // No ">" follows the last segment, so it has to be closed here.
    FinishSegment(out, current);
    return out;
}

// Links lines that share an end point and a colour into chains as long as possible. Where more
// than two lines meet, a chain goes on with the first unused one found, and the rest end up in
// other chains.
std::vector<Polyline> JoinSegments(std::vector<Polyline> lines) {
    std::unordered_multimap<long long, std::size_t> ends;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].points.size() < 2) continue;
        // Both ends are entered, so a line is found from either side. A closed ring is entered
        // twice under one key; the used flags keep it from being taken twice.
        ends.emplace(Key(lines[i].points.front(), lines[i].colour), i);
        ends.emplace(Key(lines[i].points.back(), lines[i].colour), i);
    }
    std::vector<bool> used(lines.size(), false);
    std::vector<Polyline> out;
    // Finds an unused line with an end at p; reports whether that end is its start.
    auto partner = [&](const GeoPoint& p, int colour, bool& atStart) -> long long {
        auto range = ends.equal_range(Key(p, colour));
        for (auto it = range.first; it != range.second; ++it) {
            if (used[it->second]) continue;
            const Polyline& l = lines[it->second];
            atStart = Key(l.points.front(), colour) == it->first;
            return static_cast<long long>(it->second);
        }
        return -1;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (used[i] || lines[i].points.size() < 2) continue;
        // Must be set before the search begins: the points are moved out on the next line while
        // the entries in ends remain, and partner skips used lines before looking at their points.
        used[i] = true;
        std::vector<GeoPoint> chain = std::move(lines[i].points);
        int colour = lines[i].colour;
        // Chains grow only at the back, so the chain is turned round after each side: once to
        // extend its start, and a second time to restore its direction.
        for (int side = 0; side < 2; ++side) {
            while (true) {
                bool atStart = false;
                long long j = partner(chain.back(), colour, atStart);
                if (j < 0) break;
                used[static_cast<std::size_t>(j)] = true;
                auto& pts = lines[static_cast<std::size_t>(j)].points;
                if (atStart) {
                    // The first point of the partner is the chain's last one and is skipped. In
                    // the other branch the partner is added backwards: A-B followed by C-B gives
                    // A, B, C.
                    chain.insert(chain.end(), pts.begin() + 1, pts.end());
                } else {
                    chain.insert(chain.end(), pts.rbegin() + 1, pts.rend());
                }
            }
            std::reverse(chain.begin(), chain.end());
        }
        out.push_back(Polyline{colour, std::move(chain)});
    }
    return out;
}

Extent ExtentFor(double lat, double lon, double range) {
    // The 1.05 leaves a margin of five percent. Range 512 gives 9.4 degrees to either side, so a
    // map centred on latitude 39 runs from about 29.6 to 48.4.
    double halfLat = range / 57.1 * 1.05;
    Extent e;
    e.north = std::min(90.0, lat + halfLat);
    e.south = std::max(-90.0, lat - halfLat);
    double poleward = std::max(std::fabs(e.north), std::fabs(e.south));
    // Meridians draw together towards the poles, so the edge nearer the pole may need more degrees
    // of longitude than the centre. For latitude 39 and range 512 the edge wins with 0.763 against
    // 0.777, giving a half width of 16.4 degrees. The floor of 0.2 limits the widening at high
    // latitudes.
    double cosLat = std::max(0.2, std::min(CosDeg(lat), CosDeg(poleward) * 1.15));
    double halfLon = std::min(180.0, range / (42.86 * cosLat) * 1.05);
    e.west = lon + halfLon;
    e.east = lon - halfLon;
    return e;
}

// Cuts a line into the pieces that lie inside the extent; a line that leaves and comes back gives
// several, each with the line's colour and at least two points.
std::vector<Polyline> Clip(const Polyline& line, const Extent& extent) {
    std::vector<Polyline> out;
    Polyline piece;
    piece.colour = line.colour;
    auto flush = [&] {
        if (piece.points.size() >= 2) out.push_back(piece);
        piece.points.clear();
    };
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const GeoPoint& a = line.points[i];
        const GeoPoint& b = line.points[i + 1];
        double t0 = 0, t1 = 1;
        if (!ClipSegment(a, b, extent, t0, t1)) {
            flush();
            continue;
        }
        GeoPoint from = t0 > 0 ? Lerp(a, b, t0) : a;
        GeoPoint to = t1 < 1 ? Lerp(a, b, t1) : b;
        // t0 > 0 means that the segment enters from outside, so it can't continue an earlier
        // piece.
        if (t0 > 0) flush();
        // Inside a running piece the last point is already this segment's start; adding it again
        // would double the vertex.
        if (piece.points.empty()) piece.points.push_back(from);
        piece.points.push_back(to);
        if (t1 < 1) flush();
    }
    flush();
    return out;
}

// Douglas-Peucker: keeps the two ends, then repeatedly the vertex farthest from the straight line
// between two kept ones, as long as it is off by more than the tolerance. The explicit stack
// replaces recursion, so a very long coast can't exhaust the call stack.
std::vector<GeoPoint> Simplify(const std::vector<GeoPoint>& points, double tolerance,
                               double cosLat) {
    if (points.size() < 3) return points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> stack{{0, points.size() - 1}};
    while (!stack.empty()) {
        auto [first, last] = stack.back();
        stack.pop_back();
        // Starting below zero makes the first inner vertex count even at distance 0; at stays
        // equal to first only when there is no inner vertex left.
        double worst = -1;
        std::size_t at = first;
        for (std::size_t k = first + 1; k < last; ++k) {
            double d = SegmentDistance(points[k], points[first], points[last], cosLat);
            if (d > worst) {
                worst = d;
                at = k;
            }
        }
        // A closed ring has its two ends on one point: split it at its farthest point.
        bool ring = first == 0 && last == points.size() - 1 &&
                    SegmentDistance(points[first], points[last], points[last], cosLat) == 0;
        // A ring is split even when its farthest point is only a quarter of the tolerance away.
        // Otherwise it would shrink to two equal points, which MakeMap then drops as a single one.
        if (at != first && (worst > tolerance || (ring && worst > tolerance / 4))) {
            keep[at] = true;
            stack.push_back({first, at});
            stack.push_back({at, last});
        }
    }
    std::vector<GeoPoint> out;
    // The stack visits the parts out of order, so the result is collected from the flags to keep
    // the vertices in line order.
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (keep[k]) out.push_back(points[k]);
    }
    return out;
}

std::vector<Place> ParsePlaces(std::string_view text) {
    std::vector<Place> out;
    for (const std::string& raw : platform::SplitLines(text)) {
        std::string_view line = raw;
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        // The "<=" lets a tab at the very end yield a last empty field; an empty line yields one
        // field and is skipped by the count below.
        while (start <= line.size()) {
            std::size_t tab = line.find('\t', start);
            if (tab == std::string_view::npos) tab = line.size();
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        if (fields.size() < 4) continue;
        double lat = 0, lonEast = 0, rank = 0;
        // ReadDouble eats what it reads, so it works on copies of the fields.
        std::string_view f0 = fields[0], f1 = fields[1], f2 = fields[2];
        if (!ReadDouble(f0, lat) || !ReadDouble(f1, lonEast) || !ReadDouble(f2, rank)) continue;
        // Longitudes up to 360 either way are accepted, since WrapLon folds them: 283 east becomes
        // 77 west positive.
        if (lat > 90 || lat < -90 || lonEast > 360 || lonEast < -360) continue;
        std::string name = LabelName(fields[3]);
        if (name.empty()) continue;
        out.push_back(Place{lat, WrapLon(-lonEast), static_cast<int>(rank), name});
    }
    return out;
}

// Makes a plain ASCII label of at most 12 characters. An empty result means that the name can't be
// written, and ParsePlaces then leaves the place out rather than show it with letters missing.
std::string LabelName(std::string_view utf8) {
    std::string ascii;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            // A comma would split the label's line in the map file, where commas separate the
            // fields.
            if (c < ' ' || c == ',' || c == '"') continue;
            ascii += c == '_' ? ' ' : static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // Joins the two bytes of the character: 0xC3 0xA9 gives 0xE9, which folds to "e". The
            // extra ++i below steps over the second byte.
            unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            char folded = FoldLatin1(code);
            if (folded == 0) return {};
            ascii += folded;
            ++i;
        } else {
            return {};
        }
    }
    std::size_t first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    ascii = ascii.substr(first);
    // "$" and "#" at the start introduce a symbol.
    while (!ascii.empty() && (ascii[0] == '$' || ascii[0] == '#')) ascii.erase(0, 1);
    if (ascii.size() > 12) {
        // The search includes position 12, so a word that ends exactly at the limit stays whole.
        // "Salt Lake City" is cut at its blank to "Salt Lake"; in "San Francisco" the only blank
        // is at 3, too early, so it becomes "San Francisc".
        std::size_t cut = ascii.rfind(' ', 12);
        ascii = cut != std::string::npos && cut >= 5 ? ascii.substr(0, cut) : ascii.substr(0, 12);
    }
    while (!ascii.empty() && ascii.back() == ' ') ascii.pop_back();
    return ascii;
}

// Each line costs one record more than its vertices. MakeMap counts the same way while it
// simplifies, so both of its budget checks agree.
int MadeMap::Records() const {
    int n = 0;
    for (const auto& l : lines) n += 1 + static_cast<int>(l.points.size());
    return n;
}

namespace {

// The polyline layers in importance order: the colours the budget gives up last come first.
int Importance(int colour) {
    return colour == kWaterColour ? 0 : 1;
}

std::vector<Label> ChooseLabels(const MapPlan& plan, const Extent& e,
                                const std::vector<Place>& places) {
    std::vector<const Place*> inside;
    for (const Place& p : places) {
        if (e.Contains(GeoPoint{p.lat, p.lon})) inside.push_back(&p);
    }
    // A lower rank is more important; places of equal rank keep the order of the input.
    std::stable_sort(inside.begin(), inside.end(),
                     [](const Place* a, const Place* b) { return a->rank < b->rank; });
    std::vector<Label> chosen;
    double cosLat = std::max(0.3, CosDeg(plan.lat));
    // In order of importance, each place gets the largest view range at which it has room: no
    // label shown at that range closer than a label's width and two rows.
    double largest = plan.world ? 8192 : plan.range * 2;
    // The range is halved from largest to smallest: a map of range 512 tries 1024, 512, 256, 128,
    // 64 and 32. A place without room at any of these gets no label.
    double smallest = plan.world ? 256 : plan.range / 16;
    for (const Place* p : inside) {
        if (static_cast<int>(chosen.size()) >= kLabelBudget) break;
        for (double scale = largest; scale >= smallest; scale /= 2) {
            // At scale 1024 a pixel is 0.1024 degrees, so two labels need 1.84 degrees of latitude
            // between them or, at latitude 39, about 10.6 of longitude. Being far enough apart in
            // one direction is sufficient.
            double degreesPerPixel = scale / 10000;
            double minDy = 18 * degreesPerPixel;
            double minDx = 110 * degreesPerPixel / (1.3714 * cosLat);
            bool room = true;
            for (const Label& l : chosen) {
                // A label with a smaller scale is not shown at this range, so it takes up no room
                // here.
                if (l.scale >= scale && std::fabs(l.lat - p->lat) < minDy &&
                    std::fabs(l.lon - p->lon) < minDx) {
                    room = false;
                    break;
                }
            }
            if (room) {
                chosen.push_back(Label{p->name, p->lat, p->lon, scale});
                break;
            }
        }
    }
    return chosen;
}

}  // namespace

MadeMap MakeMap(const MapPlan& plan, const std::vector<Polyline>& lines,
                const std::vector<Place>& places) {
    Extent e = plan.world ? Extent{90, -90, 180, -180} : ExtentFor(plan.lat, plan.lon, plan.range);
    MadeMap map;
    map.originLat = e.north;
    map.originLon = e.west;
    // The smaller of the two scales is used so that both width and height fit the raw units. For
    // the world map both come to 5.683, so it fills the area.
    map.scale = std::min(2046.0 / (e.west - e.east), 1023.0 / (e.north - e.south));
    double cosLat = plan.world ? 0.7 : std::max(0.2, CosDeg(plan.lat));

    std::vector<Polyline> clipped;
    for (const Polyline& line : lines) {
        Box box;
        for (const GeoPoint& p : line.points) box.Add(p);
        // Sorting out distant lines by their boxes saves clipping every segment of them.
        if (!box.Meets(e)) continue;
        for (Polyline& piece : Clip(line, e)) clipped.push_back(std::move(piece));
    }
    std::stable_sort(clipped.begin(), clipped.end(), [](const Polyline& a, const Polyline& b) {
        return Importance(a.colour) < Importance(b.colour);
    });

    // One pixel of a view at half the map's range, in degrees.
    double pixel = (plan.world ? 4096 : plan.range / 2) / 10000;
    double tolerancePixels = 0.5;
    for (int attempt = 0; attempt < 60; ++attempt) {
        // For a map of range 512 the pixel is 0.0256 degrees, so the first attempt has a tolerance
        // of 0.0128 and skips lines smaller than 0.0768 in both directions. Each further attempt
        // raises the tolerance by a quarter; the size limit rises with it once four tolerances
        // exceed three pixels.
        double tolerance = tolerancePixels * pixel;
        double smallest = std::max(3.0, 4 * tolerancePixels) * pixel;
        map.lines.clear();
        int records = 0;
        // Every attempt starts from the clipped lines, not from the previous result, so
        // simplification errors do not add up.
        for (const Polyline& line : clipped) {
            Box box;
            for (const GeoPoint& p : line.points) box.Add(p);
            if ((box.north - box.south) < smallest && (box.west - box.east) * cosLat < smallest) {
                continue;
            }
            MadeMap::RawLine raw;
            raw.colour = line.colour;
            for (const GeoPoint& p : Simplify(line.points, tolerance, cosLat)) {
                // Longitude falls towards the east, so x grows to the right from the west edge.
                // The + 1 makes x start at 1, while y starts at 0; the clamps keep rounding from
                // going past the last unit.
                int x = static_cast<int>(std::lround((e.west - p.lon) * map.scale)) + 1;
                int y = static_cast<int>(std::lround((e.north - p.lat) * map.scale));
                x = std::clamp(x, 1, 2047);
                y = std::clamp(y, 0, 1023);
                // Vertices that fall on the same raw unit would cost records without drawing
                // anything. A line left with a single one is dropped below.
                if (!raw.points.empty() && raw.points.back() == std::pair{x, y}) continue;
                raw.points.emplace_back(x, y);
            }
            if (raw.points.size() < 2) continue;
            // Long polylines are written in parts of at most 250 vertices a line.
            for (std::size_t k = 0; k + 1 < raw.points.size(); k += 249) {
                // The parts start 249 vertices apart and hold up to 250, so each begins on the
                // last vertex of the one before and the drawn line has no gap. With 500 vertices
                // the parts are 0-249, 249-498 and 498-499.
                MadeMap::RawLine part{raw.colour, {}};
                std::size_t end = std::min(raw.points.size(), k + 250);
                part.points.assign(raw.points.begin() + static_cast<std::ptrdiff_t>(k),
                                   raw.points.begin() + static_cast<std::ptrdiff_t>(end));
                records += 1 + static_cast<int>(part.points.size());
                map.lines.push_back(std::move(part));
            }
        }
        if (records <= kRecordBudget) break;
        tolerancePixels *= 1.25;
    }
    // A map that still does not fit keeps its most important polylines.
    while (map.Records() > kRecordBudget && !map.lines.empty()) map.lines.pop_back();
    // Labels have a budget of their own and take nothing from the records of the lines.
    map.labels = ChooseLabels(plan, e, places);
    return map;
}

std::string MapFileText(const MapPlan& plan, const MadeMap& map) {
    std::vector<std::string> out;
    out.push_back(Number(map.originLat, 6) + ", latitude of the top edge");
    out.push_back(Number(map.originLon, 6) + ", longitude of the left edge (west positive)");
    out.push_back(Number(map.scale, 6) + ", map units a degree");
    out.push_back(Number(plan.range, 4) + ", range the map was made for");
    out.push_back(Number(plan.lat, 4) + ", centre latitude");
    out.push_back(Number(plan.lon, 4) + ", centre longitude");
    out.push_back("0, not used");
    out.push_back("LineFormat");
    for (const auto& line : map.lines) {
        std::string text = std::to_string(line.colour) + ",";
        for (auto [x, y] : line.points) {
            // Each vertex becomes three bytes directly after the colour and its comma, with no
            // separator, so a full part of 250 vertices adds 750 bytes.
            PackedVertex v = PackVertex(x, y);
            text += static_cast<char>(v.c1);
            text += static_cast<char>(v.c2);
            text += static_cast<char>(v.c3);
        }
        out.push_back(std::move(text));
    }
    // The -1 stands where a colour would, and so marks the end of the lines and the start of the
    // labels.
    out.push_back("-1,end of vectors");
    for (const Label& l : map.labels) {
        out.push_back(l.text + "," + Number(l.lat, 4) + "," + Number(l.lon, 4) + "," +
                      Number(l.scale, 4));
    }
    return platform::JoinLines(out);
}

std::string MapListText(const Home& home, const std::vector<MapPlan>& maps,
                        std::string_view title) {
    std::vector<std::string> out;
    out.push_back(Number(home.lat, 4) + ", home latitude          DEFAULT");
    out.push_back(Number(home.lon, 4) + ", home longitude (west positive)");
    out.push_back(Number(home.range, 0) + ", home range");
    out.push_back("0, not used");
    out.push_back(std::string(title));
    out.push_back("Entries: map file, centre latitude, centre longitude (west positive), range.");
    out.push_back("* BEGIN *");
    for (const MapPlan& m : maps) {
        std::string name = m.name;
        std::size_t dot = name.find('.');
        // Only a name whose first dot begins exactly ".MAP" is shortened: "WORLD.MAP" is listed as
        // "WORLD".
        if (dot != std::string::npos && name.substr(dot) == ".MAP") name = name.substr(0, dot);
        out.push_back(name + "," + Number(m.lat, 4) + "," + Number(m.lon, 4) + "," +
                      Number(m.range, 0));
    }
    return platform::JoinLines(out);
}

// Lays an overlapping grid of tiles over the region, shifts each towards its places, and then
// accepts the best-scoring ones greedily until the budget is used up.
std::vector<MapPlan> PlanTiles(const std::vector<Place>& places, const Extent& region, double range,
                               int budget, int minPlaces, std::string_view prefix) {
    struct Candidate {
        double lat, lon, score;
    };
    double halfLat = range / 60;
    std::vector<Candidate> candidates;
    // Returns the weight of the places within a tile around the given centre and, through the two
    // sums, what is needed for their weighted mean position. Places of rank 1 count three times.
    auto coverage = [&](double lat, double lon, double& sumLat, double& sumLon) {
        double halfLon = range / (45 * std::max(0.2, CosDeg(lat)));
        double score = 0;
        sumLat = sumLon = 0;
        for (const Place& p : places) {
            if (std::fabs(p.lat - lat) < halfLat && std::fabs(p.lon - lon) < halfLon) {
                double w = p.rank == 1 ? 3 : 1;
                score += w;
                sumLat += w * p.lat;
                sumLon += w * p.lon;
            }
        }
        return score;
    };
    // Steps of 1.2 half heights make neighbouring tiles overlap by 40 percent, so a town on one
    // tile's edge lies well inside the next.
    for (double lat = region.south + halfLat; lat <= region.north - halfLat / 2;
         lat += 1.2 * halfLat) {
        double halfLon = range / (45 * std::max(0.2, CosDeg(lat)));
        for (double lon = region.east + halfLon; lon <= region.west - halfLon / 2;
             lon += 1.2 * halfLon) {
            double sumLat = 0, sumLon = 0;
            double score = coverage(lat, lon, sumLat, sumLon);
            // The score is a weight, not a count: one place of rank 1 reaches a minimum of 3 by
            // itself. The division below needs a score above zero, so minPlaces has to be at least
            // 1.
            if (score < minPlaces) continue;
            // Move the tile halfway towards the places it covers.
            double cLat = (lat + sumLat / score) / 2, cLon = (lon + sumLon / score) / 2;
            // The shift can gain or lose places, so the tile is scored again and has to pass the
            // minimum a second time.
            score = coverage(cLat, cLon, sumLat, sumLon);
            if (score >= minPlaces) candidates.push_back({cLat, cLon, score});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<MapPlan> out;
    for (const Candidate& c : candidates) {
        if (static_cast<int>(out.size()) >= budget) break;
        double halfLon = range / (45 * std::max(0.2, CosDeg(c.lat)));
        bool near = false;
        for (const MapPlan& m : out) {
            // A candidate is dropped when its centre is within 0.9 of a half tile of an accepted
            // one in both directions. The higher score wins, since the candidates come in that
            // order.
            if (std::fabs(m.lat - c.lat) < 0.9 * halfLat &&
                std::fabs(m.lon - c.lon) < 0.9 * halfLon) {
                near = true;
            }
        }
        if (near) continue;
        char name[32];
        // The prefix need not end in a zero byte, so its length is passed along. Numbers count
        // accepted tiles and therefore have no gaps: prefix "T" and range 64 give "T006401.MAP"
        // first.
        std::snprintf(name, sizeof name, "%.*s%04d%02d.MAP", static_cast<int>(prefix.size()),
                      prefix.data(), static_cast<int>(range), static_cast<int>(out.size()) + 1);
        out.push_back(MapPlan{name, std::round(c.lat * 100) / 100, std::round(c.lon * 100) / 100,
                              range, false});
    }
    return out;
}

}  // namespace maps::maker
