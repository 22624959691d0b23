#pragma once
// A station on fakes for the TNC-link tests: a simulated clock at 14:00 on 15 May 2024, a
// headless display, keys queued by the test (each due at a program time), in-memory files and
// either the simulated TNC or a plain byte-queue device on COM1. The own call is N0DEMO at
// 39°00' N 77°00' W.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/memory_serial.h"
#include "platform/sim/simulated_tnc.h"
#include "support/test_program.h"
#include "support/watching_display.h"

namespace transmit::testing {

using testing_support::WatchingDisplay;

class TncStation : public ::testing::Test {
protected:
    TncStation() {
        p.stations.lines[0] = core::StationLine("N0DEMO    @151400z3900.00N/07700.00W-Home");
        p.core.ZuluStamp = "151400z";
        p.maps.view.cursorLat = 39.0f;
        p.maps.view.cursorLon = 77.0f;
        p.maps.view.viewRange = 64;
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        p.tnc.TelNoticeSeen = true;
        // A question nobody answers ends the run instead of holding the test for ever.
        p.options.runForSeconds = 7200;
    }

    // The simulated TNC on COM1, opened at the TNC's speed.
    platform::sim::SimulatedTnc& UseSimulatedTnc(std::string_view feed = "",
                                                 platform::sim::SimulatedTncOptions options = {}) {
        auto owned = platform::sim::MakeSimulatedTnc(clock, std::string(feed), std::move(options));
        tnc = owned.get();
        serial.Attach(1, std::move(owned), "sim");
        serial.Open(1, static_cast<int>(p.tnc.TncBaud));
        return *tnc;
    }
    // A byte queue on a port (COM1 by default), opened.
    platform::MemorySerialDevice& UseQueue(int port = 1) {
        auto owned = std::make_unique<platform::MemorySerialDevice>();
        platform::MemorySerialDevice* device = owned.get();
        serial.Attach(port, std::move(owned), "queue");
        serial.Open(port, 4800);
        return *device;
    }

    double Now() { return platform::RunningSeconds(clock.Now()); }
    // Keys typed from a moment on (now by default): text, then any extended keys after it.
    void Type(std::string_view text, double after = 0) {
        for (char c : text) keyboard.PushAt(Now() + after, platform::Key::Char(c));
    }
    void TypeKey(platform::Key key, double after = 0) { keyboard.PushAt(Now() + after, key); }

    // The transcript lines without their times: "MODE\tTEXT".
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const std::string& line : tnc->Transcript())
            out.push_back(line.substr(line.find('\t') + 1));
        return out;
    }
    // The time (seconds of day) of transcript line i.
    double SentAt(std::size_t i) const { return std::stod(tnc->Transcript().at(i)); }
    std::string Row(int row) const { return p.screen.TextRow(row); }

    platform::FakePlatform fakes{platform::DateTime{2024, 5, 15, 14, 0, 0, 0}};
    platform::SimulatedClock& clock = fakes.clock;
    platform::SerialPorts& serial = fakes.serial;
    platform::MemoryFiles& files = fakes.files;
    platform::RecordingSpeaker& speaker = fakes.speaker;
    platform::RecordingPrinter& printer = fakes.printer;
    platform::RecordingShell& shell = fakes.shell;
    WatchingDisplay display;
    testing_support::TestKeyboard keyboard{fakes.clock, testing_support::TestKeyboard::Polled::Yes};
    platform::Platform platform = fakes.With({.display = &display, .keyboard = &keyboard});
    Program p{platform};
    platform::sim::SimulatedTnc* tnc = nullptr;
};

// Prefixes of the transcript lines: "cmd\t" and "conv\t".
inline std::string Cmd(std::string_view text) {
    return "cmd\t" + std::string(text);
}
inline std::string Conv(std::string_view text) {
    return "conv\t" + std::string(text);
}

}  // namespace transmit::testing
