// The simulated TNC over a long feed: a feed of N lines from N/2 distinct stations, one line
// every 10 ms, read out as the station reads a port (2048 bytes at a time) while the clock moves
// on. The time per line must stay flat as N grows (the complexity line of the report: O(N)).
#include <benchmark/benchmark.h>

#include <array>
#include <climits>
#include <string>

#include "platform/fake/simulated_clock.h"
#include "platform/sim/simulated_tnc.h"

namespace {

std::string Feed(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "@" + std::to_string(i / 100) + "." + std::to_string(i % 100 / 10) +
                std::to_string(i % 10) + " K" + std::to_string(i / 2) +
                ">ZOL844,WIDE2-1:!4000.00N/08000.00W-feed line " + std::to_string(i) + "\n";
    }
    return text;
}

void BM_SimulatedTncFeed(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string feed = Feed(lines);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Advance is not idling: the busy-wait tripwire is set out of reach.
        platform::SimulatedClock clock(platform::DateTime{2026, 6, 1, 12, 0, 0, 0}, LONG_MAX);
        platform::sim::SimulatedTnc tnc(clock, feed);
        tnc.Open(9600);
        tnc.Send("\x03");
        tnc.Send("conv\r");  // starts the feed
        std::array<char, 2048> buf{};
        const double end = lines / 100.0 + 1;
        for (double t = 0; t < end; t += 0.01) {
            clock.Advance(0.01);
            while (std::size_t n = tnc.Receive(buf.data(), buf.size())) bytes += n;
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetComplexityN(lines);
}
BENCHMARK(BM_SimulatedTncFeed)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
