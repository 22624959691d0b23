// libFuzzer target for the monitor-line decoder: every input is a few monitor lines (split at line
// feeds) heard by a fresh station on the fake platform, decoded and committed the way a line from
// the TNC is. The first byte chooses the reception settings the lines meet: the screen, the
// weak-signal modes, the ZOLT-only filter, a table already full of stations, a GPS whose
// sentences share the TNC port, and whether the pages made of what was heard (bulletins,
// radiograms, telemetry with its definitions) are shown afterwards.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/clock_texts.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "decode/monitor_line.h"
#include "decode/offline_decode.h"
#include "devices/telemetry.h"
#include "messaging/bulletins.h"
#include "messaging/nts_traffic.h"
#include "platform/fake/fake_platform.h"

namespace {

// A prefix table with the call areas and a country, so that DX spots reach the lookup.
constexpr std::string_view kPrefixTable =
    "\"#4,\",34,83\r\n\"*3,\",44,79\r\n\"DL \",51,-10\r\n\"END\",0,0\r\n";

struct FuzzStation {
    explicit FuzzStation(std::uint8_t settings) {
        fakes.files.AddFile("SYSTEM\\dxcalls.dat", kPrefixTable);
        program = std::make_unique<Program>(fakes.platform);
        Program& p = *program;
        p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
        core::UpdateClockTexts(p);
        p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
        p.stations.lines[0].Put(19, "4200.00N/07100.00W-");
        decode::PrepareOfflineDecoding(p);
        p.core.TextScreenOn = (settings & 1) == 0;
        p.transmit.SpaceMode = (settings & 2) != 0;
        p.tnc.MeteorScatter = (settings & 4) != 0;
        p.decode.ZoltOnly = (settings & 8) == 0;
        p.morse.CwEnabled = (settings & 16) != 0;
        if ((settings & 64) != 0) p.devices.SinglePortMode = -1;
        if ((settings & 32) != 0) {
            for (int i = 1; i <= core::kMaxStations; ++i) {
                fakes.clock.Advance(10);
                decode::ProcessMonitorLine(p,
                                           "F" + std::to_string(i) + ">ZOL:!4903.50N/07201.75W-");
            }
        }
    }

    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}, LONG_MAX};
    std::unique_ptr<Program> program;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzStation station(data[0]);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        decode::ProcessMonitorLine(*station.program, text.substr(0, end));
        station.fakes.clock.Advance(3);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    if ((data[0] & 128) != 0) {
        Program& p = *station.program;
        // A page that waits for a key has been drawn by then.
        p.options.runForSeconds = core::RunSeconds(p) + 60;
        try {
            messaging::ShowBulletins(p);
            messaging::ShowRadiogram(p, messaging::RadiogramSource::Bulletins,
                                     p.messaging.BulletinCount);
            messaging::ShowRadiogram(p, messaging::RadiogramSource::Messages,
                                     p.messaging.IncomingCount);
            devices::ShowTelemetryPage(p);
        } catch (const core::ProgramEnd&) {
        }
    }
    return 0;
}
