// Drawing the whole station table: 100 stations of mixed symbols (vehicles with courses,
// houses, digipeaters, weather stations, overlays) with their labels, as every map redraw does
// after the vectors. The screen is cleared outside the timing so that every pass draws and
// fills on a blank map; a second benchmark times one commit's erase and redraw of an entry.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "../tests/maps/map_station.h"
#include "display/glyph_language.h"
#include "display/station_drawing.h"
#include "platform/linux/host_files.h"

namespace {

std::string DataDirectory() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../data";
}

// Minutes text of a coordinate, padded as the station line writes it.
std::string Degrees(double value, int degreeDigits) {
    int d = static_cast<int>(value);
    double minutes = (value - d) * 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d%05.2f", degreeDigits, d, minutes);
    return buf;
}

void FillTable(Program& p) {
    const char* codes[] = {"/>", "/-", "/#", "/_", "\\>", "/k", "/^", "/[", "5#", "/s"};
    const char* types = "@=!/*@=!/@";
    for (int i = 1; i <= 100; ++i) {
        core::StationLine line;
        line.Put(1, "K1S" + std::to_string(i));
        line.PutAt(11, types[i % 10]);
        line.Put(12, "221150z");
        double lat = 38.5 + (i / 10) * 0.08;
        double lon = 77.5 - (i % 10) * 0.1;
        line.Put(19, Degrees(lat, 2) + "N");
        line.Put(28, Degrees(lon, 3) + "W");
        const char* code = codes[i % 10];
        line.PutAt(27, code[0]);
        line.PutAt(37, code[1]);
        char course[16];
        std::snprintf(course, sizeof course, "%03d/%03d", (i * 37) % 360, 10 + i % 40);
        line.Put(38, code[1] == '_' ? "270/010g015t041r000p000" : course);
        p.stations.lines[static_cast<std::size_t>(i)] = line;
    }
    p.stations.StationCount = 100;
}

struct Bench {
    maps_test::MapStation station;
    Program& p = station.p();
    Bench() {
        platform::HostFiles bundled(DataDirectory());
        station.fakes.files.AddFile("SYSTEM/CHARS.SYS", bundled.Read("SYSTEM\\CHARS.SYS").bytes);
        display::LoadOverlayGlyphs(p);
        auto& v = p.maps.view;
        v.centreLat = 38.9f;
        v.centreLon = 77.05f;
        v.viewRange = 32;
        maps::RecomputeCosine(v);
        maps::BeginDrawing(v, p.core.vertFactor);
        p.core.ZuluStamp = "221200z";
        p.display.DeadReckoning = false;  // every station where it reported
        FillTable(p);
    }
};

void BM_DrawHundredStationsWithLabels(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.p.screen.Clear();
        state.ResumeTiming();
        display::DrawAllStations(b.p);
        benchmark::DoNotOptimize(b.p.screen.PagePixels(0));
    }
    state.counters["stations"] = b.p.stations.StationCount;
}
BENCHMARK(BM_DrawHundredStationsWithLabels)->Unit(benchmark::kMicrosecond);

void BM_CommitRedrawOfOneEntry(benchmark::State& state) {
    Bench b;
    display::DrawAllStations(b.p);
    for (auto _ : state) {
        display::EraseStationSymbol(b.p, 40);
        b.p.stations.lines[101] = b.p.stations.lines[40];
        display::DrawScratchSymbol(b.p);
        benchmark::DoNotOptimize(b.p.screen.PagePixels(0));
    }
}
BENCHMARK(BM_CommitRedrawOfOneEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
