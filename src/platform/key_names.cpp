// The table of key names: every key the station's commands and prompts use, under the name an
// operator reads on the keyboard. Aliases follow the main name of the same key, so that
// KeyName always prints the main one.
#include "platform/key_names.h"

#include <array>
#include <cctype>

namespace platform {
namespace {

// Both lookups walk one constant table of names and keys from the top and stop at the first match.
// KeyFromName compares names and KeyName compares whole keys, so the order of rows matters where
// one key has several names. Neither keeps any state between calls. An input the table lacks still
// gets an answer: nothing from KeyFromName, a name built from the number from KeyName, and such a
// built name is not read back by KeyFromName.
struct NamedKey {
    std::string_view name;
    Key key;
};

// The scan code is left at 0, as Key::Char leaves it, because KeyName matches rows on all the
// fields: C(13) is {13, 0, false}.
constexpr Key C(int code) {
    return Key{static_cast<std::uint8_t>(code), 0, false};
}
// The number goes in the scan field and the character code stays 0, so E(59), which is F1, differs
// from C(59), the semicolon.
constexpr Key E(int scanCode) {
    return Key::Extended(scanCode);
}

// clang-format off
constexpr std::array kNamedKeys{
    NamedKey{"Enter", C(13)},   NamedKey{"Esc", C(27)},      NamedKey{"Tab", C(9)},
    NamedKey{"Backspace", C(8)}, NamedKey{"Space", C(32)},   NamedKey{"Shift-Tab", E(15)},

    NamedKey{"F1", E(59)}, NamedKey{"F2", E(60)}, NamedKey{"F3", E(61)}, NamedKey{"F4", E(62)},
    NamedKey{"F5", E(63)}, NamedKey{"F6", E(64)}, NamedKey{"F7", E(65)}, NamedKey{"F8", E(66)},
    NamedKey{"F9", E(67)}, NamedKey{"F10", E(68)},

    NamedKey{"Shift-F1", E(84)}, NamedKey{"Shift-F2", E(85)}, NamedKey{"Shift-F3", E(86)},
    NamedKey{"Shift-F4", E(87)}, NamedKey{"Shift-F5", E(88)}, NamedKey{"Shift-F6", E(89)},
    NamedKey{"Shift-F7", E(90)}, NamedKey{"Shift-F8", E(91)}, NamedKey{"Shift-F9", E(92)},
    NamedKey{"Shift-F10", E(93)},
    NamedKey{"Ctrl-F1", E(94)},  NamedKey{"Ctrl-F2", E(95)},  NamedKey{"Ctrl-F3", E(96)},
    NamedKey{"Ctrl-F4", E(97)},  NamedKey{"Ctrl-F5", E(98)},  NamedKey{"Ctrl-F6", E(99)},
    NamedKey{"Ctrl-F7", E(100)}, NamedKey{"Ctrl-F8", E(101)}, NamedKey{"Ctrl-F9", E(102)},
    NamedKey{"Ctrl-F10", E(103)},
    NamedKey{"Alt-F1", E(104)},  NamedKey{"Alt-F2", E(105)},  NamedKey{"Alt-F3", E(106)},
    NamedKey{"Alt-F4", E(107)},  NamedKey{"Alt-F5", E(108)},  NamedKey{"Alt-F6", E(109)},
    NamedKey{"Alt-F7", E(110)},  NamedKey{"Alt-F8", E(111)},  NamedKey{"Alt-F9", E(112)},
    NamedKey{"Alt-F10", E(113)},

    NamedKey{"Home", E(71)}, NamedKey{"Up", E(72)},   NamedKey{"PgUp", E(73)},
    NamedKey{"Left", E(75)}, NamedKey{"Right", E(77)}, NamedKey{"End", E(79)},
    NamedKey{"Down", E(80)}, NamedKey{"PgDn", E(81)},  NamedKey{"Ins", E(82)},
    NamedKey{"Del", E(83)},
    NamedKey{"Ctrl-Left", E(115)}, NamedKey{"Ctrl-Right", E(116)}, NamedKey{"Ctrl-End", E(117)},
    NamedKey{"Ctrl-PgDn", E(118)}, NamedKey{"Ctrl-Home", E(119)},  NamedKey{"Ctrl-PgUp", E(132)},

    NamedKey{"Ctrl-A", C(1)},  NamedKey{"Ctrl-B", C(2)},  NamedKey{"Ctrl-C", C(3)},
    NamedKey{"Ctrl-D", C(4)},  NamedKey{"Ctrl-E", C(5)},  NamedKey{"Ctrl-F", C(6)},
    NamedKey{"Ctrl-G", C(7)},  NamedKey{"Ctrl-H", C(8)},  NamedKey{"Ctrl-I", C(9)},
    NamedKey{"Ctrl-J", C(10)}, NamedKey{"Ctrl-K", C(11)}, NamedKey{"Ctrl-L", C(12)},
    NamedKey{"Ctrl-M", C(13)}, NamedKey{"Ctrl-N", C(14)}, NamedKey{"Ctrl-O", C(15)},
    NamedKey{"Ctrl-P", C(16)}, NamedKey{"Ctrl-Q", C(17)}, NamedKey{"Ctrl-R", C(18)},
    NamedKey{"Ctrl-S", C(19)}, NamedKey{"Ctrl-T", C(20)}, NamedKey{"Ctrl-U", C(21)},
    NamedKey{"Ctrl-V", C(22)}, NamedKey{"Ctrl-W", C(23)}, NamedKey{"Ctrl-X", C(24)},
    NamedKey{"Ctrl-Y", C(25)}, NamedKey{"Ctrl-Z", C(26)},

    NamedKey{"Alt-Q", E(16)}, NamedKey{"Alt-W", E(17)}, NamedKey{"Alt-E", E(18)},
    NamedKey{"Alt-R", E(19)}, NamedKey{"Alt-T", E(20)}, NamedKey{"Alt-Y", E(21)},
    NamedKey{"Alt-U", E(22)}, NamedKey{"Alt-I", E(23)}, NamedKey{"Alt-O", E(24)},
    NamedKey{"Alt-P", E(25)},
    NamedKey{"Alt-A", E(30)}, NamedKey{"Alt-S", E(31)}, NamedKey{"Alt-D", E(32)},
    NamedKey{"Alt-F", E(33)}, NamedKey{"Alt-G", E(34)}, NamedKey{"Alt-H", E(35)},
    NamedKey{"Alt-J", E(36)}, NamedKey{"Alt-K", E(37)}, NamedKey{"Alt-L", E(38)},
    NamedKey{"Alt-Z", E(44)}, NamedKey{"Alt-X", E(45)}, NamedKey{"Alt-C", E(46)},
    NamedKey{"Alt-V", E(47)}, NamedKey{"Alt-B", E(48)}, NamedKey{"Alt-N", E(49)},
    NamedKey{"Alt-M", E(50)},
    NamedKey{"Alt-1", E(120)}, NamedKey{"Alt-2", E(121)}, NamedKey{"Alt-3", E(122)},
    NamedKey{"Alt-4", E(123)}, NamedKey{"Alt-5", E(124)}, NamedKey{"Alt-6", E(125)},
    NamedKey{"Alt-7", E(126)}, NamedKey{"Alt-8", E(127)}, NamedKey{"Alt-9", E(128)},
    NamedKey{"Alt-0", E(129)},

    // Aliases, found by KeyFromName only.
    NamedKey{"Return", C(13)}, NamedKey{"Escape", C(27)}, NamedKey{"PageUp", E(73)},
    NamedKey{"PageDown", E(81)}, NamedKey{"Insert", E(82)}, NamedKey{"Delete", E(83)},
    NamedKey{"Ctrl-PageUp", E(132)}, NamedKey{"Ctrl-PageDown", E(118)},
};
// clang-format on

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The loop indexes b by the length of a, so the lengths must agree first. This also keeps "F1"
    // from matching "F10".
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A plain char may be negative, and std::tolower is undefined for negative values other
        // than EOF, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // Taken before the table, so letter case survives: "a" gives code 97 and "A" gives 65. No name
    // in the table is a single character, so this hides none of them.
    if (name.size() == 1) return Key::Char(name[0]);
    for (const NamedKey& row : kNamedKeys) {
        if (SameIgnoringCase(row.name, name)) return row.key;
    }
    // An empty name ends here too, since its length matches no row.
    return std::nullopt;
}

// Three answers are tried in turn: code 65 prints as "A", code 32 fails the range test and finds
// "Space" in the table, and code 200 has no row and becomes "Char-200".
std::string KeyName(const Key& key) {
    // Printable characters print as themselves, ahead of names such as "Space".
    if (!key.extended && key.code > 32 && key.code < 127)
        return std::string(1, static_cast<char>(key.code));
    // Code 13 has three rows, and the first gives "Enter" ahead of "Ctrl-M" and "Return". A new
    // alias must stand below the main row of its key, or it would be printed instead.
    for (const NamedKey& row : kNamedKeys) {
        if (row.key == key) return std::string(row.name);
    }
    // The prefix tells which field the number came from: scan code 74 has no row and gives
    // "Ext-74".
    return (key.extended ? "Ext-" + std::to_string(key.scan) : "Char-" + std::to_string(key.code));
}

}  // namespace platform
