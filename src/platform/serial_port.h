#pragma once
// Serial ports COM1..COM4 as the station uses them: opened at a baud rate (8 data bits, no
// parity, one stop bit, no handshakes), a 2048-byte receive buffer with an overflow condition,
// reads of what waits, writes, the DTR and RTS lines and the DSR input. Where each port leads
// (a serial device, a pseudo-terminal, a TCP peer, a simulated device) is set up outside the
// station's configuration: a port without a device behaves as a port with nothing connected.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fault.h"

namespace platform {

// One device at the far end of a port.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    virtual Fault Open(int baud) = 0;
    virtual void Close() = 0;
    // Copies up to max received bytes into buf without waiting; returns the count.
    virtual std::size_t Receive(char* buf, std::size_t max) = 0;
    virtual Fault Send(std::string_view bytes) = 0;
    virtual void SetModemControl(bool dtr, bool rts) = 0;
    virtual bool Dsr() = 0;
    // True once the device has gone away (unplugged, peer closed).
    virtual bool Vanished() = 0;
    // Something the device has to tell the operator once (its far end lost or reached again);
    // empty when there is nothing new. Devices that keep their own link to a far end use it.
    virtual std::string TakeNotice() { return {}; }
};

// Makes the device a port's description names ("/dev/ttyUSB0", "localhost:8001", "sim:...").
using SerialDeviceFactory = std::function<std::unique_ptr<SerialDevice>(const std::string& description)>;

class SerialPorts {
public:
    static constexpr int kPortCount = 4;
    static constexpr std::size_t kReceiveBufferSize = 2048;

    // Port numbers are 1..4 (COM1..COM4).
    void Attach(int port, std::unique_ptr<SerialDevice> device, std::string description);
    const std::string& Description(int port) const;
    bool HasDevice(int port) const;
    SerialDevice* Device(int port);

    Fault Open(int port, int baud);
    void Close(int port);
    bool IsOpen(int port) const;
    int Baud(int port) const;
    // Moves what the device has received into the buffer and tells how many bytes wait.
    std::size_t BytesWaiting(int port);
    // Takes up to n waiting bytes.
    std::string Read(int port, std::size_t n);
    Fault Write(int port, std::string_view text);
    void SetDtr(int port, bool on);
    void SetRts(int port, bool on);
    bool Dtr(int port) const;
    bool Rts(int port) const;
    bool Dsr(int port);
    // The overflow condition: bytes were lost because the buffer was full. Reading clears it.
    bool TakeOverflow(int port);

private:
    struct Port {
        std::unique_ptr<SerialDevice> device;
        std::string description;
        bool open = false;
        int baud = 0;
        bool dtr = false, rts = false;
        bool overflow = false;
        std::array<char, kReceiveBufferSize> ring{};
        std::size_t head = 0, count = 0;
    };
    Port* Find(int port);
    const Port* Find(int port) const;
    void Pump(Port& p);
    std::array<Port, kPortCount> ports_{};
};

}  // namespace platform
