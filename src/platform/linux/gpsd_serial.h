#pragma once
// A GPS reached through gpsd ("gpsd:HOST:PORT"): the device connects to the gpsd daemon, asks it
// to watch the receivers and pass their sentences on raw, and gives the station those sentences
// as a serial GPS would give them; gpsd's own reports (JSON lines) are left out. What the station
// sends to the GPS (NMEA output, waypoints) is dropped: gpsd owns the receiver. Connecting never
// waits; a gpsd that is not running, or goes away, is tried again every kRetrySeconds, and each
// outage and each return is told once through TakeNotice (the port itself stays with the
// station throughout: the device keeps its own link to gpsd).
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/gpsd_sentences.h"
#include "platform/serial_port.h"

namespace platform {

class GpsdSerialDevice : public SerialDevice {
public:
    static constexpr double kRetrySeconds = 30;
    static constexpr double kConnectSeconds = 5;
    static constexpr int kDefaultPort = 2947;
    // The longest sentence passed on; a longer line is dropped whole.
    static constexpr std::size_t kLongestLine = GpsdSentences::kLongestLine;

    // seconds: a running count of seconds for the retry times (the host's monotonic clock when
    // not given).
    explicit GpsdSerialDevice(std::string hostAndPort, std::function<double()> seconds = {});
    ~GpsdSerialDevice() override;
    GpsdSerialDevice(const GpsdSerialDevice&) = delete;
    GpsdSerialDevice& operator=(const GpsdSerialDevice&) = delete;

    // Starts connecting; fails only for an address that names no host and port.
    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    // Dropped: nothing is written to a receiver that gpsd reads.
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool /*dtr*/, bool /*rts*/) override {}
    bool Dsr() override { return state_ == State::Watching; }
    // The device itself comes back when gpsd does.
    bool Vanished() override { return false; }
    // Woken by gpsd's sentences, and at the time of the next try.
    void PrepareWait(WakeSet& wake) override;
    // A message for the operator about a change (gpsd not there, gone, back), once; else empty.
    std::string TakeNotice() override;

    bool Connected() const { return state_ == State::Watching; }

private:
    enum class State { Closed, Connecting, Watching, Down };
    void Advance();
    void StartConnecting();
    void StartWatching();
    void Fail(bool wasWatching);
    void TakeBytes();

    std::string hostAndPort_;
    std::string host_, port_;
    std::function<double()> seconds_;
    State state_ = State::Closed;
    int fd_ = -1;
    double since_ = 0;         // when connecting began, or when the next try is due
    bool outageTold_ = false;  // the current outage has been told
    std::string notice_;
    // The line being read from gpsd, and the sentences ready for the station.
    GpsdSentences sentences_;
};

// Splits the part after "gpsd:" into host and port: "" is localhost:2947, "HOST" takes port
// 2947, "HOST:PORT" and "[v6]:PORT" as given. False when the port is not a number 1..65535.
bool SplitGpsdAddress(const std::string& address, std::string& host, std::string& port);

}  // namespace platform
