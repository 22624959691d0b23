#pragma once
// A ZOLT network line server made to look like a plain text-mode TNC. The text-command emulator
// takes what the station writes; once MYCALL is known the device logs in with the call, the pass
// code and a filter (the configured one, or the area the map shows, sent again when the view has
// moved far enough). Every server line not beginning with "#" is heard as a monitor line, bytes
// as they are. Converse lines leave as "CALL>DEST,TCPIP*:info" only after the server has
// verified the login, and only with a pass code: otherwise they are dropped, never queued.
// A "#" keep-alive goes out after 20 minutes without sending. 120 s without a line, or the
// server closing, ends the connection and the device is gone (the serial layer tells the
// operator and opens it again every 10 s); it connects again only 30 s after such a break, then
// less often, up to every 5 minutes, refusing the openings that come sooner. The pass code goes
// to the server and nowhere else. Pure code on a carrier device and a clock.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/line_server_client.h"
#include "platform/serial_port.h"
#include "platform/text_tnc_emulator.h"

namespace platform {

struct LineServerSettings {
    std::string passcode;  // empty or "-1": receive only
    std::string filter;    // empty: the area the map shows
    std::string version;   // the program's version, for the login line
};

// The area the map shows now; nothing while there is no map yet.
using MapAreaSource = std::function<std::optional<line_server::MapArea>()>;

struct LineServerCounts {
    unsigned long connects = 0;    // connections made
    unsigned long linesHeard = 0;  // lines handed to the station
    unsigned long comments = 0;    // "#" lines from the server
    unsigned long longLines = 0;   // lines too long to be monitor lines, dropped
    unsigned long framesSent = 0;  // own frames sent to the server
    unsigned long framesHeld = 0;  // own frames not sent (not verified, no pass code, link down)
};

class LineServerTnc : public SerialDevice {
public:
    static constexpr double kSilenceSeconds = 120;
    static constexpr double kKeepAliveSeconds = 20 * 60;
    static constexpr double kFilterCheckSeconds = 10;
    // A connection that lasted this long was a good one: the next break waits 30 s again.
    static constexpr double kHealthySeconds = 300;
    static constexpr std::size_t kLongestLine = 1024;
    static constexpr std::size_t kOutputHighWater = 4096;

    enum class State { Down, Connected, Verified, Unverified };

    LineServerTnc(std::unique_ptr<SerialDevice> carrier, Clock& clock, LineServerSettings settings,
                  MapAreaSource area);

    // Connects and logs in (as soon as MYCALL is known). Before the wait after a break is over,
    // or when the server cannot be reached, it fails, and Problem() says why.
    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool dtr, bool rts) override;
    bool Dsr() override { return state_ != State::Down; }
    // Gone after a break (silence, the server closing), until it connects again.
    bool Vanished() override { return open_ && state_ == State::Down; }
    // The server's connection on its way; a failure is a connection that could not be made.
    bool Connecting() override;
    std::string Problem() const override { return problem_; }
    void PrepareWait(WakeSet& wake) override;
    // The login's answer when it keeps the station from sending, once.
    std::string TakeNotice() override;

    State LinkState() const { return state_; }
    const LineServerCounts& Counts() const { return counts_; }
    const TextTncEmulator& Emulator() const { return emulator_; }

private:
    double Now();
    void Service();
    Fault Connect();
    void Lost(std::string why);
    // The connection could not be made: down until the wait after a failure is over.
    void Unreachable();
    void TryLogin();
    void CheckFilter();
    void SendLine(const std::string& line);
    void TakeBytes(std::string_view bytes);
    void TakeLine(std::string_view line);

    std::unique_ptr<SerialDevice> carrier_;
    Clock& clock_;
    LineServerSettings settings_;
    MapAreaSource area_;
    TextTncEmulator emulator_;
    LineServerCounts counts_;
    State state_ = State::Down;
    bool connecting_ = false;  // the carrier's connection is being made
    bool open_ = false;
    bool loginSent_ = false;
    bool toldUnverified_ = false;
    bool lineTooLong_ = false;
    int failures_ = 0;
    int baud_ = 0;
    double nextTry_ = 0;
    double connectedAt_ = 0;
    double lastHeard_ = 0;
    double lastSent_ = 0;
    double lastFilterCheck_ = 0;
    std::string loggedInCall_;
    std::optional<line_server::MapArea> filterArea_;  // the area of the last filter sent
    std::string partial_;                             // a line not yet ended
    std::string problem_;
    std::string notice_;
    std::vector<ax25::UiFrame> frames_;
    std::vector<ChannelParameter> ignored_;
};

}  // namespace platform
