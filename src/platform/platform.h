#pragma once
// Everything outside the program, as one bundle of references handed to the program at its
// creation: the real devices in main(), fakes in tests; and the one waiting primitive.
#include <csignal>
#include <cstdint>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"
#include "platform/serial_port.h"
#include "platform/speaker.h"
#include "platform/wake_set.h"

namespace platform {

struct Platform {
    Display& display;
    Keyboard& keyboard;
    Mouse& mouse;
    SerialPorts& serial;
    Clock& clock;
    Speaker& speaker;
    FileSystem& files;
    Printer& printer;
    Shell& shell;
    // Not 0 once the operating system has asked the program to end (the signal's number, set
    // by main's handler of EndSignals); every wait looks at it. Nothing: no such requests.
    const volatile std::sig_atomic_t* endSignal = nullptr;
};

// A changed screen is shown at most this often; a change after a key is shown at once.
constexpr double kFramesPerSecond = 60;
// The shortest sleep: one that is to last at all lasts at least a microsecond.
constexpr double kShortestSleepSeconds = 1e-6;

// What the waiting primitive keeps from one wait to the next: what it showed last and when,
// and whether a key was waiting.
struct WaitState {
    const ega::EgaScreen* shownScreen = nullptr;
    std::uint64_t shownGeneration = 0;
    double shownAt = -1e300;  // running seconds
    bool keyWasWaiting = false;
    bool keyTaken = false;  // a key was taken since the screen was last shown
};

// The one way the program waits, for up to maxSeconds (0: not at all, only look around):
// takes window events, moves what the serial devices hold into the ports' buffers, shows the
// screen when it changed (paced, see kFramesPerSecond), and sleeps until a port has data, a key
// or window event comes, something a device announced is due, or the time is up. Every wait of
// the program, however long, is a loop around this.
void IdleStep(Platform& p, WaitState& state, const ega::EgaScreen& screen, double maxSeconds);

// A short wait for loops that watch something no device wakes the program for (a modem line's
// state). Waits for input or for a time pass the time they may last instead.
constexpr double kIdleStepSeconds = 0.01;

}  // namespace platform
