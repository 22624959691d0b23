// Making serial devices from their descriptions, and wiring the four ports at start-up.
#include "platform/linux/serial_device_factory.h"

#include <cctype>

#include "platform/emulated_tnc.h"
#include "platform/linux/gpsd_serial.h"
#include "platform/linux/tcp_serial.h"
#include "platform/linux/termios_serial.h"

namespace platform {

namespace {

// Two indexes close in from both ends, so a text of nothing but blanks ends with b equal to e and
// gives an empty string. The casts matter because isspace is undefined for negative char values.
std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The order of the tests decides: "gpsd:host:2947" and "sim:a" also hold a colon and no slash, so
// the prefix tests must come before the host:port test or both would be taken for TCP peers.
DeviceKind KindOfDevice(const std::string& wanted) {
    std::string s = Trimmed(wanted);
    std::string lower = Lower(s);
    if (s.empty() || lower == "none") return DeviceKind::None;
    if (lower == "sim" || lower.rfind("sim:", 0) == 0) return DeviceKind::Simulated;
    if (lower == "gpsd" || lower.rfind("gpsd:", 0) == 0) return DeviceKind::Gpsd;
    if (KindOfEmulatedTnc(s) != EmulatedTncKind::None) return DeviceKind::EmulatedTnc;
    // A slash rules out TCP, so a path such as "/dev/serial/by-path/pci-0:1" stays a terminal line
    // in spite of its colon.
    if (s.find('/') == std::string::npos && s.find(':') != std::string::npos) {
        return DeviceKind::Tcp;
    }
    return DeviceKind::TerminalLine;
}

std::unique_ptr<SerialDevice> MakeSerialDevice(const std::string& wanted, std::string& error,
                                               const SerialDeviceFactory& simulated,
                                               const EmulatedTncContext* emulated) {
    // Cleared first, since callers tell "none" from a failure by the error text alone.
    error.clear();
    std::string s = Trimmed(wanted);
    switch (KindOfDevice(s)) {
        case DeviceKind::None:
            return nullptr;
        case DeviceKind::Simulated: {
            // An empty registry function tests false and ends in the same error as a name it does
            // not know.
            std::unique_ptr<SerialDevice> device = simulated ? simulated(s) : nullptr;
            if (!device) error = "no simulated device \"" + s + "\"";
            return device;
        }
        case DeviceKind::EmulatedTnc:
            if (emulated == nullptr) {
                error = "\"" + s + "\" cannot be used here";
                return nullptr;
            }
            return MakeEmulatedTnc(s, *emulated, error);
        case DeviceKind::Tcp: {
            std::string host, port;
            // The parts serve only as a check here; the device is given the whole text and splits
            // it again when opened.
            if (!SplitHostPort(s, host, port)) {
                error = "\"" + s + "\" is not host:port";
                return nullptr;
            }
            return std::make_unique<TcpSerialDevice>(s);
        }
        case DeviceKind::Gpsd: {
            // Five is the length of "gpsd:", so "gpsd:host:2947" leaves "host:2947", while "gpsd"
            // and "gpsd:" both leave an empty address.
            std::string address = s.size() > 5 ? s.substr(5) : std::string();
            std::string host, port;
            if (!SplitGpsdAddress(address, host, port)) {
                error = "\"" + s + "\" is not gpsd:HOST:PORT";
                return nullptr;
            }
            return std::make_unique<GpsdSerialDevice>(address);
        }
        case DeviceKind::TerminalLine:
            if (s.find('/') == std::string::npos) s = "/dev/" + s;
            return std::make_unique<TermiosSerialDevice>(s);
    }
    return nullptr;
}

void AttachSerialDevices(SerialPorts& ports,
                         const std::array<std::string, SerialPorts::kPortCount>& wiring,
                         const SerialDeviceFactory& simulated, std::vector<std::string>& messages,
                         const EmulatedTncContext* emulated) {
    for (int port = 1; port <= SerialPorts::kPortCount; ++port) {
        const std::string& wanted = wiring[static_cast<std::size_t>(port - 1)];
        std::string error;
        auto device = MakeSerialDevice(wanted, error, simulated, emulated);
        // The error is tested, not the device: "none" also gives no device but deserves no
        // message.
        if (!error.empty()) {
            messages.push_back("COM" + std::to_string(port) + ": " + error + "; nothing connected");
        }
        // Worked out before the call below, because device is null once it has been moved from.
        std::string description = device ? Trimmed(wanted) : "none";
        ports.Attach(port, std::move(device), description);
    }
}

}  // namespace platform
