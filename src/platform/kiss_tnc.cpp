// The KISS TNC device: the carrier link's up and down, frames both ways, and the counts.
#include "platform/kiss_tnc.h"

#include "platform/clock.h"

namespace platform {

KissTnc::KissTnc(std::unique_ptr<SerialDevice> carrier, Clock& clock, KissTncOptions options)
    : carrier_(std::move(carrier)), clock_(clock), options_(std::move(options)) {
    parameters_.fill(-1);
}

void KissTnc::Tell(std::string text) {
    notice_ = std::move(text);
}

std::string KissTnc::TakeNotice() {
    std::string n;
    n.swap(notice_);
    return n;
}

Fault KissTnc::Open(int baud) {
    open_ = true;
    baud_ = options_.carrierBaud > 0 ? options_.carrierBaud : baud;
    TryOpen();
    return Fault::None;
}

void KissTnc::Close() {
    if (carrier_) carrier_->Close();
    open_ = false;
    up_ = false;
    deframer_.Reset();
}

void KissTnc::SetModemControl(bool /*dtr*/, bool /*rts*/) {}

void KissTnc::TryOpen() {
    carrier_->Close();
    deframer_.Reset();
    if (carrier_->Open(baud_) == Fault::None && !carrier_->Vanished()) {
        up_ = true;
        if (reportedDown_) Tell("KISS TNC " + options_.name + " connected");
        reportedDown_ = false;
        // A TNC that was restarted has forgotten what it was told.
        for (int command = 0; command < static_cast<int>(parameters_.size()); ++command) {
            int value = parameters_[static_cast<std::size_t>(command)];
            if (value >= 0) {
                char byte = static_cast<char>(value);
                SendToCarrier(kiss::EncodeFrame(options_.channel, command, {&byte, 1}), false);
            }
        }
        return;
    }
    up_ = false;
    nextTry_ = RunningSeconds(clock_.Now()) + kRetrySeconds;
    if (!reportedDown_) {
        Tell("KISS TNC " + options_.name + " cannot be reached; trying every 10 s");
        reportedDown_ = true;
    }
}

void KissTnc::LinkLost() {
    carrier_->Close();
    up_ = false;
    deframer_.Reset();
    nextTry_ = RunningSeconds(clock_.Now()) + kRetrySeconds;
    if (!reportedDown_) {
        Tell("KISS TNC " + options_.name + " lost; trying again every 10 s");
        reportedDown_ = true;
    }
}

void KissTnc::Service() {
    if (!open_) return;
    if (!up_) {
        double now = RunningSeconds(clock_.Now());
        // A clock set back must not postpone the next try by the amount it went back.
        if (nextTry_ - now > kRetrySeconds) nextTry_ = now + kRetrySeconds;
        if (now < nextTry_) return;
        TryOpen();
        if (!up_) return;
    }
    std::array<char, 512> chunk{};
    while (emulator_.OutputWaiting() < kOutputHighWater) {
        std::size_t n = carrier_->Receive(chunk.data(), chunk.size());
        if (n == 0) break;
        deframer_.Take(std::string_view(chunk.data(), n),
                       [this](const kiss::Deframed& d) { TakeDeframed(d); });
    }
    if (carrier_->Vanished()) LinkLost();
}

void KissTnc::TakeDeframed(const kiss::Deframed& d) {
    switch (d.kind) {
        case kiss::Deframed::Kind::BadEscape:
            ++counts_.badEscape;
            return;
        case kiss::Deframed::Kind::Oversize:
            ++counts_.oversize;
            return;
        case kiss::Deframed::Kind::Frame:
            break;
    }
    if (d.port != options_.channel) {
        ++counts_.otherChannel;
        return;
    }
    if (d.command != kiss::kData) {
        ++counts_.unknownCommand;
        return;
    }
    ax25::UiFrame frame;
    switch (ax25::DecodeUi(d.payload, frame)) {
        case ax25::FrameFault::None:
            ++counts_.heard;
            emulator_.Heard(frame);
            return;
        case ax25::FrameFault::ShortAddress:
            ++counts_.shortAddress;
            return;
        case ax25::FrameFault::BadExtension:
            ++counts_.badExtension;
            return;
        case ax25::FrameFault::BadCall:
            ++counts_.badCall;
            return;
        case ax25::FrameFault::NotUi:
            ++counts_.notUi;
            return;
        case ax25::FrameFault::NotText:
            ++counts_.notText;
            return;
        case ax25::FrameFault::Oversize:
            ++counts_.oversize;
            return;
    }
}

std::size_t KissTnc::Receive(char* buf, std::size_t max) {
    if (!open_) return 0;
    Service();
    return emulator_.TakeOutput(buf, max);
}

void KissTnc::SendToCarrier(const std::string& frame, bool isData) {
    if (!up_) {
        if (isData) ++counts_.unsent;
        return;
    }
    Fault f = carrier_->Send(frame);
    if (f == Fault::None) {
        if (isData) ++counts_.sent;
        return;
    }
    if (isData) ++counts_.unsent;
    if (carrier_->Vanished() || f == Fault::DeviceIo) LinkLost();
}

Fault KissTnc::Send(std::string_view bytes) {
    if (!open_) return Fault::BadFileNumber;
    Service();
    frames_.clear();
    changed_.clear();
    emulator_.Take(bytes, frames_, changed_);
    for (const ChannelParameter& c : changed_) {
        parameters_[static_cast<std::size_t>(c.command & 0x0F)] = c.value;
        char byte = static_cast<char>(c.value);
        SendToCarrier(kiss::EncodeFrame(options_.channel, c.command, {&byte, 1}), false);
    }
    for (const ax25::UiFrame& frame : frames_) {
        SendToCarrier(kiss::EncodeFrame(options_.channel, kiss::kData, ax25::EncodeUi(frame)),
                      true);
    }
    // The TNC took the bytes, whatever became of the frames: a radio link is not acknowledged.
    return Fault::None;
}

}  // namespace platform
