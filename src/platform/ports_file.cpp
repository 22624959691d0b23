// Reading and writing the ports file that wires COM1..COM4 to host devices. Parsing is lenient:
// a line it cannot use becomes a warning for the operator and the rest of the file still counts.
#include "platform/ports_file.h"

#include <cctype>

namespace platform {

namespace {

// Turns the ports file's text into a PortsConfig and creates a default file when there is none.
// ParsePortsFile cuts comment and blanks from each line, tries its first word as a port name and
// then lets TakeLoginLine try the line; what neither accepts becomes a warning with the line's
// number. LoadPortsFile passes either the file's bytes or the default text through that same
// parser. Faults in reading or writing also become warnings, so the caller gets a configuration in
// each case.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A "#" at the start of the line or after a blank begins a comment; one inside a word (a device
// path could hold one) does not.
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // "COM1 sim # note" is cut before the "#", while "COM1 /dev/x#1" stays whole.
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            return line.substr(0, i);
        }
    }
    return line;
}

// "COM1", "com1:" or "COM1=" gives 1; anything else 0.
int PortNumber(std::string_view word) {
    // One closing mark at most is dropped: "COM1:" passes, but "COM1:=" is still five characters
    // long and is refused below.
    if (!word.empty() && (word.back() == ':' || word.back() == '=')) word.remove_suffix(1);
    if (word.size() != 4) return 0;
    if (std::toupper(static_cast<unsigned char>(word[0])) != 'C' ||
        std::toupper(static_cast<unsigned char>(word[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(word[2])) != 'M') {
        return 0;
    }
    // Other characters need no separate test, as they fall outside the range: "A" gives 17 and "0"
    // gives 0. "COM12" has already failed on its length.
    int n = word[3] - '0';
    return (n >= 1 && n <= SerialPorts::kPortCount) ? n : 0;
}

// "NETPASS CODE" and "NETFILTER TEXT"; false for any other line. A pass code is never repeated
// in a warning.
bool TakeLoginLine(std::string_view line, const std::string& where, PortsConfig& config) {
    std::size_t blank = 0;
    while (blank < line.size() && !std::isspace(static_cast<unsigned char>(line[blank]))) ++blank;
    std::string word(line.substr(0, blank));
    // The keyword is matched in any case; the value is cut from the untouched line and keeps its
    // own.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string_view value = Trim(line.substr(blank));
    if (word == "NETPASS") {
        // The limit of six characters includes a leading minus: "-1" and "12345" pass, "1234567"
        // does not.
        bool number = !value.empty() && value.size() <= 6;
        for (std::size_t i = 0; i < value.size(); ++i) {
            bool sign = i == 0 && value[i] == '-';
            if (!sign && !std::isdigit(static_cast<unsigned char>(value[i]))) number = false;
        }
        if (number) {
            config.netPasscode = std::string(value);
        } else {
            config.warnings.push_back(where + "NETPASS must be followed by the pass code number");
        }
        // The line counts as taken even when its number was refused. With false, ParsePortsFile
        // would add its own warning, which quotes the whole line and with it the pass code.
        return true;
    }
    if (word == "NETFILTER") {
        // NETFILTER alone gives an empty filter without a warning, and a later line replaces an
        // earlier one.
        config.netFilter = std::string(value);
        return true;
    }
    return false;
}

}  // namespace

PortsConfig ParsePortsFile(std::string_view text) {
    PortsConfig config;
    // Remembers which ports had a line of their own, so that a repeat is noticed even when the
    // earlier line said "none".
    std::array<bool, SerialPorts::kPortCount> seen{};
    auto lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = Trim(WithoutComment(lines[i]));
        if (line.empty()) continue;
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        std::string where = "PORTS.TXT line " + std::to_string(i + 1) + ": ";

        std::size_t split = 0;
        while (split < line.size() && !std::isspace(static_cast<unsigned char>(line[split])) &&
               line[split] != '=' && line[split] != ':') {
            ++split;
        }
        // Keep a ":" or "=" right after the port name with the name ("COM1:", "COM1=").
        if (split < line.size() && (line[split] == '=' || line[split] == ':')) ++split;
        // For "COM1=sim" the scan stops at the "=" and steps past it, so the name is "COM1=" and
        // the rest "sim".
        int port = PortNumber(line.substr(0, split));
        if (port == 0 && TakeLoginLine(line, where, config)) continue;
        if (port == 0) {
            config.warnings.push_back(where + "not a port line: " + std::string(line));
            continue;
        }
        std::string_view device = Trim(line.substr(split));
        // In "COM1 = sim" the scan stopped at the blank, so the "=" still leads the rest and is
        // removed here.
        if (!device.empty() && device.front() == '=') device = Trim(device.substr(1));
        auto index = static_cast<std::size_t>(port - 1);
        if (seen[index]) {
            config.warnings.push_back(where + "COM" + std::to_string(port) +
                                      " given again; this line counts");
        }
        seen[index] = true;
        // A port name with nothing after it means the same as "none". A repeated port overwrites
        // the earlier device, so the last line wins.
        config.devices[index] = device.empty() ? "none" : std::string(device);
    }
    return config;
}

// LoadPortsFile parses this text as well as writing it, so it has to stay valid input. The
// examples are comments; just the four closing lines set anything.
std::string DefaultPortsFileText() {
    return JoinLines({
        "# Where the station's serial ports lead on this computer.",
        "# One line per port: the port name, then what is connected to it.",
        "#",
        "#   COM1 /dev/ttyUSB0       a serial device (any path: USB adapter, /dev/ttyS0, a pty)",
        "#   COM2 localhost:8001     a TCP connection to host:port (a networked TNC or GPS)",
        "#   COM2 gpsd:localhost:2947  a GPS behind gpsd (its sentences, raw)",
        "#   COM3 sim                the built-in simulated device",
        "#   COM4 none               nothing connected: the port opens but never receives",
        "#",
        "# A TNC port may also lead to a TNC that speaks KISS, or to a network line server; the",
        "# station then works it as a plain text-mode TNC (TNC type OTHER):",
        "#   COM1 kiss:localhost:8001        a KISS TNC over TCP (a software modem), channel 0",
        "#   COM1 kiss:localhost:8001/1      the same on KISS channel 1",
        "#   COM1 kiss:/dev/ttyUSB0@9600     a TNC in KISS mode on a serial line at 9600 baud",
        "#   COM1 net:HOST:14580             a ZOLT network line server",
        "# The line server's login (the pass code is a secret: keep this file to yourself):",
        "#   NETPASS 12345            your pass code; without one (or -1) the station only listens",
        "#   NETFILTER r/39/-77/200   what the server sends; without one, the area the map shows",
        "#",
        "# Lines beginning with # are comments. Changes take effect at the next start.",
        "COM1 none",
        "COM2 none",
        "COM3 none",
        "COM4 none",
    });
}

PortsConfig LoadPortsFile(FileSystem& files) {
    FileRead read = files.Read(kPortsFileName);
    // Only a missing file is replaced by the default. After any other fault the file may exist
    // with the operator's settings, and writing would destroy them.
    if (read.fault == Fault::FileNotFound) {
        std::string text = DefaultPortsFileText();
        Fault written = files.Write(kPortsFileName, text);
        // The text in memory is parsed, not the file read back, so a disk that refuses the write
        // costs no more than a warning.
        PortsConfig config = ParsePortsFile(text);
        if (written != Fault::None) {
            config.warnings.push_back("PORTS.TXT could not be written (error " +
                                      std::to_string(FaultNumber(written)) + ")");
        }
        return config;
    }
    if (read.fault != Fault::None) {
        PortsConfig config;
        config.warnings.push_back("PORTS.TXT could not be read (error " +
                                  std::to_string(FaultNumber(read.fault)) +
                                  "); no ports are connected");
        return config;
    }
    return ParsePortsFile(read.bytes);
}

}  // namespace platform
