// The map commands: the MAPS menu and its sub-menus with their follow-up actions, the range
// rings with distance and bearing, the CAP and Maidenhead grids, overlay files, mile markers,
// traffic lines, weather-alert areas and the data files the commands read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/station_table.h"
#include "display/range_plots.h"
#include "map_station.h"
#include "maps/map_files.h"
#include "maps/map_lists.h"
#include "maps/map_overlays.h"
#include "maps/map_plot.h"
#include "maps/maps_menu.h"
#include "maps/overlays_grids.h"
#include "support/test_program.h"

namespace {

// Reads a data file from the source tree, so that the tests check the very tables and overlays
// kept there and not copies that could drift from them. The callers that check a whole table
// assert first that the text is not empty, or their loops over its lines would pass without
// testing anything.
std::string SourceFile(const std::string& path) {
    return testing_support::ReadHostFile(std::string(ZOLT_SOURCE_DIR) + "/" + path);
}

// A map of 100 units a degree with its top-left corner at 40 N 78 W, one water line, and labels
// of two counties, a state and a town.
std::string CountyMap() {
    // With 100 units a degree and y counted downwards, the water line from 10,10 to 190,10 lies at
    // 39.9 N from 77.9 W to 76.1 W. That is well north of all five labels, so a colour found at a
    // label's position does not come from the line. A label's fields are its name, latitude, west
    // longitude and range.
    return "40,a\r\n78,b\r\n100,c\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n"
           "0,0\r\n3,water\r\n10,10\r\n190,10\r\n0,-1\r\n0,end\r\n"
           "VA_FAIRFAX,38.85,77.30,16\r\nMD_MONTGOMER,39.15,77.20,16\r\nMD_HOWARD,39.25,76.90,"
           "16\r\n"
           "MD_STATE,39.00,76.70,16\r\nLaurel,39.10,76.85,16\r\n";
}

struct MapCommands : ::testing::Test {
    maps_test::MapStation station;
    Program& p = station.p();
    // The order counts: the files have to be there before ReadMapList looks for the list, and the
    // list and the view have to be set before RedrawMap can choose and draw a map. Each test
    // starts from this picture, so those that look for pixels of colour 0 clear the screen first.
    void SetUp() override {
        station.fakes.files.AddFile("MAPS/TEST.MAP", CountyMap());
        station.fakes.files.AddFile(
            "MAPLISTS/MAPLIST.ZOL",
            "39.0, home\r\n77.0\r\n64\r\n0\r\n* BEGIN *\r\nTEST,39.0,77.0,256\r\n");
        station.fakes.files.AddFile("SYSTEM/CAPGRID.dat", SourceFile("data/SYSTEM/CAPGRID.dat"));
        maps::ReadMapList(p);
        View(39.0f, 77.0f, 32);
        maps::RedrawMap(p);
    }
    // Puts the cursor on the centre as well. A test of something that follows the cursor, such as
    // recentring or a bearing, moves the cursor after this call, since View would overwrite it.
    void View(float lat, float lon, float range) {
        p.maps.view.cursorLat = lat;
        p.maps.view.cursorLon = lon;
        testing_support::ViewAt(p, lat, lon, range);
    }
    // Queues the answers before the menu runs; the menu then reads them in order. An item's key
    // and the answers to its questions therefore go into one string, with \r closing a typed
    // value.
    void Keys(const std::string& text) {
        for (char c : text) station.Key(c);
    }
    void Scan(int code) { station.fakes.keyboard.Push(platform::Key::Extended(code)); }
    // Goes through the map's own projection for the present view, so the same place gives another
    // pixel after View. The result is rounded to the nearest pixel; tests of slanting or curved
    // lines look at the neighbours too.
    int Pixel(float lat, float lon) {
        return p.screen.Point(static_cast<int>(std::lrint(maps::Xval(p, lon))),
                              static_cast<int>(std::lrint(maps::Yval(p, lat))));
    }
    // Text rows count from 1 to TextRows. The whole screen is searched, so a negative check with
    // this means the text stands nowhere, not just not in its usual row.
    bool Shows(const std::string& text) {
        for (int row = 1; row <= p.core.TextRows; ++row) {
            if (p.screen.TextRow(row).find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// ---- The MAPS menu ------------------------------------------------------------------------------

TEST_F(MapCommands, CursorKeysPanByAFractionOfTheRange) {
    namespace scan = platform::scan;
    // At range 60 the centre moves by 1 degree of latitude or 2 degrees of longitude. Longitude is
    // west positive, so left raises it from 77 to 79 and right lowers it to 75.
    struct Case {
        const char* legend;
        int key;
        float lat, lon;
    } cases[] = {
        {"left moves the centre west", scan::Left, 39.0f, 79.0f},
        {"right moves it east", scan::Right, 39.0f, 75.0f},
        {"up moves it north", scan::Up, 40.0f, 77.0f},
        {"down moves it south", scan::Down, 38.0f, 77.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // Set again for each key, since a pan starts from the centre the last one left.
        View(39.0f, 77.0f, 60);
        Scan(c.key);
        EXPECT_EQ(maps::MapsMenu(p), maps::MapsAction::Redraw);
        EXPECT_NEAR(p.maps.view.centreLat, c.lat, 1e-4);
        EXPECT_NEAR(p.maps.view.centreLon, c.lon, 1e-4);
    }
}

TEST_F(MapCommands, TheMKeyRunsTheMenuAndItsFollowUp) {
    View(39.0f, 77.0f, 32);
    // U stores PgUp: the zoom recentres on the cursor and doubles the range.
    p.maps.view.cursorLat = 39.2f;
    Keys("U");
    maps::MapsKey(p);
    EXPECT_FLOAT_EQ(p.maps.view.viewRange, 64);
    EXPECT_FLOAT_EQ(p.maps.view.centreLat, 39.2f);
    EXPECT_EQ(p.core.DisplayMode, " MP");

    // MapsKey above also carried out the action. MapsMenu alone hands back Zoom and leaves the
    // factor in overlays.zoomFactor for the caller to apply: 0.5 for D, and 1 for H, which puts
    // back a factor left by an earlier key.
    Keys("D");
    EXPECT_EQ(maps::MapsMenu(p), maps::MapsAction::Zoom);
    EXPECT_FLOAT_EQ(p.maps.overlays.zoomFactor, 0.5f);
    Keys("H");
    EXPECT_EQ(maps::MapsMenu(p), maps::MapsAction::Zoom);
    EXPECT_FLOAT_EQ(p.maps.overlays.zoomFactor, 1);
    Keys("Q");
    EXPECT_EQ(maps::MapsMenu(p), maps::MapsAction::Nothing) << "a key of no item";
}

// MapLocked holds the number of the frozen slot, or kNotLocked. The two points lie on the top and
// the right edge of the frame, which is white while locked; the second L has to take the frame off
// the screen as well as release the slot.
TEST_F(MapCommands, LockFreezesTheSlotAndDrawsItsFrame) {
    Keys("L");
    EXPECT_EQ(maps::MapsMenu(p), maps::MapsAction::Nothing);
    EXPECT_EQ(p.maps.MapLocked, p.maps.store.shownSlot);
    EXPECT_EQ(p.screen.Point(300, 1), 15);
    EXPECT_EQ(p.screen.Point(639, 200), 15);
    Keys("L");
    maps::MapsMenu(p);
    EXPECT_EQ(p.maps.MapLocked, maps::kNotLocked);
    EXPECT_EQ(p.screen.Point(300, 1), 0);
}

TEST_F(MapCommands, FeaturesAllTwice) {
    auto& m = p.maps;
    // These values start away from what the second A sets. The first A can then be seen to leave
    // dimming and label colour alone, and the second to put them right. Railroads start off
    // because neither press may turn them on again.
    m.FeatureDim = true;
    m.FeatureRailroads = false;
    m.LabelColour = 4;
    p.display.LabelsOn = false;
    Keys("A");
    EXPECT_EQ(maps::FeaturesMenu(p), maps::MapsAction::Redraw);
    EXPECT_FALSE(m.FeatureAll);
    EXPECT_FALSE(m.FeatureRoads);
    EXPECT_FALSE(m.FeatureWater);
    EXPECT_TRUE(m.FeatureBorders) << "the rest stays";
    EXPECT_TRUE(m.FeatureDim);
    EXPECT_EQ(m.LabelColour, 4);

    Keys("A");
    EXPECT_EQ(maps::FeaturesMenu(p), maps::MapsAction::Redraw);
    EXPECT_TRUE(m.FeatureAll);
    EXPECT_TRUE(m.FeatureRoads);
    EXPECT_TRUE(m.FeatureWater);
    EXPECT_TRUE(m.FeatureBorders);
    EXPECT_TRUE(m.FeatureHeadings);
    EXPECT_TRUE(p.display.LabelsOn);
    EXPECT_FALSE(m.FeatureDim);
    EXPECT_EQ(m.LabelColour, 1);
    EXPECT_FALSE(m.FeatureRailroads) << "the railroads keep their choice";
}

TEST_F(MapCommands, FeatureSwitchesAndTheirFollowUps) {
    auto& m = p.maps;
    // The rows run on one station without a reset, so their order matters. H comes twice, first
    // off and then on, with a different action each time, and the last row finds FeatureDim still
    // on from the first.
    struct Case {
        const char* legend;
        std::string keys;
        bool* setting;
        bool after;
        maps::MapsAction action;
    } cases[] = {
        {"dim on", "D", &m.FeatureDim, true, maps::MapsAction::Redraw},
        {"water off", "W", &m.FeatureWater, false, maps::MapsAction::Redraw},
        {"roads off", "R", &m.FeatureRoads, false, maps::MapsAction::Redraw},
        {"dark railroads", "*", &m.FeatureRailroads, false, maps::MapsAction::Redraw},
        {"borders off", "B", &m.FeatureBorders, false, maps::MapsAction::Redraw},
        {"headings off: the whole map again", "H", &m.FeatureHeadings, false,
         maps::MapsAction::Redraw},
        {"headings on: the stations are enough", "H", &m.FeatureHeadings, true,
         maps::MapsAction::Stations},
        {"another letter only redraws", "X", &m.FeatureDim, true, maps::MapsAction::Redraw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        Keys(c.keys);
        EXPECT_EQ(maps::FeaturesMenu(p), c.action);
        EXPECT_EQ(*c.setting, c.after);
    }
    // The colour is typed as a number and closed with Enter, and its action is Labels in place of
    // the Redraw of the switches. After that the key queue is empty, so the next call has to come
    // back by itself with Nothing and not wait for ever.
    Keys("L7\r");
    EXPECT_EQ(maps::FeaturesMenu(p), maps::MapsAction::Labels);
    EXPECT_EQ(m.LabelColour, 7);
    EXPECT_EQ(maps::FeaturesMenu(p), maps::MapsAction::Nothing) << "no answer within 30 s";
}

TEST_F(MapCommands, MapConfigOffsetsAndPresetSave) {
    // The offset up is asked first and the offset to the left second, both in yards. A negative
    // answer is accepted and keeps its sign.
    Keys("O120\r-60\r");
    EXPECT_EQ(maps::MapConfigMenu(p), maps::MapsAction::Redraw);
    EXPECT_FLOAT_EQ(p.maps.view.mapOffsetUpYards, 120);
    EXPECT_FLOAT_EQ(p.maps.view.mapOffsetLeftYards, -60);

    View(38.5f, 76.5f, 16);
    // The menu only names the action. The preset's number is asked by PerformMapsAction, which is
    // why the 5 is queued after the menu has returned; the view of that moment, 38.5 N at range
    // 16, goes into preset 5.
    Keys("S");
    EXPECT_EQ(maps::MapConfigMenu(p), maps::MapsAction::SavePreset);
    Keys("5");
    maps::PerformMapsAction(p, maps::MapsAction::SavePreset);
    EXPECT_FLOAT_EQ(p.maps.MapPresets[5].lat, 38.5f);
    EXPECT_FLOAT_EQ(p.maps.MapPresets[5].range, 16);

    // The new extension selects another map list, so the answer has to lead to ReadMapList or the
    // station would go on with the entries of the old one.
    Keys("CXYZ\r");
    EXPECT_EQ(maps::MapConfigMenu(p), maps::MapsAction::ReadMapList);
    EXPECT_EQ(p.maps.mapListExtension, "XYZ");
}

TEST_F(MapCommands, ColoursApplyAtOnce) {
    // The background is changed through palette entry 0, which recolours the pixels already on the
    // screen. That is why the menu can answer Nothing and needs no redraw.
    Keys("B1\r14\r");
    EXPECT_EQ(maps::MapConfigMenu(p), maps::MapsAction::Nothing);
    EXPECT_EQ(p.ui.BackgroundColour, 1);
    EXPECT_EQ(p.ui.ForegroundColour, 14);
    EXPECT_EQ(p.screen.Palette(0), 1) << "the background shows blue";
}

TEST_F(MapCommands, PlotsCapGridModes) {
    // Mode 0 is the automatic one, which draws the grid by the ranges of view and map. Mode 1
    // draws it also where the automatic mode holds back, as the CAP grid tests further down show.
    // D is the one answer here that asks for a redraw.
    struct Case {
        std::string answer;
        int mode;
        maps::MapsAction action;
    } cases[] = {
        {"E", 1, maps::MapsAction::Nothing},
        {"D", 2, maps::MapsAction::Redraw},
        {"A", 0, maps::MapsAction::Nothing},
        {"Q", 0, maps::MapsAction::Nothing},  // no such mode: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Keys("C" + c.answer);
        EXPECT_EQ(maps::PlotsMenu(p), c.action);
        EXPECT_EQ(p.maps.CapGridMode, c.mode);
    }
}

TEST_F(MapCommands, BordersAndOverlapsEnterTheBordersDisplay) {
    Keys("B");
    EXPECT_EQ(maps::PlotsMenu(p), maps::MapsAction::Borders);
    EXPECT_TRUE(p.maps.bordersDisplay);
    EXPECT_FALSE(p.maps.filledBoxes);
    EXPECT_FLOAT_EQ(p.maps.view.labelReferenceRange, 16);
    // B and M lead to the same display and action; filledBoxes alone tells them apart, so it has
    // to be set on both ways in and not just by M.
    Keys("M");
    EXPECT_EQ(maps::ShowMenu(p), maps::MapsAction::Borders);
    EXPECT_TRUE(p.maps.filledBoxes);
    maps::PerformMapsAction(p, maps::MapsAction::Borders);
    EXPECT_TRUE(Shows("Showing BORDERS of all MAPS"));

    // Turned off first, so that the A below is seen to turn it on.
    p.display.ShowAllStations = false;
    Keys("A");
    EXPECT_EQ(maps::ShowMenu(p), maps::MapsAction::Alternate);
    EXPECT_TRUE(p.display.ShowAllStations);
}

TEST_F(MapCommands, PhgPlotDrawsCoverageCirclesOverThePicture) {
    core::StationLine line;
    line.Assign("N0PHG    !@221200z3900.00N/07700.00W#PHG5130/digi");
    // Slot 0 is the station's own line. Stations heard start at slot 1, and StationCount is the
    // number of the last one in use, so both have to be set for the plot to find this one.
    p.stations.lines[1] = line;
    p.stations.StationCount = 1;
    p.screen.Pset(10, 100, 9);  // something of the picture that must stay
    Keys("P");
    maps::PerformMapsAction(p, maps::PlotsMenu(p));
    EXPECT_EQ(p.screen.Point(10, 100), 9) << "drawn over, not cleared";
    // PHG5130: about 7.9 miles, ppd / 51 pixels a mile at range 32.
    float r = display::RangeFromPhg("PHG5130", false).miles * p.maps.view.pixelsPerDegree / 51;
    // The screen centre is x 320, y 175, where this station lies, so the circle must cross the
    // centre row at one radius to the right. A pixel on either side is allowed for rounding.
    int x = 320 + static_cast<int>(std::lrint(r));
    bool ring = false;
    for (int dx = -1; dx <= 1; ++dx) ring = ring || p.screen.Point(x + dx, 175) != 0;
    EXPECT_TRUE(ring) << "the coverage circle at " << x;
    EXPECT_EQ(p.display.RangePlotMode, 1);
    // Z goes through MapsKey and not MapsMenu, because the mode is checked after a complete map
    // command.
    Keys("Z");
    maps::MapsKey(p);
    EXPECT_EQ(p.display.RangePlotMode, 0) << "another map command leaves the plot";
}

TEST(PhgRange, FromTheReportedPowerHeightAndGain) {
    // The range is sqrt(2h x sqrt(p/10 x g/2)). PHG5130 gives 40 x sqrt(2.5 x 0.9975) = 63.2,
    // whose root is 7.95. For DFS2360 it is 160 x sqrt(1.99) = 225.7 and 15.02 miles; a quarter of
    // the power halves the inner root, and the range falls by the root of 2 to 10.62. The last
    // digit counts steps of 45 degrees, so 2 points to 90. Rng states its miles directly, and a
    // text of no known kind falls back to 10.
    struct Case {
        const char* text;
        bool filled;
        float miles, directivity;
    } cases[] = {
        {"PHG5130", false, 7.95f, 0},                                // p 25, h 20, g 1.995
        {"PHG3020", false, 4.1f, 0},   {"PHG0000", false, 2.0f, 0},  // p 0.8, h 10, g 1
        {"Rng0025", false, 25, 0},     {"PHG5132", false, 7.95f, 90},
        {"DFS2360", false, 15.02f, 0},  // p 10 off the filled plot, h 80, g 3.98
        {"DFS2360", true, 10.62f, 0},   // p 10 / 4 on it
        {"ABC1234", false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.filled ? " filled" : ""));
        display::PhgRange r = display::RangeFromPhg(c.text, c.filled);
        EXPECT_NEAR(r.miles, c.miles, 0.06f);
        EXPECT_FLOAT_EQ(r.directivity, c.directivity);
    }
}

// ---- Range rings, distance and bearing -------------------------------------------------------

// The great circle computed independently, in double precision with atan2.
maps::DistanceBearing Reference(double lat1, double lonW1, double lat2, double lonW2) {
    const double k = M_PI / 180;
    // The arguments are west positive as in the station, so the difference is negated to make east
    // positive, which the bearing formula below expects.
    double p1 = lat1 * k, p2 = lat2 * k, dl = -(lonW2 - lonW1) * k;  // eastwards
    double d = std::acos(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl));
    double b = std::atan2(std::sin(dl) * std::cos(p2),
                          std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    // atan2 gives -180 to 180 degrees; adding 360 and taking the remainder brings that into 0 to
    // 360, so -90 becomes 270. The distance counts 60 nautical miles to a degree of arc.
    double bearing = std::fmod(b / k + 360, 360);
    return {static_cast<float>(d / k * 60), static_cast<float>(bearing)};
}

TEST(GreatCircle, CityPairsAgreeWithAnIndependentComputation) {
    // Negative longitudes are east, so London to Paris crosses the sign change at Greenwich and
    // the Sydney pair lies wholly on the negative side, in the southern hemisphere. The short last
    // pair tests the precision of float arithmetic where two points nearly coincide.
    struct Case {
        const char* legend;
        float lat1, lon1, lat2, lon2;
    } cases[] = {
        {"Washington to New York", 38.9072f, 77.0369f, 40.7128f, 74.0060f},
        {"Washington to Denver", 38.9072f, 77.0369f, 39.7392f, 104.9903f},
        {"Washington to Miami", 38.9072f, 77.0369f, 25.7617f, 80.1918f},
        {"London to Paris", 51.5074f, 0.1278f, 48.8566f, -2.3522f},
        {"Sydney to Auckland", -33.8688f, -151.2093f, -36.8485f, -174.7633f},
        {"two miles in town", 38.90f, 77.03f, 38.92f, 77.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        maps::DistanceBearing got = maps::GreatCircle(c.lat1, c.lon1, c.lat2, c.lon2);
        maps::DistanceBearing want = Reference(c.lat1, c.lon1, c.lat2, c.lon2);
        // The tolerance grows with the distance but keeps a floor: 1000 miles may differ by 0.51
        // and 2 miles by 0.011.
        EXPECT_NEAR(got.distance, want.distance, want.distance * 5e-4 + 0.01);
        EXPECT_NEAR(got.bearing, want.bearing, 0.05);
    }
}

TEST(GreatCircle, OnTheCentreAndOnItsMeridian) {
    // Between equal points there is no direction, and a formula that divides by the sine of the
    // distance would divide by zero; the result has to be a plain 0 and 0. \xF8 is the degree sign
    // of the PC character set.
    maps::DistanceBearing same = maps::GreatCircle(39, 77, 39, 77);
    EXPECT_EQ(same.distance, 0);
    EXPECT_EQ(same.bearing, 0);
    EXPECT_EQ(maps::DistanceBearingText(same, false), "000\xF8 0ft");

    // On one meridian the bearing is exactly 0 or 180 by the sign of the latitude difference,
    // hence the exact comparison. One degree of latitude is 60 nautical miles.
    maps::DistanceBearing north = maps::GreatCircle(39, 77, 40, 77);
    EXPECT_FLOAT_EQ(north.distance, 60);
    EXPECT_EQ(north.bearing, 0);
    EXPECT_EQ(maps::GreatCircle(39, 77, 38.5f, 77).bearing, 180) << "due south";
}

TEST(GreatCircle, TextUnits) {
    // Distances come in nautical miles. The number is cut to four characters with its point: 10 x
    // 1.15 shows as 11.5, while 0.1 mile, a little over 607 feet, shows as "607.". Short distances
    // change to feet or metres, so 0.5 x 1.85 km reads 925. The bearing is rounded and padded to
    // three digits.
    struct Case {
        float distance, bearing;
        bool metric;
        const char* text;
    } cases[] = {
        {10, 45, false, "045\xF8 11.5mi"},
        {0.1f, 271.6f, false, "272\xF8 607.ft"},
        {10, 45, true, "045\xF8 18.5km"},
        {0.5f, 90, true, "090\xF8 925.m "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(maps::DistanceBearingText({c.distance, c.bearing}, c.metric), c.text);
    }
}

TEST_F(MapCommands, RangeRingsAndTheirLinesAreTakenAwayNextTime) {
    View(39.0f, 77.0f, 32);
    maps::RedrawMap(p);
    const float cy = p.core.screenCentreY;
    // Rings of about 49 pixels each; the fourth in light grey.
    auto ringColour = [&](int i) {
        // At range 32 a ring stands for 8 miles and is 10000 / 204 = 49 pixels wide. Vertically it
        // is 36 pixels, because pixels in this screen mode are taller than wide by 1.3714. The
        // text rows are 8 pixels high, so y 211 falls into row 27.
        int x = 320 + static_cast<int>(std::lrint(i * 10000.0 / 204));
        return p.screen.Point(x, static_cast<int>(cy));
    };
    p.maps.view.cursorLat = 39.1f;
    p.maps.view.cursorLon = 76.9f;
    maps::DrawRangeRings(p);
    EXPECT_EQ(ringColour(1), 8);
    EXPECT_EQ(ringColour(3), 8);
    EXPECT_EQ(ringColour(4), 7);
    EXPECT_NE(p.screen.TextRow(4).find("\xF8"), std::string::npos);
    // Column 39 of the row holding y = 175 + 36: a quarter of the range.
    EXPECT_EQ(p.screen.TextRow((175 + 36) / 8 + 1).substr(38, 2), " 8");
    EXPECT_EQ(p.screen.TextRow((175 + 4 * 36) / 8 + 1).substr(38, 3), " 32");

    // The bearing line to the north-east: its middle pixel is yellow.
    auto middle = [&](float lat, float lon) {
        maps::DistanceBearing db = maps::GreatCircle(39, 77, lat, lon);
        // The bearing counts clockwise from north and theta counterclockwise from east, hence 90
        // minus the bearing. The point lies at half the first ring's 8 miles; x is stretched by
        // 1.3714, and y is subtracted because the screen counts downwards. The three by three
        // pixels around it absorb rounding.
        double theta = (90 - db.bearing) / 57.3, d = 8.0 / 60 * p.maps.view.pixelsPerDegree;
        int x = static_cast<int>(std::lrint(320 + std::cos(theta) * d * 1.3714 / 2));
        int y = static_cast<int>(std::lrint(cy - std::sin(theta) * d / 2));
        int yellow = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) yellow += p.screen.Point(x + dx, y + dy) == 14;
        return yellow;
    };
    EXPECT_GT(middle(39.1f, 76.9f), 0);
    // The new cursor lies opposite the old one across the centre. The new line therefore cannot
    // cover the old middle point, and a yellow pixel there could only be the old line left behind.
    // The screen is not cleared in between, so DrawRangeRings itself has to remove what it drew
    // before.
    p.maps.view.cursorLat = 38.9f;
    p.maps.view.cursorLon = 77.1f;
    maps::DrawRangeRings(p);
    EXPECT_EQ(middle(39.1f, 76.9f), 0) << "the old bearing line is erased";
    EXPECT_GT(middle(38.9f, 77.1f), 0);
}

// ---- Maidenhead grid and read-outs ------------------------------------------------------------

TEST(Maidenhead, Locators) {
    // Traced for 39 N 77 W: 180 - 77 = 103 is field 5, F, with 3 over; 3 / 2 gives square 1 with
    // one degree over, and that is 12 twelfths, m. 39 + 90 = 129 gives field 12, M, then square 9,
    // and nothing over gives a. At 76 W nothing is over 104 = 5 x 20 + 2 x 2, so the square
    // becomes 2 and the letter a.
    struct Case {
        float lat, lon;
        const char* locator;
    } cases[] = {
        {39.0f, 77.0f, "FM19ma"},
        {39.0f, 76.0f, "FM29aa"},  // an even longitude starts a square
        {-33.8688f, -151.2093f, "QF56od"},
        {51.4778f, 0.0015f, "IO91xl"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maps::MaidenheadLocator(c.lat, c.lon), c.locator);
    }
}

TEST_F(MapCommands, GridLinesAndTheCursorLocator) {
    View(39.5f, 77.0f, 64);
    // The map is cleared away so that colour 0 at a point can mean that no grid line runs there.
    p.screen.Clear();
    Keys("G");
    EXPECT_EQ(maps::PlotsMenu(p), maps::MapsAction::Nothing);
    EXPECT_EQ(p.screen.TextRow(4).substr(1, 9), "GS FM19mm");
    EXPECT_TRUE(p.maps.HeldDisplay) << "the picture is held";
    // Whole degrees of latitude and even ones of longitude below range 600.
    EXPECT_EQ(Pixel(39.0f, 77.3f), 1);
    EXPECT_EQ(Pixel(39.3f, 78.0f), 1);
    EXPECT_EQ(Pixel(39.3f, 77.0f), 0) << "an odd longitude has no line";
    // At this range just the fields are drawn, 10 degrees of latitude by 20 of longitude: 40 N and
    // 80 W are borders of fields, 39 N is not.
    View(39.5f, 77.0f, 1024);
    p.screen.Clear();
    maps::DrawMaidenheadGrid(p);
    EXPECT_EQ(Pixel(40.0f, 70.0f), 1);
    EXPECT_EQ(Pixel(39.0f, 80.0f), 1);
    EXPECT_EQ(Pixel(39.0f, 77.3f), 0) << "fields only above range 600";
}

TEST_F(MapCommands, CompressedCursorAndTimeZone) {
    View(39.0f, 77.0f, 32);
    maps::ShowCompressedCursor(p);
    // 39 N: 380926 x (90 - 39) = 19427226 = 25 x 91^3 + 71 x 91^2, ":h!!" in base 91 from
    // code 33; 77 W: 190463 x (180 - 77) = 19617689 = 26 x 91^3 + 3 x 91^2, ";$!!".
    EXPECT_EQ(p.screen.TextRow(4).substr(1, 8), ":h!!;$!!");

    // An hour is 15 degrees of longitude, rounded, and west is subtracted: 77 W is 5 hours, so 17
    // UTC gives 12. The result wraps round midnight both ways: 3 - 5 becomes 22, and 23 + 10
    // becomes 9.
    struct Case {
        int utc;
        float lon;
        int hour;
    } zones[] = {{17, 77, 12}, {3, 77, 22}, {12, -30, 14}, {23, -150, 9}, {0, 0, 0}};
    for (const Case& c : zones) {
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(maps::ZoneHour(c.utc, c.lon), c.hour);
    }
    p.core.TimeZone = -5;  // local noon is 17 UTC
    maps::ShowTimeZone(p);
    EXPECT_EQ(p.screen.TextRow(4).substr(1, 9), "TZ = 1200");
}

// ---- CAP grid --------------------------------------------------------------------------------

TEST(CapGridTable, TheSectionalsOfTheUnitedStates) {
    std::string text = SourceFile("data/SYSTEM/CAPGRID.dat");
    ASSERT_FALSE(text.empty());
    std::vector<std::string> lines = platform::SplitLines(text);
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[0].substr(0, 3), "ALB");
    // The records have fixed columns without separators, so one character too many or too few
    // would shift the fields behind it.
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 24u) << line;

    maps_test::MapStation station;
    station.fakes.files.AddFile("SYSTEM/CAPGRID.dat", text);
    Program& p = station.p();
    ASSERT_TRUE(maps::ReadCapGrid(p));
    // The names are six characters wide and padded, hence the blank after MIAMI.
    struct Place {
        const char* name;
        float lat, lon;
        const char* sectional;
    } places[] = {
        {"Washington", 38.9f, 77.0f, "WASHDC"}, {"Denver", 39.74f, 104.99f, "DENVER"},
        {"Seattle", 47.6f, 122.3f, "SEATTL"},   {"Miami", 25.8f, 80.2f, "MIAMI "},
        {"Chicago", 41.9f, 87.6f, "CHICAG"},    {"Dallas", 32.8f, 96.8f, "DALLAS"},
        {"Atlanta", 33.75f, 84.4f, "ATLANT"},   {"Phoenix", 33.45f, 112.07f, "PHOENX"},
    };
    for (const Place& c : places) {
        SCOPED_TRACE(c.name);
        int i = maps::SectionalAt(p, c.lat, c.lon);
        // SectionalAt answers -1 outside the charts. The assertion has to stop the test before the
        // cast below would turn that into a huge index.
        ASSERT_GE(i, 0);
        EXPECT_EQ(p.maps.overlays.capGrid[static_cast<std::size_t>(i)].name.View(), c.sectional);
    }
    EXPECT_EQ(maps::SectionalAt(p, 52, 77), -1) << "north of the charts";
}

TEST_F(MapCommands, CapGridNumbersOnlyInTheSectionalOfTheCursor) {
    // At 40 N the Washington sectional (north edge 40 N, west edge 79 W, 28 squares a row)
    // meets the New York one (north edge 44 N, west edge 77 W, 32 a row).
    p.maps.CapGridMode = 1;
    // The number stands at the square's south-east corner, right-aligned in three columns.
    // PlaceText tells which text cell that corner falls into, so the check looks at one exact
    // place and a number drawn one square off does not pass.
    auto numberAt = [&](float lat, float lon, const std::string& number) {
        maps::TextPlacement at = maps::PlaceText(maps::RowHeight(p), p.core.TextRows,
                                                 maps::Xval(p, lon), maps::Yval(p, lat), 1, -3);
        std::string text =
            number.size() < 3 ? std::string(3 - number.size(), ' ') + number : number;
        return at.placed &&
               p.screen.TextRow(at.row).substr(static_cast<std::size_t>(at.column - 1), 3) == text;
    };
    // Squares are a quarter degree. Counted from 79 W, 76.5 W is the east edge of the tenth
    // column, (79 - 76.5) / 0.25 = 10, and 39.75 N the south edge of the first row below 40 N.
    View(39.9f, 76.5f, 16);
    p.maps.view.cursorLat = 39.95f;
    p.screen.Clear();
    maps::DrawCapGrid(p, 64);
    EXPECT_TRUE(numberAt(39.75f, 76.5f, "10"));  // row 1, column 10 of Washington
    EXPECT_TRUE(numberAt(39.75f, 76.25f, "11"));
    EXPECT_FALSE(numberAt(40.0f, 76.5f, "482")) << "New York's numbers are not shown";
    EXPECT_FALSE(Shows("48"));

    // A tenth of a degree further north the cursor crosses 40 N into the other sectional. The view
    // stays as it was, so the change of numbers comes from the cursor alone.
    p.maps.view.cursorLat = 40.05f;
    p.screen.Clear();
    maps::DrawCapGrid(p, 64);
    // New York: the row of squares from 40.25 down to 40 N is its 16th, 32 squares wide.
    EXPECT_TRUE(numberAt(40.0f, 76.5f, "482"));  // 15 x 32 + 2
    EXPECT_FALSE(numberAt(39.75f, 76.5f, "10"));
    EXPECT_FALSE(Shows(" 11"));

    // Quarter-degree lines solid, the eighths dotted at range 16, colour 5.
    EXPECT_EQ(Pixel(39.75f, 76.43f), 5);
    int dots = 0;
    // 39.875 N lies halfway between two quarter-degree lines. One pixel in four along 640 makes
    // about 160 dots; the wide limits leave room for the lines that cross it.
    int y = static_cast<int>(std::lrint(maps::Yval(p, 39.875f)));
    for (int x = 0; x < 640; ++x) dots += p.screen.Point(x, y) == 5;
    EXPECT_GT(dots, 100);
    EXPECT_LT(dots, 400) << "dotted: a quarter of the pixels";
}

TEST_F(MapCommands, CapGridAutomaticModeAndTheLattice) {
    p.maps.CapGridMode = 0;
    View(39.9f, 76.6f, 32);
    p.screen.Clear();
    maps::DrawCapGrid(p, 256);
    EXPECT_EQ(Pixel(39.75f, 76.43f), 0) << "no lines above range 16 in automatic mode";
    // With the view at 16 the map has to reach 8 x 16 = 128: the map of range 64 gets no lines,
    // the one of 256 does.
    View(39.9f, 76.6f, 16);
    maps::DrawCapGrid(p, 64);
    EXPECT_EQ(Pixel(39.75f, 76.43f), 0) << "nor on a map less than 8 times the range";
    maps::DrawCapGrid(p, 256);
    EXPECT_EQ(Pixel(39.75f, 76.43f), 5);

    View(39.9f, 76.6f, 1);
    p.screen.Clear();
    maps::DrawCapGrid(p, 256);
    // Row 30, column 10 of the lattice, labelled with letter 5 and number 24.
    float lat = std::floor(8 * 39.9f) / 8 + 0.15f - 30.0f / 240 - 0.002083f;
    float lon = std::floor(8 * 76.6f) / 8 + 0.15f - 10.0f / 200 - 0.0025f;
    EXPECT_EQ(Pixel(lat, lon), 14);
    EXPECT_TRUE(Shows("F24"));
    View(39.9f, 76.6f, 2);
    p.screen.Clear();
    maps::DrawCapGrid(p, 256);
    EXPECT_EQ(Pixel(lat, lon), 14);
    EXPECT_FALSE(Shows("F24")) << "labels only below range 2";
}

// ---- Overlay files -----------------------------------------------------------------------------

TEST_F(MapCommands, OverlayFileCommentsPositionsAndJunk) {
    station.fakes.files.AddFile("POS/TEST.POS",
                                "* Test overlay\r\n"
                                "NEAR1!3905.00N/07705.00W#near the centre\r\n"
                                "hello, this is no position\r\n"
                                "BAD!garbage\r\n"
                                "FAR1!4500.00N/09000.00W#far away\r\n"
                                "NEAR2!3855.00N/07655.00W-also near\r\n"
                                "* last comment\r\n");
    View(39.0f, 77.0f, 32);
    // Three entries are taken as present, so the first one added must go to slot 4 and not
    // overwrite them. FAR1 is a good position but off the view at range 32, and the two lines that
    // hold no position are passed over.
    p.stations.StationCount = 3;
    ASSERT_TRUE(maps::DrawOverlayFile(p, maps::OverlayPath("TEST"), 128, false,
                                      maps::OverlayUse::AddToTable));
    ASSERT_EQ(p.stations.StationCount, 5) << "the two near entries are kept";
    // Columns count from 1 and include both ends. The name is padded to its field, the asterisk
    // stands in column 11, the time the overlay was read fills 12 to 18, and position and symbol
    // start at 19.
    EXPECT_EQ(p.stations.lines[4].Get({1, 11}), "NEAR1     *");
    EXPECT_EQ(p.stations.lines[4].Get({12, 18}), p.core.ZuluStamp);
    EXPECT_EQ(p.stations.lines[4].Get({19, 37}), "3905.00N/07705.00W#");
    EXPECT_EQ(p.stations.lines[5].Get({1, 9}), "NEAR2    ");
    EXPECT_NE(p.screen.TextRow(p.core.TextRows - 1).find("* last comment"), std::string::npos);
    EXPECT_TRUE(p.display.LabelsOn);
    EXPECT_EQ(p.display.RangePlotMode, 0);

    ASSERT_TRUE(maps::DrawOverlayFile(p, maps::OverlayPath("TEST.POS"), 128, true,
                                      maps::OverlayUse::Onetime));
    EXPECT_EQ(p.stations.StationCount, 5) << "a one-time overlay is only drawn";

    // Claims a full table without filling it. Storing one more entry would go past the last slot,
    // so the count must stay where it is while the positions are still drawn.
    p.stations.StationCount = core::kMaxStations;
    p.screen.Clear();
    maps::DrawOverlayFile(p, "POS\\TEST.POS", 128, false, maps::OverlayUse::AddToTable);
    EXPECT_EQ(p.stations.StationCount, core::kMaxStations) << "beyond the table: drawn only";
    EXPECT_NE(Pixel(39.0833f, 77.0833f), 0) << "but drawn";

    // A file that is not there gives false and a notice in the top row, and the station goes on.
    EXPECT_FALSE(maps::DrawOverlayFile(p, "POS\\NONE.POS", 128, false, maps::OverlayUse::Onetime));
    EXPECT_NE(p.screen.TextRow(1).find("NONE.POSNotFnd"), std::string::npos);
}

TEST_F(MapCommands, OverlayMenuNamesItsFiles) {
    // .POS is added just to a name without an extension of its own. The V item is different: its
    // name takes the extension of the map list in use, here ZOL.
    EXPECT_EQ(maps::OverlayPath("DIGIS"), "POS\\DIGIS.POS");
    EXPECT_EQ(maps::OverlayPath("CRASHES.ZOL"), "POS\\CRASHES.ZOL");
    station.fakes.files.AddFile("POS/VOICE.ZOL", "V1!3900.00N/07700.00W-voice\r\n");
    View(39.0f, 77.0f, 256);  // above the label limit of 128
    p.stations.StationCount = 0;
    // V chooses the file and A adds its entries to the table, which is why the count rises. Labels
    // are off while a view wider than the limit is drawn, and must come back on or the setting
    // would be lost to the operator.
    Keys("VA");
    maps::OverlayMenu(p);
    EXPECT_EQ(p.stations.StationCount, 1) << "VOICE. takes the map list extension";
    EXPECT_TRUE(p.display.LabelsOn) << "labels are on again afterwards";
    EXPECT_FALSE(Shows("V1")) << "no label above the file's range limit";

    Keys("OMINE\rA");
    station.fakes.files.AddFile("POS/MINE.POS", "M1!3901.00N/07701.00W-mine\r\n");
    maps::OverlayMenu(p);
    EXPECT_EQ(p.stations.StationCount, 2);
}

TEST(OverlayCsv, RecordsBecomePositionLines) {
    // Degrees become degrees and minutes: 38.9 gives 38 and 0.9 x 60 = 54.00. A sign or a letter
    // names the hemisphere, and without a symbol a point is used. The name is cut to nine
    // characters, quotes protect its comma, and the comment keeps its commas because it is the
    // rest of the record. "!" is refused in a name because it separates name and position in the
    // overlay line.
    struct Case {
        const char* record;
        const char* line;  // empty: refused
    } cases[] = {
        {"W1ABC,38.9,-77.0,/#,hilltop digi", "W1ABC!3854.00N/07700.00W#hilltop digi"},
        {"Store, 38.5N, 76.25W, r, open late, till 9",
         "Store!3830.00N/07615.00Wropen late, till 9"},
        {"South,-33.5,151.25,,", "South!3330.00S/15115.00E."},
        {"\"Q, with comma\",39,-77,/-,x", "Q, with c!3900.00N/07700.00W-x"},
        {"X!Y,39,-77,/-,x", ""},
        {"Nowhere,north,-77,/-,x", ""},
        {"Pole,91,0,/-,x", ""},
        {"Short,39", ""},
        {"Sym,39,-77,abc,x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        maps::CsvOverlayLine made = maps::OverlayLineFromCsv(c.record);
        EXPECT_EQ(made.line, c.line);
        // Exactly one of line and error is filled, so a caller can test either.
        EXPECT_EQ(made.error.empty(), !std::string(c.line).empty());
    }
    std::vector<std::string> problems;
    std::string file = maps::OverlayFileFromCsv(
        "name,lat,lon,symbol,comment\r\nA,39,-77,/-,one\r\nB,x,y\r\n", "mine", problems);
    EXPECT_EQ(file, "* mine\r\nA!3900.00N/07700.00W-one\r\n");
    ASSERT_EQ(problems.size(), 1u) << "the heading is no problem";
    EXPECT_EQ(problems[0].substr(0, 7), "line 3:");
}

TEST(BundledOverlays, EveryLineIsACommentOrAPosition) {
    for (const char* name : {"DIGIS.POS", "GATES.POS", "NWSPOSNS.POS", "FREQS.POS"}) {
        SCOPED_TRACE(name);
        std::string text = SourceFile(std::string("data/POS/") + name);
        ASSERT_FALSE(text.empty());
        maps_test::MapStation station;
        Program& p = station.p();
        station.fakes.files.AddFile(std::string("POS/") + name, text);
        // The range is wide enough to bring all positions of these files into view, since entries
        // outside it are not added. The fields are set directly here, so the cosine and the
        // drawing scale, both derived from them, have to be worked out again before anything is
        // drawn.
        p.maps.view.centreLat = 39;
        p.maps.view.centreLon = 77;
        p.maps.view.viewRange = 8192;
        maps::RecomputeCosine(p.maps.view);
        maps::BeginDrawing(p.maps.view, p.core.vertFactor);
        int positions = 0;
        for (const std::string& line : platform::SplitLines(text)) {
            if (line[0] == '*') continue;
            ++positions;
        }
        maps::DrawOverlayFile(p, std::string("POS\\") + name, 8192, false,
                              maps::OverlayUse::AddToTable);
        // A fresh station starts with an empty table, so equal numbers mean that no line was
        // refused as a position and none fell off the view.
        EXPECT_EQ(p.stations.StationCount, positions);
    }
}

// ---- Mile markers ------------------------------------------------------------------------------

TEST(MileMarkers, InterpolatedFromTheLastRecordBelow) {
    // The record after END would match any marker of 95X above 0 and, being last, would win:
    // marker 5 would give 10.5 in place of 38.5. It shows that reading stops at END. For marker 15
    // the second record gives 39 + 5/10 x 0.5 = 39.25. The record of 70X has equal markers, and
    // interpolating would divide by zero.
    const std::string file =
        "95X,NS,0,38.0,10,39.0\r\n"
        "95X,NS,10,39.0,20,39.5\r\n"
        "95X,EW,20,76.5,30,76.0\r\n"
        "70X,EW,5,78.0,5,78.0\r\n"
        "END,,0,0,0,0\r\n"
        "95X,NS,0,10,100,20\r\n";
    struct Case {
        const char* road;
        float marker;
        bool found, northSouth;
        float coordinate;
    } cases[] = {
        {"95X", 5, true, true, 38.5f},
        {"95x", 15, true, true, 39.25f},   // the second record: its first marker is below
        {"95X", 10, true, true, 39.0f},    // 10 is not below 10: the first record still
        {"95X", 25, true, false, 76.25f},  // the last record turns the road east-west
        {"95X", 35, true, false, 75.75f},  // beyond its last marker: carried on
        {"95X", 0, false, false, 0},       // no first marker below 0
        {"70X", 7, false, false, 0},       // two markers at one mile say nothing
        {"81X", 5, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " " + std::to_string(c.marker));
        maps::MileMarkerFix fix = maps::FindMileMarker(file, c.road, c.marker);
        EXPECT_EQ(fix.found, c.found);
        // Without a match the other fields carry no meaning and are not compared.
        if (!c.found) continue;
        EXPECT_EQ(fix.northSouth, c.northSouth);
        EXPECT_NEAR(fix.coordinate, c.coordinate, 1e-4);
    }
}

TEST_F(MapCommands, MileMarkerLineAndTheRememberedRoad) {
    station.fakes.files.AddFile("SYSTEM/MILEMARK.DAT",
                                "95X,NS,0,38.0,20,40.0\r\n70X,EW,0,78.0,20,76.0\r\nEND\r\n");
    View(39.0f, 77.0f, 32);
    p.screen.Clear();
    // The road is typed in small letters and remembered in capitals. Marker 10 of 20 between 38
    // and 40 N is 39 N, the centre of the view, and a north-south road gives a line across the
    // screen at that latitude.
    Keys("95x\r10\r");
    maps::MileMarker(p);
    int y = static_cast<int>(std::lrint(maps::Yval(p, 39.0f)));
    EXPECT_EQ(p.screen.Point(100, y), 15);
    EXPECT_EQ(p.screen.Point(635, y), 0) << "from x 10 to 630";
    EXPECT_EQ(p.maps.overlays.mileMarkerRoad, "95X");

    p.screen.Clear();
    // An east-west road gives a vertical line: 78 - 5/20 x 2 = 77.5 W.
    Keys("70X\r5\r");
    maps::MileMarker(p);
    int x = static_cast<int>(std::lrint(maps::Xval(p, 77.5f)));
    EXPECT_EQ(p.screen.Point(x, 100), 15);
    EXPECT_EQ(p.screen.Point(x, 10), 0) << "from y 20 down";

    p.screen.Clear();
    // The empty answer takes 70X, the road of the call before: 78 - 15/20 x 2 = 76.5 W. Had 95X
    // been proposed, the line would run across the screen instead.
    Keys("\r15\r");  // the road asked last is proposed
    maps::MileMarker(p);
    EXPECT_EQ(p.screen.Point(static_cast<int>(std::lrint(maps::Xval(p, 76.5f))), 100), 15);

    // 38 + 99/20 x 2 = 47.9 N, far off the top of a view at range 32, so the line's y lies outside
    // the screen.
    Keys("95X\r99\r");
    maps::MileMarker(p);  // carried on beyond the map: nothing to see, but no fault
    Keys("66X\r5\r");
    maps::MileMarker(p);
    EXPECT_TRUE(Shows("66X mile 5 is not in SYSTEM\\MILEMARK.DAT"));
}

TEST(MileMarkers, TheBundledTableIsWellFormed) {
    std::string text = SourceFile("data/SYSTEM/MILEMARK.DAT");
    ASSERT_FALSE(text.empty());
    bool ended = false;
    int records = 0;
    for (const std::string& line : platform::SplitLines(text)) {
        if (line[0] == '*') continue;
        if (line.rfind("END", 0) == 0) {
            ended = true;
            break;
        }
        SCOPED_TRACE(line);
        ++records;
        std::vector<std::string> f;
        std::size_t start = 0;
        for (std::size_t c; (c = line.find(',', start)) != std::string::npos; start = c + 1)
            f.push_back(line.substr(start, c - start));
        // The loop stores a field at each comma; what follows the last comma has to be added here,
        // or a good record would count five fields.
        f.push_back(line.substr(start));
        ASSERT_EQ(f.size(), 6u);
        EXPECT_TRUE(f[1] == "NS" || f[1] == "EW");
        double m1 = std::stod(f[2]), c1 = std::stod(f[3]), m2 = std::stod(f[4]),
               c2 = std::stod(f[5]);
        // Strictly less, because two equal markers make a record that FindMileMarker cannot use,
        // and the division below needs a difference as well.
        EXPECT_LT(m1, m2);
        // North-south records hold latitudes and east-west ones west longitudes, so the two kinds
        // have different limits. A record with the wrong direction is caught by this too.
        double low = f[1] == "NS" ? 36 : 74, high = f[1] == "NS" ? 41 : 81;
        EXPECT_TRUE(c1 > low && c1 < high && c2 > low && c2 < high) << "in the default area";
        // A road's point moves by at most about 1/40 degree a mile.
        EXPECT_LT(std::fabs(c2 - c1) / (m2 - m1), 0.03);
    }
    EXPECT_TRUE(ended);
    EXPECT_GT(records, 50);
}

// ---- Traffic lines and weather-alert areas -----------------------------------------------------

TEST_F(MapCommands, TrafficLinesBetweenKnownStations) {
    View(39.0f, 77.0f, 32);
    p.screen.Clear();
    core::StationLine a, b;
    // The stations lie 5 minutes north and 10 west, and 5 south and 10 east, of 39 N 77 W, so the
    // middle of their line is the centre of the view.
    a.Assign("KC0DLN   !@221200z3905.00N/07710.00W-");
    b.Assign("KC0TRB   !@221200z3855.00N/07650.00W-");
    p.stations.lines[1] = a;
    p.stations.lines[2] = b;
    p.stations.StationCount = 2;
    auto& ring = p.messaging.TrafficRing;
    // The addressee stands without its first letters, as 0TRB, and still has to be matched to
    // KC0TRB. The clock entry in ring 3 has the shape of traffic but names no station, and must
    // not disturb the plot.
    ring[1].Assign("KC0DLN>0TRB:See you at the hamfest Sunday?{3");
    ring[2].Assign("KC0TRB>N0XX:Where are you?");
    ring[3].Assign("TIME * TICK:12/22/2026 12:00:00");
    Keys("T");
    maps::PlotsMenu(p);
    // The middle of the line from KC0DLN to KC0TRB, in light magenta.
    EXPECT_EQ(Pixel(39.0f, 77.0f), 13);
    // N0XX has no position: a circle of 15 pixels around KC0TRB.
    int x = static_cast<int>(std::lrint(maps::Xval(p, 76.8333f))) + 15;
    int y = static_cast<int>(std::lrint(maps::Yval(p, 38.9167f)));
    bool circle = false;
    for (int dx = -1; dx <= 1; ++dx) circle = circle || p.screen.Point(x + dx, y) == 13;
    EXPECT_TRUE(circle);
}

TEST_F(MapCommands, AlertAreasBySeverityUntilTheyExpire) {
    View(39.0f, 77.0f, 32);
    p.screen.Clear();
    // The alerts carry day, hour and minute, and are compared with this stamp: 221300 is an hour
    // ahead and still valid, 221100 is an hour past.
    p.core.ZuluStamp = "221200z";
    auto& ring = p.messaging.TrafficRing;
    ring[1].Assign("NWS>WARN   !221300,TORNDO,VA_FAIRFAX");
    ring[2].Assign("NWS>WATCH  ?221300,SVRTSM,MD_MONTGOMER");
    ring[3].Assign("NWS>ADVIS  +221100,WINTER,MD_HOWARD");  // expired an hour ago
    p.messaging.TrafficNext = 3;
    maps::PlotAlertAreas(p, p.maps.store.shownSlot);
    EXPECT_EQ(Pixel(38.85f, 77.30f), 4) << "a warning in red";
    EXPECT_EQ(Pixel(39.15f, 77.20f), 6) << "a watch in brown";
    EXPECT_EQ(Pixel(39.25f, 76.90f), 0) << "expired";

    p.screen.Clear();
    // ALL with a state's label stands for the state: the labels sharing the prefix MD_ are filled.
    // As the later entry it also covers the brown of the watch on MD_MONTGOMER, while VA_FAIRFAX
    // has another prefix. TrafficNext moves on with the new entry so that the plot takes it in.
    ring[4].Assign("NWS>TEST   =221300,ALL,MD_STATE");
    p.messaging.TrafficNext = 4;
    maps::PlotAlertAreas(p, p.maps.store.shownSlot);
    EXPECT_EQ(Pixel(39.15f, 77.20f), 1) << "the whole state: every MD_ label";
    EXPECT_EQ(Pixel(39.25f, 76.90f), 1);
    EXPECT_EQ(Pixel(39.00f, 76.70f), 1) << "and the state's own label";
    EXPECT_EQ(Pixel(38.85f, 77.30f), 4) << "Virginia keeps its warning";
    EXPECT_EQ(Pixel(39.10f, 76.85f), 0) << "a town is no county";
}

TEST_F(MapCommands, CountyMarkersOnEveryCountyLabel) {
    View(39.0f, 77.0f, 32);
    p.screen.Clear();
    // Compares one character from position 3 of the label with "_", which picks out names with a
    // two-letter state in front, such as VA_FAIRFAX. The third letter of Laurel is u, so the town
    // stays unmarked. The last argument is the colour.
    maps::PlotAlertField(p, 3, 1, "_", 5);
    EXPECT_EQ(Pixel(38.85f, 77.30f), 5);
    EXPECT_EQ(Pixel(39.25f, 76.90f), 5);
    EXPECT_EQ(Pixel(39.10f, 76.85f), 0);
}

}  // namespace
