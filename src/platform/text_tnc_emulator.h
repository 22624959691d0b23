#pragma once
// The text-command face of a TNC for devices that speak something else underneath (KISS, a
// network line server). It takes what the station writes as a plain two-mode TNC would: Ctrl-C
// gives command mode with a "cmd:" prompt, "conv" or "K" goes back to converse mode, where each
// line becomes one UI frame from MYCALL to the UNPROTO destination and path. It keeps MYCALL,
// UNPROTO, ECHO, AUTOLF, MONITOR and MRPT, hands the channel parameters (TXDELAY, PERSIST,
// SLOTTIME, FULLDUP) to the device underneath, and accepts every other command without a word.
// Heard frames become monitor lines in its output. Pure code: no clock, no device.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ax25_frame.h"

namespace platform {

// A channel parameter the station set with a TNC command, in the form KISS carries it.
struct ChannelParameter {
    int command = 0;  // kiss::kTxDelay, kPersistence, kSlotTime or kFullDuplex
    int value = 0;    // 0..255
};

class TextTncEmulator {
public:
    // Unread output beyond this is not added to (a station that stopped reading).
    static constexpr std::size_t kMostOutput = 1 << 16;

    TextTncEmulator();

    // Bytes written by the station. Each converse line completed by them is appended to frames,
    // each channel parameter set to parameters.
    void Take(std::string_view bytes, std::vector<ax25::UiFrame>& frames,
              std::vector<ChannelParameter>& parameters);

    // A frame heard: its monitor line goes to the output (unless monitoring is off).
    void Heard(const ax25::UiFrame& frame);
    // A monitor line that arrived as text (a line server's): to the output as it is.
    void HeardLine(std::string_view line);

    std::size_t OutputWaiting() const { return output_.size(); }
    // Takes up to max bytes of the output.
    std::size_t TakeOutput(char* buf, std::size_t max);

    bool InCommandMode() const { return commandMode_; }
    // MYCALL as set; false while it is still the power-on "NOCALL".
    bool HasMyCall() const { return myCallSet_; }
    const ax25::Address& MyCall() const { return myCall_; }
    const ax25::Address& Destination() const { return destination_; }
    const std::vector<ax25::Address>& Path() const { return path_; }
    // The UNPROTO setting as "UN" answers it: "ZOL844 VIA WIDE,RELAY".
    std::string UnprotoText() const;
    // Output bytes dropped because the station did not read them.
    unsigned long DroppedOutputBytes() const { return dropped_; }

private:
    void TakeByte(char c, std::vector<ax25::UiFrame>& frames,
                  std::vector<ChannelParameter>& parameters);
    void EndLine(std::vector<ax25::UiFrame>& frames, std::vector<ChannelParameter>& parameters);
    void Execute(std::string_view line, std::vector<ChannelParameter>& parameters);
    bool SetUnproto(std::string_view args);
    void Output(std::string_view text);
    void OutputLine(std::string_view text);
    void Prompt();
    std::string LineEnd() const;

    bool commandMode_ = true;  // a TNC wakes up in command mode
    bool echo_ = false;
    bool autoLf_ = false;
    bool monitor_ = true;
    bool showPath_ = true;
    bool myCallSet_ = false;
    bool atLineStart_ = true;
    ax25::Address myCall_;
    ax25::Address destination_;
    std::vector<ax25::Address> path_;
    std::string line_;    // the line being received
    std::string output_;  // for the station, not yet read
    unsigned long dropped_ = 0;
};

}  // namespace platform
