// The station table: finding, adding with the full-table overwrite, deleting and killing, and
// the OtherList of texts.
#include "core/station_table.h"

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "support/test_program.h"

namespace core {
namespace {

using testing_support::TestStation;

// Returns a copy without the padding, so the text stays valid when a later add or delete moves the
// entries.
std::string CallOf(Program& p, int i) {
    return std::string(TrimRight(p.stations.lines[i].GetView(CallField)));
}

// Starting from an empty table, station "K<i>" lands at index i as long as n is at most 100. The
// tests rely on this to tell which entry moved or went.
void FillTable(Program& p, int n) {
    for (int i = 1; i <= n; ++i) AddStation(p, "K" + std::to_string(i));
}

TEST(StationTable, FindIsExactAndCaseSensitive) {
    TestStation t;
    Program& p = t.program();
    AddStation(p, "W1ABC-9");
    FindStation(p, "W1ABC-9");
    EXPECT_EQ(p.core.CurrentStation, 1);
    FindStation(p, "w1abc-9");
    EXPECT_EQ(p.core.CurrentStation, -1);
    FindStation(p, "N0CALL");
    EXPECT_EQ(p.core.CurrentStation, 0) << "the own call is found at index 0";
}

// The call is padded in front of the '@' in column 11, the stamp fills columns 12 to 18, and a
// zero position with its symbol fills 19 to 37.
TEST(StationTable, ANewEntryStartsAsTheLayoutSays) {
    TestStation t;
    Program& p = t.program();
    // Has to be set before the add, which copies the current stamp into the line.
    p.core.ZuluStamp = "221730z";
    AddStation(p, "KC0XYZ");
    const StationLine& line = p.stations.lines[1];
    EXPECT_EQ(line.Get({1, 37}), "KC0XYZ    @221730z0000.00N/00000.00W/");
    EXPECT_EQ(line.Get(CommentText), std::string(43, ' '));
    EXPECT_EQ(p.stations.RepeatInterval[1], 8);
    EXPECT_EQ(p.stations.NextRepeatTime[1], 0);
    EXPECT_TRUE(p.stations.NewStationFlag);
}

TEST(StationTable, TheHundredAndFirstStationOverwritesTheOldest) {
    TestStation t;
    Program& p = t.program();
    // Filling up to 100 leaves this limit alone; the 101st add multiplies it by 0.97, giving
    // 37.83.
    p.decode.PathLimit = 39;
    FillTable(p, 100);
    ASSERT_EQ(p.stations.StationCount, 100);
    AddStation(p, "NEW");
    EXPECT_EQ(p.stations.StationCount, 100);
    EXPECT_EQ(p.core.CurrentStation, 100);
    EXPECT_EQ(CallOf(p, 100), "NEW");
    EXPECT_EQ(CallOf(p, 1), "K2") << "the oldest (K1) is gone";
    EXPECT_NEAR(p.decode.PathLimit, 39 * 0.97f, 1e-4);
    EXPECT_TRUE(p.stations.ArraysFullShown);
    EXPECT_NE(t.TextRow(p.core.TextRows - 3).find("Arrays full."), std::string::npos);

    // The notice is shown once per run.
    p.screen.Print(p.core.TextRows - 3, 1, std::string(80, ' '), 15);
    // The row was blanked just before, so a notice found now could only come from this second
    // overwrite.
    AddStation(p, "NEWER");
    EXPECT_EQ(t.TextRow(p.core.TextRows - 3).find("Arrays full."), std::string::npos);
}

// K1 is dropped, and the marked K2, which would be next in line, moves behind K100. K3 to K100
// then fill entries 1 to 98, K2 takes 99 and the new station 100.
TEST(StationTable, AMarkedSecondOldestSurvivesTheOverwrite) {
    TestStation t;
    Program& p = t.program();
    FillTable(p, 100);
    p.stations.lines[2].PutAt(MarkColumn, 'T');
    AddStation(p, "NEW");
    EXPECT_EQ(p.stations.StationCount, 100);
    EXPECT_EQ(CallOf(p, 100), "NEW");
    EXPECT_EQ(CallOf(p, 99), "K2") << "the marked station moved to the newest end";
    // The mark moves along with the line and is not used up by the rescue.
    EXPECT_EQ(p.stations.lines[99].At(MarkColumn), 'T');
    EXPECT_EQ(CallOf(p, 1), "K3");
}

// These limits lie outside the band, so an overwrite leaves them exactly as they were; 22 would
// otherwise become 21.34.
TEST(StationTable, PathLimitIsLoweredOnlyInsideItsBand) {
    for (float limit : {22.0f, 41.0f, 4.0f}) {
        SCOPED_TRACE(limit);
        TestStation t;
        Program& p = t.program();
        FillTable(p, 100);
        p.decode.PathLimit = limit;
        AddStation(p, "NEW");
        EXPECT_EQ(p.decode.PathLimit, limit);
    }
}

// Indices kept outside the table must follow the lines as they close up. Deleting entry 3 moves
// the hooked index from 4 to 3, leaves the pending index 2 alone because it lies below the gap,
// and resets the selected index 3 to -1.
TEST(StationTable, DeletingMovesTheHookedAndPendingIndices) {
    TestStation t;
    Program& p = t.program();
    FillTable(p, 5);
    p.stations.HookedStation = 4;
    p.devices.PendingFixStation = 2;
    p.stations.SelectedStation = 3;
    RemoveStation(p, 3);
    EXPECT_EQ(p.stations.StationCount, 4);
    EXPECT_EQ(CallOf(p, 3), "K4");
    EXPECT_EQ(p.stations.HookedStation, 3);
    EXPECT_EQ(p.devices.PendingFixStation, 2);
    EXPECT_EQ(p.stations.SelectedStation, -1);

    // Entry 3 is now K4, the hooked station, so the hook is cleared instead of being passed on to
    // K5, which moves into its place.
    RemoveStation(p, 3);
    EXPECT_EQ(p.stations.HookedStation, -1) << "the hooked station itself went";
    p.devices.PendingFixStation = 1;
    // The index 999 stands for the oldest entry, here entry 1.
    RemoveStation(p, 999);
    EXPECT_EQ(p.devices.PendingFixStation, -1) << "the deleted station's own fix is dropped";
}

// A '+' in the report type column brings up a question. With "y" the entry stays as '_' with its
// repeat interval back at 8 and its next repeat due at once; with "n" it leaves the table.
TEST(StationTable, KillingAnOwnObjectAsksAndMayKeepIt) {
    TestStation t;
    Program& p = t.program();
    FillTable(p, 3);
    p.stations.lines[2].PutAt(ReportTypeColumn, '+');
    // The answer is queued first because RemoveStation reads the key before it returns.
    t.Type("y");
    RemoveStation(p, 2);
    EXPECT_EQ(p.stations.StationCount, 3);
    EXPECT_EQ(p.stations.lines[2].At(ReportTypeColumn), '_');
    EXPECT_EQ(p.stations.RepeatInterval[2], 8);
    EXPECT_EQ(p.stations.NextRepeatTime[2], t.Now());

    // The first answer turned the type into '_', so '+' is put back to reach the question again.
    p.stations.lines[2].PutAt(ReportTypeColumn, '+');
    t.Type("n");
    RemoveStation(p, 2);
    EXPECT_EQ(p.stations.StationCount, 2);
}

// Type '+' brings up the question when an entry is deleted by its own index, but not when 999 asks
// for the oldest to go.
TEST(StationTable, TheOldestOwnObjectGoesWithoutAQuestion) {
    TestStation t;
    Program& p = t.program();
    FillTable(p, 2);
    p.stations.lines[1].PutAt(ReportTypeColumn, '+');
    RemoveStation(p, 999);
    EXPECT_EQ(p.stations.StationCount, 1);
    EXPECT_EQ(t.keyboard().Pending(), 0u);
}

TEST(StationTable, OtherListKeepsAtMost78Lines) {
    TestStation t;
    Program& p = t.program();
    p.core.LocalStamp = "221200 ";
    // The 79th text pushes out the first, so each remaining one sits one index lower: S2 at 1, S40
    // at 39 and S79 at 78.
    for (int i = 1; i <= 79; ++i) AddOther(p, "S" + std::to_string(i));
    EXPECT_EQ(p.stations.OtherCount, 78);
    EXPECT_EQ(p.stations.OtherList[1].Get(CallField), "S2       ");
    EXPECT_EQ(p.stations.OtherList[78].Get({1, 17}), "S79       221200 ");
    EXPECT_EQ(p.stations.OtherIndex, 78);
    EXPECT_EQ(p.decode.StatusPrefix, "Add:");
    FindOther(p, "S40");
    EXPECT_EQ(p.stations.OtherIndex, 39);
    FindOther(p, "S1");
    EXPECT_EQ(p.stations.OtherIndex, -1);
}

// An hour count is stored as the character 32 plus the count, so a blank means zero. The 200
// packets stop at 32 + 95 = 127, the highest value that is still positive in a signed char.
TEST(StationTable, HourCountsStopAt95) {
    TestStation t;
    Program& p = t.program();
    AddStation(p, "K1");
    for (int i = 0; i < 200; ++i) CountPacket(p, 1);
    EXPECT_EQ(static_cast<unsigned char>(p.stations.hours[1].At(1)), 127);
}

// Degrees are the leading digits plus minutes / 60, with north and west positive: 4903.50N is 49 +
// 3.5 / 60 = 49.058333. An unreadable digit counts as zero in its own place, so 4x03.50N gives 40
// degrees and the minutes are kept.
TEST(StationTable, LineToDegreesCountsBlankDigitsAsZero) {
    struct Case {
        const char* legend;
        const char* position;  // columns 19..37
        float lat, lon;
    };
    const Case cases[] = {
        {"plain", "4903.50N/07201.75W-", 49.058333f, 72.029167f},
        {"lower-case hemispheres", "4903.50n/07201.75w-", 49.058333f, 72.029167f},
        {"hundredths blank", "4903.  N/07201.  W-", 49.05f, 72.016667f},
        {"south and east", "3330.00S/15115.00E-", -33.5f, -151.25f},
        {"garbage digits", "4x03.50N/07201.75W-", 40.058333f, 72.029167f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        // The text ends at column 18, so the position put at 19 follows directly and the '!' in
        // column 11 is the report type.
        StationLine line("K1        !221200z");
        line.Put(19, c.position);
        LinePosition pos = LineToDegrees(line);
        EXPECT_NEAR(pos.lat, c.lat, 1e-4);
        EXPECT_NEAR(pos.lon, c.lon, 1e-4);
        EXPECT_EQ(pos.reportType, '!');
        // Index 8 of the position text is column 27, the character between latitude and longitude.
        EXPECT_EQ(pos.symTable, c.position[8]);
        EXPECT_EQ(pos.symCode, '-');
    }
    // A text that stops inside the longitude: the missing columns are no digits and no symbol.
    LinePosition cut = LineToDegrees(std::string_view("K1        !221200z4903.50S/1512"));
    EXPECT_NEAR(cut.lat, -49.058333f, 1e-4);
    // "1512" is 151 degrees and a 2 in the tens of minutes, so 151 + 20 / 60. Without a hemisphere
    // letter the longitude stays positive.
    EXPECT_NEAR(cut.lon, 151.333333f, 1e-4);
    EXPECT_EQ(cut.symCode, '\0');
}

}  // namespace
}  // namespace core
