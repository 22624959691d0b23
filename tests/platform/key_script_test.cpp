// Key scripts: the parser's items and its errors, and playing a script against program time
// (keys when due, texts one key per poll, shots after the keys before them, midnight).
#include "platform/fake/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_printing.h"
#include "platform/fake/scripted_keyboard.h"
#include "platform/fake/simulated_clock.h"

namespace platform {
namespace {

// Turns short script texts into items and plays them against a clock that moves only when a test
// advances it, so every due time is exact and no test waits. The parser tests look at the items,
// or at the one error that replaces them. The playing tests hand the items and the clock to a
// ScriptPlayer, which decides what is due. ScriptedKeyboard draws keys from that player, and shots
// are taken from the same player, so keys and shots share one order.
constexpr Key C(int code) {
    return Key{static_cast<std::uint8_t>(code), 0, false};
}
// A key known by its scan code and not by a character: E(45) is Alt-X, E(66) is F8.
constexpr Key E(int scanCode) {
    return Key::Extended(scanCode);
}

// Gives one key per byte, so it suits plain ASCII only. The degree sign is two bytes in UTF-8 and
// has to be expected as C(248).
std::vector<Key> KeysOf(const std::string& text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(Key::Char(c));
    return keys;
}

TEST(KeyScript, ParsesEveryKindOfItem) {
    // Mixes line ends, indentation and letter case on purpose. The literal is broken after \xB0
    // because the C that follows is a hex digit and would be drawn into the escape.
    const ParsedScript script = ParseKeyScript(
        "# start-up\r\n"
        "\n"
        "text N0CALL-9\r\n"
        "  KEY alt-x\n"
        "key ENTER\n"
        "key q\n"
        "wait 2.5\n"
        "text  two  blanks \n"
        "text \xC2\xB0"
        "C\n"
        "Shot  shots/first screen.png  \n"
        "textshot rows.txt\n");
    ASSERT_EQ(script.error, "");
    // Eleven lines give nine items, as the remark and the empty line give none. An ASSERT, because
    // the indexing below would run past the end of a shorter list.
    ASSERT_EQ(script.items.size(), 9u);
    const auto& items = script.items;

    EXPECT_EQ(items[0].action, ScriptAction::Keys);
    EXPECT_EQ(items[0].keys, KeysOf("N0CALL-9"));
    EXPECT_EQ(items[0].line, 3);
    EXPECT_EQ(items[1].keys, std::vector<Key>{E(45)});
    EXPECT_EQ(items[2].keys, std::vector<Key>{C(13)});
    EXPECT_EQ(items[3].keys, std::vector<Key>{C('q')}) << "one character names itself";
    EXPECT_EQ(items[4].action, ScriptAction::Wait);
    EXPECT_DOUBLE_EQ(items[4].seconds, 2.5);
    // The first of the two blanks after the word text only separates; the second is typed, and so
    // is the one at the end.
    EXPECT_EQ(items[5].keys, KeysOf(" two  blanks ")) << "all after the first blank, as is";
    EXPECT_EQ(items[6].keys, (std::vector<Key>{C(248), C('C')})) << "degree sign as PC code";
    EXPECT_EQ(items[7].action, ScriptAction::Shot);
    // Unlike a text, a file name loses the blanks at its end, but keeps the one inside.
    EXPECT_EQ(items[7].file, "shots/first screen.png");
    EXPECT_EQ(items[7].line, 10);
    EXPECT_EQ(items[7].shot, ShotKind::Picture);
    EXPECT_EQ(items[8].action, ScriptAction::Shot);
    EXPECT_EQ(items[8].shot, ShotKind::Text);
    EXPECT_EQ(items[8].file, "rows.txt");
}

TEST(KeyScript, ABadItemStopsWithItsLine) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"key F11", "line 1: unknown key name \"F11\""},
        {"text ok\n# note\n\nkey Ctrl-Q\nkey Alt-Ü", "line 5: unknown key name \"Alt-Ü\""},
        {"key", "line 1: unknown key name \"\""},
        {"wait", "line 1: wait needs a number of seconds, not \"\""},
        {"wait -1", "line 1: wait needs a number of seconds, not \"-1\""},
        {"wait 2s", "line 1: wait needs a number of seconds, not \"2s\""},
        {"wait nan", "line 1: wait needs a number of seconds, not \"nan\""},
        {"wait 1e9", "line 1: wait needs a number of seconds, not \"1e9\""},
        {"text a\nshot   ", "line 2: shot needs a file name"},
        {"text a\ntextshot", "line 2: textshot needs a file name"},
        {"press F1", "line 1: unknown item \"press\" (text, key, wait, shot or textshot)"},
        {"text \xE2\x82\xAC", "line 1: text holds a character the PC character set lacks"},
        {"text \xC3", "line 1: text holds a character the PC character set lacks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ParsedScript script = ParseKeyScript(c.script);
        EXPECT_EQ(script.error, c.error);
        // A script is taken whole or not at all: the good "text ok" ahead of the bad key is not
        // handed back either.
        EXPECT_TRUE(script.items.empty());
    }
}

// Uses EXPECT because ASSERT can only stand in a function that returns void. A bad script is thus
// reported and then played as an empty one.
std::vector<ScriptItem> Parse(const char* text) {
    ParsedScript script = ParseKeyScript(text);
    EXPECT_EQ(script.error, "");
    return script.items;
}

// Due times add up along the script: a and b at 0 s, F8 at 2 s, Esc at 2 + 0.5 + 1 = 3.5 s.
TEST(ScriptedKeyboard, DeliversEachKeyWhenItsWaitsHavePassed) {
    SimulatedClock clock(DateTime{2024, 5, 10, 12, 0, 0, 0});
    ScriptPlayer player(Parse("text ab\nwait 2\nkey F8\nwait 0.5\nwait 1\nkey Esc"), clock);
    ScriptedKeyboard keyboard(player);

    EXPECT_EQ(keyboard.PollKey(), C('a'));
    EXPECT_EQ(keyboard.PollKey(), C('b'));
    EXPECT_EQ(keyboard.PollKey(), std::nullopt);
    clock.Advance(1.99);
    EXPECT_EQ(keyboard.PollKey(), std::nullopt);
    clock.Advance(0.01);
    EXPECT_EQ(keyboard.PollKey(), E(66));
    EXPECT_EQ(keyboard.PollKey(), std::nullopt);
    // The waits count from the script's start, not from when a key was taken.
    clock.Advance(1.5);
    EXPECT_EQ(keyboard.PollKey(), C(27));
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(keyboard.PollKey(), std::nullopt);
}

TEST(ScriptedKeyboard, KeysLateToBePolledKeepTheirOrder) {
    SimulatedClock clock(DateTime{2024, 5, 10, 12, 0, 0, 0});
    ScriptPlayer player(Parse("wait 1\nkey a\nwait 1\nkey b"), clock);
    ScriptedKeyboard keyboard(player);
    // At 10 s both keys are overdue, a since 1 s and b since 2 s. Each poll still gives one key,
    // in script order.
    clock.Advance(10);
    EXPECT_EQ(keyboard.PollKey(), C('a'));
    EXPECT_EQ(keyboard.PollKey(), C('b'));
}

// Starting at 23:59:59.5, the key is due at 00:00:01.5. A difference of plain times of day would
// turn negative here and the key would not come.
TEST(ScriptedKeyboard, CountsOnAcrossMidnight) {
    SimulatedClock clock(DateTime{2024, 5, 10, 23, 59, 59, 0.5});
    ScriptPlayer player(Parse("wait 2\nkey a"), clock);
    ScriptedKeyboard keyboard(player);
    clock.Advance(1.9);  // 00:00:01.4 of the next day
    EXPECT_EQ(keyboard.PollKey(), std::nullopt);
    clock.Advance(0.1);
    EXPECT_EQ(keyboard.PollKey(), C('a'));
}

// Stands in for the keyboard behind the script. The test fills the queue directly, and each poll
// takes the oldest key or reports that there is none.
class QueueKeyboard : public Keyboard {
public:
    std::vector<Key> typed;
    std::optional<Key> PollKey() override {
        if (typed.empty()) return std::nullopt;
        // Copied before the erase, which would leave a reference to the front element pointing at
        // something else.
        const Key key = typed.front();
        typed.erase(typed.begin());
        return key;
    }
};

TEST(ScriptedKeyboard, DueScriptKeysComeBeforeTypedOnes) {
    SimulatedClock clock(DateTime{2024, 5, 10, 12, 0, 0, 0});
    ScriptPlayer player(Parse("wait 1\ntext xy"), clock);
    QueueKeyboard window;
    ScriptedKeyboard keyboard(player, &window);
    window.typed = {C('1'), C('2'), C('3')};
    // The script's text is not due before 1 s, so a typed key gets through. Once it is due, x and
    // y go ahead of the waiting 2 and 3.
    EXPECT_EQ(keyboard.PollKey(), C('1'));
    clock.Advance(1);
    EXPECT_EQ(keyboard.PollKey(), C('x'));
    EXPECT_EQ(keyboard.PollKey(), C('y'));
    EXPECT_EQ(keyboard.PollKey(), C('2'));
    EXPECT_EQ(keyboard.PollKey(), C('3'));
}

TEST(ScriptPlayer, AShotWaitsForTheKeysBeforeItAndHoldsBackThoseAfter) {
    SimulatedClock clock(DateTime{2024, 5, 10, 12, 0, 0, 0});
    ScriptPlayer player(Parse("key a\nshot one.png\nkey b\nwait 1\nshot two.png\nshot three.png"),
                        clock);
    EXPECT_EQ(player.TakeShot(), std::nullopt) << "key a not taken yet";
    EXPECT_EQ(player.TakeKey(), C('a'));
    EXPECT_EQ(player.TakeKey(), std::nullopt) << "b waits for the shot";
    EXPECT_EQ(player.TakeShot(), "one.png");
    // A shot is handed out once, and key b now stands before the next one.
    EXPECT_EQ(player.TakeShot(), std::nullopt);
    EXPECT_EQ(player.TakeKey(), C('b'));
    EXPECT_EQ(player.TakeShot(), std::nullopt) << "its time has not come";
    clock.Advance(1);
    EXPECT_EQ(player.TakeShot(), "two.png");
    // Two shots due at the same moment are taken by two calls, with no key or time between them.
    EXPECT_EQ(player.TakeShot(), "three.png");
    EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace platform
