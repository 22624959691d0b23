// Monitor lines per second through the decoder and the commit (the path of every line the TNC
// prints), over the whole traffic corpus with the station table full: 100 stations, so that new
// senders take the full-table overwrite as they do on a busy channel.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/clock_texts.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/monitor_line.h"
#include "decode/offline_decode.h"
#include "platform/fake/fake_platform.h"
#include "platform/file_system.h"
#include "platform/linux/host_io.h"

namespace {

std::vector<std::string> CorpusLines() {
    std::vector<std::string> lines;
    for (const char* name :
         {"rf-monitor.txt", "internet-feed.txt", "weather-feed.txt", "balloon-flights.txt",
          "other-network.txt", "parser-test-lines.txt", "robustness.txt"}) {
        std::string bytes, error;
        if (!platform::ReadHostFile(std::string(ZOLT_CORPUS_DIR) + "/" + name, bytes, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            continue;
        }
        for (std::string& line : platform::SplitLines(bytes)) lines.push_back(std::move(line));
    }
    return lines;
}

// A station on the fake platform with 100 received stations in its table.
struct BenchStation {
    explicit BenchStation(bool screen) {
        program = std::make_unique<Program>(fakes.platform);
        Program& p = *program;
        p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
        core::UpdateClockTexts(p);
        p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
        decode::PrepareOfflineDecoding(p);
        if (screen) p.core.TextScreenOn = false;
        for (int i = 1; i <= core::kMaxStations; ++i) {
            fakes.clock.Advance(10);
            decode::ProcessMonitorLine(p, "FILL" + std::to_string(i) + ">ZOL:!4903.50N/07201.75W-");
        }
    }
    // The clock moves 10 ms per line: a busy channel, where repeats within 8 s are duplicates.
    void Tick() { fakes.clock.Advance(0.01); }

    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}, LONG_MAX};
    std::unique_ptr<Program> program;
};

void RunLines(benchmark::State& state, bool screen, bool outcome) {
    const std::vector<std::string> lines = CorpusLines();
    if (lines.empty()) {
        state.SkipWithError("no corpus lines");
        return;
    }
    BenchStation station(screen);
    Program& p = *station.program;
    std::size_t next = 0;
    for (auto _ : state) {
        station.Tick();
        const std::string& line = lines[next];
        if (outcome) {
            benchmark::DoNotOptimize(decode::OfflineDecode(p, line));
        } else {
            decode::ProcessMonitorLine(p, line);
        }
        benchmark::DoNotOptimize(p.decode.StatusPrefix.View().data());
        if (++next == lines.size()) next = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["stations"] = p.stations.StationCount;
}

// The figure that matters: decoding and committing, as offline decoding runs it.
void BM_DecodeAndCommit(benchmark::State& state) {
    RunLines(state, false, false);
}
// The same with the outcome of each line read back (tag, entry, station line).
void BM_OfflineDecode(benchmark::State& state) {
    RunLines(state, false, true);
}
// With the screen on: the bottom-row echo of every line and the redraws on the screen.
void BM_DecodeWithScreen(benchmark::State& state) {
    RunLines(state, true, false);
}

}  // namespace

BENCHMARK(BM_DecodeAndCommit);
BENCHMARK(BM_OfflineDecode);
BENCHMARK(BM_DecodeWithScreen);
