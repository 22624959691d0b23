// The station table under many full-table overwrites: whatever way the records are stored, the
// entries stay oldest first, each keeps its own path record, hour counts and repeat values, and
// the searches find every entry at its index.
#include <gtest/gtest.h>

#include <string>

#include "core/number_text.h"
#include "core/station_table.h"
#include "support/test_program.h"

namespace core {
namespace {

using testing_support::TestStation;

std::string Call(int k) {
    return "S" + std::to_string(k);
}

// Adds station k with records that name it, so that a mix-up shows.
void AddNamed(Program& p, int k) {
    AddStation(p, Call(k));
    int i = p.core.CurrentStation;
    p.stations.paths[i].Put(2, Call(k) + ">ZOL:");
    p.stations.hours[i].PutAt(1, static_cast<char>(32 + k % 90));
    p.stations.RepeatInterval[i] = static_cast<std::int16_t>(k);
    p.stations.NextRepeatTime[i] = static_cast<float>(k) / 4;
}

// Entry i holds station k with all its records.
void ExpectEntry(Program& p, int i, int k) {
    SCOPED_TRACE("entry " + std::to_string(i) + " holds " + Call(k));
    const StationTable& t = p.stations;
    EXPECT_EQ(TrimRight(t.lines[i].GetView(CallField)), Call(k));
    EXPECT_EQ(TrimRight(t.paths[i].GetView({2, 50})), Call(k) + ">ZOL:");
    EXPECT_EQ(t.hours[i].At(1), static_cast<char>(32 + k % 90));
    EXPECT_EQ(t.RepeatInterval[i], k);
    EXPECT_EQ(t.NextRepeatTime[i], static_cast<float>(k) / 4);
    FindStation(p, Call(k));
    EXPECT_EQ(p.core.CurrentStation, i);
}

TEST(StationRecords, OverwritesKeepTheNewestHundredInOrderWithTheirRecords) {
    for (int added : {100, 101, 150, 201, 302}) {
        SCOPED_TRACE(std::to_string(added) + " stations added");
        TestStation station;
        Program& p = station.program();
        p.morse.BeepsOff = true;
        for (int k = 1; k <= added; ++k) AddNamed(p, k);
        ASSERT_EQ(p.stations.StationCount, 100);
        int oldest = added - 99;
        for (int i = 1; i <= 100; ++i) ExpectEntry(p, i, oldest + i - 1);
        FindStation(p, Call(oldest - 1));
        EXPECT_EQ(p.core.CurrentStation, -1) << "the overwritten station is gone";
        EXPECT_EQ(TrimRight(p.stations.lines[0].GetView(CallField)), "N0CALL");
    }
}

TEST(StationRecords, DeletingInsideAWrappedTableClosesTheGap) {
    TestStation station;
    Program& p = station.program();
    p.morse.BeepsOff = true;
    for (int k = 1; k <= 160; ++k) AddNamed(p, k);  // entries hold 61..160
    for (int index : {70, 2, 98}) RemoveStation(p, index);
    // 61..160 without the stations that stood at 70 (130), then 2 (62), then 98 (160).
    std::vector<int> expected;
    for (int k = 61; k <= 160; ++k) {
        if (k != 130 && k != 62 && k != 160) expected.push_back(k);
    }
    ASSERT_EQ(p.stations.StationCount, 97);
    for (int i = 1; i <= 97; ++i) ExpectEntry(p, i, expected[static_cast<std::size_t>(i - 1)]);

    // New stations go on after the newest; a full table again drops the oldest.
    for (int k = 161; k <= 165; ++k) AddNamed(p, k);
    ASSERT_EQ(p.stations.StationCount, 100);
    ExpectEntry(p, 1, 64);
    ExpectEntry(p, 100, 165);
}

// A search must find a call however it came into an entry's call field, and no longer find the
// call it replaced: through each way a line of the table can be written, in a table whose ring
// has turned, and through a line held from before a turn of the ring.
TEST(StationRecords, SearchesFollowEveryWriteToTheCallField) {
    constexpr int kEntry = 40;  // station 70 once 130 are added
    struct Case {
        const char* legend;
        void (*write)(StationTable& t);
        int foundAt;   // where the search for "NEW-1" finds it
        int replaced;  // the station no longer found, 0 for none
    };
    // clang-format off
    const Case cases[] = {
        {"Put at column 1", [](StationTable& t) { t.lines[kEntry].Put(1, "NEW-1    "); },
         kEntry, 70},
        {"Put reaching in from column 0",
         [](StationTable& t) { t.lines[kEntry].Put(0, "xNEW-1    "); }, kEntry, 70},
        {"PutAt in the call field",
         [](StationTable& t) {
             t.lines[kEntry].Put(1, "NEW-     ");
             t.lines[kEntry].PutAt(5, '1');
         }, kEntry, 70},
        {"PutPadded of the call field",
         [](StationTable& t) { t.lines[kEntry].PutPadded(CallField, "NEW-1"); }, kEntry, 70},
        {"Assign", [](StationTable& t) { t.lines[kEntry].Assign("NEW-1     @"); }, kEntry, 70},
        {"Clear, then Put",
         [](StationTable& t) {
             t.lines[kEntry].Clear();
             t.lines[kEntry].Put(1, "NEW-1");
         }, kEntry, 70},
        {"a whole line", [](StationTable& t) { t.lines[kEntry] = StationLine("NEW-1     @"); },
         kEntry, 70},
        {"another entry's line",
         [](StationTable& t) {
             t.lines[kEntry - 1].Put(1, "NEW-1    ");
             t.lines[kEntry] = t.lines[kEntry - 1];
             t.lines[kEntry - 1].Put(1, "OTHER    ");
         }, kEntry, 70},
        {"a line held across a turn",
         [](StationTable& t) {
             auto held = t.lines[kEntry + 1];
             t.lines.DropFirst();  // station 71 moves to kEntry
             held.Put(1, "NEW-1    ");
         }, kEntry, 71},
        {"a write beyond the call field", [](StationTable& t) { t.lines[kEntry].Put(10, "X"); },
         -1, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        TestStation station;
        Program& p = station.program();
        p.morse.BeepsOff = true;
        for (int k = 1; k <= 130; ++k) AddNamed(p, k);
        c.write(p.stations);
        FindStation(p, "NEW-1");
        EXPECT_EQ(p.core.CurrentStation, c.foundAt);
        if (c.replaced != 0) {
            FindStation(p, Call(c.replaced));
            EXPECT_EQ(p.core.CurrentStation, -1);
        }
        // The same call in a lower entry: the lower index is the one found.
        p.stations.lines[7].Put(1, "NEW-1    ");
        FindStation(p, "NEW-1");
        EXPECT_EQ(p.core.CurrentStation, 7);
    }
}

}  // namespace
}  // namespace core
