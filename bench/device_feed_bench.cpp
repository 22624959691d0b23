// Memory over a long feed from each outside source that sends records without end: a GPS, an
// Ultimeter, a Doppler DF unit on the second port, a KISS TNC and a network line server on the
// first, each feeding a whole station on the fake platform for hours of simulated time. The
// resident size after the first tenth of the feed and at its end are reported (rss_early_kb,
// rss_end_kb): the tables are fixed, so the second must not exceed the first by more than noise,
// however long the feed.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "core/clock_texts.h"
#include "core/main_loop.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/memory_serial.h"
#include "platform/kiss_framing.h"
#include "platform/kiss_tnc.h"
#include "platform/line_server_tnc.h"

namespace {

// The second field of /proc/self/statm is the resident set in pages, counted here as 4 KB each, so
// 2500 pages give 10000. An unreadable or short file gives 0 instead of stopping the benchmark.
long ResidentKb() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * 4;
}

enum class Source { Gps, Ultimeter, Doppler, Kiss, LineServer };

// Record i carries i as seconds of the day: i = 3661 gives 010101.00, and the hour wraps after 23.
// The minute fractions of latitude and longitude come from i and 7i modulo 10000, so consecutive
// records report different positions.
std::string Nmea(int i) {
    char body[128];
    std::snprintf(body, sizeof body,
                  "GPRMC,%02d%02d%02d.00,A,3853.%04d,N,07702.%04d,W,012.0,045.0,221226,,,A",
                  (i / 3600) % 24, (i / 60) % 60, i % 60, i % 10000, (i * 7) % 10000);
    // The NMEA checksum is the XOR of the characters between $ and *, both left out, written as
    // two hex digits. It has to be computed from the finished body, before the framing is put
    // round it.
    unsigned sum = 0;
    for (const char* c = body; *c != 0; ++c) sum ^= static_cast<unsigned char>(*c);
    char line[160];
    std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
    return line;
}

// The UI frame of station i's position, as a KISS TNC hands it over.
std::string KissFrame(int i) {
    // An AX.25 address is the call padded with blanks to six characters, with its characters
    // shifted left one bit, then a byte holding the SSID. The lowest bit of that last byte marks
    // the end of the address field, so just the final address may set it.
    auto address = [](std::string call, int ssid, bool last) {
        call.resize(6, ' ');
        std::string out;
        for (char c : call) out.push_back(static_cast<char>(c << 1));
        out.push_back(static_cast<char>(0x60 | (ssid << 1) | (last ? 1 : 0)));
        return out;
    };
    // The calls run from N0 to N499 and then repeat. The minutes' decimals stay two digits wide,
    // 10 to 89, and a returning call has moved: N0 sends .10 at i = 0 and .30 at i = 500.
    std::string call = "N" + std::to_string(i % 500);
    std::string frame = address("ZOL", 0, false) + address(call, 0, true) + "\x03\xF0";
    frame += "!3900." + std::to_string(10 + i % 80) + "N/07700.00W-frame " + std::to_string(i);
    return platform::kiss::EncodeFrame(0, 0, frame);
}

// Builds a station whose chosen port leads to an in-memory device, then alternates between feeding
// one record and running the main loop for a second of program time. Port 1 carries the KISS and
// line server feeds, port 2 the three device feeds.
void FeedStation(benchmark::State& state, Source source) {
    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}, LONG_MAX};
    auto carrier = std::make_unique<platform::MemorySerialDevice>();
    // The raw pointer is taken before carrier is moved away, because carrier is null afterwards.
    // It stays usable because moving a unique_ptr does not move the device itself.
    platform::MemorySerialDevice* feed = carrier.get();
    bool onTncPort = source == Source::Kiss || source == Source::LineServer;
    if (source == Source::Kiss) {
        fakes.serial.Attach(
            1, std::make_unique<platform::KissTnc>(std::move(carrier), platform::KissTncOptions{}),
            "kiss");
    } else if (source == Source::LineServer) {
        fakes.serial.Attach(
            1,
            std::make_unique<platform::LineServerTnc>(
                std::move(carrier), fakes.clock, platform::LineServerSettings{},
                []() -> std::optional<platform::line_server::MapArea> { return std::nullopt; }),
            "net");
    } else {
        // Port 1 still gets a device here, but nothing is fed to it; the records arrive on port 2.
        fakes.serial.Attach(1, std::make_unique<platform::MemorySerialDevice>(), "TNC");
        fakes.serial.Attach(2, std::move(carrier), "device");
    }
    // The program is built on fakes.platform, so it is declared after fakes and is destroyed
    // before it.
    auto program = std::make_unique<Program>(fakes.platform);
    Program& p = *program;
    p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
    core::UpdateClockTexts(p);
    p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
    p.tnc.TncPresent = true;
    p.tnc.TncPortName = "COM1:";
    fakes.serial.Open(1, 9600);
    fakes.serial.Write(1, "\x03MYCALL N0CALL\rconv\r");
    if (!onTncPort) {
        p.tnc.DevicePortName = "COM2:";
        p.tnc.GpsReadPeriod = 2;
        if (source == Source::Gps) p.devices.GpsEnabled = true;
        if (source == Source::Ultimeter) p.devices.WxStationKind = -1;
        if (source == Source::Doppler) p.devices.DfUnitKind = 99;
        fakes.serial.Open(2, 4800);
    }

    const int records = static_cast<int>(state.range(0));
    long early = 0;
    int done = 0;
    for (auto _ : state) {
        for (int i = 0; i < records; ++i) {
            switch (source) {
                case Source::Gps:
                    feed->Feed(Nmea(i));
                    break;
                case Source::Ultimeter:
                    // 1000 + i % 9000 stays within four digits, so all records have the same
                    // length.
                    feed->Feed("!!004A00B602C4" + std::to_string(1000 + i % 9000) +
                               "27A90102BC01F4----000000000000004A\r\n");
                    break;
                case Source::Doppler:
                    // The number runs from 100 to 359, three digits throughout.
                    feed->Feed("%" + std::to_string(100 + i % 260) + "/8\r\n");
                    break;
                case Source::Kiss:
                    feed->Feed(KissFrame(i));
                    break;
                case Source::LineServer:
                    feed->Feed("N" + std::to_string(i % 500) + ">ZOL,TCPIP*:>status " +
                               std::to_string(i) + "\r\n");
                    break;
            }
            // The simulated clock must move on within the main loop passes, or this wait would not
            // end. At a second or more per record, 20000 records take over five and a half hours
            // of program time.
            double end = core::RunSeconds(p) + 1;
            while (core::RunSeconds(p) < end) core::MainLoopPass(p);
            // With 20000 records this samples after record 2000, when the 500 calls of the KISS
            // and line server feeds have already come round four times.
            if (i == records / 10) early = ResidentKb();
            ++done;
        }
    }
    state.counters["records"] = done;
    state.counters["rss_early_kb"] = static_cast<double>(early);
    state.counters["rss_end_kb"] = static_cast<double>(ResidentKb());
    state.counters["stations"] = p.stations.StationCount;
}

}  // namespace

// A single iteration keeps the early figure meaningful: a second one would sample it again on a
// station that had already taken a whole feed.
BENCHMARK_CAPTURE(FeedStation, gps, Source::Gps)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FeedStation, ultimeter, Source::Ultimeter)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FeedStation, doppler, Source::Doppler)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FeedStation, kiss, Source::Kiss)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FeedStation, line_server, Source::LineServer)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
