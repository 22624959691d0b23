// CommitStation: what is stored, when a move counts as a track point, and the radar alarm.
#include "core/commit.h"

#include <gtest/gtest.h>

#include "core/station_table.h"
#include "support/test_program.h"

namespace core {
namespace {

using testing_support::TestStation;

// A station at index 1 whose stored line is `stored`; the candidate is then committed.
struct CommitCase {
    TestStation t;
    // The station added to the fresh table lands at index 1; index 0 is the own station.
    // AddStation comes first because the stored line is then written over the one it made.
    explicit CommitCase(std::string_view stored) {
        AddStation(t.program(), "K1ABC");
        t->stations.lines[1].Assign(stored);
        t->ui.PrintMode = 64;  // every recorded point goes to the printer, so tests can see it
    }
    // PositionChanged is set beforehand so that a test can see the commit clear it.
    void Commit(std::string_view candidate) {
        t->core.CurrentStation = 1;
        t->core.CandidateLine.Assign(candidate);
        t->core.PositionChanged = true;
        CommitStation(t.program());
    }
    std::string Stored() { return std::string(t->stations.lines[1].Trimmed()); }
    // Depends on the PrintMode set in the constructor; without it an empty printer would say
    // nothing about the track.
    bool Recorded() { return !t.printer().Lines().empty(); }
};

// The candidate is laid over the stored line and its blanks do not erase. "New" covers only "Lon"
// of "Long", so "g old comment here" stays behind it.
TEST(Commit, AShorterCommentLeavesTheOldTail) {
    CommitCase c("K1ABC     !221200z4903.50N/07201.75W-Long old comment here");
    c.Commit("K1ABC     !221205z4903.50N/07201.75W-New");
    EXPECT_EQ(c.Stored(), "K1ABC     !221205z4903.50N/07201.75W-Newg old comment here");
    EXPECT_FALSE(c.t->core.PositionChanged);
}

// The percent sign stands in the mark column, just before the '!'. It makes the candidate's blanks
// count, so the old tail is erased.
TEST(Commit, APercentMarkStoresTheBlanksToo) {
    CommitCase c("K1ABC     !221200z4903.50N/07201.75W-Long old comment here");
    c.Commit("K1ABC    %!221205z4903.50N/07201.75W-New");
    EXPECT_EQ(c.Stored(), "K1ABC     !221205z4903.50N/07201.75W-New");
    EXPECT_EQ(c.t->stations.lines[1].At(MarkColumn), ' ') << "the mark itself is not stored";
}

TEST(Commit, PercentOrAmpersandInThePositionDiscardsTheCandidate) {
    for (const char* bad :
         {"K1ABC     !221205z49%3.50N/07201.75W-x", "K1ABC     !221205z4903.50N&07201.75W-x"}) {
        SCOPED_TRACE(bad);
        CommitCase c("K1ABC     !221200z4903.50N/07201.75W-old");
        c.Commit(bad);
        // The whole candidate is dropped, not just its position: the stored time is still 221200z.
        EXPECT_EQ(c.Stored(), "K1ABC     !221200z4903.50N/07201.75W-old");
    }
}

TEST(Commit, TrackPointTest) {
    struct Case {
        const char* legend;
        const char* stored;
        const char* candidate;
        bool posFilter, wxLog;
        bool recorded;
    };
    const char* base = "K1ABC     !221200z4903.50N/07201.75W-";
    (void)base;
    const Case cases[] = {
        {"0.0005 degrees north is no move", "K1ABC     !221200z4903.50N/07201.75W-same",
         "K1ABC     !221205z4903.53N/07201.75W-same", false, false, false},
        {"but is with the position filter", "K1ABC     !221200z4903.50N/07201.75W-same",
         "K1ABC     !221205z4903.53N/07201.75W-same", true, false, true},
        {"a real move", "K1ABC     !221200z4903.50N/07201.75W-same",
         "K1ABC     !221205z4903.60N/07201.75W-same", false, false, true},
        {"a changed comment beyond column 45", "K1ABC     !221200z4903.50N/07201.75W-comment one",
         "K1ABC     !221205z4903.50N/07201.75W-comment two", false, false, true},
        {"a weather comment change is not recorded without the weather log",
         "K1ABC     !221200z4903.50N/07201.75W_090/005g010t050",
         "K1ABC     !221205z4903.50N/07201.75W_090/005g010t051", false, false, false},
        {"but is with it", "K1ABC     !221200z4903.50N/07201.75W_090/005g010t050",
         "K1ABC     !221205z4903.50N/07201.75W_090/005g010t051", false, true, true},
        {"a weather station always is with the position filter",
         "K1ABC     !221200z4903.50N/07201.75W_090/005g010t050",
         "K1ABC     !221205z4903.50N/07201.75W_090/005g010t050", true, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.legend);
        CommitCase c(k.stored);
        // Both switches are set before the commit because it reads them while deciding whether to
        // record.
        c.t->decode.PosFilter = k.posFilter;
        c.t->devices.WxLogOn = k.wxLog;
        c.Commit(k.candidate);
        EXPECT_EQ(c.Recorded(), k.recorded);
    }
}

// The A before the '!' is in the stored line only; the candidate has a blank there. The alarm
// therefore comes from the stored mark together with a move of one minute of latitude.
TEST(Commit, AMovingAlarmedStationRaisesItsAlarmAgain) {
    CommitCase c("K1ABC    A!221200z4903.50N/07201.75W-x");
    // Starts from a value that is not a station, so that index 1 can only come from the commit.
    c.t->stations.AlarmStation = -1;
    c.Commit("K1ABC     !221205z4904.50N/07201.75W-x");
    EXPECT_EQ(c.t->stations.AlarmStation, 1);
}

// Each row changes what the alarm depends on: the mark, whether the station is new, the two
// operator choices and the distance.
TEST(Commit, RadarAlarm) {
    struct Case {
        const char* legend;
        char mark;
        bool newStation, stationsOnly, all;
        const char* position;
        bool alarm;
    };
    const Case cases[] = {
        {"a new station inside the box", ' ', true, false, false, "4903.50N/07201.75W", true},
        {"an old station needs ALL", ' ', false, false, false, "4903.50N/07201.75W", false},
        {"with ALL it raises", ' ', false, false, true, "4903.50N/07201.75W", true},
        {"radar stations only skips unmarked", ' ', true, true, false, "4903.50N/07201.75W", false},
        {"a radar-marked station qualifies", 'R', true, true, false, "4903.50N/07201.75W", true},
        {"outside the box", ' ', true, false, false, "4803.50N/07201.75W", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.legend);
        TestStation t;
        Program& p = t.program();
        p.core.ownLat = 49.0f;
        p.core.ownLon = 72.0f;
        // Ten miles, about 0.143 degrees around 49.0 north, 72.0 west. 4903.50N/07201.75W is
        // 49.058 and 72.029, inside on both axes; 4803.50N is 48.058, more than 0.9 degrees away.
        p.ui.RadarRange = 10.0f / 70;
        p.ui.RadarStationsOnly = k.stationsOnly;
        p.ui.RadarAll = k.all;
        AddStation(p, "K1ABC");
        // Set after AddStation, so that the case's own value is the one the commit reads.
        p.stations.NewStationFlag = k.newStation;
        p.stations.lines[1].PutAt(MarkColumn, k.mark);
        p.core.CandidateLine.Assign(std::string("K1ABC     !221205z") + k.position + "-");
        p.core.CurrentStation = 1;
        CommitStation(p);
        EXPECT_EQ(p.stations.AlarmStation == 1, k.alarm);
        if (k.alarm) {
            // Raising the alarm also writes A into the stored line's mark column, replacing the
            // blank or the R.
            EXPECT_EQ(p.stations.lines[1].At(MarkColumn), 'A');
        }
    }
}

// A commit at index 0 sets the own position. South and east are negative: 3330.00S is 33 + 30/60,
// giving -33.5, and 15115.00E is 151 + 15/60, giving -151.25.
TEST(Commit, TheOwnStationMovesTheRadarCentre) {
    TestStation t;
    Program& p = t.program();
    p.core.CandidateLine.Assign("N0CALL    !221205z3330.00S/15115.00E-");
    p.core.CurrentStation = 0;
    CommitStation(p);
    EXPECT_NEAR(p.core.ownLat, -33.5f, 1e-4);
    EXPECT_NEAR(p.core.ownLon, -151.25f, 1e-4);
}

TEST(Commit, ThePositionListAnnouncesOnThePromptRow) {
    TestStation t;
    Program& p = t.program();
    p.core.TwoPages = false;
    p.core.DisplayMode = "POSx";
    p.ui.lists.PosPageStart = 1;
    AddStation(p, "K1ABC");
    p.core.CandidateLine.Assign("K1ABC     !221205z4903.50N/07201.75W-hello");
    p.core.CurrentStation = 1;
    CommitStation(p);
    // The 42 characters are the whole line; on the position list it is shown without the " Pos:"
    // that the map display puts before it.
    EXPECT_EQ(t.TextRow(6).substr(0, 42), "K1ABC     !221205z4903.50N/07201.75W-hello");
}

TEST(Commit, ElsewhereTheLineIsShownOnThePromptRow) {
    TestStation t;
    Program& p = t.program();
    p.core.TwoPages = true;
    p.core.DisplayMode = " MP";
    AddStation(p, "K1ABC");
    p.core.CandidateLine.Assign("K1ABC     !221205z4903.50N/07201.75W-hello");
    p.core.CurrentStation = 1;
    CommitStation(p);
    // Five characters of " Pos:" and the 42 of the line make the 47 compared.
    EXPECT_EQ(t.TextRow(p.core.TextRows - 1).substr(0, 47),
              " Pos:K1ABC     !221205z4903.50N/07201.75W-hello");
}

}  // namespace
}  // namespace core
