// The emulated TNC devices on their host carriers.
#include "platform/linux/emulated_tnc_devices.h"

#include "platform/emulated_tnc.h"
#include "platform/kiss_tnc.h"
#include "platform/linux/tcp_serial.h"
#include "platform/linux/termios_serial.h"

namespace platform {

// Turns a port description into a ready-made TNC object: the text is parsed into an address, and
// the address's kind decides which carrier device is built and which TNC takes ownership of it.
// The caller owns the result. Each path that builds nothing returns nullptr, so a caller can test
// the pointer alone and then read error.
std::unique_ptr<SerialDevice> MakeEmulatedTnc(const std::string& description,
                                              const EmulatedTncContext& context,
                                              std::string& error) {
    EmulatedTncAddress address;
    if (!ParseEmulatedTnc(description, address, error)) return nullptr;
    std::string host, port;
    // A serial KISS TNC is reached by a path, so its hostPort isn't tested. For the rest, host and
    // port serve only this test; the TCP device is given the unsplit text.
    if (address.kind != EmulatedTncKind::KissSerial &&
        !SplitHostPort(address.hostPort, host, port)) {
        error = "\"" + address.hostPort + "\" is not host:port";
        return nullptr;
    }
    switch (address.kind) {
        case EmulatedTncKind::KissTcp: {
            KissTncOptions options;
            options.channel = address.channel;
            return std::make_unique<KissTnc>(std::make_unique<TcpSerialDevice>(address.hostPort),
                                             options);
        }
        case EmulatedTncKind::KissSerial: {
            KissTncOptions options;
            options.channel = address.channel;
            // Only a positive baud is matched to a standard rate; zero or less is passed on as 0.
            options.carrierBaud = address.baud > 0 ? NearestStandardBaud(address.baud) : 0;
            return std::make_unique<KissTnc>(std::make_unique<TermiosSerialDevice>(address.path),
                                             options);
        }
        case EmulatedTncKind::LineServer:
            // The clock is dereferenced below, so a null one has to be turned away first.
            if (context.clock == nullptr) {
                error = "no clock for \"" + description + "\"";
                return nullptr;
            }
            return std::make_unique<LineServerTnc>(
                std::make_unique<TcpSerialDevice>(address.hostPort), *context.clock,
                context.lineServer, context.mapArea);
        case EmulatedTncKind::None:
            break;
    }
    error = "not a kiss: or net: device";
    return nullptr;
}

}  // namespace platform
