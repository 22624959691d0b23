#pragma once
// The whole station as one object: the platform it runs on, the screen it draws, and one plain
// state struct per subsystem. Operations are free functions taking Program& first; they write
// another subsystem's state only through that subsystem's operations.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/random.h"
#include "core/station_table.h"
#include "decode/decode_state.h"
#include "devices/device_state.h"
#include "display/display_state.h"
#include "files/file_state.h"
#include "maps/map_state.h"
#include "messaging/messaging_state.h"
#include "platform/ega/ega_screen.h"
#include "platform/platform.h"
#include "transmit/digi_paths_state.h"
#include "transmit/morse_state.h"
#include "transmit/tnc_state.h"
#include "transmit/transmit_state.h"
#include "ui/ui_state.h"

// How this run was started (command line and the program's own options).
struct RunOptions {
    std::string commandLine;    // the DOS-style part: "/XXX", "/N"
    double runForSeconds = -1;  // end after this much program time (below 0: run until quit)
    // A test's next look at the station, in program time since the run began: no wait lasts
    // beyond it (below 0: none).
    double lookAtSeconds = -1;
    bool decodeOnly = false;  // offline decoding: no screen, no ports, no prompts
    // Told every monitor line taken from the TNC, as it is taken (a transcript for the
    // operator, and how the feed benchmark counts what the station heard).
    std::function<void(std::string_view)> lineHeard;
    // Where a problem the operator must know of (a damaged file set aside) is also told, for a
    // station started from a terminal or a script: standard error in the program, a record in
    // tests. Empty: the screen alone tells it.
    std::function<void(std::string_view)> console;
    // The map list the program was installed with, for a data tree whose own lists cannot be
    // read; empty when there is none.
    std::string bundledMapList;
};

struct Program {
    explicit Program(platform::Platform& platformRef) : platform(platformRef) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Platform& platform;
    platform::ega::EgaScreen screen;
    platform::WaitState waitState;
    RunOptions options;
    core::Random random;

    core::CoreState core;
    core::StationTable stations;
    decode::DecodeState decode;
    transmit::TncState tnc;
    transmit::TransmitState transmit;
    transmit::MorseState morse;
    transmit::DigiPathState paths;
    devices::DeviceState devices;
    maps::MapState maps;
    display::DisplayState display;
    ui::UiState ui;
    files::FileState files;
    messaging::MessagingState messaging;

    float Now() { return platform.clock.SecondsOfDay(); }
    void TellConsole(std::string_view text) {
        if (options.console) options.console(text);
    }
    // Absolute program time at the start of the run (see core::RunSeconds).
    double runStart = -1;
};
