// The line-server device: connecting and its waits, login, the lines both ways and the timers.
#include "platform/line_server_tnc.h"

#include <array>

namespace platform {

// Takes over the carrier but only refers to the clock, which must outlive this object. Nothing is
// connected before Open.
LineServerTnc::LineServerTnc(std::unique_ptr<SerialDevice> carrier, Clock& clock,
                             LineServerSettings settings, MapAreaSource area)
    : carrier_(std::move(carrier)),
      clock_(clock),
      settings_(std::move(settings)),
      area_(std::move(area)) {}

double LineServerTnc::Now() {
    return RunningSeconds(clock_.Now());
}

// The swap empties notice_, so a second call returns nothing until TakeLine sets a new text.
std::string LineServerTnc::TakeNotice() {
    std::string n;
    n.swap(notice_);
    return n;
}

void LineServerTnc::SetModemControl(bool /*dtr*/, bool /*rts*/) {}

Fault LineServerTnc::Open(int baud) {
    open_ = true;
    baud_ = baud;
    double now = Now();
    // The serial layer tries a lost device every 10 s; the server is not called before its
    // wait is over (half a second early is in time). A clock set back does not stretch the wait.
    double wait = line_server::RetryDelaySeconds(failures_);
    // The failure count has already gone up when this runs, so the limit is one step above the
    // wait last set: after a first failure nextTry_ is 30 s away and the limit is 60 s.
    if (nextTry_ - now > wait) nextTry_ = now + wait;
    if (now + 0.5 < nextTry_) return Fault::DeviceIo;
    return Connect();
}

// The failure count and nextTry_ stay, so closing and opening again does not shorten the wait.
void LineServerTnc::Close() {
    if (carrier_) carrier_->Close();
    open_ = false;
    state_ = State::Down;
    connecting_ = false;
}

// Clears what belongs to one connection. A partial line kept from the old one would be joined to
// the first line of the new one. The emulator's settings and toldUnverified_ carry over.
Fault LineServerTnc::Connect() {
    // One connection at a time: whatever was there is closed first.
    carrier_->Close();
    state_ = State::Down;
    connecting_ = false;
    partial_.clear();
    lineTooLong_ = false;
    loginSent_ = false;
    filterArea_.reset();
    Fault f = carrier_->Open(baud_);
    if (f == Fault::None && carrier_->Vanished()) f = Fault::DeviceIo;
    if (f != Fault::None) {
        Unreachable();
        return f;
    }
    // The login waits in the carrier until the connection is made.
    connecting_ = carrier_->Connecting();
    double now = Now();
    state_ = State::Connected;
    problem_.clear();
    ++counts_.connects;
    connectedAt_ = now;
    lastHeard_ = now;
    lastSent_ = now;
    lastFilterCheck_ = now;
    TryLogin();
    // TryLogin may have lost the connection while sending, and it reports that only through
    // state_.
    return state_ == State::Down ? Fault::DeviceIo : Fault::None;
}

void LineServerTnc::Unreachable() {
    carrier_->Close();
    state_ = State::Down;
    connecting_ = false;
    std::string why = carrier_->Problem();
    problem_ = "cannot be reached" + (why.empty() ? std::string() : ": " + why);
    // The wait is worked out before the count goes up, so the first failure waits 30 s and the
    // second 60 s.
    nextTry_ = Now() + line_server::RetryDelaySeconds(failures_);
    ++failures_;
}

// More than a query: the first call after the carrier has finished settles the attempt, either
// through Unreachable or by restarting the timers. Service relies on this before it reads.
bool LineServerTnc::Connecting() {
    if (!connecting_) return false;
    if (carrier_->Connecting()) return true;
    connecting_ = false;
    if (carrier_->Vanished()) {
        Unreachable();
        return false;
    }
    // Silence and keep-alives count from the moment the server could first be heard.
    double now = Now();
    connectedAt_ = now;
    lastHeard_ = now;
    lastSent_ = now;
    return false;
}

void LineServerTnc::Lost(std::string why) {
    carrier_->Close();
    state_ = State::Down;
    connecting_ = false;
    problem_ = std::move(why);
    double now = Now();
    // Only a connection that lasted clears the count. A server that accepts and soon drops the
    // link keeps lengthening the wait.
    if (now - connectedAt_ >= kHealthySeconds) failures_ = 0;
    nextTry_ = now + line_server::RetryDelaySeconds(failures_);
    ++failures_;
}

// May end in Lost, which closes the carrier and sets the state to Down, so callers must look at
// state_ before they go on.
void LineServerTnc::SendLine(const std::string& line) {
    Fault f = carrier_->Send(line + "\r\n");
    if (f == Fault::None) {
        lastSent_ = Now();
        return;
    }
    if (carrier_->Vanished() || f == Fault::DeviceIo) Lost("closed by the server");
}

// Does nothing until MYCALL is known, and runs once per connection. A configured filter wins over
// the map. With no map yet the login goes out without a filter, and CheckFilter sends one later
// because filterArea_ is still empty.
void LineServerTnc::TryLogin() {
    if (state_ == State::Down || loginSent_ || !emulator_.HasMyCall()) return;
    std::string filter = settings_.filter;
    if (filter.empty() && area_) {
        filterArea_ = area_();
        if (filterArea_) filter = line_server::AreaFilter(*filterArea_);
    }
    loggedInCall_ = ax25::AddressText(emulator_.MyCall());
    loginSent_ = true;
    SendLine(line_server::LoginLine(loggedInCall_, settings_.passcode, settings_.version, filter));
}

void LineServerTnc::CheckFilter() {
    if (!settings_.filter.empty() || !area_ || !loginSent_) return;
    double now = Now();
    // A clock set back makes now smaller than the last check; the second condition then lets the
    // check run instead of waiting for the clock to catch up.
    if (now - lastFilterCheck_ < kFilterCheckSeconds && now >= lastFilterCheck_) return;
    lastFilterCheck_ = now;
    std::optional<line_server::MapArea> area = area_();
    if (!area) return;
    // Compares with the area last sent, not the one last looked at, so many small moves add up
    // until a new filter is due.
    if (filterArea_ && !line_server::AreaMovedEnough(*filterArea_, *area)) return;
    filterArea_ = area;
    SendLine("#filter " + line_server::AreaFilter(*area));
}

// The line must not be empty, since its first character is read; TakeBytes passes on no empty
// ones. Comments count as a sign of life too.
void LineServerTnc::TakeLine(std::string_view line) {
    lastHeard_ = Now();
    if (line.front() == '#') {
        ++counts_.comments;
        using line_server::LoginAnswer;
        LoginAnswer answer = line_server::ReadLoginAnswer(line, loggedInCall_);
        // A "verified" answer without a usable pass code falls through to Unverified, so Send
        // holds the frames back whatever the server says.
        if (answer == LoginAnswer::Verified && line_server::IsSendingPasscode(settings_.passcode)) {
            state_ = State::Verified;
        } else if (answer != LoginAnswer::None) {
            state_ = State::Unverified;
            if (!toldUnverified_) {
                toldUnverified_ = true;
                notice_ = line_server::IsSendingPasscode(settings_.passcode)
                              ? "Line server login unverified: own frames are not sent"
                              : "No NETPASS in PORTS.TXT: the line server is receive only";
            }
        }
        return;
    }
    ++counts_.linesHeard;
    emulator_.HeardLine(line);
}

// Lines may be split across reads; partial_ keeps the beginning. In "\r\n" the first character
// ends the line and the second finds partial_ empty and is ignored.
void LineServerTnc::TakeBytes(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (lineTooLong_) {
                ++counts_.longLines;
                lastHeard_ = Now();
            } else if (!partial_.empty()) {
                TakeLine(partial_);
            }
            partial_.clear();
            lineTooLong_ = false;
            continue;
        }
        if (lineTooLong_) continue;
        // A line of 1024 bytes still passes. One more byte drops it all, and the rest is skipped
        // until the line end, where it is counted.
        if (partial_.size() >= kLongestLine) {
            lineTooLong_ = true;
            partial_.clear();
            continue;
        }
        partial_ += c;
    }
}

// Does the device's periodic work, driven by Receive and Send, so one of them must be called
// regularly. It reads first, then judges whether the link still lives, and only then sends login,
// filter or keep-alive.
void LineServerTnc::Service() {
    if (!open_ || state_ == State::Down || Connecting()) return;
    std::array<char, 1024> chunk{};
    bool heldBack = false;
    for (;;) {
        // Checked before each read, so the output can pass the mark by what one chunk of 1024
        // bytes yields.
        if (emulator_.OutputWaiting() >= kOutputHighWater) {
            heldBack = true;
            break;
        }
        std::size_t n = carrier_->Receive(chunk.data(), chunk.size());
        if (n == 0) break;
        TakeBytes(std::string_view(chunk.data(), n));
    }
    // Tested after the reading, so that lines taken in before the server closed still reach the
    // station.
    if (carrier_->Vanished()) {
        Lost("closed by the server");
        return;
    }
    double now = Now();
    // While the station has not taken what was heard, the server is not read and its silence
    // cannot be judged.
    if (heldBack || lastHeard_ > now) lastHeard_ = now;
    if (now - lastHeard_ >= kSilenceSeconds) {
        Lost("silent for 120 s");
        return;
    }
    if (loginSent_ && loggedInCall_ != ax25::AddressText(emulator_.MyCall())) {
        // A new own call needs a new login.
        Connect();
        return;
    }
    TryLogin();
    CheckFilter();
    // TryLogin or CheckFilter may just have lost the connection, so the state is tested again.
    if (state_ != State::Down && loginSent_ &&
        (now - lastSent_ >= kKeepAliveSeconds || now < lastSent_)) {
        SendLine("#keepalive");
    }
}

// Deadlines are given as seconds from now: last heard at 100 and now at 150 leaves 70 s of silence
// allowed. A device that is down sets no timer of its own, as only Open brings it back.
void LineServerTnc::PrepareWait(WakeSet& wake) {
    if (emulator_.OutputWaiting() > 0) wake.DueIn(0);
    if (state_ == State::Down) return;
    carrier_->PrepareWait(wake);
    double now = Now();
    wake.DueIn(lastHeard_ + kSilenceSeconds - now);
    if (loginSent_) wake.DueIn(lastSent_ + kKeepAliveSeconds - now);
    if (settings_.filter.empty() && area_) wake.DueIn(lastFilterCheck_ + kFilterCheckSeconds - now);
}

// Text the emulator still holds is handed out even when the link is down.
std::size_t LineServerTnc::Receive(char* buf, std::size_t max) {
    Service();
    return emulator_.TakeOutput(buf, max);
}

// Service runs first, so a login answer already received counts for these frames. The emulator
// takes the bytes in any state, which is how MYCALL is learned; the login follows at the next
// Service. The result is None even when frames are held, and only the counts show it.
Fault LineServerTnc::Send(std::string_view bytes) {
    Service();
    frames_.clear();
    ignored_.clear();
    emulator_.Take(bytes, frames_, ignored_);
    for (const ax25::UiFrame& frame : frames_) {
        if (state_ != State::Verified) {
            ++counts_.framesHeld;
            continue;
        }
        SendLine(ax25::AddressText(frame.source) + ">" + ax25::AddressText(frame.destination) +
                 ",TCPIP*:" + frame.info);
        // A loss during SendLine shows only here. The remaining frames of the batch then fail the
        // Verified test and are held as well.
        if (state_ == State::Down) {
            ++counts_.framesHeld;
        } else {
            ++counts_.framesSent;
        }
    }
    return Fault::None;
}

}  // namespace platform
