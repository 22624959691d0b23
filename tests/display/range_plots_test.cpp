// Range and DF plots on the screen: coverage circles (a range report's size, a directional
// antenna's offset, DFS reports left out after an omni plot), the filled omni plot with its level
// order and colours, DF bearing lines with their length and dashes, the fade plot's bisectors,
// the DF PLOTS menu through the map commands, and the hooked station's overlays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/station_table.h"
#include "display/display_station.h"
#include "display/range_plots.h"
#include "display/station_drawing.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "maps/maps_menu.h"
#include "ui/hooked_station.h"

namespace display_test {
namespace {

using core::StationLine;

// Stations around 38 54.00 N, 77 02.00 W, the view centred there.
class Plots : public ::testing::Test {
protected:
    DisplayStation station;
    Program& p = station.program();
    platform::ega::EgaScreen& screen = p.screen;

    static constexpr float kLat = 38.9f;
    static constexpr float kLon = 77 + 2.0f / 60;

    void View(float range) { testing_support::ViewAt(p, kLat, kLon, range); }
    void SetUp() override {
        View(16);
        p.display.LabelsOn = false;
        p.display.FadeTime = 0;
        screen.Clear();
    }
    // Entry index with a call, a position text and the text from the symbol code on.
    void Put(int index, const char* call, const char* position, const char* fromSymbol) {
        StationLine line;
        line.Put(1, call);
        line.PutAt(11, '@');
        line.Put(12, "221150z");
        line.Put(19, position);
        line.Put(37, fromSymbol);
        p.stations.lines[static_cast<std::size_t>(index)] = line;
        p.stations.StationCount = std::max(p.stations.StationCount, index);
    }
    void Draw(int index) {
        bool drawn = false;
        display::DrwUnit(p, 0, index, p.display.JustFilter, 0, 0, drawn);
    }
    int X(float lon) { return static_cast<int>(std::lround(maps::ProjectX(p.maps.view, lon))); }
    int Y(float lat) {
        return static_cast<int>(
            std::lround(maps::ProjectY(p.maps.view, p.core.vertFactor, p.core.screenCentreY, lat)));
    }
    float PixelsPerMile() const { return p.maps.view.pixelsPerDegree / 51; }
    // The first pixel of a colour from (x, y) stepping by (dx, dy), or -1 within limit steps;
    // the first steps are left out, where the station's own symbol is.
    int Find(int x, int y, int dx, int dy, int colour, int limit = 400) {
        for (int k = 10; k <= limit; ++k) {
            if (screen.Point(x + k * dx, y + k * dy) == colour) return k;
        }
        return -1;
    }
};

TEST_F(Plots, ACircleOfTheReportedRangeOrTheDefaults) {
    View(64);
    p.display.RangePlotMode = 1;
    struct Case {
        const char* legend;
        const char* fromSymbol;
        float miles;
    } cases[] = {
        {"a range report", "-Rng0025 home", 25},
        {"a fixed station without PHG counts as PHG5130", "-home", 7.95f},
        {"a moving one as PHG3020", ">360/030/car", 4.1f},
        {"speed over 1000 too", ">3601030/jet", 4.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        screen.Clear();
        p.display.DeadReckoning = false;
        Put(1, "K1RNG", "3854.00N/07702.00W", c.fromSymbol);
        Draw(1);
        int expected = static_cast<int>(std::lround(c.miles * PixelsPerMile()));
        int left = 639, right = 0;
        for (int x = 0; x < 640; ++x) {
            if (screen.Point(x, 175) != 15) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        EXPECT_NEAR(right - 320, expected, 1);
        EXPECT_NEAR(320 - left, expected, 1);
    }
}

TEST_F(Plots, ADirectionalAntennaMovesTheCircleAThirdOfItsRadiusThatWay) {
    View(16);
    p.display.RangePlotMode = 1;
    struct Case {
        const char* text;
        float bearing;  // of the circle's centre from the station
    } cases[] = {
        {" PHG5130", 0},   // omnidirectional
        {" PHG5132", 90},  // digit 2: east
        {" PHG5134", 180},
        {" PHG5138", 360},  // north
    };
    float miles = display::RangeFromPhg("PHG5130", false).miles;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        screen.Clear();
        Put(1, "K1PHG", "3854.00N/07702.00W", c.text);
        Draw(1);
        display::GeoPoint centre = display::OffsetPoint(p, kLat, kLon, miles / 3, c.bearing);
        int cx = X(centre.lon), cy = Y(centre.lat);
        EXPECT_EQ(cx > 320, c.bearing == 90);
        EXPECT_EQ(cy > 175, c.bearing == 180);
        // The outermost lit pixels on the row and the column through the expected centre.
        int left = 639, right = 0, top = 349, bottom = 0;
        for (int x = 0; x < 640; ++x) {
            if (screen.Point(x, cy) != 15) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        for (int y = 0; y < 350; ++y) {
            if (screen.Point(cx, y) != 15) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        EXPECT_LE(std::abs((left + right) / 2 - cx), 1) << left << ".." << right;
        EXPECT_LE(std::abs((top + bottom) / 2 - cy), 1) << top << ".." << bottom;
        EXPECT_NEAR((right - left) / 2.0, miles * PixelsPerMile(), 1.5) << "the same radius";
    }
}

TEST_F(Plots, AfterAnOmniPlotDfsReportsGetNoOutline) {
    View(32);
    Put(1, "K1PHG", "3854.00N/07702.00W", "-PHG5130");
    Put(2, "K1DFS", "3854.00N/07702.00W", "-DFS5610");
    float phg = display::RangeFromPhg("PHG5130", false).miles * PixelsPerMile();
    float dfs = display::RangeFromPhg("DFS5610", false).miles * PixelsPerMile();
    ASSERT_GT(dfs, phg + 5);
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        screen.Clear();
        p.display.RangePlotMode = mode;
        display::DrawAllStations(p);
        EXPECT_EQ(Find(320, 175, 1, 0, 15, 200), std::lround(phg));
        bool dfsRing = screen.Point(320 + static_cast<int>(std::lround(dfs)), 175) != 0;
        EXPECT_EQ(dfsRing, mode == 1);
    }
}

TEST_F(Plots, TheOmniPlotFillsWeakestFirstAndNotHeardLast) {
    View(32);
    // Strength 3 to the west, 9 to the east, overlapping in the middle; a "not heard" report
    // (0) far to the south.
    Put(1, "K1SIG3", "3854.00N/07704.00W", "-DFS3130");
    Put(2, "K1SIG9", "3854.00N/07700.00W", "-DFS9130");
    Put(3, "K1NONE", "3830.00N/07702.00W", "-DFS0130");
    Put(4, "K1PHG", "3854.00N/07702.00W", "-PHG5130");
    struct Case {
        display::DfPlotRequest request;
        const char* levels;
        int west, east, middle, south;  // colours
    } cases[] = {
        {display::DfPlotRequest::Heard, "123456789", 7, 12, 12, 0},
        {display::DfPlotRequest::NotHeard, "0", 0, 0, 0, 8},
        {display::DfPlotRequest::Omni, "1234567890", 7, 12, 12, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        screen.Clear();
        EXPECT_EQ(display::DfPlotLevels(c.request), c.levels);
        p.display.dfPlotRequest = c.request;
        display::DrawRequestedDfPlot(p);
        EXPECT_EQ(p.display.RangePlotMode, 3);
        EXPECT_EQ(screen.Point(X(77 + 4.0f / 60) - 3, 175 + 3), c.west);
        EXPECT_EQ(screen.Point(X(77.0f) + 3, 175 + 3), c.east);
        // The strong report is filled after the weak one, over it.
        EXPECT_EQ(screen.Point(320, 175 + 3), c.middle);
        EXPECT_EQ(screen.Point(320, Y(38.5f)), c.south);
        EXPECT_EQ(screen.Point(
                      320 + static_cast<int>(std::lround(
                                display::RangeFromPhg("PHG5130", false).miles * PixelsPerMile())),
                      175 - 20),
                  screen.Point(320, 175 - 20))
            << "no outline for the PHG station while filling";
    }
    EXPECT_EQ(display::DfPlotLevels(display::DfPlotRequest::None), "");
}

TEST_F(Plots, TheFilledPlotsColourForEachStrength) {
    const int colours[10] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
    for (int s = 0; s <= 9; ++s) {
        SCOPED_TRACE(s);
        screen.Clear();
        p.stations.StationCount = 0;
        std::string text = "-DFS" + std::to_string(s) + "130";
        Put(1, "K1DF", "3854.00N/07702.00W", text.c_str());
        p.display.dfPlotRequest = display::DfPlotRequest::Omni;
        display::DrawRequestedDfPlot(p);
        EXPECT_EQ(screen.Point(323, 178), colours[s]);
    }
}

TEST_F(Plots, BearingLinesHaveTheRangeDigitsLengthAndTheQualitysDashes) {
    EXPECT_EQ(display::BearingLineStyle(1), 0x0003);
    EXPECT_EQ(display::BearingLineStyle(4), 0x00FF);
    EXPECT_EQ(display::BearingLineStyle(5), 0x03FF);
    EXPECT_EQ(display::BearingLineStyle(7), 0x3FFF);
    EXPECT_EQ(display::BearingLineStyle(8), 0xFFFF);
    EXPECT_EQ(display::BearingLineStyle(9), 0xFFFF);

    struct Case {
        const char* legend;
        float range;
        const char* report;  // columns 45 on
        float units;         // the line's length; 0: no line
        float lit;           // the share of it lit
    } cases[] = {
        {"NRQ 985: 256 units in 10 of 16", 512, "/090/985/DFreport", 256, 10.0f / 16},
        {"NRQ 908: 1 unit solid", 4, "/090/908/DFreport", 1, 1},
        {"NRQ 943: 16 units in quarters", 16, "/090/943/DFreport", 16, 0.375f},
        {"bearing 0", 16, "/000/948/DFreport", 0, 0},
        {"NRQ 0", 16, "/090/000/DFreport", 0, 0},
        {"a line of 51 characters is too short", 16, "/090/94", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        View(c.range);
        screen.Clear();
        StationLine line;
        line.Assign(std::string("K1DF      @221150z3854.00N\\07702.00W\\DFS0000") + c.report);
        p.stations.lines[1] = line;
        p.stations.StationCount = 1;
        Draw(1);
        int end = 0;
        if (c.units > 0) {
            display::GeoPoint to = display::OffsetPoint(p, kLat, kLon, c.units, 90);
            end = X(to.lon);
        }
        int lit = 0, from = 330;
        for (int x = from; x <= 639; ++x) lit += screen.Point(x, 175) == 14;
        if (c.units == 0 || end <= from) {
            EXPECT_EQ(lit, 0);
            if (c.units > 0) {
                EXPECT_EQ(screen.Point(end, 175), 14) << "ends at " << end;
            }
            continue;
        }
        EXPECT_EQ(screen.Point(end + 2, 175), 0) << "ends at " << end;
        EXPECT_NEAR(static_cast<float>(lit) / static_cast<float>(std::min(end, 639) - from + 1),
                    c.lit, 0.05f);
    }
    // Without course lines there are no bearing lines.
    View(16);
    screen.Clear();
    p.maps.FeatureHeadings = false;
    Draw(1);
    EXPECT_EQ(screen.Point(340, 175), 0);
}

TEST_F(Plots, TheFadePlotBisectsPairsOfOneConfiguration) {
    // Two fade points of configuration A east and west of the centre, one of B to the north
    // that is not joined with them.
    Put(1, "(EMO)A1", "3854.00N/07703.00W", "/Fade point");
    Put(2, "(EMO)B1", "3858.00N/07705.00W", "/Fade point");
    Put(3, "(EMO)A2", "3854.00N/07701.00W", "/Fade point");
    Put(4, "K1ABC", "3850.00N/07704.00W", "-");
    display::DrawFadePlot(p);
    int xa = X(77 + 3.0f / 60), xb = X(77 + 1.0f / 60);
    int mid = (xa + xb) / 2;
    EXPECT_EQ(screen.Point((xa + mid) / 2, 175), 1) << "the line between the pair";
    // The bisector: vertical through the middle, dashed 0x0FF0, with a small circle.
    EXPECT_EQ(screen.Point(mid + 4, 175), 15);
    int dashes = 0;
    for (int y = 185; y < 340; ++y) dashes += screen.Point(mid, y) == 15;
    EXPECT_NEAR(dashes, 155 * 8 / 16, 8);
    int xB = X(77 + 5.0f / 60), yB = Y(38 + 58.0f / 60);
    EXPECT_EQ(screen.Point((xa + xB) / 2, (175 + yB) / 2), 0) << "B is joined with no one";
    int xK = X(77 + 4.0f / 60), yK = Y(38 + 50.0f / 60);
    EXPECT_EQ(screen.Point((xa + xK) / 2, (175 + yK) / 2), 0) << "nor is a station";
}

// The DF PLOTS menu as the operator reaches it: MAPS, PLOTS, DF.
class DfPlotsMenu : public Plots {
protected:
    void SetUp() override {
        Plots::SetUp();
        station.InstallWorldMap();
        maps::ReadMapList(p);
        p.core.DisplayMode = " MP";
        Put(1, "K1SIG9", "3854.00N/07702.00W", "-DFS9130");
        Put(2, "K1PHG", "3854.00N/07712.00W", "-PHG5130");
        p.options.runForSeconds = 3600;
    }
    void Keys(std::string_view keys) { station.Type(keys); }
};

TEST_F(DfPlotsMenu, OmniDrawsUnderTheStationsAndAMapCommandLeavesIt) {
    Keys("PDO");
    maps::MapsKey(p);
    EXPECT_EQ(p.display.dfPlotRequest, display::DfPlotRequest::Omni);
    EXPECT_EQ(p.display.RangePlotMode, 3);
    EXPECT_EQ(screen.Point(330, 183), 12) << "the strength-9 circle filled";
    int phgX = X(77 + 12.0f / 60);
    float phg = display::RangeFromPhg("PHG5130", false).miles * PixelsPerMile();
    EXPECT_EQ(screen.Point(phgX + static_cast<int>(std::lround(phg)), 175), 15)
        << "other stations keep their coverage circle";

    Keys("Z");  // any other map command
    maps::MapsKey(p);
    EXPECT_EQ(p.display.dfPlotRequest, display::DfPlotRequest::None);
    EXPECT_EQ(p.display.RangePlotMode, 0);

    Keys("PDX");
    maps::MapsKey(p);
    EXPECT_EQ(p.display.dfPlotRequest, display::DfPlotRequest::None) << "no such item";
}

TEST_F(DfPlotsMenu, TheHookedStationShowsItsCoverageAndBearing) {
    Put(3, "K1DF", "3854.00N/07702.00W", "\\PHG5130/090/948/DFreport");
    p.stations.lines[3].PutAt(27, '\\');
    screen.Clear();
    ui::HookStation(p, 3);
    float r = display::RangeFromPhg("PHG5130", false).miles * PixelsPerMile();
    EXPECT_NE(screen.Point(320 - static_cast<int>(std::lround(r)), 175), 0) << "its circle";
    EXPECT_EQ(screen.Point(350, 175), 14) << "its bearing line";
}

}  // namespace
}  // namespace display_test
