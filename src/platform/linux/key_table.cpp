// The key table itself (SDL key code, modifier class, PC key) and the small machinery around
// it: the choice of modifier class, the key ring, and the merging of key-down and text events.
// The PC codes are those of the BIOS keyboard service with a US layout.
#include "platform/linux/key_table.h"

#include <SDL.h>

#include <string>

#include "platform/pc_charset.h"

namespace platform {
namespace {

// Turns SDL key events into PC keys waiting in a ring. A key down is reduced to one modifier class
// and looked up in the table by exact match. The result goes into the ring at once when Ctrl or
// Alt is held, and is otherwise kept by the merger until a text event replaces it or a flush lets
// it through. The merger writes into a ring it only refers to, so the ring must outlive it, and
// the reader pops from that same ring. Nothing here locks, and the last plain key reaches the ring
// only if a flush follows it.
struct KeyRow {
    int sdlKeycode;
    // One class, not a set of bits: Ctrl with Shift needs no row of its own because TranslateKey
    // has already reduced it to Ctrl.
    KeyClass modifiers;
    Key key;
};

// A key with a character code. The cast keeps the low eight bits, so codes must stay within 0 to
// 255; the largest in the table is 127, for Ctrl with Backspace.
constexpr Key C(int code) {
    return Key{static_cast<std::uint8_t>(code), 0, false};
}
// A key without a character, known by its scan code: E(30) is Alt with A, and E(72) is the up
// arrow.
constexpr Key E(int scanCode) {
    return Key::Extended(scanCode);
}

// Short names so that a key's rows for its different classes fit side by side in the table.
constexpr KeyClass N = KeyClass::None, S = KeyClass::Shift, Ct = KeyClass::Ctrl, A = KeyClass::Alt,
                   Num = KeyClass::NumLock;

// clang-format off
constexpr std::array kKeyTable{
    KeyRow{SDLK_a, N, C('a')}, KeyRow{SDLK_a, S, C('A')}, KeyRow{SDLK_a, Ct, C(1)},  KeyRow{SDLK_a, A, E(30)},
    KeyRow{SDLK_b, N, C('b')}, KeyRow{SDLK_b, S, C('B')}, KeyRow{SDLK_b, Ct, C(2)},  KeyRow{SDLK_b, A, E(48)},
    KeyRow{SDLK_c, N, C('c')}, KeyRow{SDLK_c, S, C('C')}, KeyRow{SDLK_c, Ct, C(3)},  KeyRow{SDLK_c, A, E(46)},
    KeyRow{SDLK_d, N, C('d')}, KeyRow{SDLK_d, S, C('D')}, KeyRow{SDLK_d, Ct, C(4)},  KeyRow{SDLK_d, A, E(32)},
    KeyRow{SDLK_e, N, C('e')}, KeyRow{SDLK_e, S, C('E')}, KeyRow{SDLK_e, Ct, C(5)},  KeyRow{SDLK_e, A, E(18)},
    KeyRow{SDLK_f, N, C('f')}, KeyRow{SDLK_f, S, C('F')}, KeyRow{SDLK_f, Ct, C(6)},  KeyRow{SDLK_f, A, E(33)},
    KeyRow{SDLK_g, N, C('g')}, KeyRow{SDLK_g, S, C('G')}, KeyRow{SDLK_g, Ct, C(7)},  KeyRow{SDLK_g, A, E(34)},
    KeyRow{SDLK_h, N, C('h')}, KeyRow{SDLK_h, S, C('H')}, KeyRow{SDLK_h, Ct, C(8)},  KeyRow{SDLK_h, A, E(35)},
    KeyRow{SDLK_i, N, C('i')}, KeyRow{SDLK_i, S, C('I')}, KeyRow{SDLK_i, Ct, C(9)},  KeyRow{SDLK_i, A, E(23)},
    KeyRow{SDLK_j, N, C('j')}, KeyRow{SDLK_j, S, C('J')}, KeyRow{SDLK_j, Ct, C(10)}, KeyRow{SDLK_j, A, E(36)},
    KeyRow{SDLK_k, N, C('k')}, KeyRow{SDLK_k, S, C('K')}, KeyRow{SDLK_k, Ct, C(11)}, KeyRow{SDLK_k, A, E(37)},
    KeyRow{SDLK_l, N, C('l')}, KeyRow{SDLK_l, S, C('L')}, KeyRow{SDLK_l, Ct, C(12)}, KeyRow{SDLK_l, A, E(38)},
    KeyRow{SDLK_m, N, C('m')}, KeyRow{SDLK_m, S, C('M')}, KeyRow{SDLK_m, Ct, C(13)}, KeyRow{SDLK_m, A, E(50)},
    KeyRow{SDLK_n, N, C('n')}, KeyRow{SDLK_n, S, C('N')}, KeyRow{SDLK_n, Ct, C(14)}, KeyRow{SDLK_n, A, E(49)},
    KeyRow{SDLK_o, N, C('o')}, KeyRow{SDLK_o, S, C('O')}, KeyRow{SDLK_o, Ct, C(15)}, KeyRow{SDLK_o, A, E(24)},
    KeyRow{SDLK_p, N, C('p')}, KeyRow{SDLK_p, S, C('P')}, KeyRow{SDLK_p, Ct, C(16)}, KeyRow{SDLK_p, A, E(25)},
    KeyRow{SDLK_q, N, C('q')}, KeyRow{SDLK_q, S, C('Q')}, KeyRow{SDLK_q, Ct, C(17)}, KeyRow{SDLK_q, A, E(16)},
    KeyRow{SDLK_r, N, C('r')}, KeyRow{SDLK_r, S, C('R')}, KeyRow{SDLK_r, Ct, C(18)}, KeyRow{SDLK_r, A, E(19)},
    KeyRow{SDLK_s, N, C('s')}, KeyRow{SDLK_s, S, C('S')}, KeyRow{SDLK_s, Ct, C(19)}, KeyRow{SDLK_s, A, E(31)},
    KeyRow{SDLK_t, N, C('t')}, KeyRow{SDLK_t, S, C('T')}, KeyRow{SDLK_t, Ct, C(20)}, KeyRow{SDLK_t, A, E(20)},
    KeyRow{SDLK_u, N, C('u')}, KeyRow{SDLK_u, S, C('U')}, KeyRow{SDLK_u, Ct, C(21)}, KeyRow{SDLK_u, A, E(22)},
    KeyRow{SDLK_v, N, C('v')}, KeyRow{SDLK_v, S, C('V')}, KeyRow{SDLK_v, Ct, C(22)}, KeyRow{SDLK_v, A, E(47)},
    KeyRow{SDLK_w, N, C('w')}, KeyRow{SDLK_w, S, C('W')}, KeyRow{SDLK_w, Ct, C(23)}, KeyRow{SDLK_w, A, E(17)},
    KeyRow{SDLK_x, N, C('x')}, KeyRow{SDLK_x, S, C('X')}, KeyRow{SDLK_x, Ct, C(24)}, KeyRow{SDLK_x, A, E(45)},
    KeyRow{SDLK_y, N, C('y')}, KeyRow{SDLK_y, S, C('Y')}, KeyRow{SDLK_y, Ct, C(25)}, KeyRow{SDLK_y, A, E(21)},
    KeyRow{SDLK_z, N, C('z')}, KeyRow{SDLK_z, S, C('Z')}, KeyRow{SDLK_z, Ct, C(26)}, KeyRow{SDLK_z, A, E(44)},

    KeyRow{SDLK_1, N, C('1')}, KeyRow{SDLK_1, S, C('!')}, KeyRow{SDLK_1, A, E(120)},
    KeyRow{SDLK_2, N, C('2')}, KeyRow{SDLK_2, S, C('@')}, KeyRow{SDLK_2, A, E(121)},
    KeyRow{SDLK_3, N, C('3')}, KeyRow{SDLK_3, S, C('#')}, KeyRow{SDLK_3, A, E(122)},
    KeyRow{SDLK_4, N, C('4')}, KeyRow{SDLK_4, S, C('$')}, KeyRow{SDLK_4, A, E(123)},
    KeyRow{SDLK_5, N, C('5')}, KeyRow{SDLK_5, S, C('%')}, KeyRow{SDLK_5, A, E(124)},
    KeyRow{SDLK_6, N, C('6')}, KeyRow{SDLK_6, S, C('^')}, KeyRow{SDLK_6, A, E(125)},
    KeyRow{SDLK_7, N, C('7')}, KeyRow{SDLK_7, S, C('&')}, KeyRow{SDLK_7, A, E(126)},
    KeyRow{SDLK_8, N, C('8')}, KeyRow{SDLK_8, S, C('*')}, KeyRow{SDLK_8, A, E(127)},
    KeyRow{SDLK_9, N, C('9')}, KeyRow{SDLK_9, S, C('(')}, KeyRow{SDLK_9, A, E(128)},
    KeyRow{SDLK_0, N, C('0')}, KeyRow{SDLK_0, S, C(')')}, KeyRow{SDLK_0, A, E(129)},

    KeyRow{SDLK_BACKQUOTE, N, C('`')},    KeyRow{SDLK_BACKQUOTE, S, C('~')},
    KeyRow{SDLK_MINUS, N, C('-')},        KeyRow{SDLK_MINUS, S, C('_')},
    KeyRow{SDLK_EQUALS, N, C('=')},       KeyRow{SDLK_EQUALS, S, C('+')},
    KeyRow{SDLK_LEFTBRACKET, N, C('[')},  KeyRow{SDLK_LEFTBRACKET, S, C('{')},
    KeyRow{SDLK_RIGHTBRACKET, N, C(']')}, KeyRow{SDLK_RIGHTBRACKET, S, C('}')},
    KeyRow{SDLK_BACKSLASH, N, C('\\')},   KeyRow{SDLK_BACKSLASH, S, C('|')},
    KeyRow{SDLK_SEMICOLON, N, C(';')},    KeyRow{SDLK_SEMICOLON, S, C(':')},
    KeyRow{SDLK_QUOTE, N, C('\'')},       KeyRow{SDLK_QUOTE, S, C('"')},
    KeyRow{SDLK_COMMA, N, C(',')},        KeyRow{SDLK_COMMA, S, C('<')},
    KeyRow{SDLK_PERIOD, N, C('.')},       KeyRow{SDLK_PERIOD, S, C('>')},
    KeyRow{SDLK_SLASH, N, C('/')},        KeyRow{SDLK_SLASH, S, C('?')},
    KeyRow{SDLK_SPACE, N, C(' ')},

    KeyRow{SDLK_RETURN, N, C(13)},   KeyRow{SDLK_ESCAPE, N, C(27)},
    KeyRow{SDLK_TAB, N, C(9)},       KeyRow{SDLK_TAB, S, E(15)},
    KeyRow{SDLK_BACKSPACE, N, C(8)}, KeyRow{SDLK_BACKSPACE, Ct, C(127)},

    KeyRow{SDLK_F1, N, E(59)},  KeyRow{SDLK_F1, S, E(84)},  KeyRow{SDLK_F1, Ct, E(94)},   KeyRow{SDLK_F1, A, E(104)},
    KeyRow{SDLK_F2, N, E(60)},  KeyRow{SDLK_F2, S, E(85)},  KeyRow{SDLK_F2, Ct, E(95)},   KeyRow{SDLK_F2, A, E(105)},
    KeyRow{SDLK_F3, N, E(61)},  KeyRow{SDLK_F3, S, E(86)},  KeyRow{SDLK_F3, Ct, E(96)},   KeyRow{SDLK_F3, A, E(106)},
    KeyRow{SDLK_F4, N, E(62)},  KeyRow{SDLK_F4, S, E(87)},  KeyRow{SDLK_F4, Ct, E(97)},   KeyRow{SDLK_F4, A, E(107)},
    KeyRow{SDLK_F5, N, E(63)},  KeyRow{SDLK_F5, S, E(88)},  KeyRow{SDLK_F5, Ct, E(98)},   KeyRow{SDLK_F5, A, E(108)},
    KeyRow{SDLK_F6, N, E(64)},  KeyRow{SDLK_F6, S, E(89)},  KeyRow{SDLK_F6, Ct, E(99)},   KeyRow{SDLK_F6, A, E(109)},
    KeyRow{SDLK_F7, N, E(65)},  KeyRow{SDLK_F7, S, E(90)},  KeyRow{SDLK_F7, Ct, E(100)},  KeyRow{SDLK_F7, A, E(110)},
    KeyRow{SDLK_F8, N, E(66)},  KeyRow{SDLK_F8, S, E(91)},  KeyRow{SDLK_F8, Ct, E(101)},  KeyRow{SDLK_F8, A, E(111)},
    KeyRow{SDLK_F9, N, E(67)},  KeyRow{SDLK_F9, S, E(92)},  KeyRow{SDLK_F9, Ct, E(102)},  KeyRow{SDLK_F9, A, E(112)},
    KeyRow{SDLK_F10, N, E(68)}, KeyRow{SDLK_F10, S, E(93)}, KeyRow{SDLK_F10, Ct, E(103)}, KeyRow{SDLK_F10, A, E(113)},

    KeyRow{SDLK_HOME, N, E(71)},     KeyRow{SDLK_HOME, Ct, E(119)},
    KeyRow{SDLK_UP, N, E(72)},
    KeyRow{SDLK_PAGEUP, N, E(73)},   KeyRow{SDLK_PAGEUP, Ct, E(132)},
    KeyRow{SDLK_LEFT, N, E(75)},     KeyRow{SDLK_LEFT, Ct, E(115)},
    KeyRow{SDLK_RIGHT, N, E(77)},    KeyRow{SDLK_RIGHT, Ct, E(116)},
    KeyRow{SDLK_END, N, E(79)},      KeyRow{SDLK_END, Ct, E(117)},
    KeyRow{SDLK_DOWN, N, E(80)},
    KeyRow{SDLK_PAGEDOWN, N, E(81)}, KeyRow{SDLK_PAGEDOWN, Ct, E(118)},
    KeyRow{SDLK_INSERT, N, E(82)},
    KeyRow{SDLK_DELETE, N, E(83)},

    KeyRow{SDLK_KP_7, N, E(71)}, KeyRow{SDLK_KP_7, Ct, E(119)}, KeyRow{SDLK_KP_7, Num, C('7')},
    KeyRow{SDLK_KP_8, N, E(72)},                                 KeyRow{SDLK_KP_8, Num, C('8')},
    KeyRow{SDLK_KP_9, N, E(73)}, KeyRow{SDLK_KP_9, Ct, E(132)}, KeyRow{SDLK_KP_9, Num, C('9')},
    KeyRow{SDLK_KP_4, N, E(75)}, KeyRow{SDLK_KP_4, Ct, E(115)}, KeyRow{SDLK_KP_4, Num, C('4')},
                                                                 KeyRow{SDLK_KP_5, Num, C('5')},
    KeyRow{SDLK_KP_6, N, E(77)}, KeyRow{SDLK_KP_6, Ct, E(116)}, KeyRow{SDLK_KP_6, Num, C('6')},
    KeyRow{SDLK_KP_1, N, E(79)}, KeyRow{SDLK_KP_1, Ct, E(117)}, KeyRow{SDLK_KP_1, Num, C('1')},
    KeyRow{SDLK_KP_2, N, E(80)},                                 KeyRow{SDLK_KP_2, Num, C('2')},
    KeyRow{SDLK_KP_3, N, E(81)}, KeyRow{SDLK_KP_3, Ct, E(118)}, KeyRow{SDLK_KP_3, Num, C('3')},
    KeyRow{SDLK_KP_0, N, E(82)},                                 KeyRow{SDLK_KP_0, Num, C('0')},
    KeyRow{SDLK_KP_PERIOD, N, E(83)},                            KeyRow{SDLK_KP_PERIOD, Num, C('.')},
    KeyRow{SDLK_KP_ENTER, N, C(13)},    KeyRow{SDLK_KP_PLUS, N, C('+')},
    KeyRow{SDLK_KP_MINUS, N, C('-')},   KeyRow{SDLK_KP_MULTIPLY, N, C('*')},
    KeyRow{SDLK_KP_DIVIDE, N, C('/')},
};
// clang-format on

std::optional<Key> Find(int sdlKeycode, KeyClass modifiers) {
    // The first matching row wins, so a second row for the same key and class would never be
    // reached. The scan runs once or twice for a key press, which a table of this size bears
    // easily.
    for (const KeyRow& row : kKeyTable) {
        if (row.sdlKeycode == sdlKeycode && row.modifiers == modifiers) return row.key;
    }
    // Nothing found is an ordinary result: Shift with Enter has no row, and the caller decides
    // whether to try again without the modifier.
    return std::nullopt;
}

bool IsKeypad(int sdlKeycode) {
    // Relies on SDL numbering the keypad in one run from divide to the decimal point, with the
    // operators, Enter and the digits between them.
    return (sdlKeycode >= SDLK_KP_DIVIDE && sdlKeycode <= SDLK_KP_PERIOD);
}

bool IsLetter(int sdlKeycode) {
    // SDL's letter codes are the ASCII small letters, 97 to 122. A letter outside a to z is not
    // counted, so Caps Lock does not change its class here.
    return sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z;
}

bool ModifierHeld(int modifiers) {
    // Either the left or the right key counts. Shift and the lock keys are left out because a key
    // typed with them still gets its character from the text event.
    return (modifiers & (KMOD_CTRL | KMOD_ALT)) != 0;
}

}  // namespace

std::optional<Key> TranslateKey(int sdlKeycode, int modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    // The starting choice for keys that are neither keypad keys nor letters; the branches below
    // override it, the strongest modifier first.
    KeyClass modifierClass = shift ? KeyClass::Shift : KeyClass::None;
    if (modifiers & KMOD_ALT) {
        modifierClass = KeyClass::Alt;
    } else if (modifiers & KMOD_CTRL) {
        modifierClass = KeyClass::Ctrl;
    } else if (IsKeypad(sdlKeycode)) {
        const bool numLock = (modifiers & KMOD_NUM) != 0;
        // Shift and Num Lock cancel each other. With one of them on, keypad 7 gives the digit 7;
        // with both or neither it gives Home, E(71).
        modifierClass = (numLock != shift) ? KeyClass::NumLock : KeyClass::None;
    } else if (IsLetter(sdlKeycode) && (modifiers & KMOD_CAPS)) {
        // Caps Lock with A gives the capital, and Caps Lock with Shift and A gives the small
        // letter. Digits and punctuation never come here, so Caps Lock leaves them alone.
        modifierClass = shift ? KeyClass::None : KeyClass::Shift;
    }
    if (std::optional<Key> key = Find(sdlKeycode, modifierClass)) return key;
    // Shift and Num Lock leave keys without a row of their own (Enter, arrows, the keypad's
    // operators) as they are.
    if (modifierClass == KeyClass::Shift || modifierClass == KeyClass::NumLock) {
        // Shift with the up arrow has no row, so the plain row gives E(72); keypad Enter under Num
        // Lock likewise gives 13.
        return Find(sdlKeycode, KeyClass::None);
    }
    // Ctrl and Alt get no second try, so Ctrl with 1 yields nothing rather than a plain 1. Keypad
    // 5 without Num Lock also ends here, having only a digit row.
    return std::nullopt;
}

// The free slot lies count_ places after the oldest key, wrapping round: with first_ at 62 and
// five keys waiting, the new one goes to slot 3. When full, the keys already waiting are kept and
// the new one is refused.
bool KeyRing::Push(const Key& key) {
    if (count_ == kCapacity) return false;
    keys_[(first_ + count_) % kCapacity] = key;
    ++count_;
    return true;
}

std::optional<Key> KeyRing::Pop() {
    if (count_ == 0) return std::nullopt;
    // Copied out before first_ moves on, since the slot then counts as free for a later Push.
    const Key key = keys_[first_];
    first_ = (first_ + 1) % kCapacity;
    --count_;
    return key;
}

void KeyEventMerger::KeyDown(int sdlKeycode, int modifiers) {
    // A key still held from before, such as an arrow that brought no text, must enter the ring
    // ahead of this one or the typing order would change.
    Flush();
    const std::optional<Key> key = TranslateKey(sdlKeycode, modifiers);
    if (ModifierHeld(modifiers)) {
        // Without a table row nothing is pushed, yet the text that follows is still dropped.
        if (key) ring_.Push(*key);
        follows_ = TextFollows::Dropped;
    } else {
        // May be empty, for a key that only another layout has; its text event then supplies the
        // character alone.
        held_ = key;
        follows_ = TextFollows::Replaces;
    }
}

void KeyEventMerger::Text(std::string_view utf8) {
    // Ctrl or Alt cancels just one text event. The state is cleared at once so that the next text
    // is taken normally.
    if (follows_ == TextFollows::Dropped) {
        follows_ = TextFollows::Unexpected;
        return;
    }
    // The text stands in for the held key; left in place, that key would be pushed by the next
    // Flush and typed twice.
    held_.reset();
    follows_ = TextFollows::Unexpected;
    std::string codes;
    AppendUtf8AsPc(utf8, codes);
    // Each converted byte becomes a key of its own, so one text event may add several. If the ring
    // fills midway, the rest are lost.
    for (char c : codes) ring_.Push(Key::Char(c));
}

// Harmless to repeat, as the held key is cleared once pushed. It must not come between a key down
// and its own text event: the held key would go in and the text would then add it again.
void KeyEventMerger::Flush() {
    if (held_) ring_.Push(*held_);
    held_.reset();
    follows_ = TextFollows::Unexpected;
}

}  // namespace platform
