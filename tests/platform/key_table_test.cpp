// The window's key table: SDL keys with modifiers to the PC key codes the station's commands
// are written for, the merging of key and text events, and the key ring.
#include "platform/linux/key_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_printing.h"
#include "platform/key_names.h"

namespace platform {
namespace {

// Checks the way from a window key press to the key the program reads. TranslateKey maps an SDL
// key code and its modifiers to a PC key or to nothing, and KeyFromName has to agree with it for
// the named letters and function keys. KeyEventMerger joins key presses with the text events that
// may follow them, so one press yields one key. Its results go into a KeyRing of fixed size, from
// which they are popped in order.
constexpr Key C(int code) {
    return Key{static_cast<std::uint8_t>(code), 0, false};
}
// A key without a character, known by its scan code, such as E(72) for Up.
constexpr Key E(int scanCode) {
    return Key::Extended(scanCode);
}

// One row of the translation table below. An empty expected value means that the press must give
// no key at all, which differs from a key with code 0.
struct KeyCase {
    const char* legend;
    int sdlKeycode;
    int modifiers;
    std::optional<Key> expected;
};

// The rows fix how modifiers combine. Alt goes before Ctrl, and Caps Lock acts on letters only and
// is undone by Shift. On the keypad Num Lock and Shift cancel each other: 8 gives Up with neither
// or both, and the digit with just one of them. Ctrl with keypad 9 gives 132, the same as
// Ctrl-PgUp.
TEST(KeyTable, TranslatesTheKeysTheCommandsUse) {
    // clang-format off
    const KeyCase cases[] = {
        {"a",                      SDLK_a, KMOD_NONE, C('a')},
        {"Shift a",                SDLK_a, KMOD_LSHIFT, C('A')},
        {"Caps Lock a",            SDLK_a, KMOD_CAPS, C('A')},
        {"Caps Lock Shift a",      SDLK_a, KMOD_CAPS | KMOD_RSHIFT, C('a')},
        {"Caps Lock leaves digits", SDLK_5, KMOD_CAPS, C('5')},
        {"Shift 1 (US)",           SDLK_1, KMOD_LSHIFT, C('!')},
        {"Shift slash (US)",       SDLK_SLASH, KMOD_LSHIFT, C('?')},
        {"Shift quote (US)",       SDLK_QUOTE, KMOD_RSHIFT, C('"')},
        {"Ctrl-A",                 SDLK_a, KMOD_LCTRL, C(1)},
        {"Ctrl-N",                 SDLK_n, KMOD_RCTRL, C(14)},
        {"Ctrl-Z",                 SDLK_z, KMOD_LCTRL, C(26)},
        {"Ctrl-Shift-N",           SDLK_n, KMOD_LCTRL | KMOD_LSHIFT, C(14)},
        {"Alt-X",                  SDLK_x, KMOD_LALT, E(45)},
        {"right Alt-X",            SDLK_x, KMOD_RALT, E(45)},
        {"Alt-Shift-X",            SDLK_x, KMOD_LALT | KMOD_LSHIFT, E(45)},
        {"Alt wins over Ctrl",     SDLK_s, KMOD_LALT | KMOD_LCTRL, E(31)},
        {"Alt-1",                  SDLK_1, KMOD_LALT, E(120)},
        {"Alt-9",                  SDLK_9, KMOD_LALT, E(128)},
        {"Alt-0",                  SDLK_0, KMOD_LALT, E(129)},
        {"AltGr is no Alt",        SDLK_q, KMOD_MODE, C('q')},
        {"F1",                     SDLK_F1, KMOD_NONE, E(59)},
        {"F8",                     SDLK_F8, KMOD_NONE, E(66)},
        {"F10",                    SDLK_F10, KMOD_NONE, E(68)},
        {"Shift-F1",               SDLK_F1, KMOD_LSHIFT, E(84)},
        {"Shift-F10",              SDLK_F10, KMOD_LSHIFT, E(93)},
        {"Ctrl-F1",                SDLK_F1, KMOD_LCTRL, E(94)},
        {"Alt-F1",                 SDLK_F1, KMOD_LALT, E(104)},
        {"Alt-F10",                SDLK_F10, KMOD_LALT, E(113)},
        {"Up",                     SDLK_UP, KMOD_NONE, E(72)},
        {"Down",                   SDLK_DOWN, KMOD_NONE, E(80)},
        {"Left",                   SDLK_LEFT, KMOD_NONE, E(75)},
        {"Right",                  SDLK_RIGHT, KMOD_NONE, E(77)},
        {"Shift Up stays Up",      SDLK_UP, KMOD_LSHIFT, E(72)},
        {"Num Lock leaves arrows", SDLK_DOWN, KMOD_NUM, E(80)},
        {"Home",                   SDLK_HOME, KMOD_NONE, E(71)},
        {"End",                    SDLK_END, KMOD_NONE, E(79)},
        {"PgUp",                   SDLK_PAGEUP, KMOD_NONE, E(73)},
        {"PgDn",                   SDLK_PAGEDOWN, KMOD_NONE, E(81)},
        {"Ins",                    SDLK_INSERT, KMOD_NONE, E(82)},
        {"Del",                    SDLK_DELETE, KMOD_NONE, E(83)},
        {"Ctrl-Left",              SDLK_LEFT, KMOD_LCTRL, E(115)},
        {"Ctrl-Right",             SDLK_RIGHT, KMOD_LCTRL, E(116)},
        {"Ctrl-End",               SDLK_END, KMOD_LCTRL, E(117)},
        {"Ctrl-PgDn",              SDLK_PAGEDOWN, KMOD_LCTRL, E(118)},
        {"Ctrl-Home",              SDLK_HOME, KMOD_LCTRL, E(119)},
        {"Ctrl-PgUp",              SDLK_PAGEUP, KMOD_LCTRL, E(132)},
        {"Enter",                  SDLK_RETURN, KMOD_NONE, C(13)},
        {"Shift Enter",            SDLK_RETURN, KMOD_LSHIFT, C(13)},
        {"Esc",                    SDLK_ESCAPE, KMOD_NONE, C(27)},
        {"Backspace",              SDLK_BACKSPACE, KMOD_NONE, C(8)},
        {"Tab",                    SDLK_TAB, KMOD_NONE, C(9)},
        {"Shift-Tab",              SDLK_TAB, KMOD_LSHIFT, E(15)},
        {"Space",                  SDLK_SPACE, KMOD_NONE, C(' ')},
        {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, E(72)},
        {"keypad 8, Num Lock on",  SDLK_KP_8, KMOD_NUM, C('8')},
        {"keypad 8, Num Lock on, Shift", SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, E(72)},
        {"keypad 8, Num Lock off, Shift", SDLK_KP_8, KMOD_LSHIFT, C('8')},
        {"keypad 7 is Home",       SDLK_KP_7, KMOD_NONE, E(71)},
        {"keypad 9 is PgUp",       SDLK_KP_9, KMOD_NONE, E(73)},
        {"keypad 1 is End",        SDLK_KP_1, KMOD_NONE, E(79)},
        {"keypad 3 is PgDn",       SDLK_KP_3, KMOD_NONE, E(81)},
        {"keypad 0 is Ins",        SDLK_KP_0, KMOD_NONE, E(82)},
        {"keypad point is Del",    SDLK_KP_PERIOD, KMOD_NONE, E(83)},
        {"keypad point, Num Lock", SDLK_KP_PERIOD, KMOD_NUM, C('.')},
        {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, std::nullopt},
        {"Ctrl keypad 9",          SDLK_KP_9, KMOD_LCTRL, E(132)},
        {"keypad Enter",           SDLK_KP_ENTER, KMOD_NUM, C(13)},
        {"keypad plus",            SDLK_KP_PLUS, KMOD_NONE, C('+')},
        {"keypad minus, Num Lock", SDLK_KP_MINUS, KMOD_NUM, C('-')},
        {"F11 is not used",        SDLK_F11, KMOD_NONE, std::nullopt},
        {"Ctrl-1 is not used",     SDLK_1, KMOD_LCTRL, std::nullopt},
        {"Shift alone",            SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
    };
    // clang-format on
    for (const KeyCase& c : cases) {
        // Puts the row's legend into the failure message; without it, a failure in this loop would
        // not tell which key was wrong.
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(TranslateKey(c.sdlKeycode, c.modifiers), c.expected);
    }
}

// Alt with a letter gives the letter key's scan code, which runs along the keyboard rows.
TEST(KeyTable, AltLettersFollowTheKeyboardRowsInBothTables) {
    // Within a row the scan codes run on without a gap, so the first one is enough: z is 44, and
    // x, next to it, is 45.
    const struct {
        const char* letters;
        int firstScan;
    } rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
    // Counts over all three rows, so that a letter left out of the strings above is noticed: 10 +
    // 9 + 7 = 26.
    int letters = 0;
    for (const auto& row : rows) {
        for (int i = 0; row.letters[i] != '\0'; ++i, ++letters) {
            const char letter = row.letters[i];
            const std::string name = std::string("Alt-") + static_cast<char>(letter - 'a' + 'A');
            SCOPED_TRACE(name);
            const Key expected = E(row.firstScan + i);
            // SDL's codes for letter keys are their lower-case ASCII codes, so the distance from a
            // carries over.
            EXPECT_EQ(TranslateKey(SDLK_a + (letter - 'a'), KMOD_LALT), expected);
            EXPECT_EQ(KeyFromName(name), expected);
        }
    }
    EXPECT_EQ(letters, 26);
}

// Ctrl with a letter gives its place in the alphabet, from Ctrl-A as 1 to Ctrl-Z as 26. These are
// character codes, while function keys give scan codes.
TEST(KeyTable, CtrlLettersAndFunctionKeysAgreeWithTheirNames) {
    for (int i = 0; i < 26; ++i) {
        const std::string name = std::string("Ctrl-") + static_cast<char>('A' + i);
        SCOPED_TRACE(name);
        EXPECT_EQ(TranslateKey(SDLK_a + i, KMOD_LCTRL), C(i + 1));
        EXPECT_EQ(KeyFromName(name), C(i + 1));
    }
    // Each family covers ten consecutive scan codes: plain 59 to 68, Shift 84 to 93, Ctrl 94 to
    // 103 and Alt 104 to 113. Alt-F10 is thus 104 + 9 = 113.
    const struct {
        const char* prefix;
        int modifiers;
        int firstScan;
    } families[] = {{"", KMOD_NONE, 59},
                    {"Shift-", KMOD_LSHIFT, 84},
                    {"Ctrl-", KMOD_LCTRL, 94},
                    {"Alt-", KMOD_LALT, 104}};
    for (const auto& family : families) {
        for (int i = 0; i < 10; ++i) {
            // The inner brackets make a std::string first. Without them, prefix and "F" would be
            // two char pointers, which cannot be added.
            const std::string name = family.prefix + ("F" + std::to_string(i + 1));
            SCOPED_TRACE(name);
            EXPECT_EQ(TranslateKey(SDLK_F1 + i, family.modifiers), E(family.firstScan + i));
            EXPECT_EQ(KeyFromName(name), E(family.firstScan + i));
        }
    }
}

// One step of a simulated event stream. The defaults let a row give only what its kind uses: Down
// reads the key code and modifiers, Text reads the text, and Flush reads neither.
struct Event {
    enum { Down, Text, Flush } kind;
    int sdlKeycode = 0;
    int modifiers = 0;
    const char* text = "";
};

// Plays the events through a fresh ring and merger and returns what a reader would get. The ring
// is made first because the merger works on it.
std::vector<Key> Merge(const std::vector<Event>& events) {
    KeyRing ring;
    KeyEventMerger merger(ring);
    for (const Event& e : events) {
        if (e.kind == Event::Down) merger.KeyDown(e.sdlKeycode, e.modifiers);
        if (e.kind == Event::Text) merger.Text(e.text);
        if (e.kind == Event::Flush) merger.Flush();
    }
    // A press may be held back until it is known whether text follows it. This ends the stream, so
    // that a last key without text, such as Ctrl-N, still reaches the ring.
    merger.Flush();
    std::vector<Key> keys;
    while (std::optional<Key> key = ring.Pop()) keys.push_back(*key);
    return keys;
}

// Where a plain press is followed by text, the text decides. Shift with the semicolon key would be
// a colon on a US keyboard, but the text gives O-umlaut, code 153. With Alt the key decides
// instead, and the x that follows is dropped. In the last row Ctrl-1 gives nothing, and the Flush
// ends its hold on later text, so the z arrives once.
TEST(KeyEventMerger, EachTypedKeyArrivesOnce) {
    const int kOUmlaut = 0xF6;  // the SDL key code of a German layout's o-umlaut key
    const struct {
        const char* legend;
        std::vector<Event> events;
        std::vector<Key> expected;
    } cases[] = {
        {"letter with its text", {{Event::Down, SDLK_a}, {Event::Text, 0, 0, "a"}}, {C('a')}},
        {"layout's text wins",
         {{Event::Down, SDLK_SEMICOLON, KMOD_LSHIFT}, {Event::Text, 0, 0, "\xC3\x96"}},
         {C(153)}},
        {"key outside the table, by its text",
         {{Event::Down, kOUmlaut}, {Event::Text, 0, 0, "\xC3\xB6"}},
         {C(148)}},
        {"AltGr character", {{Event::Down, SDLK_q, KMOD_MODE}, {Event::Text, 0, 0, "@"}}, {C('@')}},
        {"Alt key drops its text",
         {{Event::Down, SDLK_x, KMOD_LALT}, {Event::Text, 0, 0, "x"}},
         {E(45)}},
        {"Ctrl key without text", {{Event::Down, SDLK_n, KMOD_LCTRL}}, {C(14)}},
        {"Enter has no text", {{Event::Down, SDLK_RETURN}, {Event::Down, SDLK_F8}}, {C(13), E(66)}},
        {"keys without text in between",
         {{Event::Down, SDLK_a}, {Event::Down, SDLK_b}, {Event::Text, 0, 0, "b"}},
         {C('a'), C('b')}},
        {"text without a key (input method)", {{Event::Text, 0, 0, "\xC3\xA9"}}, {C(130)}},
        {"a dropped text does not swallow the next key's",
         {{Event::Down, SDLK_1, KMOD_LCTRL},
          {Event::Flush},
          {Event::Down, SDLK_z},
          {Event::Text, 0, 0, "z"}},
         {C('z')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(Merge(c.events), c.expected);
    }
}

TEST(KeyRing, KeepsOrderAndDropsKeysTypedWhileFull) {
    KeyRing ring;
    // The ring holds 64 keys, so 1 to 64 go in and 65 to 70 are refused. The newest keys are lost,
    // not the oldest.
    for (int i = 0; i < 70; ++i) ring.Push(C(i + 1));
    ASSERT_EQ(ring.Size(), KeyRing::kCapacity);
    // Frees ten places at the front, leaving 11 to 64 in the ring.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ring.Pop(), C(i + 1));
    // Room again after reading: the ring wraps around its end.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(ring.Push(C(200 + i)));
    // The ring is full again, 54 old keys and 10 new ones, so this key must be refused and must
    // not push out another.
    EXPECT_FALSE(ring.Push(C(250)));
    std::vector<Key> rest;
    while (std::optional<Key> key = ring.Pop()) rest.push_back(*key);
    ASSERT_EQ(rest.size(), KeyRing::kCapacity);
    EXPECT_EQ(rest.front(), C(11));
    // Index 53 is the last key of the first batch, 11 + 53 = 64. The keys from 200 on follow it,
    // up to 209 at index 63, so order holds across the wrap.
    EXPECT_EQ(rest[53], C(64));
    EXPECT_EQ(rest.back(), C(209));
}

}  // namespace
}  // namespace platform
