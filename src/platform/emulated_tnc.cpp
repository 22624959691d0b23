// Taking apart the descriptions of emulated TNC ports.
#include "platform/emulated_tnc.h"

namespace platform {

namespace {

// Only s is folded to lower case, and only A to Z, so the prefix must be given in lower case or it
// can never match a letter.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole number of at most `digits` digits; false for anything else.
bool ReadNumber(std::string_view s, std::size_t digits, int& value) {
    // The digit limit also keeps the sum below within an int: the longest number asked for here
    // has 7 digits, at most 9999999. Signs and inner blanks fail the digit test.
    if (s.empty() || s.size() > digits) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Written only on success, so a refused text leaves the caller's value as it was.
    value = v;
    return true;
}

bool ReadChannel(std::string_view s, int& channel, std::string& error) {
    // Two digits let 0 to 99 through, hence the second test. "07" reads as 7; "16" is refused, but
    // channel already holds 16 by then, so go by the result.
    if (!ReadNumber(s, 2, channel) || channel > 15) {
        error = "the KISS channel must be 0 to 15";
        return false;
    }
    return true;
}

}  // namespace

EmulatedTncKind KindOfEmulatedTnc(std::string_view description) {
    std::string_view d = Trim(description);
    if (StartsWithNoCase(d, "net:")) return EmulatedTncKind::LineServer;
    if (!StartsWithNoCase(d, "kiss:")) return EmulatedTncKind::None;
    // Skips the five characters of "kiss:". With nothing after them there is no colon either, so a
    // bare "kiss:" counts as serial and ParseEmulatedTnc refuses its empty path.
    std::string_view rest = d.substr(5);
    // A path, or a bare device name without a port number, is a serial line.
    bool serial =
        (!rest.empty() && rest.front() == '/') || (rest.find(':') == std::string_view::npos);
    return serial ? EmulatedTncKind::KissSerial : EmulatedTncKind::KissTcp;
}

bool ParseEmulatedTnc(std::string_view description, EmulatedTncAddress& out, std::string& error) {
    error.clear();
    // Clears what an earlier parse left. After a failure, kind and any fields already read stay
    // set.
    out = EmulatedTncAddress{};
    // Trimmed here too, so that the fixed offsets 4 and 5 below land just behind the prefix.
    std::string_view d = Trim(description);
    out.kind = KindOfEmulatedTnc(d);
    switch (out.kind) {
        case EmulatedTncKind::None:
            error = "not a kiss: or net: device";
            return false;
        case EmulatedTncKind::LineServer:
            out.hostPort = std::string(d.substr(4));
            if (out.hostPort.empty()) error = "net: needs HOST:PORT";
            return error.empty();
        case EmulatedTncKind::KissTcp: {
            std::string_view rest = d.substr(5);
            // The channel follows the port number; a "/" cannot be part of a host or port.
            std::size_t slash = rest.rfind('/');
            // "kiss:host:8001/3" gives channel 3 and "host:8001"; a slash with nothing after it is
            // refused.
            if (slash != std::string_view::npos) {
                if (!ReadChannel(rest.substr(slash + 1), out.channel, error)) return false;
                rest = rest.substr(0, slash);
            }
            out.hostPort = std::string(rest);
            if (out.hostPort.empty()) error = "kiss: needs HOST:PORT or a serial line";
            return error.empty();
        }
        case EmulatedTncKind::KissSerial: {
            std::string_view rest = d.substr(5);
            std::size_t at = rest.rfind('@');
            // Without an "@", at is npos and the whole rest becomes the path, slashes included; a
            // channel is looked for only behind a speed.
            std::string_view path = rest.substr(0, at);
            if (at != std::string_view::npos) {
                std::string_view speed = rest.substr(at + 1);
                // The channel must come off first, since ReadNumber takes digits only: "9600/2"
                // becomes channel 2 and speed "9600".
                std::size_t slash = speed.find('/');
                if (slash != std::string_view::npos) {
                    if (!ReadChannel(speed.substr(slash + 1), out.channel, error)) return false;
                    speed = speed.substr(0, slash);
                }
                if (!ReadNumber(speed, 7, out.baud) || out.baud < 50) {
                    error = "the serial KISS line's baud rate is not a number";
                    return false;
                }
            }
            if (path.empty()) {
                error = "kiss: needs HOST:PORT or a serial line";
                return false;
            }
            // "ttyUSB0" becomes "/dev/ttyUSB0". The empty check above must come first, because
            // front() needs a character.
            out.path = path.front() == '/' ? std::string(path) : "/dev/" + std::string(path);
            return true;
        }
    }
    return false;
}

}  // namespace platform
