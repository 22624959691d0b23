#pragma once
// Ports that lead to a TNC the station emulates in text mode on top of something else: a KISS
// TNC over TCP ("kiss:HOST:PORT", "kiss:HOST:PORT/CHANNEL") or over a serial line
// ("kiss:/dev/ttyUSB0@9600", "kiss:/dev/ttyUSB0@9600/CHANNEL"), or a network line server
// ("net:HOST:PORT"). Such a port behaves as a plain text-mode TNC towards the station. Pure code:
// the descriptions are only taken apart here; the devices are made in linux/.
#include <string>
#include <string_view>

namespace platform {

enum class EmulatedTncKind { None, KissTcp, KissSerial, LineServer };

struct EmulatedTncAddress {
    EmulatedTncKind kind = EmulatedTncKind::None;
    std::string hostPort;  // "HOST:PORT" for KissTcp and LineServer (not checked here)
    std::string path;      // the serial line for KissSerial ("/dev/..." added to a bare name)
    int baud = 0;          // KissSerial: the line's rate; 0 when the description gives none
    int channel = 0;       // KISS channel (port) 0..15
};

// Which kind a description names, by its prefix alone ("kiss:", "net:", in any case).
EmulatedTncKind KindOfEmulatedTnc(std::string_view description);

// Takes a description apart; false with the reason when it names an emulated TNC badly.
bool ParseEmulatedTnc(std::string_view description, EmulatedTncAddress& out, std::string& error);

}  // namespace platform
