// symbolsheet: draws the symbol chart (and a sheet of turned and faded vehicles) the way the
// station shows it, and saves the screen as PNG pictures with magnified quarters, so that the
// symbol pictures and the overlay glyphs can be looked at while they are drawn.
//
//   symbolsheet DATA OUT        writes OUT-chart.png, OUT-chart-1..4.png, OUT-turns.png,
//                                OUT-turns-1..4.png and OUT-map.png (a default map with a few
//                                invented stations); DATA is the data tree with SYSTEM and MAPS
//   symbolsheet DATA OUT CODE... writes OUT-codes.png: up to eight codes magnified twice, in red,
//                                in white and turned to a course of 90
#include <cstdio>
#include <memory>
#include <string>

#include "core/clock_texts.h"
#include "core/program.h"
#include "core/startup.h"
#include "core/station_table.h"
#include "display/glyph_language.h"
#include "display/symbol_table.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "platform/fake/fake_mouse.h"
#include "platform/fake/headless_display.h"
#include "platform/fake/queued_keyboard.h"
#include "platform/fake/recorders.h"
#include "platform/fake/recording_speaker.h"
#include "platform/fake/simulated_clock.h"
#include "platform/linux/console_fonts.h"
#include "platform/linux/host_files.h"
#include "platform/linux/png_file.h"

namespace {

using platform::ega::EgaScreen;

bool Save(const EgaScreen& screen, const std::string& path) {
    std::string error;
    if (!platform::SavePng(screen, path, error)) {
        std::fprintf(stderr, "symbolsheet: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Saves the screen and its four quarters magnified twice.
bool SaveWithQuarters(const EgaScreen& screen, const std::string& stem) {
    if (!Save(screen, stem + ".png")) return false;
    auto big = std::make_unique<EgaScreen>();
    big->SetMode(platform::ega::VideoMode::Colour640x350, 43);
    const std::uint8_t* pixels = screen.PagePixels(screen.ShownPage());
    for (int q = 0; q < 4; ++q) {
        int ox = (q % 2) * 320, oy = (q / 2) * 175;
        for (int y = 0; y < 175; ++y) {
            for (int x = 0; x < 320; ++x) {
                int c = pixels[(oy + y) * EgaScreen::kWidth + ox + x];
                for (int d = 0; d < 4; ++d) big->Pset(2 * x + d % 2, 2 * y + d / 2, c);
            }
        }
        if (!Save(*big, stem + "-" + std::to_string(q + 1) + ".png")) return false;
    }
    return true;
}

// Vehicles and other turned symbols at eight courses, then the same in the faded colour.
void DrawTurns(Program& p) {
    const char* codes[] = {"/>", "\\>", "/j", "/k",  "/v", "/u", "/U",  "/R",
                           "/a", "/f",  "/P", "/<",  "/b", "/=", "/^",  "\\^",
                           "/g", "/X",  "/s", "\\s", "/C", "/S", "\\n", "\\O"};
    int row = 0;
    for (const char* code : codes) {
        float y = 14.0f + 28.0f * static_cast<float>(row % 12);
        float x0 = row < 12 ? 40.0f : 360.0f;
        for (int k = 0; k < 8; ++k) {
            int colour = k == 7 ? 8 : 12;
            display::DrawSymbol(p, code, static_cast<float>(k * 45), 0,
                                x0 + 34.0f * static_cast<float>(k), y, colour, 0);
        }
        p.screen.Print(static_cast<int>(y) / 8 + 1, static_cast<int>(x0) / 8 - 3, code, 15);
        ++row;
    }
}

// A station line from its fields (time stamp, latitude and longitude texts, comment).
core::StationLine Station(const char* call, char type, const char* stamp, const char* lat,
                          char table, const char* lon, char sym, const char* comment) {
    core::StationLine line;
    line.Put(1, call);
    line.PutAt(11, type);
    line.Put(12, stamp);
    line.Put(19, lat);
    line.PutAt(27, table);
    line.Put(28, lon);
    line.PutAt(37, sym);
    line.Put(38, comment);
    return line;
}

// Stations of every kind around Washington, on the default maps.
void DrawMap(Program& p) {
    const core::StationLine lines[] = {
        Station("N0CALL", '@', "221200z", "3854.00N", '/', "07702.00W", '-', "Home"),
        Station("K1CAR-9", '=', "221150z", "3858.20N", '/', "07710.40W", '>', "090/045"),
        Station("W3TRK", '@', "221155z", "3848.10N", '/', "07658.30W", 'k', "225/030"),
        Station("N3VAN", '!', "221158z", "3901.70N", '\\', "07655.20W", 'v', ""),
        Station("WX3DC", '@', "221159z", "3853.50N", '/', "07718.60W", '_',
                "270/010g015t041r000p000P000h65b10132"),
        Station("DIGI1", '/', "221100z", "3905.30N", '/', "07725.10W", '#', "W3 digi"),
        Station("GATE2", '/', "221100z", "3845.00N", 'I', "07730.00W", '&', "gateway"),
        Station("JETBLU1", '=', "221159z", "3850.10N", '/', "07640.00W", '^', "045/420/A=012000"),
        Station("BOAT", '@', "221150z", "3842.00N", '/', "07658.00W", 's', "180/008"),
        Station("FIRE", '*', "221000z", "3857.00N", '/', "07650.00W", ':', "Brush fire"),
        Station("OLDIE", '!', "220200z", "3910.00N", '/', "07706.00W", 'b', ""),
        Station("HOSP", ';', "221000z", "3849.50N", '/', "07707.50W", 'h', "Hospital"),
        Station("AREA1", '*', "221000z", "3908.00N", '\\', "07642.00W", 'l', "312/205"),
        Station("STORM", '*', "221100z", "3835.00N", '/', "07725.00W", '@', "000/000/TS>008&004"),
        Station("N3AMB", '=', "221150z", "385 .  N", '/', "0765 .  W", 'b', ""),
    };
    p.core.DisplayMode = " MP";
    p.maps.view.centreLat = 38.9f;
    p.maps.view.centreLon = 77.05f;
    p.maps.view.viewRange = 32;
    p.maps.view.labelReferenceRange = 32;
    p.stations.StationCount = static_cast<int>(std::size(lines)) - 1;
    for (std::size_t i = 0; i < std::size(lines); ++i) p.stations.lines[i] = lines[i];
    maps::ReadMapList(p);
    maps::RedrawMap(p);
}

}  // namespace

// A few codes side by side, magnified twice: red at course 0, white, red at course 90.
bool SaveCodes(Program& p, int count, char** codes, const std::string& path) {
    p.screen.Clear();
    for (int i = 0; i < count && i < 8; ++i) {
        float x = 20.0f + 40.0f * static_cast<float>(i);
        display::DrawSymbol(p, codes[i], 0, 0, x, 25, 12, 0);
        display::DrawSymbol(p, codes[i], 0, 0, x, 65, 15, 0);
        display::DrawSymbol(p, codes[i], 90, 0, x, 105, 12, 0);
    }
    auto big = std::make_unique<EgaScreen>();
    big->SetMode(platform::ega::VideoMode::Colour640x350, 43);
    const std::uint8_t* pixels = p.screen.PagePixels(p.screen.DrawPage());
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 320; ++x) {
            int c = pixels[y * EgaScreen::kWidth + x];
            for (int d = 0; d < 4; ++d) big->Pset(2 * x + d % 2, 2 * y + d / 2, c);
        }
    }
    return Save(*big, path);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: symbolsheet DATA OUT [CODE...]\n");
        return 2;
    }
    platform::HeadlessDisplay display;
    platform::QueuedKeyboard keyboard;
    platform::FakeMouse mouse{platform::MousePresence::Absent};
    platform::SerialPorts serial;
    platform::SimulatedClock clock{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}};
    platform::RecordingSpeaker speaker{clock};
    platform::HostFiles files{argv[1]};
    platform::RecordingPrinter printer;
    platform::RecordingShell shell;
    platform::Platform platform{display, keyboard, mouse,   serial, clock,
                                speaker, files,    printer, shell};
    auto program = std::make_unique<Program>(platform);
    Program& p = *program;
    p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
    platform::LoadConsoleFonts({}, p.screen);
    core::ApplyScreenGeometry(p);
    display::LoadOverlayGlyphs(p);

    std::string out = argv[2];
    if (argc > 3) return SaveCodes(p, argc - 3, argv + 3, out + "-codes.png") ? 0 : 1;
    p.screen.Clear();
    display::SymbolChart(p);
    if (!SaveWithQuarters(p.screen, out + "-chart")) return 1;
    p.screen.Clear();
    DrawTurns(p);
    if (!SaveWithQuarters(p.screen, out + "-turns")) return 1;
    core::UpdateClockTexts(p);
    DrawMap(p);
    if (!SaveWithQuarters(p.screen, out + "-map")) return 1;
    return 0;
}
