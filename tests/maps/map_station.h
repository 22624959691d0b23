#pragma once
// A station on the fake platform for the map tests: an in-memory data tree, a simulated clock,
// a headless display and keys a test queues. Its screen is set to the
// 640x350 mode with 43 rows (or what a test asks for) and the map window is set up as start-up
// does, so a test can load a map list and redraw without running the whole start-up.
#include <memory>
#include <string>

#include "core/program.h"
#include "core/startup.h"
#include "maps/map_view.h"
#include "platform/fake/fake_platform.h"

namespace maps_test {

struct MapStation {
    explicit MapStation(int rows = 43,
                        platform::ega::VideoMode mode = platform::ega::VideoMode::Colour640x350)
        : program(std::make_unique<Program>(fakes.platform)) {
        Program& p = *program;
        p.screen.SetMode(mode, rows);
        p.core.TextRows = rows;
        p.core.ScreenMode = static_cast<int>(mode);
        core::ApplyScreenGeometry(p);
        maps::SetUpMapWindow(p);
    }
    Program& p() { return *program; }
    void Key(char c) { fakes.keyboard.Push(platform::Key::Char(c)); }

    platform::FakePlatform fakes{platform::DateTime{2024, 5, 1, 12, 0, 0, 0}};
    std::unique_ptr<Program> program;
};

}  // namespace maps_test
