// A heard station on the real default map: the commit draws its symbol and label where it is,
// and when it moves its old picture goes (the map shows again there) and the new one is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/clock_texts.h"
#include "core/commit.h"
#include "core/station_table.h"
#include "display/display_station.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"

namespace display_test {
namespace {

class OnTheMap : public ::testing::Test {
protected:
    DisplayStation station;
    Program& p = station.program();

    void SetUp() override {
        platform::HostFiles bundled(std::string(ZOLT_SOURCE_DIR) + "/data");
        for (const std::string& name : bundled.List("MAPS\\*.MAP")) {
            station.files().AddFile(name, bundled.Read(name).bytes);
        }
        station.files().AddFile("MAPLISTS/MAPLIST.ZOL",
                                bundled.Read("MAPLISTS\\MAPLIST.ZOL").bytes);
        maps::ReadMapList(p);
        maps::MapView& v = p.maps.view;
        v.centreLat = 38.9f;
        v.centreLon = 77.05f;
        v.viewRange = 32;
        maps::RedrawMap(p);
    }

    void Hear(const char* lat, const char* lon) {
        core::FindStation(p, "K1ABC-9");
        if (p.core.CurrentStation < 0) core::AddStation(p, "K1ABC-9");
        core::StationLine line;
        line.Put(1, "K1ABC-9");
        line.Put(11, "@221159z");
        line.Put(19, lat);
        line.PutAt(27, '/');
        line.Put(28, lon);
        line.Put(37, ">000/000");
        p.core.CandidateLine = line;
        p.core.PositionChanged = true;
        core::CommitStation(p);
    }
    void HearMoving(const char* lat, const char* lon, const char* stamp, const char* motion) {
        core::FindStation(p, "K1ABC-9");
        if (p.core.CurrentStation < 0) core::AddStation(p, "K1ABC-9");
        core::StationLine line;
        line.Put(1, "K1ABC-9");
        line.Put(11, stamp);
        line.Put(19, lat);
        line.PutAt(27, '/');
        line.Put(28, lon);
        line.Put(37, std::string(">") + motion);
        p.core.CandidateLine = line;
        p.core.PositionChanged = true;
        core::CommitStation(p);
    }
    int At(float lat, float lon) {
        int x = static_cast<int>(std::lround(maps::Xval(p, lon)));
        int y = static_cast<int>(std::lround(maps::Yval(p, lat)));
        return p.screen.Point(x, y);
    }
    int LabelRow(float lat) {
        float y = maps::Yval(p, lat) + 1;
        return static_cast<int>(std::lround(y / 8));
    }
};

TEST_F(OnTheMap, AHeardStationAppearsAndItsOldPictureGoesWhenItMoves) {
    ASSERT_TRUE(p.maps.store.everLoaded);
    ASSERT_EQ(p.core.DisplayMode.substr(0, 3), " MP");
    ASSERT_EQ(p.screen.DrawPage(), p.screen.ShownPage());
    const float lat1 = 38 + 54.0f / 60, lon1 = 77 + 2.0f / 60;
    int x1 = static_cast<int>(std::lround(maps::Xval(p, lon1)));
    int y1 = static_cast<int>(std::lround(maps::Yval(p, lat1)));
    const std::string mapThere = Pixels(p.screen, x1 - 12, y1 - 12, x1 + 90, y1 + 12);
    const std::string rowThere = p.screen.TextRow(LabelRow(lat1));
    Hear("3854.00N", "07702.00W");
    EXPECT_EQ(At(lat1, lon1), 15) << "a ZOLT report is drawn white";
    EXPECT_NE(p.screen.TextRow(LabelRow(lat1)).find("K1ABC-9"), std::string::npos);

    const float lat2 = 38 + 48.0f / 60, lon2 = 76 + 50.0f / 60;
    Hear("3848.00N", "07650.00W");
    EXPECT_EQ(Pixels(p.screen, x1 - 12, y1 - 12, x1 + 90, y1 + 12), mapThere)
        << "the old symbol and label are gone and the map shows there again";
    EXPECT_EQ(p.screen.TextRow(LabelRow(lat1)), rowThere);
    EXPECT_EQ(At(lat2, lon2), 15);
    EXPECT_NE(p.screen.TextRow(LabelRow(lat2)).find("K1ABC-9"), std::string::npos);
    EXPECT_EQ(p.stations.lines[static_cast<std::size_t>(p.core.CurrentStation)].Get({19, 26}),
              "3848.00N");

    // The next redraw shows the station once, at its new position.
    maps::RedrawMap(p);
    EXPECT_EQ(Pixels(p.screen, x1 - 12, y1 - 12, x1 + 90, y1 + 12), mapThere);
    EXPECT_EQ(At(lat2, lon2), 15);
}

TEST_F(OnTheMap, AMovingStationTakesItsCourseLineAndDeadReckoningMarkAlong) {
    p.display.DeadReckoning = true;
    p.maps.FeatureHeadings = true;
    core::UpdateClockTexts(p);
    const float lat1 = 38 + 54.0f / 60;
    const int y1 = static_cast<int>(std::lround(maps::Yval(p, lat1)));
    const std::string bandBefore = Pixels(p.screen, 0, y1 - 16, 639, y1 + 16);
    const std::string rowBefore = p.screen.TextRow(LabelRow(lat1));
    // Half an hour old, heading east at 40 knots: drawn 20 miles on, with a line from the
    // reported position and a circle there.
    HearMoving("3854.00N", "07706.00W", "@221130z", "090/040");
    const std::string band = Pixels(p.screen, 0, y1 - 16, 639, y1 + 16);
    ASSERT_NE(band, bandBefore);
    ASSERT_NE(band.find('7'), std::string::npos) << "the dead-reckoning line";

    // Something drawn over the picture afterwards stays when the picture goes.
    const int labelRow = LabelRow(lat1);
    const std::size_t column = p.screen.TextRow(labelRow).find("K1ABC-9");
    ASSERT_NE(column, std::string::npos);
    p.screen.Print(labelRow, static_cast<int>(column) + 1, "Z", 14);

    HearMoving("3840.00N", "07700.00W", "@221200z", "090/040");
    std::string expectedRow = rowBefore;
    expectedRow[column] = 'Z';
    EXPECT_EQ(p.screen.TextRow(labelRow), expectedRow) << "the old label is gone, Z is kept";
    // The band shows the map again, except where Z was printed.
    std::string after = Pixels(p.screen, 0, y1 - 16, 639, y1 + 16);
    int differing = 0;
    for (std::size_t i = 0; i < after.size(); ++i) differing += after[i] != bandBefore[i];
    EXPECT_LE(differing, 8 * 8) << "no more than the cell of Z differs from the map";
}

// A station that moves off another one leaves that one whole: where its picture covered the
// other's symbol and label, the other is drawn again, not the map beneath both.
TEST_F(OnTheMap, AStationMovingOffAnotherLeavesItWhole) {
    auto hear = [&](const char* call, const char* lat, const char* lon) {
        core::FindStation(p, call);
        if (p.core.CurrentStation < 0) core::AddStation(p, call);
        core::StationLine line;
        line.Put(1, call);
        line.Put(11, "!221159z");
        line.Put(19, lat);
        line.PutAt(27, '/');
        line.Put(28, lon);
        line.Put(37, "-");
        p.core.CandidateLine = line;
        p.core.PositionChanged = true;
        core::CommitStation(p);
    };
    const float lat = 38 + 54.0f / 60, lon = 77 + 2.0f / 60;
    const int row = LabelRow(lat);
    hear("W1ZRD", "3854.00N", "07702.00W");
    const std::size_t column = p.screen.TextRow(row).find("W1ZRD");
    ASSERT_NE(column, std::string::npos);
    const int x = static_cast<int>(std::lround(maps::Xval(p, lon)));
    const int y = static_cast<int>(std::lround(maps::Yval(p, lat)));
    const std::string whole = Pixels(p.screen, x - 10, y - 10, x + 80, y + 10);

    // A little east: its symbol and label lie over the end of W1ZRD's label.
    hear("KC0QJX", "3854.00N", "07701.40W");
    ASSERT_EQ(p.screen.TextRow(row).find("W1ZRD"), std::string::npos) << "covered for now";
    hear("KC0QJX", "3840.00N", "07650.00W");
    EXPECT_EQ(p.screen.TextRow(row).substr(column, 5), "W1ZRD");
    EXPECT_EQ(Pixels(p.screen, x - 10, y - 10, x + 80, y + 10), whole);
}

}  // namespace
}  // namespace display_test
