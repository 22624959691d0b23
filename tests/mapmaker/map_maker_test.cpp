// The map maker on tiny inputs: reading GMT segments, joining the pieces of a line, clipping
// to a map's extent, simplification, the record and label budgets, the colours, and a made map
// read back by the station's own map reader.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mapmaker/map_maker.h"
#include "maps/map_files.h"
#include "maps/map_state.h"

namespace {

using namespace maps::maker;

TEST(MapMaker, SegmentsAreReadWestPositiveAndSplitAtTheDateLine) {
    std::string text =
        "# a comment\n> Shore Bin # 1, Level 1\n-77.5 38.5\n-77.0\t39.0\nnot a point\n"
        "> second\n179.5 10\n-179.5 10.5\n-179 11\n>\n5 5\n";
    auto lines = ParseSegments(text, 3);
    // 179.5 E alone before the jump and the last segment's single point are no lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, 3);
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].points[0].lat, 38.5);
    EXPECT_DOUBLE_EQ(lines[0].points[0].lon, 77.5);
    EXPECT_DOUBLE_EQ(lines[0].points[1].lon, 77.0);
    ASSERT_EQ(lines[1].points.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[1].points[0].lon, 179.5) << "179.5 W";
    EXPECT_DOUBLE_EQ(lines[1].points[1].lon, 179);
}

TEST(MapMaker, PiecesOfALineAreJoined) {
    // The three pieces of colour 3 hold six points. The two shared ends, at longitude 1 and 2, are
    // kept once each, which leaves four.
    std::vector<Polyline> pieces = {
        {3, {{0, 0}, {0, 1}}},
        {3, {{0, 2}, {0, 1}}},  // reversed
        {3, {{0, 2}, {0, 3}}},
        {6, {{0, 3}, {0, 4}}},  // another colour stays apart
    };
    auto joined = JoinSegments(pieces);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0].points.size(), 4u);
    // The absolute value is taken because the joined line may run from 0 to 3 or from 3 to 0.
    EXPECT_DOUBLE_EQ(std::fabs(joined[0].points.front().lon - joined[0].points.back().lon), 3);
    EXPECT_EQ(joined[1].colour, 6);
}

TEST(MapMaker, ClippingCutsAtTheEdges) {
    Extent e{10, 0, 10, 0};
    // Traced through the 0 to 10 square: the line enters at lon 0, passes lon 5 and leaves at lon
    // 10, the three points of the first part. The leg from 12,15 to 5,8 meets lat 10 at lon 13,
    // still outside, and comes in at 7,10, where the second part begins before it runs on to lon
    // 2.
    Polyline line{3, {{5, -5}, {5, 5}, {5, 15}, {12, 15}, {5, 8}, {5, 2}}};
    auto parts = Clip(line, e);
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_EQ(parts[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(parts[0].points[0].lon, 0);
    EXPECT_DOUBLE_EQ(parts[0].points[2].lon, 10);
    EXPECT_DOUBLE_EQ(parts[1].points.back().lon, 2);
    for (const auto& part : parts) {
        for (const auto& p : part.points) EXPECT_TRUE(e.Contains(p));
    }
}

TEST(MapMaker, SimplificationKeepsCornersAndDropsWiggles) {
    std::vector<GeoPoint> wiggly;
    // The latitude alternates between 0 and 0.001, well under the tolerance of 0.01 and well over
    // 0.0001. The first call therefore leaves start, corner and end, and the second must keep all
    // 102 points.
    for (int i = 0; i <= 100; ++i) wiggly.push_back({(i % 2) * 0.001, i * 0.1});
    wiggly.push_back({5, 10});
    auto simple = Simplify(wiggly, 0.01, 1);
    ASSERT_EQ(simple.size(), 3u);
    EXPECT_DOUBLE_EQ(simple[1].lon, 10) << "the corner stays";
    EXPECT_DOUBLE_EQ(simple[2].lat, 5);
    EXPECT_EQ(Simplify(wiggly, 0.0001, 1).size(), wiggly.size());
}

TEST(MapMaker, MapsFitTheBudgetsAndKeepTheirColours) {
    // A dense coastline of 20000 points and a border across a map of range 64.
    std::vector<Polyline> lines(2);
    lines[0].colour = kWaterColour;
    for (int i = 0; i < 20000; ++i) {
        double t = i / 20000.0 * 2 * 3.14159265;
        // The ripple has 400 waves of 50 points each on a large ellipse, so there is far more
        // detail than the record budget holds and the map maker has to simplify.
        lines[0].points.push_back(
            {39 + 0.8 * std::sin(t) + 0.01 * std::sin(t * 400), 77 + 1.5 * std::cos(t)});
    }
    lines[1] = {kBorderColour, {{37, 77}, {41, 77.1}}};
    std::vector<Place> places;
    // The places form a lattice of 20 latitudes by 15 longitudes. The first five have rank 1,
    // which makes P0 the label expected in front.
    for (int i = 0; i < 300; ++i) {
        places.push_back(
            {38 + (i % 20) * 0.1, 76 + (i / 20) * 0.13, i < 5 ? 1 : 2, "P" + std::to_string(i)});
    }
    MapPlan plan{"T.MAP", 39, 77, 64, false};
    MadeMap map = MakeMap(plan, lines, places);
    EXPECT_LE(map.Records(), kRecordBudget);
    // The lower bound matters as much as the budget: a map simplified away to nothing would pass
    // the upper one.
    EXPECT_GT(map.Records(), 100);
    EXPECT_LE(static_cast<int>(map.labels.size()), kLabelBudget);
    bool water = false, border = false;
    for (const auto& l : map.lines) {
        water |= l.colour == kWaterColour;
        border |= l.colour == kBorderColour;
        for (auto [x, y] : l.points) {
            // x may not be 0, although y may: in the records read back below, x 0 marks the head
            // of a line and y then carries its colour.
            EXPECT_GE(x, 1);
            EXPECT_LE(x, 2047);
            EXPECT_GE(y, 0);
            EXPECT_LE(y, 1023);
        }
    }
    EXPECT_TRUE(water);
    EXPECT_TRUE(border);
    // Capitals come first and get the largest range.
    ASSERT_FALSE(map.labels.empty());
    EXPECT_EQ(map.labels[0].text, "P0");
    EXPECT_DOUBLE_EQ(map.labels[0].scale, 128);

    // The station reads the map back: the same vertices, the labels west positive.
    std::string text = MapFileText(plan, map);
    auto slot = std::make_unique<maps::MapSlot>();
    maps::MapFileResult r = maps::ReadMapText(text, 1, *slot);
    ASSERT_EQ(r.errorNumber, 0);
    EXPECT_EQ(r.format, maps::MapFormat::LineFormat);
    // The heads of lines count as records too. The slot counts from 1 and the made map from 0, so
    // record 1 is the head of lines[0] and record 2 its first vertex.
    EXPECT_EQ(slot->pointCount, map.Records());
    EXPECT_EQ(slot->x[1], 0);
    EXPECT_EQ(slot->y[1], map.lines[0].colour);
    EXPECT_EQ(slot->x[2], map.lines[0].points[0].first);
    EXPECT_EQ(slot->y[2], map.lines[0].points[0].second);
    EXPECT_EQ(slot->labelCount, static_cast<int>(map.labels.size()));
    EXPECT_NEAR(slot->labelLon[1], map.labels[0].lon, 1e-3);
    EXPECT_NEAR(slot->originLat, map.originLat, 1e-4);
}

TEST(MapMaker, LabelNames) {
    // A comma ends the name; one longer than 12 characters is cut at a space, or at 12 if it has
    // none. The literal for Montreal is split after \xa9 because the hex escape would otherwise
    // take the following "a" as another digit.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Montr\xc3\xa9"
         "al",
         "Montreal"},
        {"Washington, D.C.", "Washington"},
        {"Saint Petersburg", "Saint"},
        {"Llanfairpwllgwyngyll", "Llanfairpwll"},
        {"NY_City", "NY City"},
        {"$Dollar", "Dollar"},
        {"\xe6\x9d\xb1\xe4\xba\xac", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(LabelName(c.in), c.out);
    }
}

TEST(MapMaker, TilesGoWhereThePlacesAreAndListsRunLargestFirst) {
    std::vector<Place> places;
    for (int i = 0; i < 30; ++i) places.push_back({40 + i * 0.01, 75 + i * 0.01, 2, "C"});
    places.push_back({10, 20, 2, "Lonely"});
    auto tiles = PlanTiles(places, Extent{60, 0, 100, 0}, 64, 5, 3, "T");
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_NEAR(tiles[0].lat, 40.15, 1.1);
    EXPECT_NEAR(tiles[0].lon, 75.15, 1.5);
    // The name is the prefix T, the range 64 in four digits and the tile's number in two. The map
    // list below names the same tile without its extension.
    EXPECT_EQ(tiles[0].name, "T006401.MAP");

    std::string list = MapListText({39, 80, 512}, tiles, "title");
    EXPECT_EQ(list.substr(0, 8), "39.0000,");
    EXPECT_NE(list.find("\r\n* BEGIN *\r\nT006401,"), std::string::npos);
}

}  // namespace
