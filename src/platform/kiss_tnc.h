#pragma once
// A KISS TNC (a software modem such as Dire Wolf over TCP, or a hardware TNC in KISS mode on a
// serial line) made to look like a plain text-mode TNC. What the station writes goes through the
// text-command emulator; each converse line leaves as a KISS data frame on the configured
// channel, each channel parameter as its KISS command. Every data frame received on that channel
// becomes a monitor line; frames on other channels are ignored, malformed ones counted and
// dropped. The link underneath is the device's own: when it cannot be opened or goes away, the
// serial layer tells the operator and opens it again every 10 seconds, and the emulated TNC
// keeps its settings meanwhile (the channel parameters are given again on each opening). Pure
// code on a carrier device.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/kiss_framing.h"
#include "platform/serial_port.h"
#include "platform/text_tnc_emulator.h"

namespace platform {

struct KissTncOptions {
    int channel = 0;      // the KISS channel (port) 0..15 sent on and listened to
    int carrierBaud = 0;  // the serial line's rate; 0: the rate the station opens the port at
};

struct KissCounts {
    unsigned long heard = 0;         // data frames turned into monitor lines
    unsigned long sent = 0;          // frames sent
    unsigned long unsent = 0;        // converse lines dropped because the link was down
    unsigned long otherChannel = 0;  // frames for another channel, ignored
    // Malformed frames, dropped, by what was wrong.
    unsigned long shortAddress = 0, badExtension = 0, badCall = 0, notUi = 0, notText = 0,
                  oversize = 0, badEscape = 0, unknownCommand = 0;
    unsigned long Malformed() const {
        return shortAddress + badExtension + badCall + notUi + notText + oversize + badEscape +
               unknownCommand;
    }
};

class KissTnc : public SerialDevice {
public:
    // The carrier is not read while this much output waits for the station: what it holds
    // stays in the operating system's buffers.
    static constexpr std::size_t kOutputHighWater = 4096;

    KissTnc(std::unique_ptr<SerialDevice> carrier, KissTncOptions options);

    // Opens the link underneath (again, after a loss); its fault when it cannot.
    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool dtr, bool rts) override;
    bool Dsr() override { return up_ && !carrier_->Vanished(); }
    bool Vanished() override { return carrier_->Vanished(); }
    bool Connecting() override { return up_ && carrier_->Connecting(); }
    std::string Problem() const override { return carrier_->Problem(); }
    void PrepareWait(WakeSet& wake) override;

    const KissCounts& Counts() const { return counts_; }
    const TextTncEmulator& Emulator() const { return emulator_; }

private:
    void SendToCarrier(const std::string& frame, bool isData);
    void TakeDeframed(const kiss::Deframed& d);

    std::unique_ptr<SerialDevice> carrier_;
    KissTncOptions options_;
    TextTncEmulator emulator_;
    kiss::Deframer deframer_;
    KissCounts counts_;
    std::array<int, 16> parameters_{};  // last value per KISS command, -1 when never set
    bool up_ = false;
    std::vector<ax25::UiFrame> frames_;
    std::vector<ChannelParameter> changed_;
};

}  // namespace platform
