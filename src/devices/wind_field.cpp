// The wind field: the winds the weather stations on the map report, interpolated over a grid
// of the map by inverse squared distance and drawn as short lines from the grid points. Draws
// on the screen only.
#include <array>
#include <cmath>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "devices/weather_menu.h"
#include "maps/map_view.h"
#include "ui/message_areas.h"

namespace devices {

namespace {

// The symbols of stations that report wind (weather stations, and the objects and vehicles
// that carry weather).
constexpr std::string_view kWindSymbols = "$(*:<@QT_egptw{W";
// A quarter of the station table takes part; the oldest qualifying stations are taken.
constexpr int kMostWindStations = core::kStationCapacity / 4;

struct WindSample {
    float x = 0, y = 0;
    float length = 0;
    float angle = 0;
};

}  // namespace

void WindField(Program& p) {
    p.core.ProcessingStep = "WindField";
    std::array<WindSample, kMostWindStations> samples{};
    int count = 0;
    const auto& t = p.stations;
    for (int i = 0; i <= t.StationCount && count < kMostWindStations; ++i) {
        const core::StationLine& line = t.lines[static_cast<std::size_t>(i)];
        if (kWindSymbols.find(line.At(core::SymCodeColumn)) == std::string_view::npos) continue;
        core::LinePosition at = core::LineToDegrees(line);
        if (at.lat == 0 && at.lon == 0) continue;  // no position yet
        float speed = static_cast<float>(core::Val(line.GetView(core::SpeedText)));
        float direction = static_cast<float>(core::Val(line.GetView(core::CourseText)));
        WindSample& s = samples[static_cast<std::size_t>(count++)];
        s.x = maps::Xval(p, at.lon);
        s.y = maps::Yval(p, at.lat);
        s.length = speed == 0 ? 0 : 9 * std::log(speed + 2);
        s.angle = (90 - direction) / 57.3f;
    }
    if (count == 0) {
        ui::ShowPromptLine(p, " No station on the map reports wind.", Colour::Yellow);
        return;
    }
    float aspect = p.maps.view.cosCentreLat;
    if (!(aspect > 0)) aspect = 1;
    for (int x = 20; x <= 620; x += 30) {
        for (int y = 16; y <= 316; y += 24) {
            double sumW = 0, sumX = 0, sumY = 0;
            for (int k = 0; k < count; ++k) {
                const WindSample& s = samples[static_cast<std::size_t>(k)];
                double ddx = x - s.x, ddy = y - s.y;
                double d2 = ddx * ddx + ddy * ddy;
                // A station on the grid point itself decides it alone.
                double w = d2 < 1e-6 ? 1e12 : 1 / d2;
                sumW += w;
                sumX += w * s.length * std::cos(s.angle) / aspect;
                sumY += w * -s.length * std::sin(s.angle);
            }
            int dx = static_cast<int>(std::lround(sumX / sumW));
            int dy = static_cast<int>(std::lround(sumY / sumW));
            p.screen.Line(x, y, x + dx, y + dy, Colour::LightGrey);
            p.screen.Circle(x, y, 1, Colour::LightBlue);
        }
    }
}

}  // namespace devices
