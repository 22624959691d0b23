#pragma once
// AX.25 UI frames as the emulated TNCs send and hear them: addresses ("W1ABC-9", "WIDE2-1") in
// text and in their shifted 7-byte form, a whole UI frame built from source, destination,
// digipeaters and information bytes, a received frame taken apart with every malformation named,
// and the monitor line a plain text-mode TNC prints for a frame it heard. Pure code.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ax25 {

constexpr std::size_t kMostDigipeaters = 8;
constexpr std::size_t kMostInfoBytes = 256;
constexpr unsigned char kControlUi = 0x03;
constexpr unsigned char kPidNoLayer3 = 0xF0;

struct Address {
    std::string call;       // 1 to 6 letters and digits, upper case
    int ssid = 0;           // 0..15
    bool repeated = false;  // the has-been-repeated bit of a digipeater
    friend bool operator==(const Address&, const Address&) = default;
};

// Reads "CALL" or "CALL-SSID" (upper-cased; a trailing "*" is not part of an address). False for
// an empty or longer call, characters other than letters and digits, or an SSID outside 0..15.
bool ParseAddress(std::string_view text, Address& out);
// "CALL" for SSID 0, "CALL-SSID" otherwise.
std::string AddressText(const Address& a);

struct UiFrame {
    Address destination;
    Address source;
    std::vector<Address> digipeaters;  // at most kMostDigipeaters
    std::string info;                  // bytes as they are
};

// The frame's bytes without flags and check sum (as KISS carries it): destination, source and
// digipeaters, control 0x03, PID 0xF0, info. The destination carries the command bit, the
// digipeaters their repeated bits, the last address the end-of-addresses bit.
std::string EncodeUi(const UiFrame& frame);

// What is wrong with a received frame (None: a UI frame with text information).
enum class FrameFault {
    None,
    ShortAddress,  // too short for destination and source, or cut off inside an address
    BadExtension,  // end-of-addresses bit missing, too early, or set inside a call
    BadCall,       // a call that is not letters and digits padded with blanks
    NotUi,         // no control byte, or a control byte other than UI
    NotText,       // no PID, or a PID other than "no layer 3"
    Oversize,      // more information bytes than a frame may hold
};
constexpr std::size_t kFrameFaultCount = 7;
const char* FrameFaultName(FrameFault f);

FrameFault DecodeUi(std::string_view bytes, UiFrame& out);

// "SRC>DST,DIGI1,DIGI2*:info" as a plain TNC prints a heard frame: the last digipeater that has
// repeated the frame is marked with "*". Without the path (the TNC told not to show it) the
// digipeaters are left out. The information bytes stay as they are, except that the line ends
// at a carriage return inside them, which would otherwise start a second line posing as a frame
// from someone else.
std::string MonitorLine(const UiFrame& frame, bool withPath = true);

}  // namespace platform::ax25
