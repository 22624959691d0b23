// AX.25 UI frames: addresses in text and in the shifted on-air form, building and taking apart
// UI frames, and the monitor line of a heard frame.
#include "platform/ax25_frame.h"

namespace platform::ax25 {

namespace {

// Six call characters and one byte for SSID and flags.
constexpr std::size_t kAddressBytes = 7;
constexpr std::size_t kMostAddresses = 2 + kMostDigipeaters;
constexpr unsigned char kEndOfAddresses = 0x01;
constexpr unsigned char kReservedBits = 0x60;
constexpr unsigned char kCommandOrRepeated = 0x80;
// Masked out of the control byte, so that 0x03 and 0x13 both pass as UI.
constexpr unsigned char kPollFinal = 0x10;

// Capitals and digits only; both callers raise lower-case letters first.
bool IsCallCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Characters move up one bit, which frees the lowest bit as the end mark: 'W' (0x57) becomes 0xAE.
// SSID 9 gives 0x60 | 0x12 = 0x72, or 0x73 on the last address. Short calls are filled with
// blanks.
void PutAddress(std::string& out, const Address& a, unsigned char flags) {
    for (std::size_t i = 0; i < 6; ++i) {
        char c = i < a.call.size() ? a.call[i] : ' ';
        out += static_cast<char>(static_cast<unsigned char>(c) << 1);
    }
    out += static_cast<char>(kReservedBits | ((a.ssid & 0x0F) << 1) | flags);
}

// One 7-byte address; the fault when its call is not one.
FrameFault TakeAddress(std::string_view bytes, Address& a) {
    // Needs all 7 bytes, which DecodeUi checks before the call. After a fault the address may be
    // half filled.
    a.call.clear();
    bool padding = false;
    for (std::size_t i = 0; i < 6; ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        // The end mark belongs in the seventh byte; inside the call it means the address
        // boundaries are wrong.
        if ((b & kEndOfAddresses) != 0) return FrameFault::BadExtension;
        char c = static_cast<char>(b >> 1);
        if (c == ' ') {
            padding = true;
            continue;
        }
        // Lower-case letters are taken as some devices send them; a character after the padding
        // or outside letters and digits is not a call.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (padding || !IsCallCharacter(c)) return FrameFault::BadCall;
        a.call += c;
    }
    // Six blanks pass the loop without a fault but leave no call.
    if (a.call.empty()) return FrameFault::BadCall;
    auto ssid = static_cast<unsigned char>(bytes[6]);
    // 0x73 shifted right is 0x39, and its low four bits give SSID 9.
    a.ssid = (ssid >> 1) & 0x0F;
    a.repeated = (ssid & kCommandOrRepeated) != 0;
    return FrameFault::None;
}

}  // namespace

// The address is built in a local and copied at the end, so out keeps its old value when the text
// is refused.
bool ParseAddress(std::string_view text, Address& out) {
    std::size_t dash = text.find('-');
    // Without a dash the position is npos, and substr then takes the whole text.
    std::string_view call = text.substr(0, dash);
    if (call.empty() || call.size() > 6) return false;
    Address a;
    for (char c : call) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!IsCallCharacter(c)) return false;
        a.call += c;
    }
    if (dash != std::string_view::npos) {
        std::string_view digits = text.substr(dash + 1);
        // "W1ABC-" fails here, and two digits at most keep the sum small. A leading zero is
        // accepted: "-05" reads as 5.
        if (digits.empty() || digits.size() > 2) return false;
        int ssid = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            ssid = ssid * 10 + (c - '0');
        }
        // The on-air form has four bits for the SSID.
        if (ssid > 15) return false;
        a.ssid = ssid;
    }
    out = a;
    return true;
}

std::string AddressText(const Address& a) {
    return a.ssid == 0 ? a.call : a.call + "-" + std::to_string(a.ssid);
}

// Builds the frame without checking its limits; DecodeUi refuses more than 8 digipeaters or 256
// information bytes, so the caller has to keep to them.
std::string EncodeUi(const UiFrame& frame) {
    std::string out;
    out.reserve(kAddressBytes * (2 + frame.digipeaters.size()) + 2 + frame.info.size());
    PutAddress(out, frame.destination, kCommandOrRepeated);
    // Exactly one address carries the end mark: the source when there are no digipeaters,
    // otherwise the last digipeater.
    PutAddress(out, frame.source, frame.digipeaters.empty() ? kEndOfAddresses : 0);
    for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
        const Address& d = frame.digipeaters[i];
        unsigned char flags = d.repeated ? kCommandOrRepeated : 0;
        if (i + 1 == frame.digipeaters.size()) flags |= kEndOfAddresses;
        PutAddress(out, d, flags);
    }
    out += static_cast<char>(kControlUi);
    out += static_cast<char>(kPidNoLayer3);
    out += frame.info;
    return out;
}

const char* FrameFaultName(FrameFault f) {
    switch (f) {
        case FrameFault::None:
            return "good";
        case FrameFault::ShortAddress:
            return "short address";
        case FrameFault::BadExtension:
            return "bad extension bit";
        case FrameFault::BadCall:
            return "bad call";
        case FrameFault::NotUi:
            return "not a UI frame";
        case FrameFault::NotText:
            return "not a text frame";
        case FrameFault::Oversize:
            return "oversize";
    }
    return "?";
}

// Takes the frame apart from front to back and stops at the first fault. out is emptied first but
// may be partly filled after a fault, so it counts only when the result is None.
FrameFault DecodeUi(std::string_view bytes, UiFrame& out) {
    out = UiFrame{};
    if (bytes.size() < 2 * kAddressBytes) return FrameFault::ShortAddress;
    std::size_t count = 0;
    std::size_t at = 0;
    for (;;) {
        // Tested before an eleventh address is read: ten have passed and none carried the end
        // mark.
        if (count == kMostAddresses) return FrameFault::BadExtension;
        if (at + kAddressBytes > bytes.size()) return FrameFault::ShortAddress;
        Address a;
        FrameFault f = TakeAddress(bytes.substr(at, kAddressBytes), a);
        if (f != FrameFault::None) return f;
        bool last = (static_cast<unsigned char>(bytes[at + 6]) & kEndOfAddresses) != 0;
        at += kAddressBytes;
        ++count;
        if (count == 1) {
            // The command bit of the destination is no repeated mark.
            a.repeated = false;
            out.destination = a;
        } else if (count == 2) {
            // On the source the same bit is a command/response flag too, not a repeated mark.
            a.repeated = false;
            out.source = a;
        } else {
            out.digipeaters.push_back(a);
        }
        if (last) {
            // An end mark on the destination would leave the frame without a source.
            if (count < 2) return FrameFault::BadExtension;
            break;
        }
    }
    if (at >= bytes.size()) return FrameFault::NotUi;
    auto control = static_cast<unsigned char>(bytes[at]);
    if ((control & ~kPollFinal) != kControlUi) return FrameFault::NotUi;
    ++at;
    if (at >= bytes.size() || static_cast<unsigned char>(bytes[at]) != kPidNoLayer3) {
        return FrameFault::NotText;
    }
    ++at;
    // Exactly 256 bytes still pass.
    if (bytes.size() - at > kMostInfoBytes) return FrameFault::Oversize;
    out.info.assign(bytes.substr(at));
    return FrameFault::None;
}

std::string MonitorLine(const UiFrame& frame, bool withPath) {
    std::string line = AddressText(frame.source) + ">" + AddressText(frame.destination);
    if (withPath) {
        // The number of digipeaters serves as "none", an index the loop below never reaches, so no
        // "*" is printed.
        std::size_t lastRepeated = frame.digipeaters.size();
        for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
            // Later matches replace earlier ones: with the first two of three digipeaters
            // repeated, the line reads "A,B*,C".
            if (frame.digipeaters[i].repeated) lastRepeated = i;
        }
        for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
            line += ',';
            line += AddressText(frame.digipeaters[i]);
            if (i == lastRepeated) line += '*';
        }
    }
    line += ':';
    std::string_view info(frame.info);
    // Without a carriage return find gives npos, and the whole information is kept.
    line += info.substr(0, info.find('\r'));
    return line;
}

}  // namespace platform::ax25
