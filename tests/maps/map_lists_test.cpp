// Map lists and the redraw: the list file's header and entries, the choice of the map for a
// view, and what a redraw puts on the screen (vectors gated by the feature switches, labels by
// their scale, a key typed during the drawing).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "map_station.h"
#include "maps/map_files.h"
#include "maps/map_lists.h"
#include "maps/map_plot.h"

namespace {

// Puts together a whole list file in the order the parser reads it: latitude 38.5, longitude 77.5,
// the range, two more lines, the marker lines, then the entries. The caller gives firstRest as
// what follows the first comma, so a position in the rest of the line counts from there, and ends
// each entry with its own CR LF.
std::string ListText(const std::string& firstRest, const std::string& range,
                     const std::string& entries) {
    return "38.5," + firstRest + "\r\n77.5, home longitude\r\n" + range +
           ", home range\r\n0\r\nany comment\r\n* BEGIN\r\n* BEGIN *\r\n" + entries;
}

TEST(MapListFile, HeaderAndEntries) {
    // Four lines that could be taken for entries: one starts with an asterisk, one with a blank
    // and one is empty. WORLD and DC.VEC are left, the latter with a fourth field that must not
    // disturb its range.
    std::string entries =
        "WORLD,0,0,16384\r\n*SKIPPED,1,1,1\r\n INDENTED,2,2,2\r\n\r\nDC.VEC,38.9,77.0,64, "
        "rest\r\n";
    maps::MapList list;
    int last = 0;
    // DEFAULT starts here at character 23 of the rest, behind the legend and eight blanks. The
    // second parse below has it at character 2, where it does not count.
    maps::MapListHeader h =
        maps::ParseMapList(ListText(" home latitude        DEFAULT", "100", entries), list, last);
    EXPECT_FLOAT_EQ(h.homeLat, 38.5f);
    EXPECT_FLOAT_EQ(h.homeLon, 77.5f);
    // The file says 100; the header holds it rounded down to a power of two.
    EXPECT_FLOAT_EQ(h.homeRange, 64);
    EXPECT_TRUE(h.homeDefault);
    // Entries count from 1, so DC.VEC is entry 2 although it is the fifth line after the marker.
    ASSERT_EQ(list.mapCount, 2) << "skipped entries use no index";
    EXPECT_EQ(list.entries[1].name.Trimmed(), "WORLD");
    EXPECT_EQ(list.entries[2].name.Trimmed(), "DC.VEC");
    EXPECT_FLOAT_EQ(list.entries[2].lat, 38.9f);
    EXPECT_FLOAT_EQ(list.entries[2].lon, 77.0f);
    EXPECT_FLOAT_EQ(list.entries[2].range, 64);

    maps::MapList other;
    EXPECT_FALSE(maps::ParseMapList(ListText(" DEFAULT", "64", ""), other, last).homeDefault)
        << "DEFAULT within the first 14 characters of the rest";
}

// The header numbers stand here without a comma or a legend behind them, and must be read just as
// in the lines ListText builds.
TEST(MapListFile, NumbersAloneOnTheirLinesAreTheNumbers) {
    maps::MapList list;
    int last = 0;
    maps::MapListHeader h = maps::ParseMapList(
        "39.5\r\n77.25\r\n100\r\n0\r\n* BEGIN *\r\nWORLD,0,0,16384\r\nDC,38.9,77,64\r\n", list,
        last);
    EXPECT_FLOAT_EQ(h.homeLat, 39.5f);
    EXPECT_FLOAT_EQ(h.homeLon, 77.25f);
    EXPECT_FLOAT_EQ(h.homeRange, 64);
    EXPECT_EQ(h.damagedLine, 0);
    EXPECT_EQ(list.mapCount, 2);
}

TEST(MapListFile, LinesThatCannotBeReadAreNamed) {
    struct Case {
        const char* legend;
        std::string text;
        int line;
        bool unusable;
        int count;
    };
    const std::string head = "39.5\r\n77.25\r\n64\r\n0\r\n* BEGIN *\r\n";
    const Case cases[] = {
        {"a sound list", head + "WORLD,0,0,16384\r\n", 0, false, 1},
        {"a bad entry is left out", head + "WORLD,0,0,16384\r\nDC,north,77,64\r\nX,1,2,3\r\n", 7,
         false, 2},
        {"an entry without numbers", head + "WORLD\r\nX,1,2,3\r\n", 6, false, 1},
        {"a longitude that is no number", "39.5\r\nwest\r\n64\r\n0\r\n* BEGIN *\r\nX,1,2,3\r\n", 2,
         true, 1},
        {"a home range of 0", "39.5\r\n77\r\n0\r\n0\r\n* BEGIN *\r\nX,1,2,3\r\n", 3, true, 1},
        {"cut within the home view", "39.5\r\n77\r\n", 3, true, 0},
        {"no map named", head, 6, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        maps::MapList list;
        int last = 0;
        maps::MapListHeader h = maps::ParseMapList(c.text, list, last);
        EXPECT_EQ(h.damagedLine, c.line) << h.damage;
        EXPECT_EQ(h.unusable, c.unusable);
        EXPECT_EQ(list.mapCount, c.count);
    }
}

TEST(MapListFile, HomeRangeRoundsDownToAPowerOfTwo) {
    struct Case {
        // 127.99999f is the largest float below 128, so arithmetic that rounds up on the way to
        // the power of two would give 128 instead of 64. Exact powers, 0.5 among them, must stay
        // as they are.
        float range, home;
    } cases[] = {{100, 64}, {128, 128}, {127.99999f, 64}, {1, 1}, {0.5f, 0.5f}, {8191, 4096}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        EXPECT_FLOAT_EQ(maps::HomeRangeOf(c.range), c.home);
    }
}

// Two limits are checked together. With 168 entries all are stored but last has already reached
// 169, the value from which the notice is expected; with 175 the count stops at 170 and the rest
// are dropped.
TEST(MapListFile, AtMost170Entries) {
    struct Case {
        int entries, count;
        bool notice;
    } cases[] = {{167, 167, false}, {168, 168, true}, {175, 170, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        std::string lines;
        for (int i = 1; i <= c.entries; ++i) lines += "M" + std::to_string(i) + ",1,1,1\r\n";
        maps::MapList list;
        int last = 0;
        maps::ParseMapList(ListText(" x", "64", lines), list, last);
        EXPECT_EQ(list.mapCount, c.count);
        EXPECT_EQ(last >= 169, c.notice);
    }
}

// The entries are put straight into the list, so no file is read. A later entry wins over an
// earlier one that also covers the view, and previousEntry becomes the covering entry before the
// chosen one. Entry 1 is the fallback: it is chosen at 40 S although its own area is nowhere near.
TEST(ChooseMap, LastCoveringEntryWinsAndTheTestIsStrict) {
    maps_test::MapStation station;
    Program& p = station.p();
    auto& list = p.maps.list;
    auto set = [&](int i, float lat, float lon, float range) {
        list.entries[static_cast<std::size_t>(i)] = {maps::MapName("M" + std::to_string(i)), lat,
                                                     lon, range};
    };
    set(1, 10, 10, 2);  // covers nothing near the views below
    set(2, 40, 80, 1024);
    set(3, 39, 77, 64);
    set(4, 39.5f, 77, 16);
    list.mapCount = 4;
    auto& v = p.maps.view;
    struct Case {
        const char* legend;
        float lat, lon, range;
        int chosen, previous;
    } cases[] = {
        {"most detailed covering map", 39.4f, 77, 8, 4, 3},
        {"centre of a map at its own range", 39, 77, 64, 2, 1},
        {"just inside that map", 39, 77, 63.9f, 3, 2},
        {"nothing covers", -40, 10, 8, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        v.centreLat = c.lat;
        v.centreLon = c.lon;
        v.viewRange = c.range;
        // ChooseMap writes this field, so it is set back to 1 to keep one case from leaking into
        // the next.
        list.previousEntry = 1;
        maps::ChooseMap(p);
        EXPECT_EQ(list.chosenEntry, c.chosen);
        EXPECT_EQ(list.previousEntry, c.previous);
    }
}

// A small map with one polyline of each gated colour, a label, a minor label and a symbol label.
std::string TestMap() {
    // A vertex is three bytes in the file. The braces build a string of exactly three characters,
    // whatever their values, where a C string would end at a zero byte.
    auto packed = [](int x, int y) {
        maps::PackedVertex v = maps::PackVertex(x, y);
        return std::string{static_cast<char>(v.c1), static_cast<char>(v.c2),
                           static_cast<char>(v.c3)};
    };
    // 100 units a degree, top-left corner at 40 N 78 W; the view below is centred at 39.5 N,
    // 77.5 W, range 32.
    std::string text = "40,a\r\n78,b\r\n100,c\r\n0,d\r\n0,e\r\n0,f\r\n0,g\r\nLineFormat\r\n";
    const int colours[] = {3, 4, 6, 8, 12, 14};
    for (int k = 0; k < 6; ++k) {
        // Raw y runs 10, 16 .. 40, which is 39.9 N down to 39.6 N. At range 32 the six units
        // between neighbours are 0.06 degrees or 18.75 pixels, so the polylines fall on separate
        // screen rows and can be counted one by one.
        int y = 10 + 6 * k;
        text += std::to_string(colours[k]) + "," + packed(20, y) + packed(80, y) + "\r\n";
    }
    // The line -1 ends the polylines; the labels follow as name, latitude, longitude and the range
    // that ranks them.
    text +=
        "-1\r\nBigtown,39.5,77.5,32\r\nMD_Smallvil,39.4,77.5,64\r\nMD_Tiny,39.3,77.5,32\r\n"
        "$K3Camp,39.2,77.5,32\r\nHamlet,39.6,77.5,16\r\n";
    return text;
}

// Gives each test a station with one map and a list that names it. The files must be in place
// before ReadMapList, and the view is set after it, so that the tests start from 39.5 N whatever
// the list's home latitude of 38.5 did to the view.
struct RedrawFixture : ::testing::Test {
    maps_test::MapStation station;
    Program& p = station.p();
    void SetUp() override {
        station.fakes.files.AddFile("MAPS/TEST.MAP", TestMap());
        station.fakes.files.AddFile("MAPLISTS/MAPLIST.ZOL",
                                    ListText(" x", "32", "TEST,39.5,77.5,100\r\n"));
        maps::ReadMapList(p);
        p.maps.view.centreLat = 39.5f;
        p.maps.view.centreLon = 77.5f;
        p.maps.view.viewRange = 32;
        p.maps.view.labelReferenceRange = 32;
    }
    // Pixels of a colour along the screen row of a polyline (raw y of the map).
    int PixelsOfRow(int rawY, int colour) {
        // Turns the raw y back into a latitude: 16 is 39.84 N, 0.34 degrees above the centre, and
        // at 312.5 pixels a degree falls on screen row 69. Yval works from the program's current
        // state, so the tests call this after a redraw.
        float y = maps::Yval(p, 40 - static_cast<float>(rawY) / 100);
        int n = 0;
        for (int x = 0; x < 640; ++x) {
            if (p.screen.Point(x, static_cast<int>(std::lrint(y))) == colour) ++n;
        }
        return n;
    }
    bool Shows(const std::string& text) {
        for (int row = 1; row <= p.core.TextRows; ++row) {
            if (p.screen.TextRow(row).find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// Water gates colour 3, borders colour 6, and roads both 4 and 12. The other two switches change a
// colour instead of hiding a line: dim shows 12 as 4 and 14 as 6, and railroads shows 8 as 7,
// while without it the line is still drawn in 8.
TEST_F(RedrawFixture, FeatureSwitchesGateWholePolylines) {
    struct Case {
        const char* legend;
        bool water, roads, borders, dim, railroads;
        int drawn[6];  // the colour each polyline shows in, 0 for none
    } cases[] = {
        {"all on", true, true, true, false, true, {3, 4, 6, 7, 12, 14}},
        {"water off", false, true, true, false, true, {0, 4, 6, 7, 12, 14}},
        {"roads off", true, false, true, false, true, {3, 0, 6, 7, 0, 14}},
        {"borders off", true, true, false, false, true, {3, 4, 0, 7, 12, 14}},
        {"dim", true, true, true, true, true, {3, 4, 6, 7, 4, 6}},
        {"railroads dark", true, true, true, false, false, {3, 4, 6, 8, 12, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        p.maps.FeatureWater = c.water;
        p.maps.FeatureRoads = c.roads;
        p.maps.FeatureBorders = c.borders;
        p.maps.FeatureDim = c.dim;
        p.maps.FeatureRailroads = c.railroads;
        maps::RedrawMap(p);
        for (int k = 0; k < 6; ++k) {
            int rawY = 10 + 6 * k;
            if (c.drawn[k] == 0) {
                // Tries the fifteen colours other than the background, so a polyline that was
                // drawn in a wrong colour is found too.
                for (int colour = 1; colour < 16; ++colour) {
                    EXPECT_EQ(PixelsOfRow(rawY, colour), 0) << "polyline " << k;
                }
            } else {
                // At 39.5 N lonFactor is about 1.058, which makes a solid line some 198 pixels
                // long. Above 180 it counts as solid; a dotted line sets only part of its pixels
                // and must lie between 80 and 180.
                int n = PixelsOfRow(rawY, c.drawn[k]);
                // 60 units at 100 a degree: 0.6 degrees of 312.5 pixels times lonFactor.
                if (c.drawn[k] == 7 || c.drawn[k] == 8) {
                    EXPECT_GT(n, 80) << "dotted polyline " << k;
                    EXPECT_LT(n, 180) << "dotted polyline " << k;
                } else {
                    EXPECT_GT(n, 180) << "polyline " << k;
                }
            }
        }
    }
}

// An ordinary label shows when its own range is at least the reference, a minor one (MD_) when it
// is at least twice the reference. At reference 32 Smallvil with 64 therefore shows and Tiny with
// 32 does not; at 16 Tiny shows too.
TEST_F(RedrawFixture, LabelsShowFromTheirScaleAndMinorLabelsNeedTwice) {
    struct Case {
        const char* legend;
        float reference;
        bool big, smallvil, tiny, hamlet;
    } cases[] = {
        {"reference equal to the range", 32, true, true, false, false},
        {"reference halved: more labels", 16, true, true, true, true},
        {"reference doubled: fewer labels", 64, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        maps::RedrawMap(p);
        p.maps.view.labelReferenceRange = c.reference;
        // The redraw has already put labels and readouts on the screen. They are cleared so that
        // what Shows finds comes from PlotLabels and the new reference alone.
        p.screen.Clear();
        maps::PlotLabels(p);
        EXPECT_EQ(Shows("Bigtown"), c.big);
        EXPECT_EQ(Shows("Smallvil"), c.smallvil);
        EXPECT_FALSE(Shows("MD_")) << "the state prefix is never shown";
        EXPECT_EQ(Shows("Tiny"), c.tiny);
        EXPECT_EQ(Shows("Hamlet"), c.hamlet);
    }
    // The minor label is printed in colour 6, the ordinary ones in the label colour, and the
    // symbol label without its symbol characters.
    p.maps.view.labelReferenceRange = 16;
    p.screen.Clear();
    maps::PlotLabels(p);
    for (int row = 1; row <= p.core.TextRows; ++row) {
        std::string text = p.screen.TextRow(row);
        std::size_t at = text.find("Smallvil");
        if (at != std::string::npos) {
            EXPECT_EQ(p.screen.TextColourAt(row, static_cast<int>(at) + 1), 6);
        }
        at = text.find("Bigtown");
        if (at != std::string::npos) {
            EXPECT_EQ(p.screen.TextColourAt(row, static_cast<int>(at) + 1), 1);
            // The label ends just left of its point (x 320, y 175: column 41, row 22).
            EXPECT_EQ(row, 22);
            // Seven letters from column 33 end at column 39, which leaves column 40 free before
            // the point. The found position counts from 0, hence the 1 added.
            EXPECT_EQ(static_cast<int>(at) + 1, 33);
        }
    }
    EXPECT_TRUE(Shows("Camp"));
    // Camp would also be found inside K3Camp, so the longer text has to be ruled out separately.
    EXPECT_FALSE(Shows("K3Camp"));
}

TEST_F(RedrawFixture, AKeyDuringTheDrawingStopsItAndIsKept) {
    // The key is queued before the redraw starts, so it is already waiting when the drawing looks
    // for one. Raw row 16 is the second polyline, which must then be missing, and the key stays in
    // PendingKey for whoever handles keys next.
    station.Key('P');
    maps::RedrawMap(p);
    EXPECT_TRUE(p.maps.keyDuringDrawing);
    EXPECT_EQ(p.ui.PendingKey, "P");
    EXPECT_EQ(PixelsOfRow(16, 4), 0) << "polylines after the key are not drawn";
}

TEST_F(RedrawFixture, ReadoutsAndPresets) {
    maps::RedrawMap(p);
    EXPECT_EQ(p.screen.TextRow(1).substr(1, 9), "Nmile  32");
    EXPECT_EQ(p.screen.TextRow(1).substr(60, 20), core::PadRight("TEST", 20));
    EXPECT_EQ(p.screen.TextRow(42).substr(39, 25), " <--- 32 Statute Mi ---> ");
    // Positions are degrees and minutes run together: 39.5 is 39 degrees 30.00 minutes. The
    // longitude has three digits for its degrees and so starts one column further left.
    EXPECT_EQ(p.screen.TextRow(2).substr(2, 8), "3930.00N");
    EXPECT_EQ(p.screen.TextRow(3).substr(1, 9), "07730.00W");

    p.maps.FeatureRoads = false;
    p.maps.LabelColour = 0;
    maps::RedrawMap(p);
    // L stands for the labels, switched off by colour 0, and R for the roads. Comparing the full
    // 43 columns also shows that nothing else is left behind the list.
    EXPECT_EQ(p.screen.TextRow(1).substr(11, 43), core::PadRight("Features OFF = L R ", 43));

    EXPECT_FALSE(maps::RecallPreset(p, 5)) << "an empty preset does nothing";
    p.maps.MapPresets[5] = {39.4f, 77.4f, 8};
    EXPECT_TRUE(maps::RecallPreset(p, 5));
    EXPECT_FLOAT_EQ(p.maps.view.viewRange, 8);
    EXPECT_FLOAT_EQ(p.maps.view.labelReferenceRange, 8);
    EXPECT_FLOAT_EQ(p.maps.view.cursorLat, 39.4f);
}

// Three outcomes of a missing list: without the MAPLISTS directory a message and no end; with the
// directory but no view yet, the end of the program; with a view already known, a message and the
// extension USA, and the program goes on.
TEST(ReadMapList, MissingListOnTheFirstRunEndsTheProgram) {
    maps_test::MapStation station;
    Program& p = station.p();
    maps::ReadMapList(p);
    EXPECT_FALSE(p.core.EndRequested);
    EXPECT_EQ(p.screen.TextRow(1).substr(0, 32), "Can't find MAP or MAPS directory");

    station.fakes.files.AddDirectory("MAPLISTS");
    maps::ReadMapList(p);
    EXPECT_TRUE(p.core.EndRequested);
    EXPECT_EQ(p.screen.TextRow(1).substr(0, 30), "Can't run without MAPLIST.ZOL!");

    // A new station is needed because the first one already has EndRequested set. The latitude
    // that is not 0 is what sets this case apart from the one before.
    maps_test::MapStation known;
    known.fakes.files.AddDirectory("MAPLISTS");
    known.p().maps.view.centreLat = 39;
    maps::ReadMapList(known.p());
    EXPECT_FALSE(known.p().core.EndRequested);
    EXPECT_EQ(known.p().maps.mapListExtension, "USA");
    EXPECT_EQ(known.p().screen.TextRow(1).substr(0, 14), "FILE NOT FOUND");
}

}  // namespace

namespace {

// A station whose configuration kept its own view: the list gives the home preset, the view
// stays, and labels are ranked against the kept range (not the default reference).
TEST(ReadMapList, AKeptViewStaysAndRanksLabelsAgainstItsRange) {
    maps_test::MapStation station;
    Program& p = station.p();
    station.fakes.files.AddFile("MAPLISTS/MAPLIST.ZOL",
                                ListText(" x", "32", "TEST,39.5,77.5,100\r\n"));
    // Set before the list is read, unlike in RedrawFixture, because ReadMapList has to find a view
    // already there. The values differ from the list's 38.5, 77.5 and 32, so taking over the home
    // view would show.
    p.maps.view.centreLat = 39;
    p.maps.view.centreLon = 80;
    p.maps.view.viewRange = 512;
    maps::ReadMapList(p);
    EXPECT_FLOAT_EQ(p.maps.view.centreLon, 80);
    EXPECT_FLOAT_EQ(p.maps.view.viewRange, 512);
    EXPECT_FLOAT_EQ(p.maps.view.labelReferenceRange, 512);
    EXPECT_FLOAT_EQ(p.maps.MapPresets[1].range, 32);
}

}  // namespace
