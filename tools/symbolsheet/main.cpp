// symbolsheet: draws the symbol chart (and a sheet of turned and faded vehicles) the way the
// station shows it, and saves the screen as PNG pictures with magnified quarters, so that the
// symbol pictures and the overlay glyphs can be looked at while they are drawn.
//
//   symbolsheet DATA OUT        writes OUT-chart.png, OUT-chart-1..4.png, OUT-turns.png and
//                                OUT-turns-1..4.png (DATA is the data tree with SYSTEM\CHARS.SYS)
#include <cstdio>
#include <memory>
#include <string>

#include "core/program.h"
#include "core/startup.h"
#include "display/glyph_language.h"
#include "display/symbol_table.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: symbolsheet DATA OUT\n");
        return 2;
    }
    platform::HeadlessDisplay display;
    platform::QueuedKeyboard keyboard;
    platform::FakeMouse mouse{platform::MousePresence::Absent};
    platform::SerialPorts serial;
    platform::SimulatedClock clock;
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
    p.screen.Clear();
    display::SymbolChart(p);
    if (!SaveWithQuarters(p.screen, out + "-chart")) return 1;
    p.screen.Clear();
    DrawTurns(p);
    if (!SaveWithQuarters(p.screen, out + "-turns")) return 1;
    return 0;
}
