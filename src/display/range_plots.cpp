// Coverage circles from PHG, DFS and range reports, and the DF plots. The circle's size follows
// the radio horizon of the reported antenna height with the reported power and gain; a
// directional antenna moves the circle a third of its radius towards its main direction. The DF
// omni plot fills the circles of the stations' signal reports, weakest first, so that where the
// fox was heard strongest shows on top; bearing lines point from DF stations along their
// bearings; the fade plot bisects the lines between fade points. Writes the screen, the range
// plot mode and the DF plot request.
#include "display/range_plots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "display/station_drawing.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "ui/prompts.h"

namespace display {

namespace {

// Positions count from 1, as in the BASIC-style text helpers, and any character that is not a
// digit reads as 0.
int Digit(std::string_view text, int position) {
    char c = core::CharAt(text, position);
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Colours of the filled DF plot by signal strength 0..9.
constexpr std::string_view kPlotColours = " 8  1  9  7  3 11  5 13  4 12";

// The clamp comes before the rounding so that a far-off coordinate still fits an int.
int Pixel(float v) {
    return static_cast<int>(std::lrint(std::clamp(v, -30000.0f, 30000.0f)));
}

// A fade report: a call "(" + three letters + ")" + configuration letter and point number.
bool IsFadeReport(const core::StationLine& line) {
    return line.At(1) == '(' && line.At(5) == ')';
}

}  // namespace

PhgRange RangeFromPhg(std::string_view text, bool filledPlot) {
    PhgRange out;
    std::string_view kind = core::Left(text, 3);
    if (kind == "Rng") {
        out.miles = static_cast<float>(core::Val(core::Mid(text, 4, 4)));
        return out;
    }
    // Text of any other kind keeps the defaults, 10 miles and no direction.
    if (kind != "PHG" && kind != "DFS") return out;
    // The power is the square of its digit, so 5 gives 25; digit 0 becomes 0.8, which also keeps
    // the division below away from zero.
    float power = static_cast<float>(Digit(text, 4) * Digit(text, 4));
    if (power < 1) power = 0.8f;
    // For DFS the fourth character is a signal strength. In the filled plot strength 9 gives 10 /
    // 81, about 0.12, and strength 0 gives 12.5, so weak reports get the large circles; outlined
    // circles use a fixed 10.
    if (kind == "DFS") power = filledPlot ? 10 / power : 10;
    // The height code is taken from the character value instead of through Digit, because codes
    // run on past '9': ':' is 10 and gives 10 * 2^10 = 10240. Code 0 and anything out of range
    // give 10.
    int e = static_cast<unsigned char>(core::CharAt(text, 5)) - 48;
    float height = e > 0 && e < 21 ? 10 * std::pow(2.0f, static_cast<float>(e)) : 10;
    float gain = std::pow(10.0f, static_cast<float>(Digit(text, 6)) / 10);
    // Digit 2 means 90 degrees and 8 means 360. North has to stay 360, since 0 stands for no
    // direction; 9 is capped to 360 as well.
    out.directivity = std::min(static_cast<float>(Digit(text, 7) * 45), 360.0f);
    // PHG5130 has power 25, height 20 and gain 2.0, which comes to about 7.9 miles; PHG3020 comes
    // to about 4.1.
    out.miles = std::sqrt(2 * height * std::sqrt(power * gain / 20));
    return out;
}

std::string PhgTextOf(const core::StationLine& line) {
    std::string_view kind = line.GetView(core::ExtensionKind);
    if (kind == "PHG" || kind == "DFS" || kind == "Rng") return line.Get(core::DataExtension);
    // These separators mark a course and speed field, so such a station gets the smaller default
    // circle.
    char separator = line.At(core::CourseSpeedColumn);
    return separator == '/' || separator == '@' || separator == '1' ? "PHG3020" : "PHG5130";
}

std::string DfPlotLevels(DfPlotRequest request) {
    switch (request) {
        case DfPlotRequest::Heard:
            return "123456789";
        case DfPlotRequest::NotHeard:
            return "0";
        case DfPlotRequest::Omni:
            return "1234567890";
        case DfPlotRequest::None:
            break;
    }
    return {};
}

void DrawRequestedDfPlot(Program& p) {
    std::string levels = DfPlotLevels(p.display.dfPlotRequest);
    if (levels.empty()) return;
    p.core.ProcessingStep = "DF plot";
    // Mode 2 makes DrwUnit leave out the symbols and DrawRangePlot fill its circles. Mode 3
    // afterwards keeps the ordinary station pass from outlining the DFS circles again. The request
    // itself stays set until ClearRangePlots.
    p.display.RangePlotMode = 2;
    int last = std::min(p.stations.StationCount, core::kMaxStations);
    // The whole table is walked once per level, so circles overlap in order of strength and not of
    // table position.
    for (char level : levels) {
        for (int i = 0; i <= last; ++i) {
            const core::StationLine& line = p.stations.lines[static_cast<std::size_t>(i)];
            // Column 41 is the fourth character of the extension, the strength digit.
            if (line.GetView(core::ExtensionKind) != "DFS" || line.At(41) != level) continue;
            bool drawn = false;
            DrwUnit(p, 0, i, p.display.JustFilter, level - '0', 0, drawn);
        }
    }
    p.display.RangePlotMode = 3;
}

std::uint16_t BearingLineStyle(int quality) {
    if (quality >= 8) return 0xFFFF;
    if (quality <= 0) return 0;
    // Each quality step sets two more low bits: 1 gives 0x0003, 4 gives 0x00FF and 7 gives 0x3FFF.
    return static_cast<std::uint16_t>((1u << (2 * quality)) - 1);
}

void DrawDfBearing(Program& p, const core::StationLine& line, float x, float y) {
    // The NRQ digits end in column 52, so a shorter line has no complete bearing report.
    if (!p.maps.FeatureHeadings || line.Trimmed().size() <= 51) return;
    float bearing = static_cast<float>(core::Val(line.GetView({46, 48})));
    int nrq = static_cast<int>(core::Val(line.GetView({50, 52})));
    if (bearing == 0 || nrq < 1) return;
    // An NRQ of 836 gives range 3, a line of 2^3 = 8 miles, and quality 6; the hundreds digit is
    // not used here.
    int range = nrq % 100 / 10;
    int quality = nrq % 10;
    // The line starts where the station was drawn (perhaps dead-reckoned) and has the length
    // and direction the offset of its reported position gives.
    core::LinePosition at = core::LineToDegrees(line);
    GeoPoint end =
        OffsetPoint(p, at.lat, at.lon, std::pow(2.0f, static_cast<float>(range)), bearing);
    float dx = maps::Xval(p, end.lon) - maps::Xval(p, at.lon);
    float dy = maps::Yval(p, end.lat) - maps::Yval(p, at.lat);
    // The test is written as a negated "all within bounds" so that a NaN, which fails every
    // comparison, is rejected too.
    if (!(std::fabs(x) < 8000 && std::fabs(y) < 8000 && std::fabs(dx) < 30000 &&
          std::fabs(dy) < 30000)) {
        return;
    }
    p.screen.Line(Pixel(x), Pixel(y), Pixel(x + dx), Pixel(y + dy), Colour::Yellow,
                  BearingLineStyle(quality));
}

void DrawRangePlot(Program& p, const core::StationLine& line, float x, float y, int colour,
                   int plotColourIndex) {
    const int mode = p.display.RangePlotMode;
    std::string text = PhgTextOf(line);
    PhgRange range = RangeFromPhg(text, mode == 2);
    // The shifted centre is worked out from the reported position, so it replaces the pixel passed
    // in, including any dead reckoning.
    if (range.directivity != 0) {
        core::LinePosition at = core::LineToDegrees(line);
        GeoPoint centre = OffsetPoint(p, at.lat, at.lon, range.miles / 3, range.directivity);
        x = maps::Xval(p, centre.lon);
        y = maps::Yval(p, centre.lat);
    }
    float r = range.miles * p.maps.view.pixelsPerDegree / 51;
    if (!(std::fabs(x) < 8000 && std::fabs(y) < 8000 && r >= 0 && r < 8000)) return;
    int cx = static_cast<int>(std::lrint(x)), cy = static_cast<int>(std::lrint(y));
    int radius = static_cast<int>(std::lrint(r));
    if (mode != 2) {
        if (mode == 3 && core::StartsWith(text, "DFS")) return;
        p.screen.Circle(cx, cy, radius, colour);
        return;
    }
    int k = std::clamp(plotColourIndex, 0, 9);
    // Each colour takes three characters of the table: index 5 reads two characters from position
    // 16, "11".
    int fill = static_cast<int>(core::Val(core::Mid(kPlotColours, 3 * k + 1, 2)));
    p.screen.Circle(cx, cy, radius, fill);
    // The outline has to be drawn first and in the fill colour, because that colour is the border
    // the fill stops at.
    p.screen.Paint(cx, cy, fill, fill);
}

void DrawFadePlot(Program& p) {
    p.core.ProcessingStep = "Fadeplot";
    const maps::MapView& v = p.maps.view;
    float cosLat = v.cosCentreLat != 0 ? v.cosCentreLat : 1;
    int count = std::min(p.stations.StationCount, core::kMaxStations);
    for (int i = 1; i < count; ++i) {
        const core::StationLine& a = p.stations.lines[static_cast<std::size_t>(i)];
        if (!IsFadeReport(a)) continue;
        for (int j = i + 1; j <= count; ++j) {
            const core::StationLine& b = p.stations.lines[static_cast<std::size_t>(j)];
            // The first six characters hold the call and the configuration letter, so only the
            // point numbers may differ. Three points of one configuration give three pairs.
            if (b.GetView({1, 6}) != a.GetView({1, 6})) continue;
            core::LinePosition pa = core::LineToDegrees(a), pb = core::LineToDegrees(b);
            float xa = maps::Xval(p, pa.lon), ya = maps::Yval(p, pa.lat);
            float xb = maps::Xval(p, pb.lon), yb = maps::Yval(p, pb.lat);
            p.screen.Line(Pixel(xa), Pixel(ya), Pixel(xb), Pixel(yb), Colour::Blue);
            float mx = (xa + xb) / 2, my = (ya + yb) / 2;
            float dx = xb - xa;
            // A vertical pair would divide by zero; the tiny step gives a nearly vertical slope
            // instead, and so a nearly level bisector.
            if (dx == 0) dx = 0.001f;
            // The slope is taken with the horizontal stretch of the map removed, then turned a
            // quarter turn; the stretch is put back in ex. A level pair gives theta of about -90
            // degrees, so ex is near 0 and ey near -200, a vertical bisector.
            float theta = std::atan((yb - ya) / (dx * cosLat)) - 1.5707f;
            float ex = std::cos(theta) * 200 / cosLat, ey = std::sin(theta) * 200;
            p.screen.Circle(Pixel(mx), Pixel(my), 4, Colour::White);
            p.screen.Line(Pixel(mx), Pixel(my), Pixel(mx + ex), Pixel(my + ey), Colour::White,
                          0x0FF0);
            p.screen.Line(Pixel(mx), Pixel(my), Pixel(mx - ex), Pixel(my - ey), Colour::White,
                          0x0FF0);
        }
    }
}

int DfPlotsMenu(Program& p) {
    std::string key = ui::AskKey(p, "DF PLOTS:  Fadeplot, Heard, Notheard, Omni");
    DfPlotRequest request = DfPlotRequest::None;
    // The fade plot is drawn at once over the present picture, so no redraw is asked for. The
    // other choices only store a request, which the redraw carries out beneath the stations.
    if (key == "F") {
        DrawFadePlot(p);
        maps::HoldPicture(p);
        return 0;
    }
    if (key == "H") request = DfPlotRequest::Heard;
    if (key == "N") request = DfPlotRequest::NotHeard;
    if (key == "O") request = DfPlotRequest::Omni;
    if (request == DfPlotRequest::None) return 0;
    p.display.dfPlotRequest = request;
    maps::DrawOverNextRedraw(p);
    return 1;
}

void ClearRangePlots(Program& p) {
    p.display.RangePlotMode = 0;
    p.display.dfPlotRequest = DfPlotRequest::None;
}

void PlotRangeCircles(Program& p, bool on) {
    // Only the mode changes here. If a DF request still stands, the next DrawRequestedDfPlot sets
    // the mode to 2 and then 3, whatever was chosen here.
    p.display.RangePlotMode = on ? 1 : 0;
}

}  // namespace display
