// The line-server device: connection, login, the lines both ways and the timers.
#include "platform/line_server_tnc.h"

#include <array>

#include "platform/clock.h"

namespace platform {

LineServerTnc::LineServerTnc(std::unique_ptr<SerialDevice> carrier, Clock& clock,
                             LineServerSettings settings, MapAreaSource area, std::string name)
    : carrier_(std::move(carrier)),
      clock_(clock),
      settings_(std::move(settings)),
      area_(std::move(area)),
      name_(std::move(name)) {}

double LineServerTnc::Now() {
    return RunningSeconds(clock_.Now());
}

void LineServerTnc::Tell(std::string text) {
    notice_ = std::move(text);
}

std::string LineServerTnc::TakeNotice() {
    std::string n;
    n.swap(notice_);
    return n;
}

void LineServerTnc::SetModemControl(bool /*dtr*/, bool /*rts*/) {}

Fault LineServerTnc::Open(int baud) {
    open_ = true;
    baud_ = baud;
    failures_ = 0;
    Connect();
    return Fault::None;
}

void LineServerTnc::Close() {
    if (carrier_) carrier_->Close();
    open_ = false;
    state_ = State::Down;
}

double LineServerTnc::SecondsToNextTry() {
    return state_ == State::Down ? nextTry_ - Now() : 0;
}

void LineServerTnc::ScheduleRetry() {
    nextTry_ = Now() + line_server::RetryDelaySeconds(failures_);
    ++failures_;
}

void LineServerTnc::Connect() {
    // One connection at a time: whatever was there is closed first.
    carrier_->Close();
    state_ = State::Down;
    partial_.clear();
    lineTooLong_ = false;
    loginSent_ = false;
    filterArea_.reset();
    if (carrier_->Open(baud_) != Fault::None || carrier_->Vanished()) {
        ScheduleRetry();
        if (!reportedDown_) {
            Tell("Line server " + name_ + " cannot be reached; trying again later");
            reportedDown_ = true;
        }
        return;
    }
    double now = Now();
    state_ = State::Connected;
    ++counts_.connects;
    connectedAt_ = now;
    lastHeard_ = now;
    lastSent_ = now;
    lastFilterCheck_ = now;
    if (reportedDown_) Tell("Line server " + name_ + " connected");
    reportedDown_ = false;
    TryLogin();
}

void LineServerTnc::Lost(const char* why) {
    carrier_->Close();
    state_ = State::Down;
    if (Now() - connectedAt_ >= kHealthySeconds) failures_ = 0;
    ScheduleRetry();
    if (!reportedDown_) {
        Tell("Line server " + name_ + " " + why + "; connecting again");
        reportedDown_ = true;
    }
}

void LineServerTnc::SendLine(const std::string& line) {
    Fault f = carrier_->Send(line + "\r\n");
    if (f == Fault::None) {
        lastSent_ = Now();
        return;
    }
    if (carrier_->Vanished() || f == Fault::DeviceIo) Lost("closed the connection");
}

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
    if (now - lastFilterCheck_ < kFilterCheckSeconds && now >= lastFilterCheck_) return;
    lastFilterCheck_ = now;
    std::optional<line_server::MapArea> area = area_();
    if (!area) return;
    if (filterArea_ && !line_server::AreaMovedEnough(*filterArea_, *area)) return;
    filterArea_ = area;
    SendLine("#filter " + line_server::AreaFilter(*area));
}

void LineServerTnc::TakeLine(std::string_view line) {
    lastHeard_ = Now();
    if (line.front() == '#') {
        ++counts_.comments;
        using line_server::LoginAnswer;
        LoginAnswer answer = line_server::ReadLoginAnswer(line, loggedInCall_);
        if (answer == LoginAnswer::Verified && line_server::IsSendingPasscode(settings_.passcode)) {
            state_ = State::Verified;
        } else if (answer != LoginAnswer::None) {
            state_ = State::Unverified;
            if (!toldUnverified_) {
                toldUnverified_ = true;
                Tell(line_server::IsSendingPasscode(settings_.passcode)
                         ? "Line server login unverified: own frames are not sent"
                         : "No NETPASS in PORTS.TXT: the line server is receive only");
            }
        }
        return;
    }
    ++counts_.linesHeard;
    emulator_.HeardLine(line);
}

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
        if (partial_.size() >= kLongestLine) {
            lineTooLong_ = true;
            partial_.clear();
            continue;
        }
        partial_ += c;
    }
}

void LineServerTnc::Service() {
    if (!open_) return;
    double now = Now();
    if (state_ == State::Down) {
        // A clock set back must not postpone the next try by the amount it went back.
        double most = line_server::RetryDelaySeconds(failures_);
        if (nextTry_ - now > most) nextTry_ = now + most;
        if (now < nextTry_) return;
        Connect();
        if (state_ == State::Down) return;
    }
    std::array<char, 1024> chunk{};
    bool heldBack = false;
    for (;;) {
        if (emulator_.OutputWaiting() >= kOutputHighWater) {
            heldBack = true;
            break;
        }
        std::size_t n = carrier_->Receive(chunk.data(), chunk.size());
        if (n == 0) break;
        TakeBytes(std::string_view(chunk.data(), n));
    }
    if (carrier_->Vanished()) {
        Lost("closed the connection");
        return;
    }
    now = Now();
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
    if (state_ != State::Down && loginSent_ &&
        (now - lastSent_ >= kKeepAliveSeconds || now < lastSent_)) {
        SendLine("#keepalive");
    }
}

std::size_t LineServerTnc::Receive(char* buf, std::size_t max) {
    if (!open_) return 0;
    Service();
    return emulator_.TakeOutput(buf, max);
}

Fault LineServerTnc::Send(std::string_view bytes) {
    if (!open_) return Fault::BadFileNumber;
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
        if (state_ == State::Down) {
            ++counts_.framesHeld;
        } else {
            ++counts_.framesSent;
        }
    }
    return Fault::None;
}

}  // namespace platform
