#pragma once
// A station on fakes for the map tests: an in-memory data tree, a simulated clock, a display
// that shows nothing, keys a test queues, and a mouse a test moves. Its screen is set to the
// 640x350 mode with 43 rows (or what a test asks for) and the map window is set up as start-up
// does, so a test can load a map list and redraw without running the whole start-up.
#include <deque>
#include <memory>
#include <string>

#include "core/program.h"
#include "core/startup.h"
#include "maps/map_view.h"
#include "platform/fake/memory_files.h"
#include "platform/fake/recorders.h"
#include "platform/fake/simulated_clock.h"

namespace maps_test {

class NullDisplay : public platform::Display {
public:
    bool AcceptsMode(platform::ega::VideoMode) override { return true; }
    bool AcceptsRows(int) override { return true; }
    bool AcceptsTwoPages() override { return false; }
    void Present(const platform::ega::EgaScreen&) override {}
    void PumpEvents() override {}
    bool CloseRequested() override { return false; }
};

class QueuedKeys : public platform::Keyboard {
public:
    std::optional<platform::Key> PollKey() override {
        if (keys.empty()) return std::nullopt;
        platform::Key k = keys.front();
        keys.pop_front();
        return k;
    }
    std::deque<platform::Key> keys;
};

class MovedMouse : public platform::Mouse {
public:
    bool Reset() override { return present; }
    platform::MouseState Read() override { return state; }
    void SetPosition(int x, int y) override {
        state.x = x;
        state.y = y;
    }
    bool present = false;
    platform::MouseState state;
};

class SilentSpeaker : public platform::Speaker {
public:
    void Tone(double, double) override {}
    double QueuedSeconds() override { return 0; }
};

struct MapStation {
    explicit MapStation(int rows = 43, platform::ega::VideoMode mode =
                                           platform::ega::VideoMode::Colour640x350)
        : clock(platform::DateTime{2024, 5, 1, 12, 0, 0, 0}),
          platform{display, keys, mouse, serial, clock, speaker, files, printer, shell},
          program(std::make_unique<Program>(platform)) {
        Program& p = *program;
        p.screen.SetMode(mode, rows);
        p.core.TextRows = rows;
        p.core.ScreenMode = static_cast<int>(mode);
        core::ApplyScreenGeometry(p);
        maps::SetUpMapWindow(p);
    }
    Program& p() { return *program; }
    void Key(char c) { keys.keys.push_back(platform::Key::Char(c)); }

    NullDisplay display;
    QueuedKeys keys;
    MovedMouse mouse;
    platform::SerialPorts serial;
    platform::SimulatedClock clock;
    SilentSpeaker speaker;
    platform::MemoryFiles files;
    platform::RecordingPrinter printer;
    platform::RecordingShell shell;
    platform::Platform platform;
    std::unique_ptr<Program> program;
};

}  // namespace maps_test
