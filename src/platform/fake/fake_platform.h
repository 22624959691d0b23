#pragma once
// FakePlatform: every device of the platform as its fake, wired into one Platform, for the
// benchmarks, the fuzzer and tests that run the station without a window, ports or host clock;
// With wires the same fakes with a few devices of the caller's own.
// The clock is simulated (it moves only when the program waits or the caller advances it),
// files live in memory, no serial port leads anywhere and the mouse is absent.
#include "platform/fake/fake_mouse.h"
#include "platform/fake/headless_display.h"
#include "platform/fake/memory_files.h"
#include "platform/fake/queued_keyboard.h"
#include "platform/fake/recorders.h"
#include "platform/fake/recording_speaker.h"
#include "platform/fake/simulated_clock.h"
#include "platform/platform.h"
#include "platform/serial_port.h"

namespace platform {

struct FakePlatform {
    explicit FakePlatform(const DateTime& start,
                          long readsWithoutIdle = SimulatedClock::kDefaultReadsWithoutIdle)
        : clock(start, readsWithoutIdle) {}
    // The devices are referred to by platform: the bundle stays where it was made.
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    SimulatedClock clock;
    MemoryFiles files;
    HeadlessDisplay display;
    QueuedKeyboard keyboard;
    FakeMouse mouse{MousePresence::Absent};
    RecordingSpeaker speaker{clock};
    RecordingPrinter printer;
    RecordingShell shell;
    SerialPorts serial;
    Platform platform{display, keyboard, mouse, serial, clock, speaker, files, printer, shell};

    // Devices that take the place of the bundle's own in a platform made by With.
    struct Replacements {
        Display* display = nullptr;
        Keyboard* keyboard = nullptr;
        Clock* clock = nullptr;
        FileSystem* files = nullptr;
    };
    // A platform of the bundle's devices but those replaced (a test's own display or keys, the
    // host clock, files shared with another station).
    Platform With(const Replacements& r) {
        return Platform{r.display ? *r.display : display,
                        r.keyboard ? *r.keyboard : keyboard,
                        mouse,
                        serial,
                        r.clock ? *r.clock : clock,
                        speaker,
                        r.files ? *r.files : files,
                        printer,
                        shell};
    }
};

}  // namespace platform
