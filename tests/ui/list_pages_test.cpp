// The list pages drawn from known tables and read back as text rows: the frame and headers of
// each page, the page counter and the page keys, the heard counts, the path records with the
// path-limit marker, the LOG with its one-station view, the traffic ring with its empty slots,
// the DX list; the colours of station lines; JUST (filters, listing, resume, output, path
// search); the ordering by time across a month end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/station_table.h"
#include "ui/hooked_station.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"
#include "ui/ui_station.h"

namespace ui::testing {
namespace {

using Strings = std::vector<std::string>;

constexpr std::string_view kPositionDashes =
    "--------- -------z--------T---------$--- --- -----------------------------------";
constexpr std::string_view kMenuHint =
    " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup";

class ListPages : public UiStation {
protected:
    std::string Counter() const { return std::string(core::Mid(Row(5), 70, 9)); }
    std::string CallOn(int row) const {
        return std::string(core::TrimRight(Row(row).substr(0, 9)));
    }
    int Rows() const { return p.core.TextRows; }
};

TEST_F(ListPages, ThePositionListShowsTheOwnStationThenTheTableInTheirColours) {
    Add("K1ABC     !221205z4903.50N/07201.75W-hello");
    Add("OBJ1      *221205z3901.00N/07701.00W/object");
    Run("P");
    EXPECT_EQ(p.core.DisplayMode, "POS");
    EXPECT_EQ(Row(2).substr(2, 40), " POSITIONS  (80 yard Pos filter is on)  ");
    EXPECT_EQ(Row(2).substr(51, 27), "Use J cmd for symbol groups");
    EXPECT_EQ(Text(4), "CALL/NAME @" + p.core.ZuluStamp + "  LAT      LONG    CSE SPD Comments");
    EXPECT_EQ(Row(5), kPositionDashes) << "no counter for a page that holds the whole table";
    EXPECT_EQ(Text(6), "N0CALL    @221200z3900.00N/07700.00W-Home");
    EXPECT_EQ(Text(7), "K1ABC     !221205z4903.50N/07201.75W-hello");
    EXPECT_EQ(Text(8), "OBJ1      *221205z3901.00N/07701.00W/object");
    EXPECT_EQ(Text(9), "");
    EXPECT_EQ(p.screen.TextColourAt(6, 1), 15);
    EXPECT_EQ(p.screen.TextColourAt(7, 1), 7);
    EXPECT_EQ(p.screen.TextColourAt(8, 1), 13);
    EXPECT_EQ(Text(Rows() - 2),
              " =@ ZOLT,  /! TNC's,  *+ OBJ's,  -_ Killd,  R Radar, S Spcl, A Alarm,  T Track");
    EXPECT_EQ(Text(Rows() - 1).substr(0, 49), " Move cursor down and hit ENTER for more options.");
    EXPECT_EQ(Row(Rows() - 1).substr(64, 14), " Track Mem 0% ");
    EXPECT_EQ(Text(Rows()), kMenuHint);

    // The PFilter title, on the red inner box.
    p.decode.PosFilter = true;
    Run("P");
    EXPECT_EQ(Row(2).substr(2, 49), " PFilter=30 ft and all WX/DF data will be saved. ");
}

TEST_F(ListPages, ThePageCounterAndThePageKeys) {
    // 43 rows: 34 lines beyond the first; a page shows its first entry and 34 more.
    ASSERT_EQ(ListPageSize(p), 34);
    struct Case {
        int stations;
        std::vector<const char*> keys;
        const char* counter;  // the dashes of the header: none
        const char* first;    // the call on the first list row
        const char* last;     // ... and on the last one (rows - 3)
    };
    // clang-format off
    const Case cases[] = {
        {34, {},               "---------", "N0CALL", "ST034"},
        {35, {},               "Pg 1 of 2", "N0CALL", "ST034"},
        {35, {"PgDn"},         "Pg 2 of 2", "ST034",  ""},
        {35, {"PgUp"},         "Pg 2 of 2", "ST034",  ""},   // from the first page to the last
        {35, {"PgDn", "PgDn"}, "Pg 1 of 2", "N0CALL", "ST034"},  // past the last, the first again
        {70, {"PgDn", "PgDn"}, "Pg 3 of 3", "ST068",  ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stations) + " stations, " + std::to_string(c.keys.size()) +
                     " keys");
        while (p.stations.StationCount > 0) core::RemoveStation(p, 999);
        p.ui.lists.PosPageStart = 0;
        AddStations(c.stations);
        Run("P");
        for (const char* key : c.keys) station.Press(key);
        Run();
        EXPECT_EQ(Counter(), c.counter);
        EXPECT_EQ(CallOn(6), c.first);
        EXPECT_EQ(CallOn(Rows() - 3), c.last);
    }
}

TEST_F(ListPages, TheHeardPageShowsTheHourCells) {
    auto hours = [](std::initializer_list<int> counts) {
        core::HourCounts h;
        int column = 1;
        for (int n : counts) h.PutAt(column++, static_cast<char>(32 + n));
        return h;
    };
    p.stations.hours[0] = hours({12, 11, 10});
    p.stations.hours[core::kQueryHourIndex] = hours({2});
    Add("K1ABC    S!221205z4903.50N/07201.75W-");
    p.stations.hours[1] = hours({5, 0, 12});
    p.decode.TncIdCount = 3;
    Run("H");
    EXPECT_EQ(p.core.DisplayMode, "POH");
    auto dots = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += " . ";
        return s;
    };
    EXPECT_EQ(Row(2).substr(2, 41), " HEARD @" + p.core.ZuluStamp + " (per hr for last 23 hrs) ");
    EXPECT_EQ(Row(2).substr(59, 17), " Use F1 for HELP ");
    EXPECT_EQ(Row(4), "Time(Hrs) 12 11 10 " + dots(20) + " ");
    EXPECT_EQ(Text(6), core::TrimRight("QUERIES    2 " + dots(22)));
    EXPECT_EQ(Text(7), core::TrimRight("K1ABC    S 5  . 12 " + dots(20)));
    EXPECT_EQ(Text(8), "");
    EXPECT_EQ(Text(Rows() - 2).substr(60), "ID's this Hour: 3");
}

// A page start left past the end (the list was paged on while it was longer) is taken back to
// the first page, and kept there for the page keys.
TEST_F(ListPages, AStatusPageStartPastTheEndComesBackToTheFirstPage) {
    core::AddOther(p, "K1ABC");
    p.stations.OtherList[1].Put(18, ">Net tonight");
    core::StartStatusPageAt(p, 40);
    Run("LS");
    EXPECT_EQ(p.stations.StatusPageStart, 0);
    EXPECT_EQ(Text(7), "K1ABC     " + p.core.LocalStamp + ">Net tonight");
}

TEST_F(ListPages, TheStatusListAndTheLog) {
    auto& t = p.stations;
    t.OtherList[0] = core::ListLine("N0CALL    221200 >221200zOn the air");
    core::AddOther(p, "K1ABC");
    t.OtherList[1].Put(18, ">Net tonight");
    core::AddOther(p, "W2XYZ");
    t.OtherList[2].Put(18, ">Portable");
    Run("LS");
    EXPECT_EQ(p.core.DisplayMode, "LSL");
    EXPECT_EQ(Text(2), "   STATUS PACKET from each station");
    EXPECT_EQ(Text(4), "CALL/NAME RECVED @" + p.core.ZuluStamp + "STATUS TEXT");
    EXPECT_EQ(Text(6), "N0CALL    221200 >221200zOn the air");
    EXPECT_EQ(Text(7), "K1ABC     " + p.core.LocalStamp + ">Net tonight");
    EXPECT_EQ(Text(8), "W2XYZ     " + p.core.LocalStamp + ">Portable");
    EXPECT_EQ(Text(9), "");

    // The LOG: the notice while logging is off, then the lines; the one-station view when a
    // station is selected on the map.
    auto& d = p.decode;
    const char* log[] = {"K1ABC     221201 >Net tonight", "W2XYZ     221202 :hello",
                         "K1ABC     221203 :see you"};
    for (const char* line : log) d.LogList[static_cast<std::size_t>(++d.LogCount)].Assign(line);
    p.files.LogOn = false;
    std::size_t tones = station.speaker().Tones().size();
    p.core.DisplayMode = " MP";
    Run("LL");
    EXPECT_EQ(p.core.DisplayMode, "ALL");
    EXPECT_EQ(Text(2), "   LOG of new STATUS, MSGS and BLTNS Chronologically");
    EXPECT_EQ(Row(4).substr(32, 47), "[ LOG is off.  This will NOT be saved to disk ]");
    EXPECT_GT(station.speaker().Tones().size(), tones) << "the click";
    EXPECT_EQ((Strings{Text(6), Text(7), Text(8), Text(9), Text(10)}),
              (Strings{"", log[0], log[1], log[2], ""}));

    p.files.LogOn = true;
    maps::RedrawMap(p);
    Add("K1ABC     !221205z3930.00N/07730.00W-");
    p.maps.view.cursorLat = 39.5f;  // on K1ABC
    p.maps.view.cursorLon = 77.5f;
    Run("\r");
    ASSERT_EQ(p.stations.HookedStation, 1);
    Run("LL");
    EXPECT_EQ(Row(4).find("LOG is off"), std::string::npos) << "no notice while logging";
    EXPECT_EQ(Row(2).substr(21, 31), "ONLY FROM THE STATION K1ABC    ");
    EXPECT_EQ((Strings{Text(6), Text(7), Text(8)}), (Strings{log[0], log[2], ""}));
}

TEST_F(ListPages, ThePathPageAndItsLimitMarker) {
    Add("K1ABC     !221205z4903.50N/07201.75W-");
    p.stations.paths[1].Assign("*K1ABC>ZOL844,WIDE1-1*,WIDE:");
    Add("W2XYZ     !221205z4903.50N/07201.75W-");  // nothing heard yet: no header
    Add("KB3QRS    !221205z4903.50N/07201.75W-");
    p.stations.paths[3].Assign(" KB3QRS>ZOL844,W1ZRD*,WIDE2-1:");
    Run("D");
    EXPECT_EQ(p.core.DisplayMode, "POD");
    EXPECT_EQ(Text(2), "   DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s");
    EXPECT_EQ(Row(4),
              "*FROM     >TO..,DIGI-1,DIGI-2,DIGI-3*....:             |<= Memory truncated here");
    EXPECT_EQ(Text(7), "*K1ABC    >ZOL844,WIDE1-1*,WIDE:");
    EXPECT_EQ(Text(8), "");
    EXPECT_EQ(Text(9), " KB3QRS   >ZOL844,W1ZRD*,WIDE2-1:");

    struct Case {
        float limit;
        int column;        // 18 + the limit
        const char* text;  // from that column on
        int colour;
    };
    // clang-format off
    const Case cases[] = {
        {39, 57, " <= CNTRL-FLTR-LMIT 39", 10},
        {21, 39, " <= CNTRL-FLTR-LMIT 21", 10},
        {20, 38, " <= CNTRL-FLTR-LMIT 20", 12},
        {50, 68, " <CFL 50",               12},
        {60, 78, " 60",                    12},
        {63, 81, "",                        0},   // beyond the row: no marker
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        p.decode.PathLimit = c.limit;
        Run("D");
        EXPECT_EQ(Text(6), core::TrimRight(
                               std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.text));
        if (c.colour != 0) {
            EXPECT_EQ(p.screen.TextColourAt(6, c.column + 1), c.colour);
            EXPECT_EQ(p.screen.Point(c.column * 8, RowTop(p, 20)), c.colour) << "the line";
        }
    }

    // Alt-C clears the direct marks; JUST on this page searches every record.
    station.Press("Alt-C");
    Run();
    EXPECT_EQ(Text(7), " K1ABC    >ZOL844,WIDE1-1*,WIDE:");
    Run("Jw1zrd\r");
    EXPECT_EQ(Text(6).substr(0, 10), " KB3QRS   ") << "the only record holding it, first";
    EXPECT_EQ(Text(7), "");
}

TEST_F(ListPages, TheTrafficPagePrintsTheRingOldestFirstAndEmptySlotsAsNumbers) {
    auto& m = p.messaging;
    m.TrafficRing[3].Assign("K1ABC>W2XYZ:see you at the hamfest   ");
    m.TrafficRing[5].Assign("W2XYZ>K1ABC:roger");
    m.TrafficNext = 5;
    Run("T");
    EXPECT_EQ(p.core.DisplayMode, "TRAF");
    // Slots 6..40, then 1..5.
    EXPECT_EQ(Text(1), " 6");
    EXPECT_EQ(Text(35), " 40");
    EXPECT_EQ(Text(36), " 1");
    EXPECT_EQ(Text(38), "K1ABC>W2XYZ:see you at the hamfest");
    EXPECT_EQ(Text(39), " 4");
    EXPECT_EQ(Text(40), "W2XYZ>K1ABC:roger");
    EXPECT_EQ(Text(Rows() - 1),
              " Hit F7 to see 43 lines.  Use MAPS-PLOTS-TRAFFIC command to plot QSO's");
    EXPECT_EQ(p.screen.Point(0, RowTop(p, Rows() - 1)), 13) << "its box";

    // With 25 rows the older lines scroll away and the newest stay.
    station.Press("F7");
    Run();
    KeyDispatcher(p);  // the page again, drawn for the new rows
    ASSERT_EQ(Rows(), 25);
    EXPECT_EQ(Text(Rows() - 2), "W2XYZ>K1ABC:roger");
    EXPECT_EQ(Text(Rows() - 4), "K1ABC>W2XYZ:see you at the hamfest");
}

TEST_F(ListPages, TheDxListShowsTheResourceLineAndTheSpots) {
    p.decode.DxList[0].Assign("N0CALL   > 146.52    ARES NET");
    p.decode.DxList[1].Assign("      DX de W3LPL: 14025.0 JA1ABC");
    Run("LD");
    EXPECT_EQ(p.core.DisplayMode, "DXlst");
    EXPECT_EQ(Text(2), "   ZOLT Resources  or  DX spots");
    EXPECT_EQ(Text(4), "  N0CALL   > 146.52    ARES NET");
    EXPECT_EQ(Text(5), "        DX de W3LPL: 14025.0 JA1ABC");
    Run("LR");
    EXPECT_EQ(Text(4), "  N0CALL   > 146.52    ARES NET");
}

TEST(LineColours, ByMarkReportTypeAndStormCategory) {
    struct Case {
        const char* line;
        int colour;      // LineColour
        int listColour;  // as a list prints it
    };
    // clang-format off
    const Case cases[] = {
        {"K1ABC     @221205z4903.50N/07201.75W-",               15, 15},
        {"K1ABC     =221205z4903.50N/07201.75W-",               15, 15},
        {"OBJ       *221205z4903.50N/07201.75W-",               13, 13},
        {"K1ABC     /221205z4903.50N/07201.75W-",                7,  7},
        {"K1ABC     >221205z4903.50N/07201.75W-",                7,  7},
        {"K1ABC     [221205z4903.50N/07201.75W-",                7,  7},
        {"K1ABC     !221205z4903.50N/07201.75W-",                7,  7},
        {"OBJ       +221205z4903.50N/07201.75W-",               14, 14},
        {"OBJ       _221205z4903.50N/07201.75W-",                1,  1},
        {"OBJ       -221205z4903.50N/07201.75W-",                8,  8},
        {"K1ABC     $221205z4903.50N/07201.75W-",               12, 12},
        {"K1ABC    A@221205z4903.50N/07201.75W-",               12, 12},  // alarm
        {"HURR      *221205z2500.00N/08000.00W@123/045      /M6/", 4,  4},  // a storm's category
        {"HURR      *221205z2500.00N/08000.00W@123/045      /M4/", 6,  6},
        {"HURR     A*221205z2500.00N/08000.00W@123/045      /M5/", 14, 12},
        // A mark on a line longer than 36 characters colours it in the list.
        {"K1ABC    T!221205z4903.50N/07201.75W-",                7, 11},
        {"K1ABC    S!221205z4903.50N/07201.75W-",                7, 13},
        {"K1ABC    R!221205z4903.50N/07201.75W-",                7, 14},
        {"K1ABC    R!221205z4903.50N/07201.75W",                 7,  7},  // 36 characters
    };
    // clang-format on
    testing_support::TestStation station;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        core::StationLine line(c.line);
        EXPECT_EQ(LineColour(line), c.colour);
        EXPECT_EQ(ListLineColour(station.program(), line), c.listColour);
    }
    station->core.ScreenMode = 2;
    EXPECT_EQ(ListLineColour(station.program(), core::StationLine(cases[0].line)),
              station->ui.ForegroundColour)
        << "a two-colour screen prints every line in the foreground colour";
}

TEST_F(ListPages, JustFiltersTheMapAndListsTheMatchingStations) {
    Add("WX1       !221205z3901.00N/07701.00W_000/000g000t050");
    Add("CAR1      !221205z3902.00N/07702.00W>090/030");
    Add("OBJ1      *221205z3903.00N/07703.00W/object");
    Add("WX2       !221205z3904.00N/07704.00W_000/000g000t050");

    // On the map a choice only filters the map.
    Run("JM");
    EXPECT_EQ(p.display.JustFilter, "DoM");
    EXPECT_FALSE(p.display.ShowAllStations);
    EXPECT_EQ(p.core.DisplayMode, " MP");
    Run("JA");
    EXPECT_EQ(p.display.JustFilter, "");
    EXPECT_TRUE(p.display.ShowAllStations);
    Run("J\r");
    EXPECT_TRUE(p.display.ShowAllStations) << "ENTER alone changes nothing";

    // On the position list it lists the matches.
    Run("PJW");
    EXPECT_EQ(p.core.DisplayMode, "POS-J");
    EXPECT_EQ(Row(2).substr(2, 75),
              " JUST SELECTED STATIONS through page 1.  Hit JUST command again for more...");
    EXPECT_EQ((Strings{CallOn(6), CallOn(7), CallOn(8)}), (Strings{"WX1", "WX2", ""}));
    EXPECT_EQ(p.screen.TextColourAt(6, 1), 15);
    Run("JB");
    EXPECT_EQ((Strings{CallOn(6), CallOn(7)}), (Strings{"OBJ1", ""}));

    // Print to a file names the output: the listing goes there too, even from the map.
    maps::RedrawMap(p);
    Run("JPWX.TXT\rW");
    auto file = station.files().Read("WX.TXT");
    EXPECT_EQ(file.bytes,
              "WX1       !221205z3901.00N/07701.00W_000/000g000t050\r\n"
              "WX2       !221205z3904.00N/07704.00W_000/000g000t050\r\n");
    EXPECT_EQ(p.core.DisplayMode, "POS-J");
    Run("JPLPT1\rB");
    ASSERT_FALSE(station.printer().Lines().empty());
    EXPECT_EQ(station.printer().Lines().back(), "OBJ1      *221205z3903.00N/07703.00W/object");
}

TEST_F(ListPages, TheJustListingGoesOnWhereItStopped) {
    for (int i = 1; i <= 40; ++i) {
        Add(core::PadRight("WX" + std::to_string(i), 10) + "!221205z3901.00N/07701.00W_");
    }
    Run("PJW");
    // 35 matches, WX1 to WX35; the next listing starts at station 36.
    EXPECT_EQ(CallOn(6), "WX1");
    EXPECT_EQ(CallOn(40), "WX35");
    EXPECT_EQ(p.ui.lists.JustResumeIndex, 36);
    EXPECT_EQ(Text(2).substr(0, 41), "   JUST SELECTED STATIONS through page 2.");
    Run("JW");
    EXPECT_EQ(CallOn(6), "WX36");
    EXPECT_EQ(CallOn(10), "WX40");
    EXPECT_EQ(CallOn(11), "");
    EXPECT_EQ(p.ui.lists.JustResumeIndex, 0) << "the stations ran out";
    Run("JW");
    EXPECT_EQ(CallOn(6), "WX1");
}

TEST_F(ListPages, SortingByTimePutsTheFirstOfTheMonthBeforeTheThirtyFirst) {
    auto& t = p.stations;
    Add("LATE      @310930z3901.00N/07701.00W-");
    t.paths[1].Assign("*LATE>ZOL844:");
    t.hours[1].PutAt(1, static_cast<char>(32 + 7));
    t.RepeatInterval[1] = 77;
    t.NextRepeatTime[1] = 777;
    Add("FIRST     @010100z3902.00N/07702.00W-");
    Add("MID       @150000z3903.00N/07703.00W-");
    t.HookedStation = 1;
    t.SelectedStation = 1;
    t.AlarmStation = 2;               // FIRST
    p.devices.PendingFixStation = 3;  // MID
    p.messaging.SendToStation = 1;    // LATE
    core::AddOther(p, "LATE");
    t.OtherList[1].Put(11, "310930 >late");
    core::AddOther(p, "FIRST");
    t.OtherList[2].Put(11, "010100 >first");

    Run("FO");
    EXPECT_EQ((Strings{t.lines[1].Get({1, 5}), t.lines[2].Get({1, 5}), t.lines[3].Get({1, 5})}),
              (Strings{"FIRST", "MID  ", "LATE "}));
    // Every record of a station moves with it, and the hooked station stays the same one.
    EXPECT_EQ(t.paths[3].Trimmed(), "*LATE>ZOL844:");
    EXPECT_EQ(t.hours[3].At(1), static_cast<char>(32 + 7));
    EXPECT_EQ(t.RepeatInterval[3], 77);
    EXPECT_EQ(t.NextRepeatTime[3], 777);
    EXPECT_EQ(t.paths[1].Trimmed(), "");
    EXPECT_EQ(t.HookedStation, 3);
    EXPECT_EQ(t.SelectedStation, 3);
    // So do the other indices that name a station, the table's own and those of other parts.
    EXPECT_EQ(t.AlarmStation, 1);
    EXPECT_EQ(p.devices.PendingFixStation, 2);
    EXPECT_EQ(p.messaging.SendToStation, 3);
    EXPECT_EQ(t.OtherList[1].Get({1, 5}), "FIRST");
    EXPECT_EQ(t.OtherList[2].Get({1, 4}), "LATE");
}

}  // namespace
}  // namespace ui::testing
