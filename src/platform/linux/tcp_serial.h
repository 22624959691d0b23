#pragma once
// A serial device reached over TCP ("host:port", "[::1]:8001"): a networked TNC, a serial
// server or a simulator on another machine. Opening starts the connection and returns: it is
// made (or refused, or given up after a short time-out) while the station carries on, and what
// the station sends meanwhile is sent once it is made. Reads never wait; the peer closing the
// connection makes the device vanish. A TCP link has no modem lines: DTR and RTS are ignored
// and DSR reads true while connected.
#include <sys/socket.h>
#include <chrono>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace platform {

class TcpSerialDevice : public SerialDevice {
public:
    static constexpr int kConnectTimeoutMs = 3000;

    explicit TcpSerialDevice(std::string hostAndPort, int connectTimeoutMs = kConnectTimeoutMs);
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
    // While connecting, the wait watches the socket turning writable and the time-out.
    void PrepareWait(WakeSet& wake) override;
    bool Connecting() override;

private:
    struct Address {
        sockaddr_storage address{};
        socklen_t length = 0;
    };
    void MarkVanished(std::string why);
    // Starts connecting to the next address; false when none is left (problem_ says why).
    bool ConnectNext();
    void Connected();
    Fault SendNow(std::string_view bytes);
    std::string hostAndPort_;
    int connectTimeoutMs_;
    int fd_ = -1;
    bool vanished_ = false;
    bool connecting_ = false;
    std::vector<Address> addresses_;  // those not tried yet, in the resolver's order
    int lastError_ = 0;
    std::chrono::steady_clock::time_point deadline_{};
    std::string pending_;  // sent while connecting
    std::string problem_;
};

// Splits "host:port" or "[v6-address]:port"; false when there is no usable port.
bool SplitHostPort(const std::string& address, std::string& host, std::string& port);

}  // namespace platform
