// libFuzzer target for the bytes that come from the devices on the serial ports: a whole station
// on the fake platform runs its main loop on the simulated clock while the input arrives in
// pieces on the port of the device the first byte chooses (a GPS, an Ultimeter, a Davis with or
// without barometer, a Doppler, DFjr or letter DF unit, or the TNC itself with a GPS sharing its
// port). The second byte chooses the size of the pieces and the pause between them. The device
// may also vanish halfway through a record and come back. Whatever arrives, the line readers
// must stay within their bounds: a reader that holds more than its longest line traps.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/clock_texts.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "devices/device_state.h"
#include "fuzz_station.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/memory_serial.h"

namespace {

enum Device { Gps, Ultimeter, DavisWithBarometer, Davis, Doppler, DfJr, Letters, Tnc };

struct DeviceStation {
    DeviceStation(Device device, std::uint8_t settings) {
        auto tncDevice = std::make_unique<platform::MemorySerialDevice>();
        auto portDevice = std::make_unique<platform::MemorySerialDevice>();
        tnc = tncDevice.get();
        second = portDevice.get();
        fakes.serial.Attach(1, std::move(tncDevice), "fuzz TNC");
        fakes.serial.Attach(2, std::move(portDevice), "fuzz device");
        program = std::make_unique<Program>(fakes.platform);
        Program& p = *program;
        p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
        core::UpdateClockTexts(p);
        p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
        p.stations.lines[0].Put(19, "4200.00N/07100.00W-");
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        fakes.serial.Open(1, static_cast<int>(p.tnc.TncBaud));

        auto& d = p.devices;
        p.tnc.DevicePortName = "COM2:";
        p.tnc.DeviceBaud = 4800;
        p.tnc.GpsReadPeriod = (settings & 128) != 0 ? 2 : 10;
        d.RainGaugeUnits = (settings & 32) != 0 ? 100 : 0;
        d.metricUnits = (settings & 64) != 0;
        switch (device) {
            case Gps:
                d.GpsEnabled = true;
                break;
            case Ultimeter:
                d.WxStationKind = devices::kWxUltimeter;
                break;
            case DavisWithBarometer:
                d.WxStationKind = devices::kWxDavisBarometer;
                break;
            case Davis:
                d.WxStationKind = devices::kWxDavis;
                break;
            case Doppler:
                d.DfUnitKind = devices::kDfDopplerSystems;
                break;
            case DfJr:
                d.DfUnitKind = devices::kDfDfjr;
                break;
            case Letters:
                d.DfUnitKind = devices::kDfQ3zax;
                break;
            case Tnc:
                d.SinglePortMode = devices::kSinglePortGps;
                break;
        }
        // A DF unit on the TNC's port, speaking while it holds DSR low.
        onTncPort = device == Tnc || ((settings & 8) != 0 && d.DfUnitKind != devices::kDfNone);
        if (onTncPort && device != Tnc) {
            d.DfPortMode = devices::kDfPortOnDsr;
            d.DfUnitKind = devices::kDfNone;
            p.tnc.DevicePortName = "NONE";
        }
        tnc->SetDsr(!onTncPort || device == Tnc);
        if (p.tnc.DevicePortName == "COM2:") fakes.serial.Open(2, p.tnc.DeviceBaud);
        d.LastGoodFixTime = p.Now() - p.tnc.GpsReadPeriod + 1;
        p.core.NextDutyTime = p.Now();
    }

    // A GPS line may hold its fixed length at most.
    void Run(double seconds) {
        fuzzing::RunPasses(*program, seconds, [](const Program& p) {
            return p.devices.GpsLine.size() > devices::kGpsLineLength;
        });
    }

    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}, LONG_MAX};
    platform::MemorySerialDevice* tnc = nullptr;
    platform::MemorySerialDevice* second = nullptr;
    std::unique_ptr<Program> program;
    bool onTncPort = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) try {
    if (size < 2) return 0;
    auto device = static_cast<Device>(data[0] & 7);
    bool vanish = (data[0] & 16) != 0;
    std::size_t piece = 1 + (data[1] & 63);
    double pause = 0.1 + 0.3 * (data[1] >> 6);
    DeviceStation station(device, data[0]);
    platform::MemorySerialDevice& to = station.onTncPort ? *station.tnc : *station.second;

    std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    // At most some fifty pieces, so that a long input costs seconds of the run, not minutes.
    piece = std::max(piece, bytes.size() / 48 + 1);
    std::size_t half = bytes.size() / 2;
    bool vanished = false;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (vanish && !vanished && at >= half) {
            // Unplugged in the middle of a record, plugged in again later.
            to.Vanish();
            station.Run(12);
            to.PlugIn();
            vanished = true;
        }
        to.Feed(bytes.substr(at, piece));
        station.Run(pause);
    }
    station.Run(12);
    return 0;
} catch (const core::ProgramEnd&) {
    return 0;
}
