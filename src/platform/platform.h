#pragma once
// Everything outside the program, as one bundle of references handed to the program at its
// creation: the real devices in main(), fakes in tests.
#include <csignal>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"
#include "platform/serial_port.h"
#include "platform/speaker.h"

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

// The one way the program waits: shows the screen, takes window events, and lets up to
// maxSeconds pass (in steps short enough that the window stays responsive and new input is
// noticed). Every wait of the program, however long, is a loop around this.
void IdleStep(Platform& p, const ega::EgaScreen& screen, double maxSeconds);

// Longest single sleep of IdleStep, in seconds.
constexpr double kIdleStepSeconds = 0.01;

}  // namespace platform
