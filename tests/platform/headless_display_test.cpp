// The headless display: the refusals that drive the start-up fall-backs, counting what was
// presented, and key-script shots taken at present time, after the keys before them.
#include "platform/fake/headless_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "key_printing.h"
#include "platform/fake/screen_shots.h"
#include "platform/fake/simulated_clock.h"

namespace platform {
namespace {

using ega::VideoMode;

TEST(HeadlessDisplay, RefusesOnlyWhatItWasToldTo) {
    HeadlessDisplay display;
    display.RefuseMode(VideoMode::Colour640x350);
    display.RefuseRows(43);
    EXPECT_FALSE(display.AcceptsMode(VideoMode::Colour640x350));
    EXPECT_TRUE(display.AcceptsMode(VideoMode::Colour640x200));
    EXPECT_TRUE(display.AcceptsMode(VideoMode::Mono640x200));
    EXPECT_TRUE(display.AcceptsMode(VideoMode::Text));
    EXPECT_FALSE(display.AcceptsRows(43));
    EXPECT_TRUE(display.AcceptsRows(25));
    EXPECT_TRUE(display.AcceptsTwoPages());
    display.RefuseTwoPages();
    EXPECT_FALSE(display.AcceptsTwoPages());
}

TEST(HeadlessDisplay, CountsPresentsThatShowAChange) {
    auto screen = std::make_unique<ega::EgaScreen>();
    HeadlessDisplay display;
    display.Present(*screen);
    display.Present(*screen);
    screen->Pset(10, 10, 14);
    display.Present(*screen);
    EXPECT_EQ(display.Presents(), 3);
    EXPECT_EQ(display.ChangedPresents(), 2);
    EXPECT_EQ(display.LastScreen(), screen.get());
}

// A station in miniature: each pass takes one key, marks it on the screen, then presents.
TEST(HeadlessDisplay, TakesShotsOfWhatTheKeysBeforeThemLeftOnTheScreen) {
    SimulatedClock clock(DateTime{2024, 5, 10, 12, 0, 0, 0});
    const ParsedScript script =
        ParseKeyScript("text ab\nshot after-ab.png\nkey c\nwait 2\nshot later.png\nkey d");
    ASSERT_EQ(script.error, "");
    ScriptPlayer player(script.items, clock);
    ScriptedKeyboard keyboard(player);

    struct Shot {
        std::string file;
        int keysOnScreen;
        double at;
    };
    std::vector<Shot> shots;
    int keysOnScreen = 0;
    ScreenShots shooter(player, [&](const ega::EgaScreen& shown, const std::string& file) {
        EXPECT_EQ(shown.Point(keysOnScreen - 1, 0), 15) << file;
        shots.push_back({file, keysOnScreen, clock.Now().second + clock.Now().fraction});
        return file != "later.png";
    });
    HeadlessDisplay display(&shooter);
    auto screen = std::make_unique<ega::EgaScreen>();

    for (int pass = 0; pass < 40; ++pass) {
        if (keyboard.PollKey()) screen->Pset(keysOnScreen++, 0, 15);
        display.Present(*screen);
        clock.Advance(0.1);
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].file, "after-ab.png");
    EXPECT_EQ(shots[0].keysOnScreen, 2);
    EXPECT_EQ(shots[1].file, "later.png");
    EXPECT_EQ(shots[1].keysOnScreen, 3);
    EXPECT_NEAR(shots[1].at, 2.0, 1e-6);
    EXPECT_EQ(keysOnScreen, 4);
    EXPECT_EQ(shooter.Taken(), 2);
    EXPECT_EQ(shooter.Failed(), std::vector<std::string>{"later.png"});
}

// The text of the shown page: one line per row, trailing blanks gone, the PC characters (box
// lines, the degree sign, the pictures of the control codes) as UTF-8; a text shot goes to the
// text writer, a picture to the picture writer.
TEST(ScreenText, TheShownPageAsUtf8Rows) {
    auto screen = std::make_unique<ega::EgaScreen>();
    screen->SetMode(ega::VideoMode::Colour640x350, 25);
    screen->Print(1, 3, "N0CALL  ", 15);
    screen->Print(2, 1, std::string("\xB3 39\xF8 \x01"), 15);
    screen->SetDrawPage(1);
    screen->Print(3, 1, "not shown", 15);
    std::string text = ScreenText(*screen);
    std::string expected = "  N0CALL\n\u2502 39\u00B0 \u263A\n";
    for (int row = 3; row <= 25; ++row) expected += "\n";
    EXPECT_EQ(text, expected);

    SimulatedClock clock(DateTime{2024, 5, 10, 12, 0, 0, 0});
    ScriptPlayer player(ParseKeyScript("textshot rows.txt\nshot pic.png").items, clock);
    std::vector<std::string> written;
    ScreenShots shooter(
        player,
        [&](const ega::EgaScreen&, const std::string& file) {
            written.push_back("picture " + file);
            return true;
        },
        [&](const ega::EgaScreen& shown, const std::string& file) {
            written.push_back("text " + file + " " + ScreenText(shown).substr(0, 8));
            return true;
        });
    shooter.AtPresent(*screen);
    EXPECT_EQ(written, (std::vector<std::string>{"text rows.txt   N0CALL", "picture pic.png"}));
}

}  // namespace
}  // namespace platform
