// The KISS TNC device: opening its link, frames both ways, and the counts.
#include "platform/kiss_tnc.h"

namespace platform {

// Send passes the caller's bytes to emulator_, then wraps the parameter changes and UI frames it
// yields in KISS frames for carrier_. Receive works the other way: carrier bytes go through
// deframer_ to TakeDeframed, which counts each result and gives the good frames to emulator_,
// whose waiting output is returned. Both directions use the carrier only while up_ is set, which
// takes a successful Open. The values in parameters_ outlive Close, so that Open can send them
// again.
KissTnc::KissTnc(std::unique_ptr<SerialDevice> carrier, KissTncOptions options)
    : carrier_(std::move(carrier)), options_(options) {
    // -1 marks a parameter not yet set, which Open skips; 0 is a real value and is sent.
    parameters_.fill(-1);
}

Fault KissTnc::Open(int baud) {
    carrier_->Close();
    deframer_.Reset();
    up_ = false;
    // A carrier speed in the options wins over the one the caller asks for.
    Fault f = carrier_->Open(options_.carrierBaud > 0 ? options_.carrierBaud : baud);
    if (f != Fault::None) return f;
    // Set before the loop, because SendToCarrier drops everything while up_ is false.
    up_ = true;
    // A TNC that was restarted has forgotten what it was told.
    for (int command = 0; command < static_cast<int>(parameters_.size()); ++command) {
        int value = parameters_[static_cast<std::size_t>(command)];
        if (value >= 0) {
            char byte = static_cast<char>(value);
            SendToCarrier(kiss::EncodeFrame(options_.channel, command, {&byte, 1}), false);
        }
    }
    return Fault::None;
}

void KissTnc::Close() {
    carrier_->Close();
    up_ = false;
    deframer_.Reset();
}

void KissTnc::SetModemControl(bool /*dtr*/, bool /*rts*/) {}

void KissTnc::PrepareWait(WakeSet& wake) {
    // Output left over from an earlier Receive would not show as carrier activity, so the wait is
    // made due at once.
    if (emulator_.OutputWaiting() > 0) wake.DueIn(0);
    if (up_) carrier_->PrepareWait(wake);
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
    // Tested before the command, so a frame for another channel counts as otherChannel whatever it
    // carries.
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
    std::array<char, 512> chunk{};
    // At the high-water mark reading stops and further bytes stay with the carrier. The mark is
    // checked between chunks, so one chunk may carry the output past it.
    while (up_ && emulator_.OutputWaiting() < kOutputHighWater) {
        std::size_t n = carrier_->Receive(chunk.data(), chunk.size());
        if (n == 0) break;
        deframer_.Take(std::string_view(chunk.data(), n),
                       [this](const kiss::Deframed& d) { TakeDeframed(d); });
    }
    return emulator_.TakeOutput(buf, max);
}

void KissTnc::SendToCarrier(const std::string& frame, bool isData) {
    // Only data frames are counted as sent or unsent; parameter frames leave both counts alone.
    if (!up_ || carrier_->Vanished()) {
        if (isData) ++counts_.unsent;
        return;
    }
    bool sent = carrier_->Send(frame) == Fault::None;
    if (isData) ++(sent ? counts_.sent : counts_.unsent);
}

Fault KissTnc::Send(std::string_view bytes) {
    frames_.clear();
    changed_.clear();
    emulator_.Take(bytes, frames_, changed_);
    for (const ChannelParameter& c : changed_) {
        // Stored even when the link is down, so the next successful Open delivers it.
        parameters_[static_cast<std::size_t>(c.command & 0x0F)] = c.value;
        char byte = static_cast<char>(c.value);
        SendToCarrier(kiss::EncodeFrame(options_.channel, c.command, {&byte, 1}), false);
    }
    // Data follows every parameter change from the same call, whatever their order in the bytes.
    for (const ax25::UiFrame& frame : frames_) {
        SendToCarrier(kiss::EncodeFrame(options_.channel, kiss::kData, ax25::EncodeUi(frame)),
                      true);
    }
    // The TNC took the bytes, whatever became of the frames: a radio link is not acknowledged.
    // A link that went away meanwhile is seen by the serial layer through Vanished().
    return Fault::None;
}

}  // namespace platform
