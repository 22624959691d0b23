// A heard station on the real default map: the commit draws its symbol and label where it is,
// and when it moves the old position is drawn over in dark blue and the new one in its colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

TEST_F(OnTheMap, AHeardStationAppearsAndItsOldPositionTurnsDarkBlueWhenItMoves) {
    ASSERT_TRUE(p.maps.store.everLoaded);
    ASSERT_EQ(p.core.DisplayMode.substr(0, 3), " MP");
    ASSERT_EQ(p.screen.DrawPage(), p.screen.ShownPage());
    const float lat1 = 38 + 54.0f / 60, lon1 = 77 + 2.0f / 60;
    Hear("3854.00N", "07702.00W");
    EXPECT_EQ(At(lat1, lon1), 15) << "a ZOLT report is drawn white";
    EXPECT_NE(p.screen.TextRow(LabelRow(lat1)).find("K1ABC-9"), std::string::npos);

    const float lat2 = 38 + 48.0f / 60, lon2 = 76 + 50.0f / 60;
    Hear("3848.00N", "07650.00W");
    EXPECT_EQ(At(lat1, lon1), 1) << "the old position in dark blue";
    EXPECT_EQ(At(lat2, lon2), 15);
    EXPECT_NE(p.screen.TextRow(LabelRow(lat2)).find("K1ABC-9"), std::string::npos);
    EXPECT_EQ(p.stations.lines[static_cast<std::size_t>(p.core.CurrentStation)].Get({19, 26}),
              "3848.00N");

    // The next redraw shows the station once, at its new position.
    maps::RedrawMap(p);
    EXPECT_NE(At(lat1, lon1), 1);
    EXPECT_EQ(At(lat2, lon2), 15);
}

}  // namespace
}  // namespace display_test
