// Coverage circles from PHG, DFS and range reports. The circle's size follows the radio horizon
// of the reported antenna height with the reported power and gain; a directional antenna moves
// the circle a third of its radius towards its main direction. The DF plots (omni plot, bearing
// lines, fade plot and their menu) are not drawn yet: the redraw, the station drawer and the
// map menu call in here so that drawing them needs no change elsewhere. Writes the screen.
#include "display/range_plots.h"

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "display/station_drawing.h"
#include "maps/map_view.h"
#include "ui/command_tree.h"

namespace display {

namespace {

int Digit(std::string_view text, int position) {
    char c = core::CharAt(text, position);
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Colours of the filled DF plot by signal strength 0..9.
constexpr std::string_view kPlotColours = " 8  1  9  7  3 11  5 13  4 12";

}  // namespace

PhgRange RangeFromPhg(std::string_view text, bool filledPlot) {
    PhgRange out;
    std::string_view kind = core::Left(text, 3);
    if (kind == "Rng") {
        out.miles = static_cast<float>(core::Val(core::Mid(text, 4, 4)));
        return out;
    }
    if (kind != "PHG" && kind != "DFS") return out;
    float power = static_cast<float>(Digit(text, 4) * Digit(text, 4));
    if (power < 1) power = 0.8f;
    if (kind == "DFS") power = filledPlot ? 10 / power : 10;
    int e = static_cast<unsigned char>(core::CharAt(text, 5)) - 48;
    float height = e > 0 && e < 21 ? 10 * std::pow(2.0f, static_cast<float>(e)) : 10;
    float gain = std::pow(10.0f, static_cast<float>(Digit(text, 6)) / 10);
    out.directivity = std::min(static_cast<float>(Digit(text, 7) * 45), 360.0f);
    out.miles = std::sqrt(2 * height * std::sqrt(power * gain / 20));
    return out;
}

std::string PhgTextOf(const core::StationLine& line) {
    std::string_view kind = line.GetView({38, 40});
    if (kind == "PHG" || kind == "DFS" || kind == "Rng") return line.Get({38, 44});
    char separator = line.At(41);
    return separator == '/' || separator == '@' || separator == '1' ? "PHG3020" : "PHG5130";
}

void DrawRequestedDfPlot(Program& p) {
    (void)p;
}

void DrawDfBearing(Program& p, const core::StationLine& line, float x, float y) {
    (void)p, (void)line, (void)x, (void)y;
}

void DrawRangePlot(Program& p, const core::StationLine& line, float x, float y, int colour,
                   int plotColourIndex) {
    const int mode = p.display.RangePlotMode;
    if (mode == 0) return;
    std::string text = PhgTextOf(line);
    PhgRange range = RangeFromPhg(text, mode == 2);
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
    int fill = static_cast<int>(core::Val(core::Mid(kPlotColours, 3 * k + 1, 2)));
    p.screen.Circle(cx, cy, radius, fill);
    p.screen.Paint(cx, cy, fill, fill);
}

int DfPlotsMenu(Program& p) {
    ui::NotAvailable(p);
    return 0;
}

}  // namespace display
