// The map window's arithmetic: projection and parking, range bounds, the perspective view,
// text placement at a pixel with its refusals, and the regional map list a position suggests.
#include <gtest/gtest.h>

#include "maps/map_lists.h"
#include "maps/map_view.h"

namespace {

using maps::MapView;

// The centre and range must be filled in first, since both calls work from the view:
// RecomputeCosine for the longitude factor at the centre latitude, then BeginDrawing for the
// scale, here with the vertical factor 1 of the 350-line screen.
MapView ViewAt(float lat, float lon, float range) {
    MapView v;
    v.centreLat = lat;
    v.centreLon = lon;
    v.viewRange = range;
    maps::RecomputeCosine(v);
    maps::BeginDrawing(v, 1);
    return v;
}

TEST(Projection, CentreIsScreenCentreInBothGeometries) {
    struct Case {
        const char* legend;
        float vertFactor, centreY;
    } cases[] = {{"350 lines", 1, 175}, {"200 lines", 0.5714f, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        MapView v = ViewAt(38.9f, 77.03f, 64);
        // Begins the drawing again with the factor of the case, replacing the 1 that ViewAt used;
        // 0.5714 is 200 / 350.
        maps::BeginDrawing(v, c.vertFactor);
        EXPECT_FLOAT_EQ(maps::ProjectX(v, 77.03f), 320);
        EXPECT_FLOAT_EQ(maps::ProjectY(v, c.vertFactor, c.centreY, 38.9f), c.centreY);
    }
}

// The scale is 10000 pixels a degree divided by the range, so 2500 here. The limit is twice the
// range taken as degrees: 8 degrees are still computed, 10 are parked at 20000 on the proper side.
// A computed x can lie beyond the parking value, as 2 ranges west gives about -20691.
TEST(Projection, WestIsLeftNorthIsUpAndFarPointsAreParked) {
    MapView v = ViewAt(40, 80, 4);
    struct Case {
        const char* legend;
        float lat, lon, x, y;
    } cases[] = {
        {"2.5 ranges west", 40, 90, -20000, 175},
        {"2.5 ranges east", 40, 70, 20000, 175},
        {"2.5 ranges north", 50, 80, 320, -20000},
        {"2.5 ranges south", 30, 80, 320, 20000},
        // Exactly two ranges away is still computed: 8 degrees at 2500 pixels a degree.
        {"2 ranges west", 40, 88, 320 - 8 * 2500 * v.lonFactor, 175},
        {"2 ranges north", 48, 80, 320, 175 - 8 * 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_FLOAT_EQ(maps::ProjectX(v, c.lon), c.x);
        EXPECT_FLOAT_EQ(maps::ProjectY(v, 1, 175, c.lat), c.y);
    }
    // One degree west at 40 N: 2500 pixels a degree times 1.3714 cos 40.
    EXPECT_NEAR(maps::ProjectX(v, 80.001f), 320 - 2.5f * 1.3714f * 0.76604f, 0.01);
}

// The upper bound is fixed, the lower one depends on the map's scale: 0.1 passes at 2400 but is
// raised to 0.125 at 1000. Even at 5000 nothing below 0.03125 is let through.
TEST(Projection, RangeBounds) {
    struct Case {
        const char* legend;
        float range, scale, bounded;
    } cases[] = {
        {"above 8192", 9000, 100, 8192},
        {"fine map keeps 0.1", 0.1f, 2400, 0.1f},
        {"coarse map stops at 0.125", 0.1f, 1000, 0.125f},
        {"0.01 on any map", 0.01f, 5000, 0.03125f},
        {"inside the bounds", 64, 100, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_FLOAT_EQ(maps::BoundRange(c.range, c.scale), c.bounded);
    }
}

// The expected values follow y2 = 175 + 61250 / (700 - y), and x is drawn towards 320 by (y2 -
// 175) / 175. The top row gives 262.5 and half width, so x 0 becomes 160; row 350 stays as it is.
// Holding y at 360 keeps the divisor at 340 or more, well away from 0 at y 700.
TEST(Projection, PerspectiveMakesATrapezoid) {
    auto k = maps::MakePerspectiveConstants(1, 175);
    struct Case {
        const char* legend;
        float x, y, x2, y2;
    } cases[] = {
        {"bottom row keeps its x", 100, 350, 100, 350},
        {"top left corner", 0, 0, 160, 262.5f},
        {"top right corner", 640, 0, 480, 262.5f},
        {"centre column stays", 320, 100, 320, 175 + 61250.0f / 600},
        {"below the screen is held at 360", 0, 500, 320 - 320 * (175 + 61250.0f / 340 - 175) / 175,
         175 + 61250.0f / 340},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        maps::ScreenPoint t = maps::Perspective(k, 175, c.x, c.y);
        EXPECT_NEAR(t.x, c.x2, 0.01);
        EXPECT_NEAR(t.y, c.y2, 0.01);
    }
}

TEST(TextPlacement, RefusesOutsideTheMapArea) {
    // 43 rows of 8 pixels: the map area is rows 2 .. 40, columns 1 .. 80.
    struct Case {
        const char* legend;
        float x, y;
        int rowOffset, columnOffset;
        bool placed;
        int row, column, maxLength;
    } cases[] = {
        {"first row", 100, 7, 0, 0, false, 0, 0, 0},
        {"just below the first row", 100, 8, 0, 0, true, 1, 12, 68},
        {"row offset lowers the limit", 100, 0, 1, 0, true, 1, 12, 68},
        {"last three rows", 100, 321, 0, 0, false, 0, 0, 0},
        {"lowest allowed pixel", 100, 320, 0, 0, true, 40, 12, 68},
        {"text ending left of the point", 100, 100, 0, -5, true, 12, 8, 74},
        {"too long for the left edge", 40, 100, 0, -5, false, 0, 0, 0},
        {"right edge", 641, 100, 0, 0, false, 0, 0, 0},
        {"halves round to even", 20, 60, 0, 0, true, 8, 2, 78},
        {"cut at the right edge", 600, 100, 0, 0, true, 12, 75, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        maps::TextPlacement t = maps::PlaceText(8, 43, c.x, c.y, c.rowOffset, c.columnOffset);
        EXPECT_EQ(t.placed, c.placed);
        // A refused placement is judged by its flag alone; the zeros in those cases only fill the
        // table.
        if (!c.placed) continue;
        EXPECT_EQ(t.row, c.row);
        EXPECT_EQ(t.column, c.column);
        EXPECT_EQ(t.maxLength, c.maxLength);
    }
}

TEST(TextPlacement, LongListLinesCarryTheirKindColour) {
    std::string line(40, ' ');
    struct Case {
        char tenth;
        int colour;
    } cases[] = {{'T', 11}, {'A', 12}, {'S', 13}, {'R', 14}, {'X', 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.tenth));
        line[9] = c.tenth;
        EXPECT_EQ(maps::TextColourFor(line, 5, true), c.colour);
    }
    // Its tenth character is a T, but the line is too short to count as a list line and keeps the
    // colour passed in.
    EXPECT_EQ(maps::TextColourFor("SHORT    T", 5, true), 5);
    EXPECT_EQ(maps::TextColourFor(line, 5, false), 15);
}

// Longitudes are positive to the west. The cases come in pairs that pull neighbouring regions
// apart, such as Rapid City and Sheridan, less than a degree of latitude apart but in CEN and NW.
TEST(RegionHint, RegionsOfTheUnitedStates) {
    struct Case {
        const char* legend;
        float lat, lon;
        const char* region;
    } cases[] = {
        {"Washington", 38.9f, 77.0f, "EAS"},      {"Boston", 42.4f, 71.1f, "NEA"},
        {"Louisville", 38.2f, 85.7f, "MID"},      {"Atlanta", 33.7f, 84.4f, "SE"},
        {"Kansas City", 39.1f, 94.6f, "MID"},     {"Denver", 39.7f, 105.0f, "CEN"},
        {"Salt Lake City", 40.8f, 111.9f, "WES"}, {"Helena", 46.6f, 112.0f, "NW"},
        {"Rapid City", 44.1f, 103.2f, "CEN"},     {"Sheridan", 44.8f, 106.9f, "NW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(maps::RegionFor(c.lat, c.lon), c.region);
    }
}

}  // namespace
