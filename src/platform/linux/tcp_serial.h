#pragma once
// A serial device reached over TCP ("host:port", "[::1]:8001"): a networked TNC, a serial
// server or a simulator on another machine. Opening connects with a short time-out; reads never
// wait; the peer closing the connection makes the device vanish. A TCP link has no modem lines:
// DTR and RTS are ignored and DSR reads true while connected.
#include <string>

#include "platform/serial_port.h"

namespace platform {

class TcpSerialDevice : public SerialDevice {
public:
    static constexpr int kConnectTimeoutMs = 3000;

    explicit TcpSerialDevice(std::string hostAndPort);
    ~TcpSerialDevice() override;
    TcpSerialDevice(const TcpSerialDevice&) = delete;
    TcpSerialDevice& operator=(const TcpSerialDevice&) = delete;

    // The baud rate is kept for nothing: the link runs as fast as the network does.
    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool dtr, bool rts) override;
    bool Dsr() override;
    bool Vanished() override;
    std::string Problem() const override { return problem_; }
    void PrepareWait(WakeSet& wake) override;

private:
    void MarkVanished(std::string why);
    std::string hostAndPort_;
    int fd_ = -1;
    bool vanished_ = false;
    std::string problem_;
};

// Splits "host:port" or "[v6-address]:port"; false when there is no usable port.
bool SplitHostPort(const std::string& address, std::string& host, std::string& port);

}  // namespace platform
