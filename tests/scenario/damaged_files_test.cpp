// The station's data files as an operator may leave them: empty, a directory where the file
// should be, NUL bytes, one endless line, binary noise, or written by an editor with bare line
// feeds. For each file the station reads, each damage in turn: the station starts, keeps
// running and draws its screen, and the files it reads during the run (overlays, grids, DX
// calls, symbols) give their disposition rather than a crash or a hang. A file with bare line
// feeds reads exactly as the same file with carriage returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/startup.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "display/glyph_language.h"
#include "display/symbol_table.h"
#include "files/settings_table.h"
#include "maps/map_overlays.h"
#include "maps/overlays_grids.h"
#include "platform/file_system.h"
#include "support/test_program.h"

namespace {

using testing_support::TestStation;

const std::string kData = std::string(ZOLT_SOURCE_DIR) + "/data/";

// The bundled files the station reads at start-up and during a run, by their on-disk names.
const std::vector<std::string> kDataFiles = {
    "MAPLISTS/MAPLIST.ZOL", "MAPS/WORLD.MAP",     "SYSTEM/CHARS.SYS",    "SYSTEM/SYMBOLS.145",
    "SYSTEM/dxcalls.dat",   "SYSTEM/CAPGRID.dat", "SYSTEM/MILEMARK.DAT", "POS/DIGIS.POS",
    "BAKS/BACKUP.BK",       "CFIG843.ZOL",
};

// A map list of the bundled world map alone.
constexpr std::string_view kMapList =
    "39.0, home latitude\r\n77.0, home longitude\r\n512, home range\r\n0\r\n* BEGIN *\r\n"
    "WORLD,0,0,16384\r\n";

// A saved state with a station and a text.
constexpr std::string_view kSavedState =
    "c, 39 , 77 , 64 \r\nl,K1A       221200 >a text\r\n"
    "p,K1A       +221200z3900.00N/07700.00W-an object\r\n";

enum class Damage { Empty, Directory, NulBytes, EndlessLine, Noise, BareLineFeeds };

struct DamageCase {
    Damage damage;
    const char* legend;
};

std::string Noise(std::size_t n) {
    std::string bytes;
    unsigned state = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 16));
    }
    return bytes;
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

using BundledMaps = std::vector<std::pair<std::string, std::string>>;

BundledMaps ReadBundledMaps() {
    BundledMaps maps;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "MAPS")) {
        if (entry.path().extension() != ".MAP") continue;
        maps.emplace_back("MAPS/" + entry.path().filename().string(),
                          testing_support::ReadHostFile(entry.path().string()));
    }
    return maps;
}

class DamagedStation {
public:
    // A configured station with the bundled files, one of which is damaged.
    DamagedStation(const std::string& damaged, Damage damage, const BundledMaps& maps) {
        Program& p = t.program();
        // The list the program brought with it stands in for a damaged one; it names these.
        p.options.bundledMapList = testing_support::ReadHostFile(kData + "MAPLISTS/MAPLIST.ZOL");
        for (const auto& [name, bytes] : maps) {
            if (name != "MAPS/WORLD.MAP") t.files().AddFile(name, bytes);
        }
        p.options.runForSeconds = 600;
        p.maps.view.centreLat = 39.0f;
        p.maps.view.centreLon = 77.0f;
        p.maps.view.viewRange = 64;
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        p.tnc.TelNoticeSeen = true;
        std::string config = platform::JoinLines(files::ConfigurationLines(p));
        for (const std::string& name : kDataFiles) {
            std::string bytes = name == "CFIG843.ZOL"      ? config
                                : name == "BAKS/BACKUP.BK" ? std::string(kSavedState)
                                : name == "MAPLISTS/MAPLIST.ZOL"
                                    ? std::string(kMapList)
                                    : testing_support::ReadHostFile(kData + name);
            if (name != damaged) {
                t.files().AddFile(name, bytes);
                continue;
            }
            switch (damage) {
                case Damage::Empty:
                    t.files().AddFile(name, "");
                    break;
                case Damage::Directory:
                    t.files().AddDirectory(name);
                    break;
                case Damage::NulBytes:
                    t.files().AddFile(name, std::string(300, '\0'));
                    break;
                case Damage::EndlessLine:
                    t.files().AddFile(name, std::string(1 << 20, '7'));
                    break;
                case Damage::Noise:
                    t.files().AddFile(name, Noise(20000));
                    break;
                case Damage::BareLineFeeds:
                    t.files().AddFile(name, WithoutCarriageReturns(bytes));
                    break;
            }
        }
    }

    // Starts the station and runs it; then reads the files a run reads on the operator's
    // commands. False when the station ended.
    bool StartAndRun() {
        Program& p = t.program();
        // The operator answers a red error report (a map that cannot be read) with ENTER.
        for (int i = 1; i <= 20; ++i) t.PressLater(2.0 * i, "Enter");
        try {
            t.StartUp();
            if (p.core.EndRequested) return false;
            t.Advance(20);
            maps::DrawOverlayFile(p, "POS\\DIGIS.POS", 64, true, maps::OverlayUse::AddToTable);
            if (maps::ReadCapGrid(p)) maps::DrawCapGrid(p, 64);
            maps::DXall(p);
            display::LoadOverlayGlyphs(p);
            display::LoadSymbolNames(p);
            std::string marks = t.files().Contents("SYSTEM\\MILEMARK.DAT").value_or("");
            maps::FindMileMarker(marks, "I95MD", 50);
            t.Advance(10);
        } catch (const core::ProgramEnd&) {
            return false;
        }
        return true;
    }

    TestStation t;
};

TEST(DamagedFiles, EveryFileEveryDamageTheStationStartsAndKeepsRunning) {
    const DamageCase damages[] = {
        {Damage::Empty, "empty"},
        {Damage::Directory, "a directory of that name"},
        {Damage::NulBytes, "NUL bytes"},
        {Damage::EndlessLine, "one line of a megabyte without a line end"},
        {Damage::Noise, "binary noise"},
    };
    BundledMaps maps = ReadBundledMaps();
    for (const std::string& name : kDataFiles) {
        for (const DamageCase& c : damages) {
            SCOPED_TRACE(name + ": " + c.legend);
            DamagedStation station(name, c.damage, maps);
            Program& p = station.t.program();
            if (name == "MAPS/WORLD.MAP" && c.damage == Damage::Directory) {
                // The one map of the list is missing: the station cannot draw anything and ends
                // with its message.
                EXPECT_FALSE(station.StartAndRun());
                EXPECT_TRUE(station.t.Showed("Can't find MAPS!"));
                continue;
            }
            EXPECT_TRUE(station.StartAndRun());
            if (name == "MAPS/WORLD.MAP") {
                EXPECT_TRUE(station.t.Showed("ERROR")) << "the map error, answered with ENTER";
            }
            if (name == "MAPLISTS/MAPLIST.ZOL") {
                EXPECT_NE(p.maps.mapListNotice.find("using the bundled MAPLIST.ZOL"),
                          std::string::npos)
                    << p.maps.mapListNotice;
            }
            EXPECT_EQ(p.core.DisplayMode.rfind(" MP", 0), 0u)
                << "the map screen is up: " << p.core.DisplayMode;
            EXPECT_NE(p.stations.lines[0].GetView(core::CallField).substr(0, 6), "      ")
                << "the own station has its call";
        }
    }
}

TEST(DamagedFiles, BareLineFeedsReadAsCarriageReturnsAndLineFeeds) {
    BundledMaps maps = ReadBundledMaps();
    DamagedStation plain("", Damage::Empty, maps);
    ASSERT_TRUE(plain.StartAndRun());
    for (const std::string& name : kDataFiles) {
        SCOPED_TRACE(name);
        DamagedStation edited(name, Damage::BareLineFeeds, maps);
        ASSERT_TRUE(edited.StartAndRun());
        const Program& a = plain.t.program();
        const Program& b = edited.t.program();
        EXPECT_EQ(b.stations.StationCount, a.stations.StationCount);
        for (int i = 0; i <= a.stations.StationCount; ++i) {
            EXPECT_EQ(b.stations.lines[static_cast<std::size_t>(i)].View(),
                      a.stations.lines[static_cast<std::size_t>(i)].View());
        }
        EXPECT_EQ(b.maps.list.mapCount, a.maps.list.mapCount);
        EXPECT_EQ(b.display.overlayGlyphs, a.display.overlayGlyphs);
        EXPECT_EQ(b.screen.TextRow(1), a.screen.TextRow(1));
    }
}

}  // namespace
