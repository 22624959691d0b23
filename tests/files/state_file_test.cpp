// State files: what a save writes, what a load takes back, the merge rules, and file names.
#include "files/state_file.h"

#include <gtest/gtest.h>

#include "core/station_table.h"
#include "platform/file_system.h"
#include "support/test_program.h"

namespace files {
namespace {

using testing_support::TestStation;

TEST(StateFile, FileNamesAreCompletedAsTyped) {
    struct Case {
        const char* typed;
        const char* file;
    };
    const Case cases[] = {
        {"B", "BAKS\\BACKUP.BK"},          {"b", "BAKS\\BACKUP.BK"},
        {"FIELDDAY", "BAKS\\FIELDDAY.BK"}, {"FD.SAV", "BAKS\\FD.SAV"},
        {".X", "BAKS\\.X.BK"},             {"A:\\KEEP", "A:\\KEEP.BK"},
        {"\\ROOT.BK", "\\ROOT.BK"},        {"..\\UP", "..\\UP.BK"},
        {"", "BAKS\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CompleteFileName(c.typed, "BAKS", "BK"), c.file);
    }
}

// A station with two heard stations, a text line, the own status and a view.
void Populate(Program& p) {
    p.maps.view.centreLat = 39.5f;
    p.maps.view.centreLon = 77.25f;
    p.maps.view.viewRange = 64;
    p.stations.OtherList[0].Assign("N0CALL    221200 >Own status text");
    p.stations.OtherCount = 1;
    p.stations.OtherList[1].Assign("KC0AAA    221201 >QRV on 146.52");
    core::AddStation(p, "KC0AAA");
    p.stations.lines[1].Put(11, "!221201z3903.50N/07701.75W-first");
    p.stations.paths[1].Assign("*KC0AAA>ZOL844,WIDE1-1:");
    p.stations.hours[1].Assign("#! !");
    core::AddStation(p, "OBJ1");
    p.stations.lines[2].Put(11, "+221202z3904.00N/07702.00W-own object");
}

TEST(StateFile, WritesTheRecordsInOrder) {
    TestStation t;
    Program& p = t.program();
    Populate(p);
    t.files().AddDirectory("BAKS");
    SaveState(p, "BAKS\\BACKUP.BK");
    auto saved = t.files().Contents("BAKS\\BACKUP.BK");
    ASSERT_TRUE(saved);
    std::vector<std::string> lines = platform::SplitLines(*saved);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "c, 39.5 , 77.25 , 64 ");
    EXPECT_EQ(lines[1], "l,N0CALL    221200 >Own status text");
    EXPECT_EQ(lines[2], "l,KC0AAA    221201 >QRV on 146.52");
    EXPECT_EQ(lines[3], "d,*KC0AAA>ZOL844,WIDE1-1:");
    EXPECT_EQ(lines[5].substr(0, 12), "p,KC0AAA    ");
    EXPECT_EQ(lines[6].substr(0, 12), "p,OBJ1      ");
    // Then 40 traffic lines (oldest first), the hourly counts of 0..StationCount, 10 DX lines.
    std::string tags;
    for (const auto& l : lines) tags += l.substr(0, 1);
    EXPECT_EQ(tags, "clldd" "pp" + std::string(40, 'r') + "nnn" + std::string(10, 'x'));
    EXPECT_EQ(lines[48], "n,KC0AAA   #! !");
    EXPECT_EQ(lines[50].size(), 72u) << "DX lines keep their blanks";
    EXPECT_NE(saved->find("\r\n"), std::string::npos) << "lines end with CR LF";
    EXPECT_EQ(t.TextRow(p.core.TextRows - 2).substr(0, 22), " SAVING BAKS\\BACKUP.BK");
}

TEST(StateFile, MessagesAndTheLogComeBackFromTheOwnFile) {
    TestStation a;
    Program& p = a.program();
    p.stations.OtherList[0].Assign("N0CALL    221200 >Own");
    p.decode.LogCount = 1;
    p.decode.LogList[1].Assign("KC0AAA    221201 >a LOG line");
    a.files().AddFile("BAKS/X.BK", "");
    std::string file = "l,N0CALL    221100 >Own, earlier\r\n"
                       "s,To KC0AAA   :Hello there{12\r\n"
                       "t,KC0BBB   :Hi N0CALL{7\r\n"
                       "a,KC0AAA    221201 >a LOG line\r\n";
    a.files().AddFile("BAKS/MINE.BK", file);
    LoadState(p, "MINE", false);
    EXPECT_EQ(p.messaging.OutgoingCount, 1);
    EXPECT_EQ(p.messaging.IncomingCount, 1);
    EXPECT_EQ(p.decode.LogCount, 1);

    // Another station's file brings no messages.
    a.files().AddFile("BAKS/THEIRS.BK", "l,W9XYZ     221100 >Theirs\r\n"
                                        "s,To KC0AAA   :Not mine{13\r\n");
    LoadState(p, "THEIRS", false);
    EXPECT_EQ(p.messaging.OutgoingCount, 0);
    EXPECT_EQ(p.messaging.IncomingCount, 0);
}

TEST(StateFile, AMissingDirectoryAbandonsTheSave) {
    TestStation t;
    Populate(t.program());
    SaveState(t.program(), "BAKS\\FIELDDAY.BK");
    EXPECT_FALSE(t.files().Contents("BAKS\\FIELDDAY.BK"));
    EXPECT_EQ(t.TextRow(t->core.TextRows - 2).substr(0, 24), " SAVING BAKS\\FIELDDAY.BK");
}

TEST(StateFile, ALoadBringsBackWhatASaveWrote) {
    TestStation a;
    Populate(a.program());
    a.files().AddDirectory("BAKS");
    SaveState(a.program(), "BAKS\\BACKUP.BK");

    TestStation b;
    Program& p = b.program();
    p.stations.OtherList[0].Assign("N0CALL    221300 >Newer own status");
    b.files().AddFile("BAKS/BACKUP.BK", *a.files().Contents("BAKS\\BACKUP.BK"));
    LoadState(p, "B", false);
    EXPECT_EQ(p.maps.view.centreLat, 39.5f);
    EXPECT_EQ(p.maps.view.centreLon, 77.25f);
    EXPECT_EQ(p.maps.view.viewRange, 64);
    ASSERT_EQ(p.stations.StationCount, 2);
    EXPECT_EQ(b.StationLine(1), "KC0AAA    !221201z3903.50N/07701.75W-first");
    EXPECT_EQ(p.stations.lines[2].At(core::ReportTypeColumn), '*')
        << "an own object saved as scheduled comes back as a live object";
    EXPECT_EQ(p.stations.paths[1].Trimmed(), "*KC0AAA>ZOL844,WIDE1-1:");
    EXPECT_EQ(p.stations.hours[1].Trimmed(), "#! !");
    // Saved by this station: the current own status stays, the saved texts follow it.
    EXPECT_EQ(p.stations.OtherList[0].Trimmed(), "N0CALL    221300 >Newer own status");
    EXPECT_EQ(p.stations.OtherCount, 1);
    EXPECT_EQ(p.stations.OtherList[1].Trimmed(), "KC0AAA    221201 >QRV on 146.52");
    EXPECT_EQ(p.display.FadeTime, 120) << "BACKUP.BK is today's data: no fading";
}

TEST(StateFile, AnotherStationsFileKeepsItsOwnLineAsAnOrdinaryText) {
    TestStation t;
    Program& p = t.program();
    p.stations.OtherList[0].Assign("N0CALL    221300 >Mine");
    t.files().AddFile("BAKS/OTHER.BK",
                      "l,W9XYZ     221100 >Theirs\r\nl,KC0AAA    221101 >hello\r\n");
    LoadState(p, "OTHER", false);
    EXPECT_EQ(p.stations.OtherCount, 2);
    EXPECT_EQ(p.stations.OtherList[1].Trimmed(), "W9XYZ     221100 >Theirs");
    EXPECT_EQ(p.display.FadeTime, 0) << "an older file's stations fade";
}

TEST(StateFile, AnEndRecordStopsTheLoad) {
    TestStation t;
    t.files().AddFile("BAKS/X.BK", "p,K1AAA     !221200z3900.00N/07700.00W-\r\ne,\r\n"
                                   "p,K1BBB     !221200z3900.00N/07700.00W-\r\n");
    LoadState(t.program(), "X", false);
    EXPECT_EQ(t->stations.StationCount, 1);
}

TEST(StateFile, AppendingKeepsTheTableAndSkipsHourCounts) {
    TestStation t;
    Program& p = t.program();
    core::AddStation(p, "K1OLD");
    p.stations.hours[1].Assign("$");
    t.files().AddFile("BAKS/X.BK", "p,K1NEW     !221200z3900.00N/07700.00W-\r\n"
                                   "n,N0CALL   !\r\nn,K1NEW    %%\r\n");
    LoadState(p, "X", true);
    ASSERT_EQ(p.stations.StationCount, 2);
    EXPECT_EQ(t.StationLine(1).substr(0, 5), "K1OLD");
    EXPECT_EQ(t.StationLine(2).substr(0, 5), "K1NEW");
    EXPECT_EQ(p.stations.hours[1].Trimmed(), "$");
}

TEST(StateFile, TooManyStationsOverwriteTheLastEntry) {
    TestStation t;
    std::string file;
    for (int i = 1; i <= 105; ++i) {
        file += "p,K" + std::to_string(i) + "       !221200z3900.00N/07700.00W-\r\n";
    }
    t.files().AddFile("BAKS/X.BK", file);
    LoadState(t.program(), "X", false);
    EXPECT_EQ(t->stations.StationCount, 100);
    EXPECT_EQ(t.StationLine(100).substr(0, 4), "K105");
    EXPECT_EQ(t.StationLine(99).substr(0, 3), "K99");
}

TEST(StateFile, AMissingFileLoadsNothingAndSaysNothing) {
    TestStation t;
    core::AddStation(t.program(), "K1OLD");
    LoadState(t.program(), "NOSUCH", true);
    EXPECT_EQ(t->stations.StationCount, 1);
    EXPECT_EQ(t.TextRow(1).substr(60), std::string(20, ' '));
}

}  // namespace
}  // namespace files
