#pragma once
// Serial ports COM1..COM4 as the station uses them: opened at a baud rate (8 data bits, no
// parity, one stop bit, no handshakes), a 2048-byte receive buffer with an overflow condition,
// reads of what waits, writes, the DTR and RTS lines and the DSR input. Where each port leads
// (a serial device, a pseudo-terminal, a TCP peer, a simulated device) is set up outside the
// station's configuration: a port without a device behaves as a port with nothing connected.
//
// Received bytes are never thrown away: a look at a port takes from its device only what the
// receive buffer has room for, and the rest stays with the device (in the operating system's
// buffers) until the station has read the buffer down. A device that goes away, or cannot be
// opened, leaves its port open but lost: reads find nothing new, writes go nowhere, and
// RetryLost opens the device again every kRetrySeconds until it is back. Each loss and each
// return is told once through TakeChange, with the reason in LostReason. A device that connects
// in the background (a network peer) is neither back nor lost again until its connection is made
// or has failed: nothing waits for it.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fault.h"
#include "platform/wake_set.h"

namespace platform {

// One device at the far end of a port. A new kind of device implements the pure functions; the
// others have defaults that suit a device which cannot tell more.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // Opens (or opens again after a loss); on failure Problem() says why.
    virtual Fault Open(int baud) = 0;
    virtual void Close() = 0;
    // Copies up to max received bytes into buf without waiting; returns the count. Bytes not
    // asked for stay with the device.
    virtual std::size_t Receive(char* buf, std::size_t max) = 0;
    virtual Fault Send(std::string_view bytes) = 0;
    virtual void SetModemControl(bool dtr, bool rts) = 0;
    virtual bool Dsr() = 0;
    // True once the device has gone away (unplugged, peer closed); Problem() says why.
    virtual bool Vanished() = 0;
    // An opening that goes on after Open returned (a network connection on its way): true until
    // it has been made, or has failed (Vanished() then, with Problem()). Asking carries it on
    // without waiting; PrepareWait watches it meanwhile. What is sent meanwhile is kept for the
    // connection.
    virtual bool Connecting() { return false; }

    // Why the last Open failed or the device vanished, in a few words for the operator
    // ("No such file or directory", "closed by the far end"); empty when it cannot tell.
    virtual std::string Problem() const { return {}; }
    // Adds what ends a wait for this device's input: its host descriptor (WakeSet::Watch), or
    // when it will have bytes by itself (WakeSet::DueIn, 0 when it has some now). A device that
    // says nothing is looked at kPollSeconds apart.
    virtual void PrepareWait(WakeSet& wake) { wake.DueIn(kPollSeconds); }
    // The device lost bytes before the station could take them (a line's hardware or kernel
    // buffer overran) since the last call.
    virtual bool TakeOverrun() { return false; }
    // Something the device has to tell the operator once (its far end lost or reached again);
    // empty when there is nothing new. Devices that keep their own link to a far end use it.
    virtual std::string TakeNotice() { return {}; }
};

// Makes the device a port's description names ("/dev/ttyUSB0", "localhost:8001", "sim:...").
using SerialDeviceFactory =
    std::function<std::unique_ptr<SerialDevice>(const std::string& description)>;

// A port's state changed: its device was lost (or could not be opened), or is back.
enum class PortChange { Lost, Back };

class SerialPorts {
public:
    static constexpr int kPortCount = 4;
    static constexpr std::size_t kReceiveBufferSize = 2048;
    static constexpr double kRetrySeconds = 10;

    // Port numbers are 1..4 (COM1..COM4).
    void Attach(int port, std::unique_ptr<SerialDevice> device, std::string description);
    const std::string& Description(int port) const;
    bool HasDevice(int port) const;
    SerialDevice* Device(int port);

    // Opens the port. When the device cannot be opened the fault is returned, and the port is
    // open but lost (retried by RetryLost); only a port that does not exist stays closed.
    Fault Open(int port, int baud);
    void Close(int port);
    bool IsOpen(int port) const;
    int Baud(int port) const;
    // Moves what the device has received into the buffer, as far as it has room, and tells how
    // many bytes wait.
    std::size_t BytesWaiting(int port);
    // Takes up to n waiting bytes.
    std::string Read(int port, std::size_t n);
    // Writes to the device; a lost port takes the text and sends it nowhere.
    Fault Write(int port, std::string_view text);
    void SetDtr(int port, bool on);
    void SetRts(int port, bool on);
    bool Dtr(int port) const;
    bool Rts(int port) const;
    bool Dsr(int port);
    // The overflow condition: the device lost bytes before the station could take them.
    // Reading clears it.
    bool TakeOverflow(int port);

    // Loss and return of devices.
    bool Lost(int port) const;
    const std::string& LostReason(int port) const;
    // Opens again every lost port whose turn has come; now is any steady count of seconds
    // (the first call after a loss starts the port's count).
    void RetryLost(double now);
    // Seconds from now until the next lost port is to be tried (a large number when none is).
    double SecondsUntilRetry(double now) const;
    // The port's next change not yet told: a loss first, then a return.
    std::optional<PortChange> TakeChange(int port);

    // For the waiting primitive: moves what every open port's device holds into its buffer
    // (as far as there is room), and adds to the set what ends a wait for more: the devices of
    // the ports that still have room.
    void PrepareWait(WakeSet& wake);

private:
    struct Port {
        std::unique_ptr<SerialDevice> device;
        std::string description;
        bool open = false;
        int baud = 0;
        bool dtr = false, rts = false;
        bool overflow = false;
        bool lost = false;
        bool connecting = false;  // the device's opening goes on (Connecting())
        bool lossUntold = false, returnUntold = false;
        double nextTry = -1;  // below 0: set at the next RetryLost
        std::string reason;
        std::array<char, kReceiveBufferSize> ring{};
        std::size_t head = 0, count = 0;
    };
    Port* Find(int port);
    const Port* Find(int port) const;
    void Pump(Port& p);
    void MarkLost(Port& p, Fault fault);
    void SettleConnecting(Port& p);
    void MarkBack(Port& p);
    std::array<Port, kPortCount> ports_{};
};

}  // namespace platform
