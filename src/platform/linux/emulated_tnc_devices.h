#pragma once
// Making the emulated TNCs a port description names: a KISS TNC over TCP or over a serial line,
// or a network line server, each on the host's own TCP or terminal-line device as its carrier.
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/line_server_tnc.h"
#include "platform/serial_port.h"

namespace platform {

// What the emulated TNCs need from the program that runs them.
struct EmulatedTncContext {
    Clock* clock = nullptr;  // a line server's timers; without a clock none can be made
    LineServerSettings lineServer;
    MapAreaSource mapArea;
};

// The device for a "kiss:..." or "net:..." description, or nullptr with the reason in error.
std::unique_ptr<SerialDevice> MakeEmulatedTnc(const std::string& description,
                                              const EmulatedTncContext& context,
                                              std::string& error);

}  // namespace platform
