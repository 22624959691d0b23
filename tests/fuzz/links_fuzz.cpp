// libFuzzer target for the host links that stand in for a TNC or a GPS: the first byte chooses
// what the rest of the input is, arriving in pieces on the link while a whole station on the fake
// platform runs its main loop on the simulated clock. A KISS TNC's byte stream (frames, broken
// escapes, frames too long, other channels, AX.25 frames of every malformation) and a network
// line server's lines (its login answer, comments, lines too long) become monitor lines through
// the text-mode emulator; gpsd's stream becomes the sentences of the GPS on the second port.
// The link may drop halfway through and come back.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/clock_texts.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "fuzz_station.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/memory_serial.h"
#include "platform/gpsd_sentences.h"
#include "platform/kiss_tnc.h"
#include "platform/line_server_tnc.h"

namespace {

enum Link { Kiss, LineServer, Gpsd };

struct LinkStation {
    LinkStation(Link link, std::uint8_t settings) {
        auto carrierDevice = std::make_unique<platform::MemorySerialDevice>();
        carrier = carrierDevice.get();
        if (link == Kiss) {
            platform::KissTncOptions options;
            options.channel = (settings & 64) != 0 ? 1 : 0;
            fakes.serial.Attach(
                1, std::make_unique<platform::KissTnc>(std::move(carrierDevice), options), "kiss");
        } else if (link == LineServer) {
            platform::LineServerSettings net;
            net.passcode = (settings & 64) != 0 ? "12345" : "";
            net.version = "fuzz";
            auto area = []() -> std::optional<platform::line_server::MapArea> {
                return platform::line_server::MapArea{38.9, -77.0, 200};
            };
            fakes.serial.Attach(1,
                                std::make_unique<platform::LineServerTnc>(std::move(carrierDevice),
                                                                          fakes.clock, net, area),
                                "net");
        } else {
            fakes.serial.Attach(1, std::make_unique<platform::MemorySerialDevice>(), "TNC");
            fakes.serial.Attach(2, std::move(carrierDevice), "gpsd");
        }
        program = std::make_unique<Program>(fakes.platform);
        Program& p = *program;
        p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
        core::UpdateClockTexts(p);
        p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
        p.stations.lines[0].Put(19, "3900.00N/07700.00W-");
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        fakes.serial.Open(1, static_cast<int>(p.tnc.TncBaud));
        // The own call, so that a line server logs in.
        fakes.serial.Write(1, "\x03MYCALL N0CALL\rconv\r");
        if (link == Gpsd) {
            p.devices.GpsEnabled = true;
            p.tnc.DevicePortName = "COM2:";
            p.tnc.GpsReadPeriod = (settings & 64) != 0 ? 2 : 5;
            fakes.serial.Open(2, 4800);
            p.devices.LastGoodFixTime = p.Now() - p.tnc.GpsReadPeriod + 1;
        }
        p.core.NextDutyTime = p.Now();
    }

    void Run(double seconds) {
        fuzzing::RunPasses(*program, seconds, [](const Program&) { return false; });
    }

    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}, LONG_MAX};
    platform::MemorySerialDevice* carrier = nullptr;
    std::unique_ptr<Program> program;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) try {
    if (size < 2) return 0;
    auto link = static_cast<Link>(data[0] % 3);
    bool drop = (data[0] & 16) != 0;
    std::size_t piece = 1 + data[1] % 200;
    double pause = 0.05 + 0.25 * (data[1] >> 6);
    LinkStation station(link, data[0]);
    platform::GpsdSentences gpsd;

    std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    // At most some fifty pieces, so that a long input costs seconds of the run, not minutes.
    piece = std::max(piece, bytes.size() / 48 + 1);
    std::size_t half = bytes.size() / 2;
    bool dropped = false;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (drop && !dropped && at >= half) {
            // The far end goes away in the middle of a frame or line and is reached again.
            station.carrier->Vanish("closed by the far end");
            if (link == Gpsd) gpsd.ResetLine();
            station.Run(11);
            station.carrier->PlugIn();
            station.Run(31);
            dropped = true;
        }
        std::string_view chunk = bytes.substr(at, piece);
        if (link == Gpsd) {
            gpsd.Take(chunk);
            if (gpsd.Ready().size() > 4096) __builtin_trap();
            station.carrier->Feed(gpsd.Ready());
            gpsd.Ready().clear();
        } else {
            station.carrier->Feed(chunk);
        }
        station.Run(pause);
    }
    station.Run(5);
    return 0;
} catch (const core::ProgramEnd&) {
    return 0;
}
