// The hooked station and the list cursor: hooking and unhooking with ENTER, the summary rows,
// stepping through the stations, the cursor's rows at the page edges, the line commands of the
// position and status pages, OPS Find for calls and grid squares, the tracked-station key and
// the alarm that hooks its station.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/station_table.h"
#include "ui/hooked_station.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"
#include "ui/ui_station.h"

namespace ui::testing {
namespace {

using Strings = std::vector<std::string>;

constexpr std::string_view kHookedHelp =
    " HOOKED:  Cancel, Del, List-Log, Move: (Move cursr, hit INS), ENTER/unhook, Send";

class Hooked : public UiStation {
protected:
    void CursorAt(float lat, float lon) {
        p.maps.view.cursorLat = lat;
        p.maps.view.cursorLon = lon;
    }
    std::string Call(int index) const {
        return std::string(core::TrimRight(
            p.stations.lines[static_cast<std::size_t>(index)].Get(core::CallField)));
    }
    Strings Calls() const {
        Strings out;
        for (int i = 1; i <= p.stations.StationCount; ++i) out.push_back(Call(i));
        return out;
    }
    int Rows() const { return p.core.TextRows; }
    // The list cursor down onto the line of the page's n-th entry after its first.
    void CursorToLine(int n) {
        for (int i = 0; i <= n; ++i) station.Press("Down");
        Run();
    }
};

TEST_F(Hooked, EnterTwiceOnOneStationHooksThenUnhooksIt) {
    maps::RedrawMap(p);
    int k1 = Add("K1ABC     !221205z3930.00N/07730.00W-Mobile");
    p.stations.paths[1].Assign("*K1ABC>ZOL844,WIDE1-1*,WIDE:");
    p.stations.hours[1].PutAt(1, static_cast<char>(32 + 4));
    core::AddOther(p, "K1ABC");
    p.stations.OtherList[1].Put(18, ">On the road");
    p.stations.AlarmStation = k1;
    CursorAt(39.45f, 77.55f);

    Run("\r");
    EXPECT_EQ(p.stations.HookedStation, k1);
    EXPECT_EQ(p.stations.AlarmStation, k1) << "hooking keeps the alarm";
    EXPECT_FLOAT_EQ(p.maps.view.cursorLat, 39.5f) << "the map cursor goes onto the station";
    EXPECT_FLOAT_EQ(p.maps.view.cursorLon, 77.5f);
    const int rows = Rows();
    EXPECT_EQ(Row(rows - 3).substr(0, 17), " Hooked*K1ABC    ") << "with the direct mark";
    EXPECT_EQ(Row(rows - 3).substr(17, 36), core::PadRight(">ZOL844,WIDE1-1*,WIDE:", 36));
    EXPECT_EQ(Row(rows - 3).substr(53, 26), " Heard:  4  .  .  .  .  . ");
    EXPECT_EQ(p.screen.TextColourAt(rows - 3, 2), 14);
    EXPECT_EQ(Text(rows - 2), " Pos: !221205z3930.00N/07730.00W-Mobile");
    EXPECT_EQ(Text(rows - 1), " Bcn: >On the road");
    EXPECT_EQ(Text(rows), kHookedHelp);
    EXPECT_TRUE(p.ui.lists.markerDrawn);

    Run("\r");
    EXPECT_EQ(p.stations.HookedStation, -1);
    EXPECT_EQ(p.stations.AlarmStation, -1);
    EXPECT_EQ(Row(rows - 3).substr(0, 17), " Cursr@*K1ABC    ");
    EXPECT_EQ(p.screen.TextColourAt(rows - 3, 2), 10);
    EXPECT_EQ(Text(rows), "");
}

// The hooked row offers Send: S with a station hooked on the map proposes it as the addressee
// (ENTER takes it); without one, S asks for an addressee as before.
TEST_F(Hooked, SendAddressesTheStationHookedOnTheMap) {
    maps::RedrawMap(p);
    Add("K1ABC     !221205z3930.00N/07730.00W-Mobile");
    CursorAt(39.45f, 77.55f);
    Run("\r");
    ASSERT_EQ(p.stations.HookedStation, 1);
    Run("S\rhello\r");
    EXPECT_EQ(p.messaging.OutgoingLines[1].substr(0, 19), "To K1ABC    :hello ");

    Run("\r");  // unhooked
    ASSERT_EQ(p.stations.HookedStation, -1);
    Run("SW2XYZ\rhi there\r");
    EXPECT_EQ(p.messaging.OutgoingLines[2].substr(0, 21), "To W2XYZ    :hi there");
}

TEST_F(Hooked, TheNearestStationWinsAndOnATieTheNewerOne) {
    maps::RedrawMap(p);
    Add("OLDER     !221205z3930.00N/07800.00W-");
    Add("NEWER     !221205z4000.00N/07730.00W-");  // as far from the cursor
    Add("FAR       !221205z3800.00N/07600.00W_");
    CursorAt(39.5f, 77.5f);
    Run("\r");
    EXPECT_EQ(Call(p.stations.HookedStation), "NEWER");
    // A weather station is shown in light blue.
    CursorAt(38, 76);
    Run("\r");
    EXPECT_EQ(Call(p.stations.HookedStation), "FAR");
    EXPECT_EQ(p.screen.TextColourAt(Rows() - 3, 2), 9);
}

TEST_F(Hooked, SteppingShowsTheNextStationOnTheMapAndNotesOneOffIt) {
    maps::RedrawMap(p);  // range 512 around 39°N 77°W
    Add("NEAR1     !221205z3930.00N/07730.00W-");
    Add("AWAY      !221205z1000.00S/14000.00E-");
    Add("NEAR2     !221205z3830.00N/07630.00W-");
    p.core.CurrentStation = 1;
    Run("+");
    EXPECT_EQ(p.core.CurrentStation, 3) << "the station off the map is passed";
    EXPECT_EQ(Row(Rows() - 3).substr(0, 17), " Cursr@ NEAR2    ");
    Run("-");
    EXPECT_EQ(p.core.CurrentStation, 1);
    Run(",");
    EXPECT_EQ(p.core.CurrentStation, 0) << "the own station is among them";

    p.maps.view.centreLat = -60;  // nothing lands on this map
    p.maps.view.centreLon = 0;
    p.core.CurrentStation = 0;
    Run(".");
    EXPECT_EQ(Text(Rows()),
              " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP");
}

TEST_F(Hooked, TheListCursorRowsMapToLinesAndPageAtTheEdges) {
    AddStations(40);
    Run("P");
    ASSERT_EQ(ListPageSize(p), 34);
    const float ch = 8;
    struct Case {
        float y;    // the cursor's pixel row
        int entry;  // the entry under it (kNoLine: none)
    };
    // clang-format off
    const Case cases[] = {
        {4.5f * ch,           kNoLine},  // where a page starts it: on the header
        {5.5f * ch - 2.01f,   kNoLine},
        {5.5f * ch - 2,       0},        // row 6: the page's first entry
        {5.5f * ch + 5,       0},
        {6.5f * ch - 2,       1},
        {39.5f * ch + 5,      34},       // row 40, rows - 3: the page's last line
        {40.5f * ch - 2,      kNoLine},  // row 41: the legend
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        p.ui.lists.ListCursorY = c.y;
        EXPECT_EQ(LineUnderCursor(p), c.entry);
    }

    // The arrows: down a line from the header to the first line, past the last line to the
    // next page's first, up from there to the previous page's last.
    ResetListCursor(p);
    CursorToLine(0);
    EXPECT_EQ(LineUnderCursor(p), 0);
    CursorToLine(33);
    EXPECT_EQ(LineUnderCursor(p), 34);
    EXPECT_EQ(p.ui.lists.PosPageStart, 0);
    station.Press("Down");
    Run();
    EXPECT_EQ(p.ui.lists.PosPageStart, 34);
    EXPECT_EQ(ListCursorRow(p), 6);
    EXPECT_EQ(LineUnderCursor(p), 34);
    station.Press("Up");
    Run();
    EXPECT_EQ(p.ui.lists.PosPageStart, 0);
    EXPECT_EQ(ListCursorRow(p), 40);
    // Left and right are the fine steps.
    station.Press("Right");
    Run();
    EXPECT_FLOAT_EQ(p.ui.lists.ListCursorY, 39.5f * ch + 5);
    EXPECT_EQ(p.screen.Point(79, static_cast<int>(39.5f * ch + 5)), 14) << "the circle";

    // F7 draws the page again in taller cells: the cursor starts above its first line again.
    station.Press("F7");
    Run();
    KeyDispatcher(p);
    ASSERT_EQ(Rows(), 25);
    EXPECT_EQ(ListCursorRow(p), 5);
    EXPECT_EQ(LineUnderCursor(p), kNoLine);
}

TEST_F(Hooked, CmdsPurgeOnLineFiveDeletesStationsOneToFive) {
    AddStations(8);
    Run("P");
    CursorToLine(5);
    ASSERT_EQ(LineUnderCursor(p), 5);
    Run("\rPN");
    EXPECT_EQ(p.stations.StationCount, 8) << "only Y purges";
    CursorToLine(-1);  // the command left the cursor where it was
    Run("\rPY");
    EXPECT_EQ(Calls(), (Strings{"ST006", "ST007", "ST008"}));
    EXPECT_EQ(p.ui.lists.PosPageStart, 0);
    EXPECT_EQ(Text(7).substr(0, 5), "ST006");
}

TEST_F(Hooked, CmdsMarksToggleAndTheLineIsShownAgain) {
    AddStations(3);
    p.stations.AlarmStation = 2;
    Run("P");
    CursorToLine(2);
    Run("\rA");
    EXPECT_EQ(p.stations.lines[2].At(core::MarkColumn), 'A');
    EXPECT_EQ(p.stations.AlarmStation, -1);
    EXPECT_EQ(Row(8).substr(0, 10), "ST002    A");
    EXPECT_EQ(p.screen.TextColourAt(8, 1), 13) << "the line the command was for";
    Run("\rA");
    EXPECT_EQ(p.stations.lines[2].At(core::MarkColumn), ' ') << "the second A takes it away";
    struct Case {
        const char* keys;
        char mark;
    };
    for (Case c : {Case{"\rS", 'S'}, Case{"\rT", 'T'}, Case{"\rR", 'R'}, Case{"\rA", 'A'}}) {
        SCOPED_TRACE(c.keys);
        Run(c.keys);
        EXPECT_EQ(p.stations.lines[2].At(core::MarkColumn), c.mark) << "a new letter replaces";
    }
    Run("\rA");
    EXPECT_EQ(p.stations.lines[2].At(core::MarkColumn), ' ');
}

TEST_F(Hooked, CmdsUplinkDeleteHomeAndMove) {
    AddStations(3);
    p.stations.lines[2].PutAt(core::ReportTypeColumn, '*');
    p.stations.lines[2].PutAt(core::SymCodeColumn, 'q');  // a grid square
    p.stations.RepeatInterval[2] = 600;
    Run("P");
    CursorToLine(2);
    Run("\rU");
    EXPECT_EQ(p.stations.lines[2].At(core::ReportTypeColumn), '+');
    EXPECT_EQ(p.stations.RepeatInterval[2], 8);
    EXPECT_FLOAT_EQ(p.stations.NextRepeatTime[2], p.Now());
    Run("\rU");
    EXPECT_EQ(p.stations.lines[2].At(core::ReportTypeColumn), '*');

    // Delete: the lines below move up, and so does the cursor.
    CursorToLine(-1);
    Run("\rD");
    EXPECT_EQ(Calls(), (Strings{"ST001", "ST003"}));
    EXPECT_EQ(LineUnderCursor(p), 1);
    EXPECT_EQ(Text(8).substr(0, 5), "ST003");

    // HOME: the range suits the symbol and the map is centred on the station.
    struct Case {
        char symbol;
        float rangeBefore, rangeAfter;
    };
    // clang-format off
    const Case cases[] = {
        {'-', 512, 64}, {'-', 4, 8}, {'-', 32, 32},
        {'q', 64, 128}, {'q', 2048, 512},
        {'d', 256, 512}, {'d', 8192, 1024},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.symbol) + " " + std::to_string(c.rangeBefore));
        p.stations.lines[1].Put(19, "4000.00N/07800.00W");
        p.stations.lines[1].PutAt(core::SymCodeColumn, c.symbol);
        p.maps.view.viewRange = c.rangeBefore;
        Run("P");
        ResetListCursor(p);
        CursorToLine(1);
        Run("\rH");
        EXPECT_EQ(p.maps.view.viewRange, c.rangeAfter);
        EXPECT_EQ(p.core.DisplayMode, " MP");
        EXPECT_FLOAT_EQ(p.maps.view.centreLat, 40);
        EXPECT_FLOAT_EQ(p.maps.view.centreLon, 78);
    }

    // Move: the map with the station hooked, so that the cursor and Ins move it.
    Run("P");
    CursorToLine(1);
    Run("\rM");
    EXPECT_EQ(p.core.DisplayMode, " MP");
    EXPECT_EQ(p.stations.HookedStation, 1);
    EXPECT_EQ(Text(Rows()), kHookedHelp);
}

TEST_F(Hooked, InsMovesTheHookedStationToTheCursorAsAnOwnObject) {
    maps::RedrawMap(p);
    int k1 = Add("K1ABC    T!221205z3930.00N\\07730.00W>Mobile");
    CursorAt(39.5f, 77.5f);
    Run("\r");
    ASSERT_EQ(p.stations.HookedStation, k1);
    CursorAt(39.25f, 77.25f);
    // The editor: course, speed, comment, time, and Y.
    station.Press("Ins");
    Run("90\r25\r\r\rY");
    std::string line = p.stations.lines[1].Str();
    EXPECT_EQ(line.substr(0, 11), "K1ABC    T+") << "the mark stays; an own object now";
    EXPECT_EQ(line.substr(18, 18), "3915.00N\\07715.00W") << "the table character kept";
    EXPECT_EQ(line.substr(37, 8), "090/025/");
    EXPECT_EQ(p.stations.RepeatInterval[1], 5);
    EXPECT_FLOAT_EQ(p.stations.NextRepeatTime[1], p.Now());
    EXPECT_EQ(p.stations.HookedStation, -1);
    EXPECT_EQ(Row(Rows() - 3).substr(0, 17), " Cursr@ K1ABC    ");

    // Declined, or with the screen locked, nothing moves.
    p.stations.HookedStation = k1;
    p.stations.SelectedStation = k1;
    CursorAt(38, 76);
    station.Press("Ins");
    Run("\r\r\r\rN");
    EXPECT_EQ(p.stations.lines[1].Str().substr(18, 8), "3915.00N");
    p.ui.ScreenLock = true;
    station.Press("Ins");
    Run("\r\r\r\rY");
    EXPECT_EQ(p.stations.lines[1].Str().substr(18, 8), "3915.00N");
}

TEST_F(Hooked, MovingTheOwnStationSendsItsPositionNowAndEndsTheDefaultMap) {
    maps::RedrawMap(p);
    p.maps.DefaultMapFlag = true;
    p.transmit.PositionInterval = 600;
    CursorAt(39, 77);
    Run("\r");
    ASSERT_EQ(p.stations.HookedStation, 0);
    CursorAt(39.5f, 77.5f);
    station.Press("Ins");
    Run("\r\r\r\rY");
    EXPECT_EQ(p.stations.lines[0].Str().substr(0, 11), "N0CALL    @") << "not an object";
    EXPECT_EQ(p.stations.lines[0].Str().substr(18, 18), "3930.00N/07730.00W");
    EXPECT_FALSE(p.maps.DefaultMapFlag);
    EXPECT_EQ(p.transmit.PositionInterval, 5);
    EXPECT_FLOAT_EQ(p.transmit.NextPositionTime, p.Now());
    EXPECT_FLOAT_EQ(p.core.ownLat, 39.5f) << "the radar centre moved along";
}

TEST_F(Hooked, CmdsEditMovesTheStationToATypedPositionAndHomeShowsIt) {
    AddStations(2);
    Run("P");
    CursorToLine(2);
    // Latitude and longitude typed, then the editor: course, speed, comment, time, and Y.
    Run("\rE4030.00N\r07830.00W\r\r\r\r\rY");
    std::string line = p.stations.lines[2].Str();
    EXPECT_EQ(line.substr(10, 1), "+");
    EXPECT_EQ(line.substr(18, 18), "4030.00N/07830.00W");
    EXPECT_EQ(p.core.DisplayMode, "POS");
    EXPECT_EQ(Row(8).substr(18, 8), "4030.00N") << "the line shown again";

    // Home on the line: the map centred on its station.
    station.Press("Home");
    Run();
    EXPECT_EQ(p.core.DisplayMode, " MP");
    EXPECT_FLOAT_EQ(p.maps.view.centreLat, 40.5f);
    EXPECT_FLOAT_EQ(p.maps.view.centreLon, 78.5f);
}

TEST_F(Hooked, InsWithoutAHookedStationSaysWhy) {
    maps::RedrawMap(p);
    station.Press("Ins");
    Run();
    EXPECT_NE(PromptRow().find("No station selected"), std::string::npos);
}

TEST_F(Hooked, FindDialogFindsCallsAndGridSquares) {
    Add("K1ABC     !221205z4000.00N/07800.00W-");
    Add("K1ABD-9   !221205z4100.00N/07900.00W>");
    AddStations(40);  // K1ABC and K1ABD-9 are 1 and 2 of 42
    core::AddOther(p, "W9TXT");
    maps::RedrawMap(p);

    // A whole call on the map: the station is shown (the map cursor on it).
    Run("OFk1abc\r");
    EXPECT_EQ(p.core.CurrentStation, 1);
    EXPECT_EQ(p.ui.lists.FindText, "K1ABC");
    EXPECT_FLOAT_EQ(p.maps.view.cursorLat, 40);
    EXPECT_EQ(Row(Rows() - 3).substr(0, 17), " Cursr@ K1ABC    ");
    EXPECT_FLOAT_EQ(p.maps.view.centreLat, 39) << "the map stays";
    p.maps.view.centreLat = 10;
    Run("OF\r");
    EXPECT_EQ(Text(Rows()),
              " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP");

    // A partial call on a list page: the last station it begins, on its page with the cursor.
    Run("P");
    Run("OFK1AB\r");
    EXPECT_EQ(p.core.CurrentStation, 2);
    EXPECT_EQ(p.core.DisplayMode, "POS");
    EXPECT_EQ(LineUnderCursor(p), 2);
    Run("OFST040\r");
    EXPECT_EQ(p.ui.lists.PosPageStart, 34);
    EXPECT_EQ(LineUnderCursor(p), 42);
    Run("H");
    Run("OF\r");  // the last answer is proposed
    EXPECT_EQ(p.core.DisplayMode, "POH");
    EXPECT_EQ(LineUnderCursor(p), 42);

    // Known only by its status text: the status page (from a list page), the text (on the map).
    Run("OFW9TXT\r");
    EXPECT_EQ(p.core.DisplayMode, "LSL");
    EXPECT_EQ(LineUnderCursor(p), 1);
    maps::RedrawMap(p);
    Run("OFW9\r");
    EXPECT_EQ(Row(Rows() - 3).substr(0, 17), " CALL:  W9TXT    ");

    // A grid square: the map centred on it, at a range between 64 and 512.
    p.maps.view.viewRange = 2048;
    Run("OFfm19\r");
    EXPECT_EQ(p.core.DisplayMode, " MP");
    EXPECT_GT(p.maps.view.centreLat, 39);  // inside FM19: 39° to 40° N, 76° to 78° W
    EXPECT_LT(p.maps.view.centreLat, 40);
    EXPECT_GT(p.maps.view.centreLon, 76);
    EXPECT_LT(p.maps.view.centreLon, 78);
    EXPECT_EQ(p.maps.view.viewRange, 512);
    p.maps.view.viewRange = 16;
    Run("OFFN20\r");
    EXPECT_GT(p.maps.view.centreLat, 40);  // FN20: 40° to 41° N, 74° to 76° W
    EXPECT_LT(p.maps.view.centreLat, 41);
    EXPECT_GT(p.maps.view.centreLon, 74);
    EXPECT_LT(p.maps.view.centreLon, 76);
    EXPECT_EQ(p.maps.view.viewRange, 64);

    Run("OFNOSUCH\r");
    EXPECT_EQ(core::TrimRight(PromptRow()), " STATION NOSUCH NOT FOUND! []");
    EXPECT_EQ(p.screen.Point(0, RowTop(p, Rows() - 1)), 12);
}

TEST_F(Hooked, TheStatusPageLineCommands) {
    auto& t = p.stations;
    t.OtherList[0] = core::ListLine("N0CALL    221200 >221200zOn the air");
    core::AddOther(p, "K1ABC");
    t.OtherList[1].Put(18, ">Net tonight");
    core::AddOther(p, "W2XYZ");
    t.OtherList[2].Put(18, ">Portable");
    auto& d = p.decode;
    d.LogList[static_cast<std::size_t>(++d.LogCount)].Assign("K1ABC     221201 >Net tonight");
    d.LogList[static_cast<std::size_t>(++d.LogCount)].Assign("W2XYZ     221202 >Portable");
    Add("K1ABC     !221205z4000.00N/07800.00W-");

    // All packets: the LOG of that call.
    Run("LS");
    CursorToLine(1);
    Run("\rA");
    EXPECT_EQ(p.core.DisplayMode, "ALL");
    EXPECT_EQ(Text(6), "K1ABC     221201 >Net tonight");
    EXPECT_EQ(Text(7), "");

    // Delete: not the own line; another goes and the cursor moves up.
    Run("LS");
    CursorToLine(0);
    Run("\rD");
    EXPECT_EQ(t.OtherCount, 2) << "line 0 stays";
    station.Press("Down");
    Run("\rD");
    EXPECT_EQ(t.OtherCount, 1);
    EXPECT_EQ(t.OtherList[1].Get({1, 5}), "W2XYZ");
    EXPECT_EQ(LineUnderCursor(p), 0);

    // Create posit for a call known only by its text: a station to place with the cursor.
    CursorToLine(0);
    Run("\rC");
    EXPECT_EQ(Call(t.StationCount), "W2XYZ");
    EXPECT_EQ(t.HookedStation, t.StationCount);
    EXPECT_EQ(p.core.DisplayMode, " MP");

    // Send: a message to the station of the line.
    t.OtherList[1].Put(1, "K1ABC    ");
    Run("LS");
    CursorToLine(1);
    Run("\rS\rhello\r");
    EXPECT_EQ(t.HookedStation, 1);
    EXPECT_EQ(p.messaging.OutgoingLines[1].substr(0, 19), "To K1ABC    :hello ");
}

TEST_F(Hooked, TheTrackedStationKeyAndTheAlarm) {
    maps::RedrawMap(p);
    Run("G");
    EXPECT_NE(PromptRow().find("No station is marked T"), std::string::npos);

    Add("K1ABC    T!221205z4000.00N/07800.00W-");
    p.maps.view.viewRange = 256;
    Run("G");
    EXPECT_EQ(p.core.CurrentStation, 1);
    EXPECT_FLOAT_EQ(p.maps.view.centreLat, 39) << "on the map G does not recentre";
    EXPECT_FLOAT_EQ(p.maps.view.cursorLat, 40);
    Run("P");
    Run("G");
    EXPECT_EQ(p.core.DisplayMode, " MP");
    EXPECT_FLOAT_EQ(p.maps.view.centreLat, 40) << "from a page the map is centred on it";
    EXPECT_EQ(p.maps.view.viewRange, 32);

    // An alarm hooks its station and shows it.
    Add("W2XYZ     !221205z3930.00N/07730.00W-");
    p.stations.AlarmStation = 2;
    core::PeriodicDuties(p);
    EXPECT_EQ(p.stations.HookedStation, 2);
    EXPECT_EQ(Row(Rows() - 3).substr(0, 17), " Hooked W2XYZ    ");
}

}  // namespace
}  // namespace ui::testing
