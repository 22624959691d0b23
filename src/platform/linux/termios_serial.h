#pragma once
// A serial device on a host terminal line: a USB adapter, a motherboard port or a
// pseudo-terminal, opened raw at 8N1 with no handshakes, never waiting on reads. DTR and RTS
// go to the line's modem control and DSR is read from it where the line has them (a
// pseudo-terminal has none: DTR/RTS are then ignored and DSR reads false). Where the line's
// driver counts overruns (a real UART), bytes it lost are reported as an overrun.
#include <memory>
#include <string>

#include "platform/serial_port.h"

struct termios;

namespace platform {

// The standard rate at or below the one asked for (300 for anything lower).
int NearestStandardBaud(int baud);

class TermiosSerialDevice : public SerialDevice {
public:
    explicit TermiosSerialDevice(std::string path);
    ~TermiosSerialDevice() override;
    TermiosSerialDevice(const TermiosSerialDevice&) = delete;
    TermiosSerialDevice& operator=(const TermiosSerialDevice&) = delete;

    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool dtr, bool rts) override;
    bool Dsr() override;
    bool Vanished() override;
    std::string Problem() const override { return problem_; }
    void PrepareWait(WakeSet& wake) override;
    bool TakeOverrun() override;

    const std::string& Path() const { return path_; }

private:
    void MarkVanished(std::string why);
    std::string path_;
    int fd_ = -1;
    bool vanished_ = false;
    std::string problem_;
    std::unique_ptr<termios> saved_;  // the line's settings before we opened it
    // The driver's count of lost bytes when last looked at; below 0 when it keeps none.
    long overruns_ = -1;
};

}  // namespace platform
