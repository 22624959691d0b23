// libFuzzer target for the data files an operator edits, copies from elsewhere or damages: the
// first byte chooses which file the rest of the input is, and a fresh station on the fake
// platform reads it the way the program does and then uses what it read (draws the map, the
// overlay, the grid, plays the script). The files: the configuration, PORTS.TXT, a map list, a
// map file, a position overlay and a CSV overlay, CAPGRID.dat, MILEMARK.DAT, DXcalls.dat,
// CHARS.SYS and SYMBOLS.145, a key script, and the script files of the simulated TNC, weather
// station and DF unit.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock_texts.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "display/glyph_language.h"
#include "display/symbol_table.h"
#include "files/config_file.h"
#include "maps/map_lists.h"
#include "maps/map_overlays.h"
#include "maps/map_view.h"
#include "maps/overlays_grids.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/key_script.h"
#include "platform/ports_file.h"
#include "platform/sim/simulated_df_unit.h"
#include "platform/sim/simulated_tnc.h"
#include "platform/sim/simulated_weather_station.h"

namespace {

enum Kind {
    Configuration,
    Ports,
    MapListFile,
    MapFile,
    Overlay,
    CsvOverlay,
    CapGrid,
    MileMarkers,
    DxCalls,
    Glyphs,
    KeyScript,
    TncFeed,
    WeatherScript,
    DfScript,
    kKinds
};

// A map list whose one entry is the map under test, seen at a range that draws it.
constexpr std::string_view kMapList =
    "39.0, home latitude\r\n77.0, home longitude\r\n512, home range\r\n0\r\n* BEGIN *\r\n"
    "FUZZ,0,0,16384\r\n";

struct FileStation {
    FileStation() {
        program = std::make_unique<Program>(fakes.platform);
        Program& p = *program;
        p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
        core::UpdateClockTexts(p);
        p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
        p.stations.lines[0].Put(19, "3900.00N/07700.00W-");
        // A wait of a minute waits for an operator who is not there (the red error report, a
        // question): the file has had its say.
        p.options.runForSeconds = 60;
    }
    void ShowMap(std::string_view list) {
        fakes.files.AddFile("MAPLISTS/MAPLIST.ZOL", list);
        maps::ReadMapList(*program);
        maps::RedrawMap(*program);
    }

    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}, LONG_MAX};
    std::unique_ptr<Program> program;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) try {
    if (size == 0) return 0;
    auto kind = static_cast<Kind>(data[0] % kKinds);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    FileStation station;
    Program& p = *station.program;
    auto& files = station.fakes.files;
    std::vector<std::string> errors;
    switch (kind) {
        case Configuration:
            files.AddFile("CFIG843.ZOL", text);
            files::LoadConfiguration(p);
            files::SaveConfiguration(p);
            files::LoadConfiguration(p);
            break;
        case Ports:
            files.AddFile(std::string(platform::kPortsFileName), text);
            platform::LoadPortsFile(files);
            break;
        case MapListFile:
            station.ShowMap(text);
            maps::ShowBordersDisplay(p, true);
            break;
        case MapFile:
            files.AddFile("MAPS/FUZZ.MAP", text);
            station.ShowMap(kMapList);
            break;
        case Overlay:
            files.AddFile("POS/FUZZ.POS", text);
            maps::DrawOverlayFile(
                p, "POS\\FUZZ.POS", 64, (data[0] & 128) != 0,
                (data[0] & 64) != 0 ? maps::OverlayUse::AddToTable : maps::OverlayUse::Onetime);
            break;
        case CsvOverlay: {
            std::string overlay = maps::OverlayFileFromCsv(text, "fuzz", errors);
            files.AddFile("POS/CSV.POS", overlay);
            maps::DrawOverlayFile(p, "POS\\CSV.POS", 64, false, maps::OverlayUse::AddToTable);
            break;
        }
        case CapGrid:
            files.AddFile("SYSTEM/CAPGRID.dat", text);
            if (maps::ReadCapGrid(p)) {
                maps::DrawCapGrid(p, 64);
                maps::SectionalAt(p, 39, 77);
            }
            break;
        case MileMarkers:
            for (float marker : {0.0f, 1.0f, 57.5f, 250.0f, 99999.0f}) {
                maps::FindMileMarker(text, "I95MD", marker);
                maps::FindMileMarker(text, "", marker);
            }
            break;
        case DxCalls:
            files.AddFile("SYSTEM/DXcalls.dat", text);
            maps::DXall(p);
            break;
        case Glyphs:
            files.AddFile("SYSTEM/CHARS.SYS", text);
            files.AddFile("SYSTEM/SYMBOLS.145", text);
            display::LoadOverlayGlyphs(p);
            display::LoadSymbolNames(p);
            // Overlay glyphs are drawn over the symbols that take an overlay character.
            for (std::string_view code : {"\\#", "A#", "Z>", "9&", "0n"}) {
                display::DrawSymbol(p, code, 45, 0, 320, 175, 14, 0);
            }
            break;
        case KeyScript:
            platform::ParseKeyScript(text);
            break;
        case TncFeed:
            for (const auto& line : platform::sim::ParseFeed(text)) {
                platform::sim::FillFeedLine(
                    line.text, platform::DateTime{2026, 12, 31, 23, 59, 59, 0}, "N0CALL");
            }
            break;
        case WeatherScript:
            for (const auto& r : platform::sim::ParseWeatherScript(text, errors)) {
                platform::sim::DavisBlock(r);
                platform::sim::UltimeterRecord(r);
            }
            break;
        case DfScript:
            for (const auto& r : platform::sim::ParseDfUnitScript(text, errors)) {
                platform::sim::DopplerLine(r.bearing, r.quality);
                platform::sim::BearingLetter(r.bearing, false);
            }
            break;
        case kKinds:
            break;
    }
    return 0;
} catch (const core::ProgramEnd&) {
    return 0;
}
