#pragma once
// A GPS receiver at the far end of a serial port, replaying a recording of a real one: its bytes
// come out at the pace of the receiver's line (4800 baud by default) on a Clock, from the moment
// the port is opened, so that the station reads the sentences as they would arrive from the
// receiver itself. What the station sends to it is kept. Pure code on a Clock.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace platform::sim {

class SimulatedGps : public SerialDevice {
public:
    static constexpr double kDefaultBaud = 4800;

    SimulatedGps(Clock& clock, std::string_view recording, double baud = kDefaultBaud);

    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool /*dtr*/, bool /*rts*/) override {}
    bool Dsr() override { return open_; }
    bool Vanished() override { return false; }

    // Whether every byte of the recording has been sent.
    bool Finished() const { return given_ >= recording_.size(); }
    // What the station wrote to the receiver.
    const std::string& Received() const { return received_; }

private:
    double Seconds();
    Clock& clock_;
    std::string recording_;
    double bytesPerSecond_;
    double openedAt_ = 0;
    std::size_t given_ = 0;
    bool open_ = false;
    std::string received_;
};

}  // namespace platform::sim
