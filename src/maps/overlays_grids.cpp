// The grids and read-outs the PLOTS commands draw over the map. Each works on the picture that
// is on the screen (nothing is cleared): the range rings remember the two lines they drew so
// that the next drawing takes them away; the CAP grid reads its table of sectionals once and
// keeps it; the alert areas look through the traffic ring for alerts that have not expired.
// Writes the screen, the course field and the overlay memory of the map state.
#include "maps/overlays_grids.h"

#include <algorithm>
#include <cmath>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "decode/compressed_position.h"
#include "decode/position_text.h"
#include "devices/telemetry.h"
#include "display/station_drawing.h"
#include "maps/map_plot.h"
#include "maps/map_view.h"
#include "platform/file_system.h"
#include "ui/message_areas.h"

namespace maps {

namespace {

// Line styles are 16-bit pixel patterns: 0x00FF gives eight pixels on and eight off, 0x1111 one
// pixel in four. GridLines takes a style of 0 to mean "skip this line", so a real pattern must
// never be 0.
constexpr std::uint16_t kDotted = 0x00FF;
constexpr std::uint16_t kEighthDots = 0x1111;
constexpr char kDegreeSign = '\xF8';  // code 248 of the PC character set
constexpr float kRadian = 57.29583f;

// The limits are applied before the conversion because a float beyond the range of int has no
// defined result. Points far off the map thus become huge but valid coordinates; in between, the
// value is rounded to the nearest pixel, not cut.
int Pixel(float v) {
    if (v > 1e8f) return 100000000;
    if (v < -1e8f) return -100000000;
    return static_cast<int>(std::lrint(v));
}

int ScreenBottom(const Program& p) {
    return static_cast<int>(2 * p.core.screenCentreY) - 1;
}

// The style is stored with the end points because erasing has to go over exactly the same pixels
// in black.
void DrawRemembered(Program& p, RememberedLine& line, int x1, int y1, int x2, int y2, int colour,
                    std::uint16_t style) {
    p.screen.Line(x1, y1, x2, y2, colour, style);
    line = RememberedLine{true, x1, y1, x2, y2, style};
}

// Draws the stored line again in black, which does not bring back the map that lay under it.
// Clearing drawn makes a second call harmless and lets the caller leave a line out of the next
// drawing.
void EraseRemembered(Program& p, RememberedLine& line) {
    if (!line.drawn) return;
    p.screen.Line(line.x1, line.y1, line.x2, line.y2, Colour::Black, line.style);
    line.drawn = false;
}

// The longitudes and latitudes the screen shows (longitudes west positive: west > east).
struct ScreenSpan {
    float west, east, north, south;
};
// Half the screen, 320 pixels across, divided by the pixels per degree in each direction. With 100
// pixels per degree and a lonFactor of 0.8, 320 / 80 shows 4 degrees either side of the centre. A
// scale of 0 gives an empty span instead of a division by zero.
ScreenSpan VisibleSpan(const Program& p) {
    const MapView& v = p.maps.view;
    float perLon = v.pixelsPerDegree * v.lonFactor;
    float perLat = v.pixelsPerDegree * p.core.vertFactor;
    float halfLon = perLon > 0 ? 320 / perLon : 0;
    float halfLat = perLat > 0 ? p.core.screenCentreY / perLat : 0;
    return {v.centreLon + halfLon, v.centreLon - halfLon, v.centreLat + halfLat,
            v.centreLat - halfLat};
}

// Vertical lines at every multiple of step degrees of longitude on the screen, horizontal ones at
// every multiple of latitude step; styleFor(k) gives the style of the k-th multiple (0: none).
template <class StyleFor>
void GridLines(Program& p, float lonStep, float latStep, int colour, StyleFor styleFor) {
    ScreenSpan span = VisibleSpan(p);
    int bottom = ScreenBottom(p);
    // A few hundred lines at most: wider steps belong to larger ranges.
    auto first = static_cast<long>(std::floor(span.east / lonStep));
    // Rounding outwards takes in one multiple beyond each edge, which the pixel test then drops.
    // With step 2 and longitudes 83.5 to 87.1, k runs from 41 to 44, and the lines at 82 and 88
    // fall outside the screen.
    auto last = static_cast<long>(std::ceil(span.west / lonStep));
    for (long k = first; k <= last && k - first < 400; ++k) {
        // The style depends on the absolute multiple k, not on the line's place on the screen, so
        // a given meridian keeps its style when the view moves. Skipped multiples still count
        // towards the limit of 400.
        std::uint16_t style = styleFor(k);
        if (style == 0) continue;
        int x = Pixel(Xval(p, static_cast<float>(k) * lonStep));
        if (x < 0 || x > 639) continue;
        p.screen.Line(x, 0, x, bottom, colour, style);
    }
    first = static_cast<long>(std::floor(span.south / latStep));
    last = static_cast<long>(std::ceil(span.north / latStep));
    for (long k = first; k <= last && k - first < 400; ++k) {
        std::uint16_t style = styleFor(k);
        if (style == 0) continue;
        int y = Pixel(Yval(p, static_cast<float>(k) * latStep));
        if (y < 0 || y > bottom) continue;
        p.screen.Line(0, y, 639, y, colour, style);
    }
}

// The name in the first entry doubles as the "table loaded" mark. A file whose first line does not
// begin with ALB therefore counts as no table and is read again on the next call.
bool CapGridHeld(const OverlayState& o) {
    return core::StartsWith(o.capGrid[0].name.View(), "ALB");
}

}  // namespace

// ---- Range rings --------------------------------------------------------------------------------

DistanceBearing GreatCircle(float lat1, float lon1, float lat2, float lon2) {
    DistanceBearing out;
    if (lon1 == lon2) {
        out.distance = std::fabs(lat2 - lat1) * 60;
        // Due south is 180: a bearing of 0 there would point the wrong way.
        out.bearing = lat2 < lat1 ? 180.0f : 0.0f;
        return out;
    }
    // In double precision: with single precision the cosine of a distance of a few miles is 1
    // to the last bit, and the distance comes out wrong by a large part of itself.
    const double radian = kRadian;
    double p1 = lat1 / radian, p2 = lat2 / radian, dl = (lon2 - lon1) / radian;
    double cosD = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    cosD = std::clamp(cosD, -1.0, 1.0);
    double sinD = std::sqrt(1 - cosD * cosD);
    // sinD is the divisor of both formulas below, so a value of 0, as for coinciding points,
    // returns the zero distance and bearing out started with.
    if (sinD == 0) return out;
    // 90 minus the arctangent of cosD / sinD is the arc cosine in degrees. For cosD 0.5 the
    // arctangent is 30, the arc 60 degrees and the distance 3600 nautical miles.
    out.distance = static_cast<float>(60 * (90 - std::atan(cosD / sinD) * radian));
    // The spherical law of cosines solved for the cosine of the bearing at point 1.
    double f = (std::sin(p2) - std::sin(p1) * cosD) / (std::cos(p1) * sinD);
    // Rounding can carry f a little past 1 on a meridian-like path; the bearing is then 0 or 180.
    f = std::clamp(f, -1.0, 1.0);
    double b = 90 - std::asin(f) * radian;
    // The arc cosine only covers 0 to 180, the eastern half. Longitudes count west positive, so a
    // positive sin(dl) means the target lies to the west and the angle is mirrored: 90 becomes
    // 270.
    out.bearing = static_cast<float>(std::sin(dl) > 0 ? 360 - b : b);
    return out;
}

std::string DistanceBearingText(const DistanceBearing& db, bool metric) {
    float d = db.distance;
    std::string unit;
    // Short distances switch to the smaller unit so that the five characters still carry useful
    // digits: 0.5 nautical miles is 0.9258 km, shown in metres as about 925.8. The blank in "m "
    // keeps every unit two characters wide.
    if (metric) {
        d *= 1.8516f;
        unit = "km";
        if (d < 1.6f) {
            d *= 1000;
            unit = "m ";
        }
    } else {
        d *= 1.1508f;
        unit = "mi";
        if (d < 0.2f) {
            d *= 5280;
            unit = "ft";
        }
    }
    return core::ZeroPadded(db.bearing, 3) + kDegreeSign +
           std::string(core::Left(core::Str(d), 5)) + unit;
}

void DrawRangeRings(Program& p) {
    MapState& m = p.maps;
    MapView& v = m.view;
    OverlayState& o = m.overlays;
    // Both old lines go before anything new is drawn; erased later, their black pixels would cut
    // through the fresh rings.
    EraseRemembered(p, o.ringCursorLine);
    EraseRemembered(p, o.ringBearingLine);
    p.core.ProcessingStep = "RR";
    const float cy = p.core.screenCentreY;
    const float vf = p.core.vertFactor;
    const float rowHeight = RowHeight(p);
    for (int i = 1; i <= 4; ++i) {
        // The same as the ring's distance, viewRange * i / 4, times pixelsPerDegree / 51. At a
        // viewRange of 64 the second ring is labelled 32 and drawn 32 * pixelsPerDegree / 51
        // pixels out.
        float r = static_cast<float>(i) * v.pixelsPerDegree * v.viewRange / 204;
        p.screen.Circle(320, Pixel(cy), Pixel(r), i == 4 ? 7 : 8);
        float label = v.viewRange * static_cast<float>(i) / 4;
        if (p.devices.metricUnits) label *= 1.61f;
        // The labels sit at fixed steps of 36 scaled pixels below the centre and snap to a text
        // row counted from 1. With the centre at 240, vf 1 and rows of 16 pixels, the first lands
        // at 276 / 16 = 17.25, so on row 18.
        float y = cy + 36 * static_cast<float>(i) * vf;
        int row = static_cast<int>(y / rowHeight) + 1;
        if (!p.core.TextScreenOn) {
            p.screen.Print(row, 39, core::Str(std::floor(label)), p.ui.ForegroundColour);
        }
    }

    DistanceBearing db = GreatCircle(v.centreLat, v.centreLon, v.cursorLat, v.cursorLon);
    ui::ShowCourseBox(p, DistanceBearingText(db, p.devices.metricUnits), Colour::LightBlue);

    ScreenPoint cursor = CursorPixel(p);
    int cx = 320, ccy = Pixel(cy);
    // With the cursor off the screen this line is left out, and its memory stays marked as not
    // drawn from the erasing above.
    if (cursor.x >= 0 && cursor.x <= 639 && cursor.y >= 0 &&
        cursor.y <= static_cast<float>(ScreenBottom(p))) {
        DrawRemembered(p, o.ringCursorLine, cx, ccy, Pixel(cursor.x), Pixel(cursor.y), 7, kDotted);
    }
    // The solid line is drawn wherever the cursor is, so the direction shows even when the cursor
    // is off the screen. Its length is viewRange / 4, the distance that labels the first ring.
    display::GeoPoint end =
        display::OffsetPoint(p, v.centreLat, v.centreLon, v.viewRange / 4, db.bearing);
    DrawRemembered(p, o.ringBearingLine, cx, ccy, Pixel(Xval(p, end.lon)), Pixel(Yval(p, end.lat)),
                   14, platform::ega::kSolid);
}

// ---- CAP grid -----------------------------------------------------------------------------------

bool ReadCapGrid(Program& p) {
    OverlayState& o = p.maps.overlays;
    if (CapGridHeld(o)) return true;
    const std::string name = "SYSTEM\\CAPGRID.dat";
    platform::FileRead file = p.platform.files.Read(name);
    if (file.fault != platform::Fault::None) {
        p.core.CurrentFileName = name;
        core::ReportFault(p, file.fault);
        return false;
    }
    std::vector<std::string> lines = platform::SplitLines(file.bytes);
    for (int i = 0; i < kCapSectionals; ++i) {
        CapSectional& s = o.capGrid[static_cast<std::size_t>(i)];
        std::string_view line;
        // A file with too few lines leaves line empty for the remaining entries, so every entry is
        // still overwritten. DrawCapGrid skips entries without columns or rows.
        if (static_cast<std::size_t>(i) < lines.size()) line = lines[static_cast<std::size_t>(i)];
        s.name = core::FixedText<6>(core::Mid(line, 1, 6));
        s.north = static_cast<float>(core::Val(core::Mid(line, 8, 5)));
        s.west = static_cast<float>(core::Val(core::Mid(line, 14, 5)));
        s.columns = static_cast<int>(core::Val(core::Mid(line, 20, 2)));
        s.rows = static_cast<int>(core::Val(core::Mid(line, 23, 2)));
    }
    return CapGridHeld(o);
}

int SectionalAt(const Program& p, float lat, float lon) {
    int current = -1;
    for (int i = 0; i < kCapSectionals; ++i) {
        const CapSectional& s = p.maps.overlays.capGrid[static_cast<std::size_t>(i)];
        // Sectionals are stored as a north-west corner and a count of quarter-degree squares:
        // north 44 with 16 rows reaches south to 40. Where two overlap, the later entry wins,
        // since the loop does not stop at the first match.
        float south = s.north - static_cast<float>(s.rows) * 0.25f;
        float east = s.west - static_cast<float>(s.columns) * 0.25f;
        if (south < lat && lat < s.north && east < lon && lon < s.west) current = i;
    }
    return current;
}

void DrawCapGrid(Program& p, float mapRange) {
    MapState& m = p.maps;
    const MapView& v = m.view;
    const bool enabled = m.CapGridMode == 1;
    // Outlines and squares exclude each other: outlines need a viewRange above 64, squares one of
    // 64 or less. Without the enabled mode, squares appear only up to 16 and up to an eighth of
    // mapRange, so on a map of range 64 from 8 downwards.
    const bool outlines = v.viewRange > 64 && enabled;
    const bool squares =
        (v.viewRange <= 16 && v.viewRange <= mapRange / 8) || (v.viewRange <= 64 && enabled);
    // The table is only needed (and a missing one only reported) when something is drawn.
    const bool table = (outlines || squares) && ReadCapGrid(p);
    p.core.ProcessingStep = "CAPgrid";
    const int current = table ? SectionalAt(p, v.cursorLat, v.cursorLon) : -1;

    if (outlines && table) {
        for (const CapSectional& s : m.overlays.capGrid) {
            if (s.columns <= 0 || s.rows <= 0) continue;
            float south = s.north - static_cast<float>(s.rows) * 0.25f;
            float east = s.west - static_cast<float>(s.columns) * 0.25f;
            float xw = Xval(p, s.west), xe = Xval(p, east);
            float yn = Yval(p, s.north), ys = Yval(p, south);
            p.screen.Box(Pixel(xw), Pixel(yn), Pixel(xe), Pixel(ys), Colour::Yellow);
            dolabels(p, xe, ys, s.name.View(), 1, Colour::Yellow);
        }
    }

    if (squares) {
        const bool dotted = v.viewRange <= 16;
        // Lines fall on every eighth of a degree. Even multiples are the quarter-degree edges of
        // the squares and solid; odd ones halve the squares and appear dotted only at close range.
        // So 680 (85.0 degrees) is solid and 681 (85.125) dotted. These lines need no table, only
        // the numbers do.
        GridLines(p, 0.125f, 0.125f, 5, [dotted](long k) -> std::uint16_t {
            if (k % 2 == 0) return platform::ega::kSolid;
            return dotted ? kEighthDots : 0;
        });
        if (current >= 0) {
            const CapSectional& s = m.overlays.capGrid[static_cast<std::size_t>(current)];
            int number = 0;
            for (int row = 1; row <= s.rows; ++row) {
                for (int column = 1; column <= s.columns; ++column) {
                    // Squares are numbered from the north-west corner eastwards, then row by row
                    // southwards: with 28 columns, the second row starts at 29. Each number is
                    // placed at its square's south-east corner.
                    ++number;
                    float lat = s.north - static_cast<float>(row) * 0.25f;
                    float lon = s.west - static_cast<float>(column) * 0.25f;
                    std::string text = std::to_string(number);
                    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
                    dolabels(p, Xval(p, lon), Yval(p, lat), text, 1, Colour::Magenta);
                }
            }
        }
    }

    if (v.viewRange <= 2) {
        // The block starts 0.15 degrees above the eighth-degree line at or below the centre and
        // runs 0.175 degrees down, so it overlaps that eighth on both sides. For latitude 40.30
        // the line is 40.25 and the rows run from about 40.398 to 40.223.
        float baseLat = std::floor(8 * v.centreLat) / 8 + 0.15f;
        float baseLon = std::floor(8 * v.centreLon) / 8 + 0.15f;
        for (int row = 0; row <= 42; ++row) {
            for (int column = 0; column <= 35; ++column) {
                // The small constants are half a row (1/480 degree) and half a column (1/400),
                // which puts each dot in the middle of its cell.
                float lat = baseLat - static_cast<float>(row) / 240 - 0.002083f;
                float lon = baseLon - static_cast<float>(column) / 200 - 0.0025f;
                float x = Xval(p, lon), y = Yval(p, lat);
                p.screen.Pset(Pixel(x), Pixel(y), Colour::Yellow);
                if (v.viewRange < 2) {
                    // The offsets make the names restart on eighth-degree lines: column 5 is 'A'
                    // and row 6 is 0, both 0.025 degrees into the block. 25 columns of 1/200 and
                    // 30 rows of 1/240 each span 0.125 degrees, so the letters run A to Y and the
                    // numbers 0 to 29.
                    std::string text(1, static_cast<char>('A' + (column + 20) % 25));
                    text += std::to_string((row + 24) % 30);
                    dolabels(p, x, y, text, 1, Colour::Magenta);
                }
            }
        }
    }
}

// ---- Maidenhead grid and cursor read-outs -------------------------------------------------------

std::string MaidenheadLocator(float lat, float lonWest) {
    // Counted from the antimeridian eastwards and from the south pole northwards.
    double e = std::clamp(180.0 - static_cast<double>(lonWest), 0.0, 359.9999);
    // The upper limits keep the far edges (the pole, the antimeridian) in the last field instead
    // of a nineteenth one.
    double n = std::clamp(static_cast<double>(lat) + 90.0, 0.0, 179.9999);
    auto pick = [](char first, double value, int count) {
        int k = std::clamp(static_cast<int>(std::floor(value)), 0, count - 1);
        return static_cast<char>(first + k);
    };
    // Each pair divides the previous cell further, longitude first. Latitude 41.7 and longitude
    // 72.7 west give e 107.3 and n 131.7: fields 5 and 13 (FN), squares 3 and 1, subsquares 15 and
    // 16 (pq), so FN31pq.
    std::string locator;
    locator += pick('A', e / 20, 18);
    locator += pick('A', n / 10, 18);
    locator += pick('0', std::fmod(e, 20) / 2, 10);
    locator += pick('0', std::fmod(n, 10), 10);
    locator += pick('a', std::fmod(e, 2) * 12, 24);
    locator += pick('a', (n - std::floor(n)) * 24, 24);
    return locator;
}

void DrawMaidenheadGrid(Program& p) {
    const MapView& v = p.maps.view;
    p.core.ProcessingStep = "GridSq";
    bool fields = v.viewRange >= 600;
    // Multiples of these steps coincide with the locator's cell edges, because 180 and 90 are
    // themselves multiples of them.
    GridLines(p, fields ? 20.0f : 2.0f, fields ? 10.0f : 1.0f, 1,
              [](long) { return platform::ega::kSolid; });
    ui::ShowCourseBox(p, "GS " + MaidenheadLocator(v.cursorLat, v.cursorLon), Colour::LightGreen);
}

void ShowCompressedCursor(Program& p) {
    const MapView& v = p.maps.view;
    // A temporary station line carries the cursor, so the routine that compresses station
    // positions can be used as it is. The first character of its result is left out and the next
    // eight are shown.
    core::StationLine line;
    line.Put(core::LatText.first, decode::PositionText(v.cursorLat, v.cursorLon, '/'));
    std::string encoded = decode::CompressPosition(p, line);
    ui::ShowCourseBox(p, core::Mid(encoded, 2, 8), Colour::LightCyan);
}

int ZoneHour(int utcHour, float lonWest) {
    // Adding 7.5 centres each zone on a multiple of 15 degrees. At 75 west, 82.5 / 15 rounds down
    // to 5, so 2 UTC becomes -3, and the double remainder below turns that into 21.
    int zone = utcHour - static_cast<int>(std::floor((lonWest + 7.5f) / 15));
    return ((zone % 24) + 24) % 24;
}

void ShowTimeZone(Program& p) {
    platform::DateTime now = p.platform.clock.Now();
    // The same UTC hour the clock texts give, daylight saving's hour included.
    float utc = static_cast<float>(now.hour) - p.core.TimeZone - (p.core.DaylightSaving ? 1.0f : 0);
    // The UTC hour may lie outside 0 to 23 here, as no day change was applied; ZoneHour folds it
    // back. Only whole hours are shown, so hour 21 reads 2100.
    int hour = ZoneHour(static_cast<int>(std::lrint(utc)), p.maps.view.cursorLon);
    ui::ShowCourseBox(p, "TZ = " + core::ZeroPadded(static_cast<float>(hour * 100), 4),
                      Colour::Yellow);
}

// ---- Weather-alert areas ------------------------------------------------------------------------

namespace {

// Severity tags and their colours: warning red, watch brown, advisory green, drill magenta, test
// blue, and a cancelled alert drawn in black, which takes an earlier marking away.
constexpr std::string_view kAlertColours = "!04?06+02*05=01-00";

void MarkLabels(Program& p, int slotIndex, int start, int length, std::string_view name,
                int colour) {
    p.core.ProcessingStep = "PlotAlertField";
    std::string whole(name);
    // A name such as "XX_STATE" is cut to "XX_", so it matches every label of that state.
    if (core::Mid(whole, 4, 5) == "STATE") {
        whole = whole.substr(0, 3);
        length = 3;
    }
    // The reverse case: a label that stands for the whole state is also marked for an alert that
    // names just one area in it.
    std::string state = std::string(core::Left(whole, 3)) + "STATE";
    const MapState& m = p.maps;
    if (slotIndex < 0 || slotIndex >= kSlotCount) return;
    const MapSlot& slot = m.store.slots[static_cast<std::size_t>(slotIndex)];
    int count = std::min(slot.labelCount, kMaxLabels);
    for (int j = 1; j <= count; ++j) {
        auto at = static_cast<std::size_t>(j);
        std::string_view label = slot.labelText[at].View();
        if (core::Mid(label, start, length) != whole && core::Left(label, 8) != state) continue;
        float x = Xval(p, slot.labelLon[at]);
        float y = Yval(p, slot.labelLat[at]);
        float r = slot.labelScale[at] / 2 * m.view.pixelsPerDegree / 51;
        // Written as a negated test so that a NaN fails it too. The limits also keep the
        // conversions to int below in range.
        if (!(std::fabs(x) < 8000 && std::fabs(y) < 8000 && r >= 0 && r < 8000)) continue;
        int cx = static_cast<int>(x), cy = static_cast<int>(y);
        p.screen.Circle(cx, cy, static_cast<int>(r), colour);
        // The fill stops at pixels of its own colour, so the circle has to be drawn first as its
        // border. Screen mode 2 gets the outline only.
        if (p.core.ScreenMode != 2) p.screen.Paint(cx, cy, colour, colour);
    }
}

}  // namespace

void PlotAlertAreas(Program& p, int slot) {
    const auto& msg = p.messaging;
    // The alert's expiry is given in UTC by its sender, so it is compared with the UTC stamp.
    std::string_view now = core::Left(p.core.ZuluStamp, 6);
    int index = msg.TrafficNext;
    for (int n = 0; n < messaging::ListCapacity; ++n) {
        // Starts just after TrafficNext and wraps from the last entry to 1, since entry 0 is not
        // part of the ring. Areas are painted in this order, so a later entry covers an earlier
        // one, which is how a cancelled alert's black takes effect.
        index = index >= messaging::ListCapacity ? 1 : index + 1;
        std::string_view line = msg.TrafficRing[static_cast<std::size_t>(index)].View();
        char tag = line[11];
        int found = core::InStr(kAlertColours, std::string_view(&tag, 1));
        if (found == 0 || tag == ' ') continue;
        // Both are compared as text of six characters. An alert whose expiry equals the present
        // stamp already counts as expired.
        if (!(core::Mid(line, 13, 6) > now)) continue;
        // The two digits after the tag are its colour: "+" is found at position 7, and positions 8
        // and 9 hold 02.
        int colour = static_cast<int>(core::Val(core::Mid(kAlertColours, found + 1, 2)));
        std::string text(core::TrimRight(core::Mid(line, 13)));
        int cursor = 1;
        for (int field = 0; field < 7; ++field) {
            std::string value = devices::SplitField(text, cursor);
            // An underscore in third place marks an area name of the form "XX_...". Other fields,
            // such as the expiry at the start of the text, are passed over but still use up one of
            // the seven turns.
            if (core::CharAt(value, 3) == '_') {
                MarkLabels(p, slot, 1, static_cast<int>(value.size()), value, colour);
            }
        }
    }
}

void PlotAlertField(Program& p, int start, int length, std::string_view name, int colour) {
    MarkLabels(p, p.maps.store.shownSlot, start, length, name, colour);
}

}  // namespace maps
