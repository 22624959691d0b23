#pragma once
// Where COM1..COM4 lead on this computer: the text file "PORTS.TXT" in the data directory's
// root, one line per port ("COM1 /dev/ttyUSB0", "COM2 sim", "COM3 localhost:8001",
// "COM1 kiss:localhost:8001", "COM1 net:HOST:14580"), "#" starting a comment, and the login of a
// network line server ("NETPASS 12345", "NETFILTER r/39/-77/200"). The station's own
// configuration only names port numbers; this file is the operator's wiring, kept apart so that
// the same configuration works on any machine.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/serial_port.h"

namespace platform {

inline constexpr std::string_view kPortsFileName = "PORTS.TXT";

struct PortsConfig {
    // Device description per port (index 0 is COM1); "none" when nothing is connected.
    std::array<std::string, SerialPorts::kPortCount> devices{"none", "none", "none", "none"};
    // The line server's pass code (a secret: it goes to the server and nowhere else) and
    // filter; empty when not given.
    std::string netPasscode;
    std::string netFilter;
    // Lines that could not be understood, each with its line number; they are skipped.
    std::vector<std::string> warnings;
};

PortsConfig ParsePortsFile(std::string_view text);
// A ports file with every port unconnected and comments explaining the forms of a line.
std::string DefaultPortsFileText();
// Reads the ports file from the data directory; when it is missing, writes the default one
// first so that the operator finds something to edit. A file that cannot be read or written
// gives the defaults and a warning.
PortsConfig LoadPortsFile(FileSystem& files);

}  // namespace platform
