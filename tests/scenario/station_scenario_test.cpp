// The whole station on the fake platform: started from a configuration, fed monitor lines by its
// TNC, watched where an operator looks (the station table, the prompt row, the bottom row).
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "core/startup.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "files/settings_table.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "support/test_program.h"
#include "ui/prompts.h"

namespace {

using testing_support::TestStation;

// A configured station (call N0CALL, TNC on COM1, map centred near the feed's stations) that has
// gone through its start-up.
class ConfiguredStation : public ::testing::Test {
protected:
    void SetUp() override {
        Program& p = t.program();
        p.options.runForSeconds = 3600;
        p.maps.view.centreLat = 39.0f;
        p.maps.view.centreLon = 77.0f;
        p.maps.view.viewRange = 64;
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        p.tnc.TelNoticeSeen = true;
        t.files().Write("\\CFIG843.ZOL", platform::JoinLines(files::ConfigurationLines(p)));
        t.InstallWorldMap();
        t.StartUp();
        t.SentToTnc();  // what start-up said to the TNC is not the subject here
        // Nor what the station transmits on its own schedules (a path change before its first
        // position would flush the TNC's input).
        p.transmit.XmtEnabled = false;
    }
    TestStation t;
};

TEST_F(ConfiguredStation, AHeardPositionBecomesAStationAndIsShown) {
    Program& p = t.program();
    t.FeedTnc("KC0ABC>ZOL844,WIDE1-1:!3903.50N/07701.75W-Home station\r");
    t.Advance(2);

    core::FindStation(p, "KC0ABC");
    ASSERT_GT(p.core.CurrentStation, 0) << "the sender has an entry";
    std::string line = t.StationLine(p.core.CurrentStation);
    EXPECT_EQ(line.substr(0, 11), "KC0ABC    !");
    EXPECT_EQ(line.substr(18), "3903.50N/07701.75W-Home station");
    EXPECT_EQ(p.stations.paths[static_cast<std::size_t>(p.core.CurrentStation)].Get({2, 28}),
              "KC0ABC>ZOL844,WIDE1-1:     ");

    int rows = p.core.TextRows;
    EXPECT_EQ(t.TextRow(rows).substr(1, 4), "Pos:") << "the disposition on the bottom row";
    // With two video pages the map is on page 1 and the announcement goes to the prompt row of
    // page 0, the page the lists are shown on.
    ASSERT_TRUE(p.core.TwoPages);
    EXPECT_EQ(p.screen.TextRowOfPage(0, rows - 1).substr(0, 15), " Pos:KC0ABC    ")
        << "the announcement";
}

// The read-outs drawn with the first map speak of the map cursor, which starts at the view the
// configuration kept: at noon with time zone 0, 77 W is five hours behind.
TEST_F(ConfiguredStation, TheFirstMapShowsTheZoneTimeAtTheViewCentre) {
    Program& p = t.program();
    EXPECT_FLOAT_EQ(p.maps.view.cursorLat, 39.0f);
    EXPECT_FLOAT_EQ(p.maps.view.cursorLon, 77.0f);
    EXPECT_EQ(p.screen.TextRowOfPage(p.screen.ShownPage(), 4).substr(1, 9), "TZ = 0700");
}

TEST_F(ConfiguredStation, NonZoltTrafficIsTaggedAndLeavesTheTableAlone) {
    Program& p = t.program();
    int before = p.stations.StationCount;
    t.FeedTnc("KC0ABC>XYZZY:hello there\r");
    t.FeedTnc("garbage without a header\r");
    t.Advance(3);
    EXPECT_EQ(p.stations.StationCount, before);
}

TEST_F(ConfiguredStation, TheQuitDialogEndsOnEscWithoutTouchingTheTnc) {
    t.Type("Q");
    t.Press("Esc");
    EXPECT_THROW(t.Advance(5), core::ProgramEnd);
    EXPECT_TRUE(t.SentToTnc().empty());
}

TEST_F(ConfiguredStation, AnEndSignalDuringAPromptEndsAsExitAndSave) {
    Program& p = t.program();
    volatile std::sig_atomic_t signal = 0;
    p.platform.endSignal = &signal;
    t.files().AddFile("SYSTEM/RESTORE.TNC", "* the TNC as the operator likes it\r\nMONITOR ON\r\n");
    t.files().AddDirectory("BAKS");
    t.FeedTnc("KC0ABC>ZOL844,WIDE1-1:!3903.50N/07701.75W-Home station\r");
    t.Advance(2);
    t.SentToTnc();

    // Any wait gives way at once: here a question waiting for its key.
    signal = 15;
    EXPECT_THROW(ui::AskKey(p, "A question nobody answers"), core::EndSignalled);

    // The main loop ends the program as the quit dialog's X does.
    t.Press("Alt-S");  // the SETUP menu waits for its key
    EXPECT_THROW(t.Advance(5), core::ProgramEnd);
    std::vector<std::string> sent = t.SentToTnc();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "MONITOR ON"), sent.end())
        << "RESTORE.TNC was sent";
    EXPECT_NE(std::find(sent.begin(), sent.end(),
                        "\x03"
                        "B E 180"),
              sent.end())
        << "after a Ctrl-C, the beacon every 30 minutes";
    auto saved = t.files().Contents("BAKS\\BACKUP.BK");
    ASSERT_TRUE(saved.has_value()) << "BACKUP.BK was saved";
    EXPECT_NE(saved->find("p,KC0ABC"), std::string::npos);
}

TEST_F(ConfiguredStation, TheQuitDialogSaysWhenSettingsChangedSinceSetupSave) {
    Program& p = t.program();
    const int prompt = p.core.TextRows - 1;
    const std::string line = " Settings changed since the last SETUP SAVE: Alt-S S keeps them";
    // The row above the dialog's question, read while the question waits (the run's time ends
    // in the middle of it).
    auto asked = [&] {
        t.Type("Q");
        p.options.runForSeconds = core::RunSeconds(p) + 1;
        EXPECT_THROW(t.Advance(5), core::ProgramEnd);
        std::string shown = t.TextRow(prompt);
        ui::ClearPrompt(p);
        p.options.runForSeconds = core::RunSeconds(p) + 3600;
        return shown;
    };
    EXPECT_EQ(asked().find("Settings changed"), std::string::npos) << "nothing changed yet";

    p.maps.view.centreLat += 1;  // the map view is kept by the saved state, not the settings
    p.decode.PathLimit = 30;     // stepped by the station itself every hour
    EXPECT_EQ(asked().find("Settings changed"), std::string::npos);

    p.stations.lines[0].Put(19, "3855.00N/07702.00W-");  // the operator placed the station
    EXPECT_EQ(asked().substr(0, line.size()), line);

    t.Press("Alt-S");
    t.Type("S");
    t.Press("Enter");  // SETUP SAVE with the proposed name
    t.Advance(3);
    EXPECT_EQ(asked().find("Settings changed"), std::string::npos) << "saved: nothing to say";

    p.morse.CwSpeed = 13;
    EXPECT_EQ(asked().substr(0, line.size()), line);
}

TEST_F(ConfiguredStation, AnyOtherAnswerResumes) {
    t.Type("Qz");
    t.Advance(2);
    EXPECT_FALSE(t->core.EndRequested);
}

TEST_F(ConfiguredStation, SetupSaveWritesTheConfiguration) {
    t.files().Remove("\\CFIG843.ZOL");
    t.Press("Alt-S");
    t.Type("S");
    t.Press("Enter");  // the proposed extension, ZOL
    t.Advance(3);
    auto saved = t.files().Contents("\\CFIG843.ZOL");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->substr(0, 6), "N0CALL");
}

TEST(StartUp, FallsBackToWhatTheDisplayAccepts) {
    struct Case {
        const char* legend;
        bool refuse9, refuse8, refuse43, refusePages;
        int mode, rows, cell;
        float centreY;
        bool twoPages;
    };
    const Case cases[] = {
        {"everything accepted", false, false, false, false, 9, 43, 8, 175, true},
        {"no 43 rows", false, false, true, false, 9, 25, 14, 175, true},
        {"no 350-line mode", true, false, false, false, 8, 25, 8, 100, true},
        {"two colours only", true, true, false, false, 2, 25, 8, 100, true},
        {"a single page", false, false, false, true, 9, 43, 8, 175, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        TestStation t;
        t->options.runForSeconds = 600;
        if (c.refuse9) t.display().RefuseMode(platform::ega::VideoMode::Colour640x350);
        if (c.refuse8) t.display().RefuseMode(platform::ega::VideoMode::Colour640x200);
        if (c.refuse43) t.display().RefuseRows(43);
        if (c.refusePages) t.display().RefuseTwoPages();
        // No configuration: the first-run questions run out of answers and end the run.
        try {
            t.StartUp();
        } catch (const core::ProgramEnd&) {
        }
        EXPECT_EQ(t->core.ScreenMode, c.mode);
        EXPECT_EQ(t->core.TextRows, c.rows);
        EXPECT_EQ(t->core.cellHeight, c.cell);
        EXPECT_EQ(t->core.screenCentreY, c.centreY);
        EXPECT_EQ(t->core.TwoPages, c.twoPages);
        EXPECT_EQ(t->screen.TextRows(), c.rows);
    }
}

// A new station that starts on a damaged configuration: what the console and the screen say,
// where the file went, and that the first-run questions made a new station.
class DamagedStart : public ::testing::Test {
protected:
    void SetUp() override {
        t->options.runForSeconds = 600;
        t->options.console = [this](std::string_view text) { console += std::string(text) + "\n"; };
        t.InstallWorldMap();
    }
    // The first-run answers: call X1NEW, a single port without a TNC, local clock, the proposed
    // time zone, no daylight saving, N to the dial-up notice.
    void StartAsNewUser() {
        t.Type("x1new\rS0\rL\r\rNN");
        t.StartUp();
    }
    TestStation t;
    std::string console;
};

TEST_F(DamagedStart, ADamagedConfigurationIsSetAsideAndTheStationStartsAnew) {
    const std::string damaged = "N0CALL    @151200z3900.00N/07700.00W-\r\n\0\0\0\0\r\n";
    t.files().Write("\\CFIG843.ZOL", damaged);
    t.files().Write("\\CFIG843.BAD", "an older damaged file");
    StartAsNewUser();

    EXPECT_NE(console.find("CFIG843.ZOL: line 2 could not be read"), std::string::npos) << console;
    EXPECT_NE(console.find("kept as CFIG843.BA1"), std::string::npos) << console;
    EXPECT_FALSE(t.files().Exists("\\CFIG843.ZOL"));
    EXPECT_EQ(t.files().Contents("\\CFIG843.BA1"), damaged) << "moved, byte for byte";
    EXPECT_EQ(t.files().Contents("\\CFIG843.BAD"), "an older damaged file");
    EXPECT_TRUE(t->core.FirstRun);
    EXPECT_EQ(t.StationLine(0).substr(0, 9), "X1NEW    ") << "the first-run questions were asked";
    EXPECT_FALSE(t->core.EndRequested) << "and the station runs";
}

TEST_F(DamagedStart, ADamagedMapListFallsBackToTheDefaultList) {
    struct Case {
        const char* legend;
        const char* extension;  // the list the configuration names
        const char* list;       // its text; nullptr: it is missing
        bool defaultDamaged;    // MAPLIST.ZOL cannot be used either: the bundled one is
        const char* told;
    };
    const Case cases[] = {
        {"a missing list", "EAS", nullptr, false,
         "MAPLISTS\\MAPLIST.EAS is missing; using MAPLIST.ZOL instead"},
        {"garbage in the home view", "EAS", "\x01\x02garbage\r\n", false,
         "MAPLISTS\\MAPLIST.EAS line 1 could not be read (not a number); using MAPLIST.ZOL "
         "instead"},
        {"no start line", "EAS", "39\r\n77\r\n64\r\n0\r\nWORLD,0,0,16384\r\n", false,
         "MAPLISTS\\MAPLIST.EAS line 6 could not be read (no \"* BEGIN *\" line)"},
        {"the default list itself", "ZOL", "", true,
         "MAPLISTS\\MAPLIST.ZOL line 1 could not be read (it ends before its home view); using "
         "the bundled MAPLIST.ZOL instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        TestStation s;
        std::string said;
        s->options.runForSeconds = 600;
        s->options.console = [&](std::string_view text) { said += std::string(text) + "\n"; };
        s.InstallWorldMap();
        s->options.bundledMapList = *s.files().Contents("MAPLISTS\\MAPLIST.ZOL");
        if (c.defaultDamaged) s.files().Write("MAPLISTS\\MAPLIST.ZOL", "");
        if (c.list != nullptr) {
            s.files().Write(std::string("MAPLISTS\\MAPLIST.") + c.extension, c.list);
        }
        Program& p = s.program();
        p.maps.view.centreLat = 39.0f;
        p.maps.view.centreLon = 77.0f;
        p.maps.view.viewRange = 64;
        p.maps.mapListExtension = c.extension;
        p.tnc.TelNoticeSeen = true;
        s.files().Write("\\CFIG843.ZOL", platform::JoinLines(files::ConfigurationLines(p)));
        s.StartUp();

        EXPECT_NE(said.find(c.told), std::string::npos) << said;
        EXPECT_FALSE(p.core.EndRequested) << "the station keeps running";
        EXPECT_EQ(p.maps.mapListExtension, "ZOL");
        EXPECT_EQ(p.maps.list.entries[1].name.Trimmed(), "WORLD");
        EXPECT_NE(s.TextRow(p.core.TextRows - 1).find(std::string(c.told).substr(0, 30)),
                  std::string::npos)
            << "and the screen says it once the map is drawn";
    }
}

}  // namespace
