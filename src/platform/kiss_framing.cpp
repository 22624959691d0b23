// KISS framing: escaping a payload into a frame, and the deframer's byte-by-byte state.
#include "platform/kiss_framing.h"

namespace platform::kiss {

// EncodeFrame builds a frame in one call, while the Deframer keeps a partial one between bytes and
// undoes the same escapes. TakeByte returns true only at a FEND that ends something, and done_
// then holds the result until a later frame overwrites it. Reset clears the state for the next
// frame but leaves done_ alone.
std::string EncodeFrame(int port, int command, std::string_view payload) {
    std::string out;
    out.reserve(payload.size() + payload.size() / 8 + 4);
    out += static_cast<char>(kFend);
    // Each number is cut to four bits: port 2 with command 1 gives 0x21.
    out += static_cast<char>(((port & 0x0F) << 4) | (command & 0x0F));
    for (char c : payload) {
        auto b = static_cast<unsigned char>(c);
        if (b == kFend) {
            out += static_cast<char>(kFesc);
            out += static_cast<char>(kTfend);
        } else if (b == kFesc) {
            out += static_cast<char>(kFesc);
            out += static_cast<char>(kTfesc);
        } else {
            out += c;
        }
    }
    out += static_cast<char>(kFend);
    return out;
}

void Deframer::Reset() {
    frame_.clear();
    escaped_ = false;
    broken_ = false;
}

bool Deframer::TakeByte(unsigned char b) {
    if (b == kFend) {
        // Breaking a frame empties frame_, so broken_ keeps it from passing for a gap.
        bool had = !frame_.empty() || broken_ || escaped_;
        bool broken = broken_ || escaped_;
        // An escape still open at the FEND is itself a BadEscape.
        Deframed::Kind kind = escaped_ ? Deframed::Kind::BadEscape : brokenKind_;
        if (had) {
            done_.payload.clear();
            if (broken) {
                done_.kind = kind;
                done_.port = 0;
                done_.command = 0;
            } else {
                auto type = static_cast<unsigned char>(frame_[0]);
                done_.kind = Deframed::Kind::Frame;
                done_.port = type >> 4;
                done_.command = type & 0x0F;
                done_.payload.assign(frame_, 1, std::string::npos);
            }
        }
        Reset();
        return had;
    }
    if (broken_) return false;
    if (escaped_) {
        escaped_ = false;
        if (b == kTfend) {
            // The restored 0xC0 is stored below as data and does not end the frame.
            b = kFend;
        } else if (b == kTfesc) {
            b = kFesc;
        } else {
            broken_ = true;
            brokenKind_ = Deframed::Kind::BadEscape;
            frame_.clear();
            return false;
        }
    } else if (b == kFesc) {
        escaped_ = true;
        return false;
    }
    // The type byte plus the payload.
    if (frame_.size() >= kMostPayloadBytes + 1) {
        // The count is of unescaped bytes: 401 fit, and the next breaks the frame.
        broken_ = true;
        brokenKind_ = Deframed::Kind::Oversize;
        frame_.clear();
        return false;
    }
    frame_ += static_cast<char>(b);
    return false;
}

}  // namespace platform::kiss
