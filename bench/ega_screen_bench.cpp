// Costs of the software screen's busiest operations: clearing a page, drawing a map's worth of
// line segments, printing a full 43-row text page, filling the whole screen, and rendering the
// picture the window shows.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ega/ega_screen.h"

namespace {

using platform::ega::EgaScreen;

// Gives the screen two made-up fonts, so the benchmarks need no font files. The glyph rows are
// arithmetic patterns cut to a byte: row 2 of glyph 65 in the 8-pixel font is 2427 modulo 256,
// which is 123. Rows 8 to 13 of that font stay blank.
std::unique_ptr<EgaScreen> MakeScreen() {
    auto s = std::make_unique<EgaScreen>();
    platform::ega::PsfFont font8, font14;
    font8.height = 8;
    font14.height = 14;
    for (int g = 0; g < 256; ++g) {
        for (int r = 0; r < 14; ++r) {
            font8.glyphs[g][r] = r < 8 ? static_cast<std::uint8_t>(g * 37 + r * 11) : 0;
            font14.glyphs[g][r] = static_cast<std::uint8_t>(g * 29 + r * 13);
        }
    }
    s->SetFonts(font8, font14);
    return s;
}

void BM_ClearPage(benchmark::State& state) {
    auto s = MakeScreen();
    for (auto _ : state) {
        s->Clear();
        benchmark::DoNotOptimize(s->PagePixels(0));
    }
}
BENCHMARK(BM_ClearPage);

void BM_3000LineSegments(benchmark::State& state) {
    auto s = MakeScreen();
    struct Segment {
        int x1, y1, x2, y2;
    };
    // The segments are made before the timed loop from a fixed seed, so runs draw the same lines
    // and only Line is timed.
    std::vector<Segment> segments(3000);
    std::uint32_t seed = 7;
    // Gives a number from -offset to range - 1 - offset, so next(700, 30) lies between -30 and
    // 669. The low eight bits are dropped because they repeat after short periods in this kind of
    // generator.
    auto next = [&](int range, int offset) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range)) - offset;
    };
    // Map-like: short strokes mostly on the screen, some reaching off it.
    for (Segment& g : segments) {
        g.x1 = next(700, 30);
        g.y1 = next(400, 25);
        // The second end lies at most 40 pixels across and 30 down or up from the first.
        g.x2 = g.x1 + next(81, 40);
        g.y2 = g.y1 + next(61, 30);
    }
    int colour = 1;
    for (auto _ : state) {
        for (const Segment& g : segments) s->Line(g.x1, g.y1, g.x2, g.y2, colour);
        // Runs through colours 1 to 15 and back to 1, leaving out 0.
        colour = colour % 15 + 1;
        benchmark::DoNotOptimize(s->PagePixels(0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(segments.size()));
}
BENCHMARK(BM_3000LineSegments);

void BM_FullTextPage43x80(benchmark::State& state) {
    auto s = MakeScreen();
    std::array<std::string, 43> rows;
    for (int r = 0; r < 43; ++r) {
        // Fills the rows with the 95 printable ASCII characters in turn, running on from row to
        // row: row 0 starts with a blank, row 1 with character 112.
        for (int c = 0; c < 80; ++c) rows[r] += static_cast<char>(32 + (r * 80 + c) % 95);
    }
    for (auto _ : state) {
        for (int r = 0; r < 43; ++r) s->Print(r + 1, 1, rows[r], 11, 0);
        benchmark::DoNotOptimize(s->PagePixels(0));
    }
    state.SetItemsProcessed(state.iterations() * 43 * 80);
}
BENCHMARK(BM_FullTextPage43x80);

void BM_PaintWholeScreen(benchmark::State& state) {
    auto s = MakeScreen();
    int colour = 1;
    for (auto _ : state) {
        s->Paint(320, 175, colour, 15);
        // The colour runs from 1 to 14, so it differs from the 15 passed to Paint and from the
        // colour of the pass before. Without the change, later passes would fill an area that
        // already has their colour.
        colour = colour % 14 + 1;
    }
}
BENCHMARK(BM_PaintWholeScreen);

void BM_RenderShown(benchmark::State& state) {
    auto s = MakeScreen();
    // Declared outside the loop so that its storage can be reused from pass to pass.
    std::vector<platform::ega::Rgb> picture;
    for (auto _ : state) {
        s->RenderShown(picture);
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_RenderShown);

}  // namespace
