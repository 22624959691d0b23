#pragma once
// Keys as the station's command table knows them: a plain character code (1..255, control
// characters included), or an extended key given as a zero followed by the PC scan code.
// The keyboard is polled and never waits.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/wake_set.h"

namespace platform {

struct Key {
    std::uint8_t code = 0;  // character code; 0 for an extended key
    std::uint8_t scan = 0;  // scan code of an extended key
    bool extended = false;

    static constexpr Key Char(char c) { return Key{static_cast<std::uint8_t>(c), 0, false}; }
    static constexpr Key Extended(int scanCode) {
        return Key{0, static_cast<std::uint8_t>(scanCode), true};
    }
    // The key as one or two characters: the character, or a zero byte and the scan code.
    std::string Text() const {
        if (extended) return std::string{'\0', static_cast<char>(scan)};
        return std::string(1, static_cast<char>(code));
    }
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the extended keys the commands use.
namespace scan {
// clang-format off
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
              F10 = 68;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
              PgDn = 81, Ins = 82, Del = 83;
constexpr int ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;
constexpr int CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119,
              CtrlPgUp = 132;
constexpr int AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21, AltU = 22,
              AltI = 23, AltO = 24, AltP = 25, AltA = 30, AltS = 31, AltD = 32, AltF = 33,
              AltG = 34, AltH = 35, AltJ = 36, AltK = 37, AltL = 38, AltZ = 44, AltX = 45,
              AltC = 46, AltV = 47, AltB = 48, AltN = 49, AltM = 50;
constexpr int Alt1 = 120;  // Alt-1 .. Alt-9, Alt-0 are 120 .. 129
// clang-format on
}  // namespace scan

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // The next key typed, or nothing when no key is waiting. Never waits.
    virtual std::optional<Key> PollKey() = 0;
    // Adds what ends a wait for keys: WakeSet::KeyWaiting when a key waits now, or the time
    // until the next one is due. A keyboard that cannot tell is looked at kPollSeconds apart.
    virtual void PrepareWait(WakeSet& wake) { wake.DueIn(kPollSeconds); }
};

}  // namespace platform
