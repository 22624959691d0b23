// Replay and auto-tracking on the simulated clock: OPS ReplayTrks through the store with and
// without a call to follow, its commands (pause, quit, speeds, dots, labels, zoom), a replayed
// file with the "p," prefix and the older layout, the MAP not FOUND notice, the Track Mem
// read-out, and a tracked station that keeps the map ahead of it (the two limits, the 80 %
// placement, the one-degree rule, the NMEA output).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/station_table.h"
#include "decode/position_text.h"
#include "display/tracks_replay.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "ui/ui_station.h"

namespace {

using core::StationLine;

// A track point of a station: a call and a position east of 77 W by steps of a minute.
StationLine Point(const char* call, int step) {
    int minutes = 30 - step;
    std::string lon = "077" + core::ZeroPadded(static_cast<float>(minutes), 2) + ".00W";
    return StationLine(core::PadRight(call, 10) + "!2212" + core::ZeroPadded(step, 2) +
                       "z3900.00N/" + lon + ">090/030/step " + std::to_string(step));
}

class Replay : public ui::testing::UiStation {
protected:
    Replay() {
        v().viewRange = 64;
        v().centreLat = 39;
        v().centreLon = 77;
        maps::RedrawMap(p);
    }
    maps::MapView& v() { return p.maps.view; }
    int Rows() const { return p.core.TextRows; }
    // The store: KC0AAA and W1BBB by turns, count points in all.
    void FillStore(int count) {
        for (int k = 1; k <= count; ++k) {
            display::AppendTrackPoint(p, Point(k % 2 == 1 ? "KC0AAA" : "W1BBB", k));
        }
    }
    // The step numbers of the lines shown on the last row, in the order the screens showed
    // them, each once.
    std::vector<int> StepsShown() const {
        std::vector<int> steps;
        for (const std::string& screen : station.ShownScreens()) {
            std::size_t end = screen.rfind('\n', screen.size() - 2);
            std::string last = screen.substr(end + 1);
            auto at = last.find("step ");
            if (at == std::string::npos) continue;
            int step = std::stoi(last.substr(at + 5));
            if (steps.empty() || steps.back() != step) steps.push_back(step);
        }
        return steps;
    }
    double Clock() { return platform::RunningSeconds(station.clock().Now()); }
};

TEST_F(Replay, EveryLineWithoutACallAndOnlyThatCallsWithOne) {
    FillStore(6);
    station.ForgetShown();
    p.display.DeadReckoning = true;
    double start = Clock();
    Run("OR\r");
    EXPECT_EQ(StepsShown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_NEAR(Clock() - start, 6 * 0.4, 0.2) << "0.4 s a line";
    EXPECT_TRUE(station.Showed("* REPLAYING TRACKS *"));
    EXPECT_EQ(core::TrimRight(Row(Rows())), "") << "the bottom line is cleared";
    EXPECT_TRUE(p.display.DeadReckoning) << "dead reckoning comes back";
    EXPECT_EQ(p.stations.lines[core::kScratchStation].Get({1, 6}), "W1BBB ");

    station.ForgetShown();
    Run("ORkc0\r");  // the call is compared upper-cased
    EXPECT_EQ(StepsShown(), (std::vector<int>{1, 3, 5}));

    // The question, and the commands on the bottom row while no line of the call has come.
    station.ForgetShown();
    station.TypeLater(1, "K1ZZZ\r");
    Run("OR");
    EXPECT_TRUE(station.Showed("Enter one Call to TRACK, or hit ENTER to see all"));
    EXPECT_TRUE(
        station.Showed(" REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Fast, Med, Slow, Pause, Quit "));
    EXPECT_TRUE(StepsShown().empty());
}

TEST_F(Replay, PauseKeepsItsPlaceAndQEndsAtOnce) {
    FillStore(6);
    station.ForgetShown();
    double start = Clock();
    station.TypeLater(0.9, "P");  // after the third line
    station.TypeLater(4.0, "P");
    Run("OR\r");
    EXPECT_EQ(StepsShown(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "on from where it paused";
    EXPECT_TRUE(station.Showed(" PAUSE!  Hit (P) to continue "));
    EXPECT_GT(Clock() - start, 5.0);

    station.ForgetShown();
    start = Clock();
    station.TypeLater(1.0, "Q");
    Run("OR\r");
    EXPECT_LT(Clock() - start, 1.05) << "Q ends the wait it comes in";
    std::vector<int> steps = StepsShown();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(core::TrimRight(Row(Rows())), "");

    // Q during a pause ends it too.
    start = Clock();
    station.TypeLater(0.5, "P");
    station.TypeLater(3.0, "Q");
    Run("OR\r");
    EXPECT_NEAR(Clock() - start, 3.0, 0.05);
}

TEST_F(Replay, TheSpeedDotsLabelsAndZoomCommands) {
    FillStore(20);
    double start = Clock();
    station.TypeLater(0.1, "F");
    Run("OR\r");
    EXPECT_LT(Clock() - start, 0.4 + 0.4 + 19 * 0.02 + 0.1) << "fast";
    start = Clock();
    station.TypeLater(0.1, "S");
    station.TypeLater(2.0, "M");
    FillStore(0);
    p.display.tracks.count = 4;
    Run("OR\r");
    EXPECT_NEAR(Clock() - start, 0.4 + 1.6 + 0.4 + 0.4, 0.1) << "slow, then medium";

    // D and C change the drawing while it runs; PgUp zooms out around the replayed position.
    p.display.tracks.count = 3;
    bool labelsBefore = p.display.LabelsOn;
    station.TypeLater(0.1, "D");
    station.TypeLater(0.2, "C");
    station.PressLater(0.5, "PgUp");
    Run("OR\r");
    EXPECT_FALSE(p.display.DotsMode) << "dots end with the replay";
    EXPECT_NE(p.display.LabelsOn, labelsBefore) << "the labels stay as the operator left them";
    EXPECT_EQ(v().viewRange, 128);
    core::LinePosition second = core::LineToDegrees(Point("W1BBB", 2));
    EXPECT_NEAR(v().centreLon, second.lon, 1e-4) << "centred on the replayed position";
    EXPECT_NEAR(v().cursorLon, v().centreLon, 1e-4) << "the cursor back on the centre";
}

TEST_F(Replay, AFileWithThePrefixAndTheOlderLayout) {
    display::ReplaySource source;
    source.statePrefix = true;
    source.stepDelay = 0.15f;
    source.lines = {
        "p," + Point("KC0AAA", 1).Str(),
        // The older layout: seven more characters before the latitude.
        "p,KC0AAA    1234567" + Point("KC0AAA", 2).Str().substr(10),
        "p," + Point("KC0AAA", 3).Str(),
        "m,a message line ends the positions",
        "p," + Point("KC0AAA", 4).Str(),
    };
    station.ForgetShown();
    station.Type("\r");
    double start = Clock();
    display::ReplayFile(p, source);
    EXPECT_EQ(StepsShown(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(station.Showed("KC0AAA    !221202z3900.00N/07728.00W>090/030/step 2"))
        << "converted to the present layout";
    EXPECT_NEAR(Clock() - start, 3 * 0.15, 0.05);

    // A history file has no prefix; a map that could not be loaded is told while it runs.
    source.statePrefix = false;
    source.lines = {Point("KC0AAA", 1).Str(), Point("KC0AAA", 2).Str()};
    p.maps.store.lastLoadFailed = true;
    station.ForgetShown();
    station.Type("\r");
    display::ReplayFile(p, source);
    EXPECT_EQ(StepsShown(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(station.Showed("MAP not FOUND!"));
}

TEST_F(Replay, TheTrackMemReadOut) {
    FillStore(80);
    maps::RedrawMap(p);
    EXPECT_EQ(Row(Rows() - 1).substr(64, 15), " Track Mem 50% ");
    p.display.tracks.count = 160;  // more than the commit lets it hold
    maps::RedrawMap(p);
    EXPECT_EQ(Row(Rows() - 1).substr(64, 16), " Track Mem 100% ");
}

// AutoTrack at range 16 around 39 N 77 W: across, the limit is 16 / (cos 39 x 50) degrees of
// longitude (0.41); up and down 16 x 0.7 / 50 degrees of latitude (0.22).
class AutoTrack : public Replay {
protected:
    AutoTrack() { Centre(); }
    float Across() const { return 16 / (p.maps.view.cosCentreLat * 50); }
    float UpDown() const { return 16 * 0.7f / 50; }
    StationLine At(float lat, float lonWest) {
        std::string text = decode::PositionText(lat, lonWest, '/');
        return StationLine("KC0AAA   T@221200z" + text + ">090/030");
    }
    void Centre() {
        v().centreLat = 39;
        v().centreLon = 77;
        v().viewRange = 16;
        maps::RecomputeCosine(v());
    }
};

TEST_F(AutoTrack, TheLimitsAndThePlacement) {
    struct Case {
        const char* legend;
        float dLat, dLon;  // the station from the centre, in limits (lon west positive)
        bool moved;
        float lat, lon;  // the new centre from the station, in limits
    } cases[] = {
        {"within both limits", 0.9f, 0.9f, false, 0, 0},
        {"beyond the limit to the east", 0.5f, -1.1f, true, 0, -0.8f},
        {"beyond the limit to the west", -0.2f, 1.2f, true, 0, 0.8f},
        {"beyond the limit to the north", 1.3f, 0.3f, true, 0.8f, 0},
        {"beyond both", -1.5f, -1.5f, true, -0.8f, -0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        Centre();
        float lat = 39 + c.dLat * UpDown(), lon = 77 + c.dLon * Across();
        StationLine line = At(lat, lon);
        core::LinePosition at = core::LineToDegrees(line);
        float across = Across(), upDown = UpDown();
        EXPECT_EQ(display::AutoTrack(p, line), c.moved);
        if (!c.moved) {
            EXPECT_EQ(v().centreLat, 39);
            EXPECT_EQ(v().centreLon, 77);
            continue;
        }
        // The station 80 % of the limit back from the centre on the side it came from; on an
        // axis within its limit, the centre line through it.
        EXPECT_NEAR(v().centreLat - at.lat, c.lat * upDown, 1e-4);
        EXPECT_NEAR(v().centreLon - at.lon, c.lon * across, 1e-4);
    }
}

TEST_F(AutoTrack, ADegreeAwayNeverMovesTheMapNorFeedsTheDisplay) {
    auto& gpsOut = station.device();
    p.devices.NmeaOutput = true;
    p.tnc.DevicePortName = "COM2:";
    p.platform.serial.Open(2, 4800);
    for (auto [dLat, dLon] : {std::pair{1.0f, 0.0f}, {0.0f, -1.0f}, {-1.5f, 0.2f}}) {
        Centre();
        EXPECT_FALSE(display::AutoTrack(p, At(39 + dLat, 77 + dLon)));
        EXPECT_EQ(v().centreLat, 39);
        EXPECT_EQ(v().centreLon, 77);
    }
    EXPECT_EQ(gpsOut.TakeSent(), "");
    Centre();
    display::AutoTrack(p, At(39.1f, 77.1f));
    std::string sent = gpsOut.TakeSent();
    EXPECT_NE(sent.find("$GPGGA,"), std::string::npos) << "within a degree it goes out";
    EXPECT_NE(sent.find(",3906.00,N,07706.00,W,"), std::string::npos) << sent;
}

TEST_F(AutoTrack, ATrackedStationKeepsTheMapAheadOfIt) {
    Centre();
    maps::RedrawMap(p);
    station.Hear("KC0AAA>ZOL844,WIDE:!3900.00N/07700.00W>090/030");
    int index = p.core.CurrentStation;
    ASSERT_GE(index, 1);
    p.stations.lines[static_cast<std::size_t>(index)].PutAt(core::MarkColumn, 'T');
    station.ForgetShown();
    // A little east: within the limit.
    station.clock().Advance(60);
    station.Hear("KC0AAA>ZOL844,WIDE:!3900.00N/07655.00W>090/030");
    EXPECT_EQ(v().centreLon, 77);
    // Past the limit to the east: the map moves on ahead.
    station.clock().Advance(60);
    float across = Across();
    station.Hear("KC0AAA>ZOL844,WIDE:!3900.00N/07630.00W>090/030");
    EXPECT_NEAR(v().centreLon, 76.5f - 0.8f * across, 1e-3);
    EXPECT_NEAR(v().centreLat, 39, 1e-4);
    EXPECT_NE(Row(1).find("   AUTO-TRACK MODE IS ON"), std::string::npos) << Row(1);
    // A jump of more than a degree is not followed.
    float before = v().centreLon;
    station.clock().Advance(60);
    station.Hear("KC0AAA>ZOL844,WIDE:!3900.00N/07430.00W>090/030");
    EXPECT_EQ(v().centreLon, before);
}

TEST_F(AutoTrack, AReplayFollowingOneCallTracksIt) {
    // KC0AAA drives east two minutes a step, a degree in all; W1BBB's points far to the west
    // are not followed.
    for (int k = 0; k <= 30; ++k) {
        float minutesWest = static_cast<float>(77 * 60 - 2 * k);
        std::string text = decode::PositionText(39, minutesWest / 60, '/');
        display::AppendTrackPoint(p, StationLine("KC0AAA    !221200z" + text + ">090/060"));
        display::AppendTrackPoint(p, StationLine("W1BBB     !221200z3900.00N/07900.00W>090/060"));
    }
    station.TypeLater(0.1, "F");
    Run("ORKC0AAA\r");
    EXPECT_LT(v().centreLon, 76.5f) << "the map went east with the station";
    EXPECT_GT(v().centreLon, 76.0f - 0.41f) << "and stayed behind it";
}

}  // namespace
