#pragma once
// A serial device made of two byte queues, for tests: what the far end sends is fed in by the
// test, what the station writes is collected for the test to look at. DSR is settable, every
// change of DTR and RTS is recorded, opening can be made to fail or to go on as a network
// connection does, the device can vanish as an unplugged adapter does and come back, and it can
// report an overrun as a real line does.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial_port.h"

namespace platform {

class MemorySerialDevice : public SerialDevice {
public:
    struct ModemLines {
        bool dtr = false;
        bool rts = false;
        friend bool operator==(const ModemLines&, const ModemLines&) = default;
    };

    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool dtr, bool rts) override;
    bool Dsr() override;
    bool Vanished() override;
    bool Connecting() override { return connecting_; }
    std::string Problem() const override { return problem_; }
    // Bytes fed and not yet received end a wait at once; the test feeds the rest between passes.
    void PrepareWait(WakeSet& wake) override;
    bool TakeOverrun() override;

    // The far end sends bytes; the station receives them on its next look at the port.
    void Feed(std::string_view bytes);
    // What the station has written and nobody has taken yet; taking empties it.
    std::string TakeSent();
    const std::string& Sent() const;
    std::size_t Unreceived() const;

    void SetDsr(bool on);
    // Goes away with what it still held; opening fails until it is plugged in again.
    void Vanish(std::string why = "unplugged");
    void PlugIn();
    // The next Open fails with this fault (once).
    void FailNextOpen(Fault fault);
    // The next Open returns with the connection on its way (once): Connecting() until the test
    // makes it or it fails (the device vanishes with the reason).
    void ConnectSlowlyNextOpen() { connectSlowly_ = true; }
    void MakeConnection() { connecting_ = false; }
    void FailConnection(std::string why);
    // The line lost bytes: the next look at the port finds the overrun.
    void Overrun() { overrun_ = true; }

    bool IsOpen() const;
    int OpenedBaud() const;
    // Each modem-control setting the station made, in order, whether or not it changed anything.
    const std::vector<ModemLines>& ModemChanges() const;

private:
    std::string incoming_;
    std::size_t incomingRead_ = 0;
    std::string sent_;
    std::vector<ModemLines> modemChanges_;
    Fault openFault_ = Fault::None;
    bool open_ = false;
    bool dsr_ = false;
    bool vanished_ = false;
    bool overrun_ = false;
    bool connectSlowly_ = false;
    bool connecting_ = false;
    std::string problem_;
    int baud_ = 0;
};

}  // namespace platform
