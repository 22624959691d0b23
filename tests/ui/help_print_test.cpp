// The text viewer (names, page lengths, paging keys, the idle end), the HELP menu's items, the
// PRINT menu's note, the screen saver and the shell escape.
#include "ui/help_print.h"

#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/waiting.h"
#include "ui/ui_station.h"

namespace ui::testing {
namespace {

// "line 1" .. "line n", CR LF ended.
std::string Numbered(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

class Viewer : public UiStation {
protected:
    std::string Trimmed(int row) const { return std::string(core::TrimRight(Row(row))); }
    double Elapsed(double since) { return core::RunSeconds(p) - since; }
};

TEST_F(Viewer, NamesGetTheirDirectoryAndTheTxtExtension) {
    struct Case {
        const char* name;
        int where;
        const char* loading;
    };
    // clang-format off
    const Case cases[] = {
        {"GUIDE",         kReadmeDirectory, "Loading README\\GUIDE.TXT..."},
        {"SUMMARY.sys",   kSystemDirectory, "Loading SYSTEM\\SUMMARY.sys..."},
        {"NOTES.A",       kReadmeDirectory, "Loading README\\NOTES.A..."},
        {"MAPS.TEXT",     kReadmeDirectory, "Loading README\\MAPS.TEXT.TXT..."},
        {"\\DOCS\\X",     kNameAsTyped,     "Loading \\DOCS\\X.TXT..."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTextFile(p, c.name, c.where);  // none of them exists
        EXPECT_EQ(Row(1).substr(0, std::string_view(c.loading).size()), c.loading);
        EXPECT_EQ(Trimmed(43), "") << "the hint row is cleared when the viewer ends";
    }
}

TEST_F(Viewer, PagesDownLinesAndQuit) {
    station.files().AddFile("SYSTEM/LONG.sys", Numbered(100));
    station.PressLater(1, "Down");
    station.PressLater(2, "PgDn");
    station.TypeLater(3, "q");
    double start = core::RunSeconds(p);
    ShowTextFile(p, "LONG.sys", kSystemDirectory);
    EXPECT_TRUE(
        station.Showed(" F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT."));
    // A system file's page is 41 of the 43 rows; Down moved it up by one line, PgDn began a new
    // page with the line after.
    EXPECT_EQ(Trimmed(1), "line 43");
    EXPECT_EQ(Trimmed(41), "line 83");
    EXPECT_EQ(Trimmed(42), "");
    EXPECT_NEAR(Elapsed(start), 3, 0.1);
}

TEST_F(Viewer, DownScrollsOneLineAndEnterOrSpaceStartANewPage) {
    station.files().AddFile("README/LONG.TXT", Numbered(100));
    station.PressLater(1, "Down");
    station.TypeLater(2, "Q");
    ShowTextFile(p, "LONG", kReadmeDirectory);
    EXPECT_EQ(Trimmed(1), "line 2") << "a README page is 40 rows";
    EXPECT_EQ(Trimmed(40), "line 41");
    EXPECT_EQ(Trimmed(41), "");

    station.PressLater(1, "Enter");
    station.PressLater(2, "Space");
    // The file ends on the third page, which stays on the screen.
    ShowTextFile(p, "LONG", kReadmeDirectory);
    EXPECT_EQ(Trimmed(1), "line 81");
    EXPECT_EQ(Trimmed(20), "line 100");
    EXPECT_EQ(Trimmed(21), "");
}

TEST_F(Viewer, EndsAfterEightySecondsWithoutAKey) {
    station.files().AddFile("README/LONG.TXT", Numbered(100));
    double start = core::RunSeconds(p);
    ShowTextFile(p, "LONG", kReadmeDirectory);
    EXPECT_NEAR(Elapsed(start), 80, 0.1);
    EXPECT_EQ(Trimmed(1), "line 1");

    // Any key starts the eighty seconds again.
    station.TypeLater(50, "x");
    start = core::RunSeconds(p);
    ShowTextFile(p, "LONG", kReadmeDirectory);
    EXPECT_NEAR(Elapsed(start), 130, 0.1);
}

TEST_F(Viewer, AShortFileIsShownAndTheViewerReturnsAtOnce) {
    station.files().AddFile("SYSTEM/UNPROTO.sys", "Paths are written VIA DIGI1,DIGI2\r\n");
    double start = core::RunSeconds(p);
    Run("?D");
    EXPECT_EQ(Elapsed(start), 0);
    EXPECT_EQ(p.core.DisplayMode, "VIA");
    EXPECT_EQ(Trimmed(1), "Paths are written VIA DIGI1,DIGI2");
    EXPECT_EQ(Row(42).substr(0, 6), " XMT |") << "the control line is drawn again";
}

class Help : public Viewer {};

TEST_F(Help, HelpShowsTheKeysFileWithTheMemoryLine) {
    station.files().AddFile("SYSTEM/ZOLTHLP.sys", "KEYS\r\n");
    core::AddStation(p, "W1ABC");
    Run("?H");
    EXPECT_EQ(p.core.DisplayMode, "HELP");
    EXPECT_EQ(Row(1).substr(0, 4), "KEYS");
    EXPECT_EQ(Trimmed(1).substr(51), " Memory: 99 stns 78 log");
    EXPECT_EQ(p.screen.Point(320, 0), 14) << "the frame at the top";
}

TEST_F(Help, MapCdThenF1DrawsTheCdMap) {
    station.files().AddFile(
        "MAPS/CD.MAP",
        testing_support::ReadHostFile(std::string(ZOLT_SOURCE_DIR) + "/data/MAPS/WORLD.MAP"));
    p.maps.view.viewRange = 64;
    Run("?M");
    EXPECT_EQ(p.core.DisplayMode, "CD");
    EXPECT_EQ(p.maps.view.viewRange, 512);
    station.Press("F1");
    Run();
    EXPECT_EQ(p.core.DisplayMode, " MP");
    const auto& store = p.maps.store;
    EXPECT_EQ(store.slots[static_cast<std::size_t>(store.shownSlot)].name.Trimmed(), "CD.MAP");

    p.maps.view.viewRange = 2048;
    Run("?M");
    EXPECT_EQ(p.maps.view.viewRange, 2048) << "a larger range is kept";
    station.Press("F1");
    Run("\r");  // back on the map, F1 is the HELP menu again
    station.ForgetShown();
    station.Press("F1");
    station.PressLater(1, "Enter");
    Run();
    EXPECT_TRUE(station.Showed(" HELPs:"));
}

TEST_F(Help, SummaryAndSymbols) {
    station.files().AddFile("SYSTEM/SUMMARY.sys", "ONE PAGE\r\n");
    Run("?N");
    EXPECT_EQ(Trimmed(1), "ONE PAGE");
    Run("?S");
    EXPECT_EQ(core::TrimRight(Row(38)).substr(36), "Table [/] for left one, Table [\\] for right");
}

// A page of text stays on the screen while the station goes on hearing stations: their symbols
// and calls go to the map, never over the text, with one video page or two.
TEST_F(Help, StationsHeardWhileATextPageIsShownAreNotDrawnOverIt) {
    station.files().AddFile("SYSTEM/SUMMARY.sys", "SUMMARY\r\n");
    station.files().AddFile("SYSTEM/UNPROTO.sys", "PATHS\r\n");
    station.files().AddFile("SYSTEM/ZOLTHLP.sys", "KEYS\r\n");
    station.files().AddFile("README/GUIDE.TXT", "GUIDE\r\n");
    struct Case {
        const char* keys;
        const char* later;  // typed a second later (an answer to the page's question)
    };
    // Help pages, the path list, VIEW, the NTS page, the satellite display, the map distributions
    // and the map lists.
    const Case cases[] = {{"?N", ""},        {"?D", ""},    {"?H", ""}, {"?S", ""},
                          {"?F", "guide\r"}, {"OD", "L\r"}, {"VP", ""}, {"BN", ""},
                          {"@GP", ""},       {"MCD", ""},   {"MCL", ""}};
    char last = 'A';
    for (bool twoPages : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + (twoPages ? ", two pages" : ", one page"));
            p.core.TwoPages = twoPages;
            Run(" ");
            Keys(c.keys);
            if (*c.later != '\0') station.TypeLater(1, c.later);
            Run();
            // A new call each time: a repeated line would be a duplicate.
            const std::string call = std::string("KC0XY") + last++;
            station.Hear(call + ">ZOL844,WIDE:!3900.00N/07700.00W-Right at the centre");
            const int shown = p.screen.ShownPage();
            for (int row = 1; row <= p.core.TextRows - 2; ++row) {
                // The VIEW page lists the line heard ("CALL>..."); a label is the call alone.
                std::string text = p.screen.TextRowOfPage(shown, row);
                std::size_t at = text.find(call);
                bool label = at != std::string::npos && text[at + call.size()] != '>';
                EXPECT_FALSE(label) << "row " << row << ": " << text;
            }
        }
    }
}

TEST_F(Help, FilesListsTheReadmeDirectoryAndRemembersTheName) {
    station.files().AddFile("README/GUIDE.TXT", "GUIDE TEXT\r\n");
    station.files().AddFile("README/TNC.TXT", "TNC TEXT\r\n");
    station.Type("?F");
    station.TypeLater(1, "guide\r");
    Run();
    EXPECT_TRUE(station.Showed(
        "The following TXT files are available in the ZOLT\\README directory.  You may"));
    EXPECT_TRUE(station.Showed("GUIDE.TXT       TNC.TXT"));
    EXPECT_EQ(Trimmed(1), "GUIDE TEXT");

    station.ForgetShown();
    station.Type("?F");
    station.TypeLater(1, "\r");
    Run();
    EXPECT_TRUE(station.Showed(" Enter filename [GUIDE]"));
    EXPECT_EQ(Trimmed(1), "GUIDE TEXT") << "the proposal is the name typed last";

    Run("?FEND\r");
    EXPECT_EQ(Trimmed(1).substr(0, 15), "The following T") << "END shows nothing";
}

TEST_F(Help, PrintShowsWhatIsPrintedInTheTransmitNote) {
    Run("FPP");
    EXPECT_EQ(Row(2).substr(53, 9), "PRINT,Pos");
    Run("FPB");
    EXPECT_EQ(Row(2).substr(53, 14), "PRINT Blns,Pos");
    Run("FPN");
    EXPECT_EQ(Row(2).substr(53, 14), std::string(14, ' '));
}

TEST_F(Help, TheScreenSaverBlanksAfterFiveIdleMinutes) {
    p.core.KeyIdleTime = p.Now();
    p.core.NextDutyTime = p.Now();
    station.Advance(301);
    EXPECT_NE(Trimmed(1), "ScrnSaved...") << "off by default";

    p.ui.ScreenSaverSetting = true;
    p.core.KeyIdleTime = p.Now();
    station.Advance(290);
    EXPECT_NE(Trimmed(1), "ScrnSaved...");
    station.Advance(16);
    EXPECT_EQ(Row(1).substr(0, 13), "ScrnSaved... ");
    EXPECT_EQ(Trimmed(20), "") << "the map is gone";
}

TEST_F(Help, TheShellRunsWhileTheWindowStaysAliveAndThe25RowScreenComesBack) {
    station.shell().SetRunsFor(50);
    int presents = station.display().Presents();
    Run("FD");
    EXPECT_EQ(station.shell().Runs(), 1);
    EXPECT_TRUE(
        station.Showed("To return to ZOLT, be sure you are in ZOLT directory and type EXIT..."));
    EXPECT_TRUE(station.Showed(" The shell runs in the test."));
    EXPECT_GE(station.display().Presents() - presents, 50) << "shown while the shell ran";
    EXPECT_EQ(p.screen.Mode(), platform::ega::VideoMode::Colour640x350);
    EXPECT_EQ(p.core.TextRows, 25);
    EXPECT_EQ(p.core.cellHeight, 14);
    EXPECT_EQ(Row(24).substr(0, 5), " XMT ");
    EXPECT_EQ(p.core.DisplayMode, " MP") << "the map is drawn again";

    station.shell().SetStarts(false);
    Run("FD");
    EXPECT_EQ(Trimmed(24), " No shell: no shell in this run");
}

// The operator's documentation that comes with the station fits the viewer: 80 columns, the keys
// help one 41-line page per topic (43 rows less the hint row and one), the summary one page, and
// a README text for each subject the help points to.
TEST(BundledHelp, FitsTheViewer) {
    std::string data = std::string(ZOLT_SOURCE_DIR) + "/data/";
    struct File {
        const char* name;
        std::size_t pageLines;  // 0: any length
    };
    const File files[] = {
        {"SYSTEM/ZOLTHLP.sys", 41}, {"SYSTEM/SUMMARY.sys", 0},  {"SYSTEM/UNPROTO.sys", 0},
        {"README/START.TXT", 0},    {"README/TNC.TXT", 0},      {"README/GPS.TXT", 0},
        {"README/MAPS.TXT", 0},     {"README/MESSAGES.TXT", 0}, {"README/WEATHER.TXT", 0},
        {"README/TROUBLE.TXT", 0},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        std::string bytes = testing_support::ReadHostFile(data + f.name);
        ASSERT_FALSE(bytes.empty());
        std::vector<std::string> lines = platform::SplitLines(bytes);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
        if (f.pageLines != 0) {
            EXPECT_EQ(lines.size() % f.pageLines, 0u) << "whole pages";
            for (std::size_t top = 0; top < lines.size(); top += f.pageLines) {
                EXPECT_EQ(lines[top].substr(0, 11), " ZOLT HELP ") << "a topic starts each page";
            }
        }
    }
    EXPECT_LE(
        platform::SplitLines(testing_support::ReadHostFile(data + "SYSTEM/SUMMARY.sys")).size(),
        41u)
        << "the summary is one page";
}

}  // namespace
}  // namespace ui::testing
