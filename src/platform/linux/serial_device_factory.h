#pragma once
// Turns a port's device description from the ports file into a device: a path is a terminal
// line, "host:port" a TCP peer, "gpsd:HOST:PORT" a GPS behind gpsd, "sim" or "sim:..." a
// simulated device from the registry the caller passes in, "kiss:..." or "net:..." an emulated
// text-mode TNC on a KISS TNC or a network line server, "none" or nothing no device at all.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/emulated_tnc_devices.h"
#include "platform/serial_port.h"

namespace platform {

enum class DeviceKind { None, TerminalLine, Tcp, Simulated, EmulatedTnc, Gpsd };

// Which kind of device a description names (after trimming; "none"/"sim" in any case). A bare
// word such as "ttyUSB0" is taken as a device under /dev.
DeviceKind KindOfDevice(const std::string& wanted);

// The device for a description, or nullptr: for "none" (error stays empty) or when it cannot be
// made (error says why). Nothing is opened yet. Emulated TNCs need the context.
std::unique_ptr<SerialDevice> MakeSerialDevice(const std::string& wanted, std::string& error,
                                               const SerialDeviceFactory& simulated = {},
                                               const EmulatedTncContext* emulated = nullptr);

// Attaches the four described devices to COM1..COM4 (index 0 is COM1). Each port's description
// becomes the text given; what could not be made is attached as nothing connected, with a
// message for the operator.
void AttachSerialDevices(SerialPorts& ports,
                         const std::array<std::string, SerialPorts::kPortCount>& wiring,
                         const SerialDeviceFactory& simulated, std::vector<std::string>& messages,
                         const EmulatedTncContext* emulated = nullptr);

}  // namespace platform
