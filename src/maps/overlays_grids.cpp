// The overlays and grids are not drawn yet; the map drawing calls in here so that drawing them
// needs no change elsewhere. The Maidenhead locator is computed here for the grid and for the
// own grid square the transmitted reports carry.
#include "maps/overlays_grids.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/program.h"
#include "maps/map_view.h"

namespace maps {

void DrawRangeRings(Program& p) {
    (void)p;
}

void DrawCapGrid(Program& p, float mapRange) {
    (void)p;
    (void)mapRange;
}

void PlotAlertAreas(Program& p, int slot) {
    (void)p;
    (void)slot;
}

void PlotAlertField(Program& p, int start, int length, std::string_view name, int colour) {
    p.core.ProcessingStep = "PlotAlertField";
    std::string whole(name);
    if (core::Mid(whole, 4, 5) == "STATE") {
        whole = whole.substr(0, 3);
        length = 3;
    }
    std::string state = std::string(core::Left(whole, 3)) + "STATE";
    const MapState& m = p.maps;
    const MapSlot& slot = m.store.slots[static_cast<std::size_t>(m.store.shownSlot)];
    int count = std::min(slot.labelCount, kMaxLabels);
    for (int j = 1; j <= count; ++j) {
        auto at = static_cast<std::size_t>(j);
        std::string_view label = slot.labelText[at].View();
        if (core::Mid(label, start, length) != whole && core::Left(label, 8) != state) continue;
        float x = Xval(p, slot.labelLon[at]);
        float y = Yval(p, slot.labelLat[at]);
        float r = slot.labelScale[at] / 2 * m.view.pixelsPerDegree / 51;
        if (!(std::fabs(x) < 8000 && std::fabs(y) < 8000 && r >= 0 && r < 8000)) continue;
        int cx = static_cast<int>(x), cy = static_cast<int>(y);
        p.screen.Circle(cx, cy, static_cast<int>(r), colour);
        if (p.core.ScreenMode != 2) p.screen.Paint(cx, cy, colour, colour);
    }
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
