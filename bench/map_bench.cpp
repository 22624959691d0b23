// A full map drawing: the vectors of a map with 3000 records (PltLines) and its 199 labels
// (PlotLabels) on the 640x350 screen, as every redraw does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "../tests/maps/map_station.h"
#include "maps/map_files.h"
#include "maps/map_plot.h"

namespace {

// Builds the map as file text, so that the benchmark's data passes through the same reader as a
// map file: header lines, polylines, the -1 line, then the labels.
std::string FullMap() {
    std::string text =
        "40.5,top\r\n79,left\r\n400,units\r\n0,a\r\n0,b\r\n0,c\r\n0,d\r\nLineFormat\r\n";
    // 100 polylines of 29 vertices: 3000 records, wandering over the whole map.
    const int colours[] = {3, 6, 4, 8, 14};
    for (int line = 0; line < 100; ++line) {
        text += std::to_string(colours[line % 5]) + ",";
        for (int k = 0; k < 29; ++k) {
            int x = 1 + (line * 37 + k * 23) % 2000;
            int y = (line * 11 + static_cast<int>(60 * std::sin(k * 0.7 + line))) % 1000;
            if (y < 0) y += 1000;
            maps::PackedVertex v = maps::PackVertex(x, y);
            text += static_cast<char>(v.c1);
            text += static_cast<char>(v.c2);
            text += static_cast<char>(v.c3);
        }
        text += "\r\n";
    }
    text += "-1\r\n";
    for (int i = 0; i < 199; ++i) {
        // Labels stand in columns of 20: label 45 is at 38.75, 76.74. The highest values, 40.29
        // and 78.63, stay within the header's top of 40.5 and left edge of 79.
        text += "Town" + std::to_string(i) + "," + std::to_string(38.2 + (i % 20) * 0.11) + "," +
                std::to_string(76.2 + (i / 20) * 0.27) + ",64\r\n";
    }
    return text;
}

void BM_FullMapDrawing(benchmark::State& state) {
    maps_test::MapStation station;
    Program& p = station.p();
    std::string text = FullMap();
    // The text is read once, outside the timing, into the slot that is then shown and drawn.
    maps::ReadMapText(text, 1, p.maps.store.slots[0]);
    p.maps.store.shownSlot = 0;
    auto& v = p.maps.view;
    v.centreLat = 39.4f;
    v.centreLon = 77.4f;
    v.viewRange = 64;
    v.labelReferenceRange = 64;
    // Must follow the setting of the centre latitude, or the view would keep a cosine for another
    // latitude.
    maps::RecomputeCosine(v);
    for (auto _ : state) {
        maps::PltLines(p, 0);
        maps::PlotLabels(p);
        benchmark::DoNotOptimize(p.screen.PagePixels(0));
    }
    // Taken from the filled slot, so the report shows what the reader stored rather than what the
    // text was meant to hold.
    state.counters["records"] = p.maps.store.slots[0].pointCount;
    state.counters["labels"] = p.maps.store.slots[0].labelCount;
}
BENCHMARK(BM_FullMapDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
