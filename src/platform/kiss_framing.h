#pragma once
// KISS framing between a host and a KISS TNC: a frame is FEND, a type byte (port in the high
// nibble, command in the low one), the payload with FEND and FESC escaped, and FEND. The
// deframer takes a byte stream in any pieces and hands over whole frames, or names what was
// wrong with a broken one. Pure code.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::kiss {

constexpr unsigned char kFend = 0xC0;
constexpr unsigned char kFesc = 0xDB;
constexpr unsigned char kTfend = 0xDC;
constexpr unsigned char kTfesc = 0xDD;

// Commands in the low nibble of the type byte.
constexpr int kData = 0;
constexpr int kTxDelay = 1;
constexpr int kPersistence = 2;
constexpr int kSlotTime = 3;
constexpr int kFullDuplex = 5;

// The longest payload taken: an AX.25 frame with ten addresses and 256 information bytes, with
// room to spare. A longer one is oversize.
constexpr std::size_t kMostPayloadBytes = 400;

// The frame for a payload, escaped, between two FENDs.
std::string EncodeFrame(int port, int command, std::string_view payload);

struct Deframed {
    enum class Kind { Frame, BadEscape, Oversize };
    Kind kind = Kind::Frame;
    int port = 0;
    int command = 0;
    std::string payload;  // unescaped, for Kind::Frame
};

class Deframer {
public:
    // Takes bytes in any pieces; calls sink(const Deframed&) for every frame completed by them
    // and for every broken one. Empty frames (FEND FEND) are the gaps between frames, not frames.
    template <class Sink>
    void Take(std::string_view bytes, Sink&& sink) {
        for (char c : bytes) {
            if (TakeByte(static_cast<unsigned char>(c))) sink(done_);
        }
    }
    // Forgets a frame begun and not finished (the link went down in the middle of it).
    void Reset();

private:
    bool TakeByte(unsigned char b);
    std::string frame_;  // the type byte and the unescaped payload so far
    bool escaped_ = false;
    bool broken_ = false;  // the frame is being skipped up to its FEND
    Deframed::Kind brokenKind_ = Deframed::Kind::BadEscape;
    Deframed done_;
};

}  // namespace platform::kiss
