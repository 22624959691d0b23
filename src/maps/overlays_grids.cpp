// The overlays and grids are not drawn yet; the map drawing calls in here so that drawing them
// needs no change elsewhere. The Maidenhead locator is computed here for the grid and for the
// own grid square the transmitted reports carry.
#include "maps/overlays_grids.h"

#include <algorithm>
#include <cmath>

#include "core/program.h"

namespace maps {

void DrawRangeRings(Program& p) { (void)p; }

void DrawCapGrid(Program& p, float mapRange) {
    (void)p;
    (void)mapRange;
}

void PlotAlertAreas(Program& p, int slot) {
    (void)p;
    (void)slot;
}

std::string MaidenheadLocator(float lat, float lonWest) {
    // Counted from the antimeridian eastwards and from the south pole northwards.
    double e = std::clamp(180.0 - static_cast<double>(lonWest), 0.0, 359.9999);
    double n = std::clamp(static_cast<double>(lat) + 90.0, 0.0, 179.9999);
    auto pick = [](char first, double value, int count) {
        int k = std::clamp(static_cast<int>(std::floor(value)), 0, count - 1);
        return static_cast<char>(first + k);
    };
    std::string locator;
    locator += pick('A', e / 20, 18);
    locator += pick('A', n / 10, 18);
    locator += pick('0', std::fmod(e, 20) / 2, 10);
    locator += pick('0', std::fmod(n, 10), 10);
    locator += pick('a', std::fmod(e, 2) * 12, 24);
    locator += pick('a', (n - std::floor(n)) * 24, 24);
    return locator;
}

}  // namespace maps
