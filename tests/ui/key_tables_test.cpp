// The key table and the extended-key table: every key the operator is told about has a command,
// every one of them answers on the screen, and the dispatcher's own rules (the map presets on the
// digits, the steps after every command).
#include <gtest/gtest.h>

#include "core/waiting.h"
#include "platform/key_names.h"
#include "transmit/morse.h"
#include "ui/command_tree.h"
#include "ui/key_dispatcher.h"
#include "ui/ui_station.h"

namespace ui::testing {
namespace {

// Every key of the two tables, by the names key scripts use.
// clang-format off
constexpr std::string_view kTableKeys[] = {
    "Enter", "A", "B", "C", "D", "E", "F", "G", "H", "?", "I", "J", "K", "L", "M", "N", "O", "P",
    "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Space", "+", ">", ".", "-", "<", ",", "]", "[",
    "6", "4", "8", "2", "Ctrl-N", "Tab", "Esc",
    "Ins", "Right", "Left", "Up", "Down", "PgUp", "PgDn", "Home", "Ctrl-PgUp", "End", "Alt-E",
    "Alt-N", "Alt-C", "Alt-T", "Alt-S", "F1", "F2", "F5", "F6", "F7", "F8", "F9", "F10",
};
// clang-format on

TEST(KeyTables, EveryListedKeyHasACommandAndOthersHaveNone) {
    for (std::string_view name : kTableKeys) {
        SCOPED_TRACE(std::string(name));
        auto key = platform::KeyFromName(name);
        ASSERT_TRUE(key);
        EXPECT_TRUE(KeyIsBound(key->Text()));
    }
    for (std::string_view name : {"Z", "1", "Alt-Z", "F3"}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(KeyIsBound(platform::KeyFromName(name)->Text()));
    }
}

class Keys : public UiStation {};

// No dead keys: pressed on the map, every key of the tables draws something (a page, a prompt, a
// notice, the map) or, for F8, asks for the device to be read at once. Whatever the key asks is
// answered with ENTER.
TEST_F(Keys, EveryKeyAnswersOnTheScreen) {
    // Enough for the keys that need something to work on: a saved view, two stations.
    p.maps.savedLat = 40;
    p.maps.savedLon = 78;
    p.maps.savedRange = 256;
    core::AddStation(p, "W1ABC");
    p.stations.lines[1] = core::StationLine("W1ABC     @221200z4000.00N/07800.00W-");
    core::AddStation(p, "W2ABC");
    p.stations.lines[2] = core::StationLine("W2ABC     @221200z3800.00N/07600.00W-");
    maps::RedrawMap(p);
    for (std::string_view name : kTableKeys) {
        SCOPED_TRACE(std::string(name));
        if (name == "Q") continue;  // the quit dialog is answered below
        p.devices.LastGoodFixTime = 100;
        p.core.DisplayMode = " MP";
        p.core.TextRows = p.screen.TextRows();
        std::uint64_t before = p.screen.Generation();
        station.Press(name);
        // Ins moves a hooked station: the editor asks course, speed, comment and time, and N
        // declines the move.
        Run(name == "Ins" ? "\r\r\r\rN" : "\r\r\r");
        if (name == "F8") {
            EXPECT_EQ(p.devices.LastGoodFixTime, 0);
        } else {
            EXPECT_NE(p.screen.Generation(), before);
        }
        if (p.core.TextScreenOn) station.Press("F10");
        if (p.core.TextRows != 43) station.Press("F7");
        Run();
    }
    station.Press("Q");
    station.PressLater(1, "Space");  // any key but Q, X and ESC resumes
    Run();
    EXPECT_TRUE(
        station.Showed("Quit with changes, eXit and save, ESC with no saves, any key to resume"));
    EXPECT_FALSE(p.core.EndRequested);
}

TEST_F(Keys, AKeyOfAnotherVersionsPlaceSaysWhereItWent) {
    Run("A");
    EXPECT_TRUE(station.Showed(" Use new LIST-LOG command ? _"));
    station.Press("Alt-T");
    Run();
    EXPECT_TRUE(station.Showed(" Use new LIST-TELEMETRY command ? _"));
}

TEST_F(Keys, DigitsTakeTheirPresetBeforeTheKeyTable) {
    auto& v = p.maps.view;
    struct Case {
        const char* legend;
        char digit;
        maps::MapPreset preset;  // lat 0: empty
        bool viewChanges;
        bool cursorMoves;  // (the new view brings the cursor to its centre anyway)
    };
    // clang-format off
    const Case cases[] = {
        {"empty preset 6 leaves the cursor key",  '6', {},              false, true},
        {"empty preset 3 does nothing",           '3', {},              false, false},
        {"a set preset 5 sets the view",          '5', {41, 80, 128},   true,  false},
        {"a set preset 8 wins over the cursor",   '8', {35, 90, 1024},  true,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.maps.MapPresets[static_cast<std::size_t>(c.digit - '0')] = c.preset;
        v.centreLat = 39;
        v.centreLon = 77;
        v.viewRange = 512;
        v.cursorLat = 39.5f;
        v.cursorLon = 77.5f;
        Run(std::string(1, c.digit));
        if (c.viewChanges) {
            EXPECT_EQ(v.centreLat, c.preset.lat);
            EXPECT_EQ(v.centreLon, c.preset.lon);
            EXPECT_EQ(v.viewRange, c.preset.range);
        } else {
            EXPECT_EQ(v.centreLat, 39);
            EXPECT_EQ(v.viewRange, 512);
            EXPECT_EQ(v.cursorLon != 77.5f, c.cursorMoves);
        }
    }
}

// F9 on three known sets of stations: the range is the power of two above the span, from the
// latitudes unless the longitudes are the wider, and nothing happens with one station only.
TEST_F(Keys, F9FitsTheViewToTheStations) {
    struct Case {
        const char* legend;
        const char* first;
        const char* second;
        float lat, lon, range;
    };
    // clang-format off
    const Case cases[] = {
        {"two degrees each way: 1 + 60 x 1 = 61 -> 64",
         "4000.00N/07800.00W", "3800.00N/07600.00W", 39, 77, 64},
        {"wide in longitude: 1 + 36 x 7 = 253 -> 256",
         "3906.00N/07000.00W", "3912.00N/08400.00W", 39.1f, 77, 256},
        {"exactly 64 goes to the next power: 1 + 36 x 1.75 = 64 -> 128",
         "3900.00N/07845.00W", "3900.00N/07515.00W", 39, 77, 128},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.stations.StationCount = 0;
        core::AddStation(p, "W1ABC");
        p.stations.lines[1] = core::StationLine(std::string("W1ABC     @221200z") + c.first + "-");
        core::AddStation(p, "W2ABC");
        p.stations.lines[2] = core::StationLine(std::string("W2ABC     @221200z") + c.second + "-");
        station.Press("F9");
        Run();
        EXPECT_NEAR(p.maps.view.centreLat, c.lat, 1e-3);
        EXPECT_NEAR(p.maps.view.centreLon, c.lon, 1e-3);
        EXPECT_EQ(p.maps.view.viewRange, c.range);
    }
    p.stations.StationCount = 1;
    p.maps.view.viewRange = 512;
    station.Press("F9");
    Run();
    EXPECT_EQ(p.maps.view.viewRange, 512) << "one received station is no box";
}

TEST_F(Keys, AfterEveryCommandTheStandingNoticesComeBack) {
    // A keyboard idle for more than half an hour makes the next device report due at once.
    p.core.KeyIdleTime = p.Now() - 1801;
    p.transmit.PositionInterval = 900;
    Run("Z");
    EXPECT_EQ(p.transmit.PositionInterval, 60);
    EXPECT_EQ(p.transmit.NextPositionTime, p.Now());
    EXPECT_EQ(p.core.KeyIdleTime, p.Now());

    p.transmit.ObjectCycleIndex = 1;
    p.tnc.MayBeConnected = true;
    Run("Z");
    EXPECT_EQ(PromptRow().substr(0, 40), " ***  CAUTION!  NETCON is enabled!  You ");
    EXPECT_EQ(Row(1).substr(11, 29), "YOU MAY BE STILL CONNECTED...");
    p.transmit.ObjectCycleIndex = 0;
    p.tnc.MayBeConnected = false;

    // A new bulletin: the top line and the letter B, at most every ten seconds.
    p.messaging.NewBulletinFlag = true;
    p.ui.LastReminderTime = p.Now() - 11;
    Run("Z");
    EXPECT_EQ(Row(1).substr(11, 23), "NEW BULLETIN! CK B-PAGE");
    std::size_t tones = station.speaker().Tones().size();
    EXPECT_GT(tones, 0u) << "the letter B";
    Run("Z");
    EXPECT_EQ(station.speaker().Tones().size(), tones) << "not again within ten seconds";

    // Away from the map the selection goes.
    p.stations.SelectedStation = 0;
    p.core.DisplayMode = "TRAF";
    Run("Z");
    EXPECT_EQ(p.stations.SelectedStation, -1);
}

TEST_F(Keys, TheTextOnlyScreenDozesUntilTheMapOrAListPageIsAsked) {
    station.Press("F10");
    Run();
    EXPECT_TRUE(p.core.TextScreenOn);
    EXPECT_EQ(p.screen.Mode(), platform::ega::VideoMode::Text);
    EXPECT_EQ(p.core.DisplayMode, "DOZ");
    EXPECT_EQ(Row(2).substr(3, 30), " SCREEN is DOZing... Hit SPACE");
    std::size_t tones = station.speaker().Tones().size();
    transmit::SoundCue(p, 7);
    EXPECT_EQ(station.speaker().Tones().size(), tones) << "silent while dozing";

    Run("Y");  // any other key keeps the screen dozing
    EXPECT_TRUE(p.core.TextScreenOn);
    Run(" ");
    EXPECT_FALSE(p.core.TextScreenOn);
    EXPECT_EQ(p.screen.Mode(), platform::ega::VideoMode::Colour640x350);
    EXPECT_EQ(p.core.TextRows, 43);
    EXPECT_EQ(p.core.DisplayMode, " MP");

    station.Press("F10");
    station.Press("F10");
    Run();
    EXPECT_FALSE(p.core.TextScreenOn) << "F10 again brings the map back";
    EXPECT_EQ(p.core.DisplayMode, " MP");

    station.Press("F10");
    Run("P");
    EXPECT_FALSE(p.core.TextScreenOn) << "a list page brings the graphics back too";
    EXPECT_EQ(p.screen.Mode(), platform::ega::VideoMode::Colour640x350);
}

TEST_F(Keys, F7SwitchesBetweenTheConfiguredRowsAnd25) {
    station.Press("F7");
    ui::KeyDispatcher(p);
    EXPECT_EQ(p.core.TextRows, 25);
    EXPECT_EQ(p.screen.TextRows(), 25);
    EXPECT_EQ(p.screen.CellHeight(), 14);
    EXPECT_EQ(p.core.cellHeight, 14);
    EXPECT_EQ(p.core.DisplayMode, " MP") << "the map is drawn again";
    EXPECT_EQ(Row(23).substr(0, 11), "     | TNC ") << "with its status rows";
    EXPECT_TRUE(p.ui.PendingKey.empty());

    p.core.DisplayMode = "TRAF";
    station.Press("F7");
    ui::KeyDispatcher(p);
    EXPECT_EQ(p.core.TextRows, 43);
    EXPECT_EQ(p.core.cellHeight, 8);
    EXPECT_EQ(p.ui.PendingKey, "T") << "a page is drawn again by its own key";
}

}  // namespace
}  // namespace ui::testing
