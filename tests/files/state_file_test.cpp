// State files: what a save writes, what a load takes back, the merge rules, the limits of every
// table, the records a file may hold to steer the station, and file names.
#include "files/state_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/station_table.h"
#include "platform/file_system.h"
#include "support/test_program.h"

namespace files {
namespace {

using testing_support::TestStation;

// A plain name goes into the given directory, while one with a slash, backslash or drive stays
// where it points. The extension is added unless a dot occurs after the first character, and a dot
// in a directory counts too: /home/op.d/Field stays as it is, whereas .X and ..\UP, which begin
// with a dot, get .BK. An empty name gives the directory alone, so a caller has to deal with that
// answer itself.
TEST(StateFile, FileNamesAreCompletedAsTyped) {
    struct Case {
        const char* typed;
        const char* file;
    };
    const Case cases[] = {
        {"B", "BAKS\\BACKUP.BK"},
        {"b", "BAKS\\BACKUP.BK"},
        {"FIELDDAY", "BAKS\\FIELDDAY.BK"},
        {"FD.SAV", "BAKS\\FD.SAV"},
        {".X", "BAKS\\.X.BK"},
        {"A:\\KEEP", "A:\\KEEP.BK"},
        {"\\ROOT.BK", "\\ROOT.BK"},
        {"..\\UP", "..\\UP.BK"},
        {"", "BAKS\\"},
        {"/home/op/Field", "/home/op/Field.BK"},
        {"/home/op.d/Field", "/home/op.d/Field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CompleteFileName(c.typed, "BAKS", "BK"), c.file);
    }
}

// A station with two heard stations, a text line, the own status and a view.
void Populate(Program& p) {
    // 39.5 and 77.25 have exact float values, so they are written to the file without rounding and
    // can be compared with plain equality after a load.
    p.maps.view.centreLat = 39.5f;
    p.maps.view.centreLon = 77.25f;
    p.maps.view.viewRange = 64;
    // Entry 0 is the station's own status and is not included in OtherCount; the texts of others
    // start at 1, so a count of 1 means that entries 0 and 1 are in use.
    p.stations.OtherList[0].Assign("N0CALL    221200 >Own status text");
    p.stations.OtherCount = 1;
    p.stations.OtherList[1].Assign("KC0AAA    221201 >QRV on 146.52");
    core::AddStation(p, "KC0AAA");
    // AddStation has put the call into the first ten columns, so the report starts at column 11.
    p.stations.lines[1].Put(11, "!221201z3903.50N/07701.75W-first");
    p.stations.paths[1].Assign("*KC0AAA>ZOL844,WIDE1-1:");
    p.stations.hours[1].Assign("#! !");
    core::AddStation(p, "OBJ1");
    // The + in the report type column marks an own object that is scheduled. A load turns it into
    // a live one marked *, which the tests of a save followed by a load depend on.
    p.stations.lines[2].Put(11, "+221202z3904.00N/07702.00W-own object");
}

// The order matters to the loader: the first l record tells whose file it is, and the d records
// with the paths come before the p records of their stations.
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
    // A number is written with a blank on both sides, and the loader has to accept this form.
    EXPECT_EQ(lines[0], "c, 39.5 , 77.25 , 64 ");
    EXPECT_EQ(lines[1], "l,N0CALL    221200 >Own status text");
    EXPECT_EQ(lines[2], "l,KC0AAA    221201 >QRV on 146.52");
    EXPECT_EQ(lines[3], "d,*KC0AAA>ZOL844,WIDE1-1:");
    EXPECT_EQ(lines[5].substr(0, 12), "p,KC0AAA    ");
    EXPECT_EQ(lines[6].substr(0, 12), "p,OBJ1      ");
    // Then 40 traffic lines (oldest first), the hourly counts of 0..StationCount, 10 DX lines.
    std::string tags;
    // Joins the first letter of every line, so that one comparison checks the order of the record
    // kinds and how many there are of each.
    for (const auto& l : lines) tags += l.substr(0, 1);
    EXPECT_EQ(tags,
              "clldd"
              "pp" +
                  std::string(40, 'r') + "nnn" + std::string(10, 'x'));
    EXPECT_EQ(lines[48], "n,KC0AAA   #! !");
    // Two characters of tag and a field of 70.
    EXPECT_EQ(lines[50].size(), 72u) << "DX lines keep their blanks";
    EXPECT_NE(saved->find("\r\n"), std::string::npos) << "lines end with CR LF";
    EXPECT_EQ(t.TextRow(p.core.TextRows - 2).substr(0, 22), " SAVING BAKS\\BACKUP.BK");
}

TEST(StateFile, MessagesAndTheLogComeBackFromTheOwnFile) {
    TestStation a;
    Program& p = a.program();
    p.stations.OtherList[0].Assign("N0CALL    221200 >Own");
    // The LOG already holds the very line that the file brings, and one entry must be left
    // afterwards, not two.
    p.decode.LogCount = 1;
    p.decode.LogList[1].Assign("KC0AAA    221201 >a LOG line");
    a.files().AddFile("BAKS/X.BK", "");
    // The first l record carries this station's call with another time and text. The file still
    // counts as its own, so ownership goes by the call and not by the whole line. The s records
    // are outgoing messages and the t records incoming ones.
    std::string file =
        "l,N0CALL    221100 >Own, earlier\r\n"
        "s,To KC0AAA   :Hello there{12\r\n"
        "t,KC0BBB   :Hi N0CALL{7\r\n"
        "a,KC0AAA    221201 >a LOG line\r\n";
    a.files().AddFile("BAKS/MINE.BK", file);
    LoadState(p, "MINE", false);
    EXPECT_EQ(p.messaging.OutgoingCount, 1);
    EXPECT_EQ(p.messaging.IncomingCount, 1);
    EXPECT_EQ(p.decode.LogCount, 1);

    // Another station's file brings no messages.
    a.files().AddFile("BAKS/THEIRS.BK",
                      "l,W9XYZ     221100 >Theirs\r\n"
                      "s,To KC0AAA   :Not mine{13\r\n");
    // The previous load left one message in each list. A replacing load empties them even though
    // it refuses the messages of the other station's file, so both counts go from 1 to 0.
    LoadState(p, "THEIRS", false);
    EXPECT_EQ(p.messaging.OutgoingCount, 0);
    EXPECT_EQ(p.messaging.IncomingCount, 0);
}

// Saving the state has this side effect on a log that is open for another purpose, so code that
// saves cannot count on the NMEA log staying open.
TEST(StateFile, ASaveClosesTheNmeaLog) {
    TestStation t;
    Program& p = t.program();
    t.files().AddDirectory("BAKS");
    p.devices.NmeaLogOpen = true;
    p.devices.NmeaLogName = "logs\\NMEA1200.22";
    ASSERT_TRUE(SaveState(p, "BAKS\\BACKUP.BK"));
    EXPECT_FALSE(p.devices.NmeaLogOpen);
}

// BAKS is deliberately not created. The SAVING notice appears before the write is tried, so it is
// on the screen although no file results, and it must not be taken as proof of a save.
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

    // A second station with empty tables, so that whatever is found in it below came out of the
    // file.
    TestStation b;
    Program& p = b.program();
    // Differs from the saved status in time and text, to show which of the two survives the load.
    p.stations.OtherList[0].Assign("N0CALL    221300 >Newer own status");
    b.files().AddFile("BAKS/BACKUP.BK", *a.files().Contents("BAKS\\BACKUP.BK"));
    // B stands for BACKUP.BK. The name matters beyond finding the file, because the fade time
    // checked at the end depends on it.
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

// The first l record has a foreign call, so it is kept as text 1 and the next one becomes text 2,
// while entry 0 stays this station's own. In a file of its own that first line would not be
// counted.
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

// K1BBB stands after the e record and is not read, so the count stays at 1.
TEST(StateFile, AnEndRecordStopsTheLoad) {
    TestStation t;
    t.files().AddFile("BAKS/X.BK",
                      "p,K1AAA     !221200z3900.00N/07700.00W-\r\ne,\r\n"
                      "p,K1BBB     !221200z3900.00N/07700.00W-\r\n");
    LoadState(t.program(), "X", false);
    EXPECT_EQ(t->stations.StationCount, 1);
}

// Hour counts are stored by position: the first n record is for entry 0 and the second for station
// 1. In an appended table station 1 is K1OLD, so taking the counts of K1NEW would overwrite the $
// that belongs to another station.
TEST(StateFile, AppendingKeepsTheTableAndSkipsHourCounts) {
    TestStation t;
    Program& p = t.program();
    core::AddStation(p, "K1OLD");
    p.stations.hours[1].Assign("$");
    t.files().AddFile("BAKS/X.BK",
                      "p,K1NEW     !221200z3900.00N/07700.00W-\r\n"
                      "n,N0CALL   !\r\nn,K1NEW    %%\r\n");
    LoadState(p, "X", true);
    ASSERT_EQ(p.stations.StationCount, 2);
    EXPECT_EQ(t.StationLine(1).substr(0, 5), "K1OLD");
    EXPECT_EQ(t.StationLine(2).substr(0, 5), "K1NEW");
    EXPECT_EQ(p.stations.hours[1].Trimmed(), "$");
}

// The table ends at index 100. K100 to K105 all land there in turn and the last one stays, while
// K99 keeps its place.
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

// A missing file is an ordinary case, met for example on a first start, and is passed over in
// silence. Other read failures are shown to the operator.
TEST(StateFile, AMissingFileLoadsNothingAndSaysNothing) {
    TestStation t;
    core::AddStation(t.program(), "K1OLD");
    LoadState(t.program(), "NOSUCH", true);
    EXPECT_EQ(t->stations.StationCount, 1);
    EXPECT_EQ(t.TextRow(1).substr(60), std::string(20, ' '));
}

// Every kind of record the station writes, in one table that is saved and read back.
void PopulateEveryKind(Program& p) {
    // Starts from the basic table and adds to it, so that a round trip covers every list a save
    // writes.
    Populate(p);
    // With the + from Populate the comparison after the load would fail, since a scheduled object
    // comes back as *.
    p.stations.lines[2].PutAt(core::ReportTypeColumn, '*');  // a live object comes back as is
    p.stations.paths[2].Assign("*OBJ1>ZOL844,WIDE2-2:");
    p.stations.hours[0].Assign("!\"#");
    // Starts with blanks on purpose: the position of a character within the counts has to survive,
    // so a load may not trim on the left.
    p.stations.hours[2].Assign("  $ %");
    p.stations.OtherList[2].Assign("W9XYZ     221203 >second text");
    p.stations.OtherCount = 2;
    auto& m = p.messaging;
    m.OutgoingLines[1] = "To KC0AAA   :Hello there        {12";
    m.OutgoingLines[2] = "WW W9XYZ    *ACK* ok then              {13";
    m.OutgoingCount = 2;
    m.IncomingLines[1] = "KC0BBB   :Hi N0CALL{7";
    m.IncomingCount = 1;
    for (int i = 1; i <= 40; ++i) {
        // Every third line stays blank, 13 of the 40. Blank lines must be saved as well, or the
        // lines after them would move up in the ring.
        if (i % 3 != 0) {
            m.TrafficRing[static_cast<std::size_t>(i)].Assign(
                "K" + std::to_string(i) + ">W1AW   :traffic line " + std::to_string(i));
        }
    }
    // The newest line is then at index 7 and the oldest at 8, so a save that simply wrote from 1
    // to 40 would give the wrong order.
    m.TrafficNext = 7;
    auto& d = p.decode;
    d.LogList[1].Assign("KC0AAA    221201 >QRV on 146.52");
    d.LogList[2].Assign("KC0BBB    221202 :Hi N0CALL{7");
    d.LogCount = 2;
    // The DX list starts at index 0, unlike the lists above, which are filled from 1.
    for (std::size_t i = 0; i < d.DxList.size(); ++i) {
        d.DxList[i].Assign("DX de W" + std::to_string(i) + "AA:  14025.0  JA1XYZ  cw");
    }
}

// The traffic ring oldest first, as a save writes it.
std::vector<std::string> RingOldestFirst(const Program& p) {
    const auto& m = p.messaging;
    std::vector<std::string> lines;
    for (int k = 1; k <= 40; ++k) {
        // TrafficNext is the index written last, so the oldest line follows it. With 7, k = 1
        // gives 7 % 40 + 1 = 8, k = 33 gives 40, k = 34 wraps to 1 and k = 40 ends at 7.
        lines.emplace_back(
            m.TrafficRing[static_cast<std::size_t>((m.TrafficNext + k - 1) % 40 + 1)].Trimmed());
    }
    return lines;
}

TEST(StateFile, ASavedTableOfEveryKindLoadsBackIdentical) {
    TestStation a;
    Program& saved = a.program();
    PopulateEveryKind(saved);
    a.files().AddDirectory("BAKS");
    ASSERT_TRUE(SaveState(saved, "BAKS\\BACKUP.BK"));

    TestStation b;
    Program& p = b.program();
    // A load of the station's own file keeps the current status and drops the saved one. Both
    // stations therefore need the same status beforehand, or entry 0 would differ in the
    // comparison.
    p.stations.OtherList[0] = saved.stations.OtherList[0];
    b.files().AddFile("BAKS/BACKUP.BK", *a.files().Contents("BAKS\\BACKUP.BK"));
    ASSERT_EQ(LoadState(p, "B", false), platform::Fault::None);

    EXPECT_EQ(p.maps.view.centreLat, saved.maps.view.centreLat);
    EXPECT_EQ(p.maps.view.centreLon, saved.maps.view.centreLon);
    EXPECT_EQ(p.maps.view.viewRange, saved.maps.view.viewRange);
    const auto& t = p.stations;
    const auto& st = saved.stations;
    ASSERT_EQ(t.OtherCount, st.OtherCount);
    // Begins at 0 to include the own status, which the count leaves out.
    for (int i = 0; i <= t.OtherCount; ++i) {
        EXPECT_EQ(t.OtherList[static_cast<std::size_t>(i)],
                  st.OtherList[static_cast<std::size_t>(i)])
            << "text line " << i;
    }
    ASSERT_EQ(t.StationCount, st.StationCount);
    for (int i = 1; i <= t.StationCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(t.lines[k], st.lines[k]) << "station " << i;
        EXPECT_EQ(t.paths[k], st.paths[k]) << "path " << i;
    }
    // Hour counts also have an entry 0, while the station lines and paths above are compared from
    // 1.
    for (int i = 0; i <= t.StationCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(t.hours[k], st.hours[k]) << "hour counts " << i;
    }
    const auto& m = p.messaging;
    const auto& sm = saved.messaging;
    ASSERT_EQ(m.OutgoingCount, sm.OutgoingCount);
    ASSERT_EQ(m.IncomingCount, sm.IncomingCount);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(m.OutgoingLines[static_cast<std::size_t>(i)],
                  sm.OutgoingLines[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(m.IncomingLines[1], sm.IncomingLines[1]);
    // Compared by age and not by index. The load fills the ring from 1 to 40, so the oldest line
    // moves from index 8 to index 1 although the order is the same.
    EXPECT_EQ(RingOldestFirst(p), RingOldestFirst(saved));
    ASSERT_EQ(p.decode.LogCount, saved.decode.LogCount);
    for (int i = 1; i <= p.decode.LogCount; ++i) {
        EXPECT_EQ(p.decode.LogList[static_cast<std::size_t>(i)].Line(),
                  saved.decode.LogList[static_cast<std::size_t>(i)].Line());
    }
    EXPECT_EQ(p.decode.DxList, saved.decode.DxList);
}

// An append takes the l, d, p and a records and passes over s, t, r and n. The file contains one
// of each skipped kind, so that taking any of them would change a count or a field checked below.
TEST(StateFile, AppendingIntoAFullerTableAddsStationsPathsTextsAndTheLogOnly) {
    TestStation t;
    Program& p = t.program();
    p.stations.OtherList[0].Assign("N0CALL    221300 >Mine");
    core::AddStation(p, "K1OLD");
    p.stations.paths[1].Assign("*K1OLD>ZOL:");
    p.stations.OtherList[1].Assign("K1OLD     221100 >old text");
    p.stations.OtherCount = 1;
    p.decode.LogList[1].Assign("K1OLD     221100 >old text");
    p.decode.LogCount = 1;
    t.files().AddFile("BAKS/X.BK",
                      "l,N0CALL    221000 >Mine, saved\r\n"
                      "l,K1NEW     221200 >new text\r\n"
                      "d,*K1NEW>ZOL,WIDE:\r\n"
                      "s,To K1NEW    :skipped{10\r\n"
                      "t,K1NEW    :skipped too{3\r\n"
                      "p,K1NEW     !221200z3900.00N/07700.00W-\r\n"
                      "a,K1NEW     221200 >new text\r\n"
                      "r,K1NEW>W1AW   :skipped traffic\r\n"
                      "n,K1NEW    %%\r\n");
    LoadState(p, "X", true);
    ASSERT_EQ(p.stations.StationCount, 2);
    EXPECT_EQ(t.StationLine(1).substr(0, 5), "K1OLD");
    EXPECT_EQ(t.StationLine(2).substr(0, 5), "K1NEW");
    EXPECT_EQ(p.stations.paths[1].Trimmed(), "*K1OLD>ZOL:")
        << "the old path stays with its station";
    // The d record is read before its station exists. Its path must therefore go behind the
    // stations that were there when the load began: one old station plus the first path gives
    // index 2.
    EXPECT_EQ(p.stations.paths[2].Trimmed(), "*K1NEW>ZOL,WIDE:") << "the new one goes with the new";
    // One old text and two from the file. When appending, even a first line with the station's own
    // call is kept as a text and does not touch entry 0.
    EXPECT_EQ(p.stations.OtherCount, 3) << "the saved own line is an ordinary text here";
    EXPECT_EQ(p.stations.OtherList[3].Trimmed(), "K1NEW     221200 >new text");
    // One line that was there and one from the file; the old line is not replaced.
    EXPECT_EQ(p.decode.LogCount, 2);
    EXPECT_EQ(p.messaging.OutgoingCount, 0);
    EXPECT_EQ(p.messaging.IncomingCount, 0);
    EXPECT_EQ(p.messaging.TrafficNext, 0);
    EXPECT_EQ(p.stations.hours[2].Trimmed(), "");
}

// More records of each kind than its table holds: the count stops at the table's last index
// and every further record overwrites that last entry, never the one before or anything beside.
TEST(StateFile, RecordsBeyondEveryTablesCapacityOverwriteItsLastEntry) {
    using Reader = std::function<std::string(const Program&, int)>;
    // The number of records is chosen to go past lastIndex, the highest index the table may use.
    // For lists filled from 1 that is four records too many; for the hour counts and DX lines,
    // which start at 0, it is three.
    struct Case {
        const char* legend;
        const char* tag;
        int records;
        int lastIndex;
        std::function<int(const Program&)> count;  // nullptr: the table keeps no count
        Reader entry;
    };
    auto other = [](const Program& p, int i) {
        return std::string(p.stations.OtherList[static_cast<std::size_t>(i)].Trimmed());
    };
    auto path = [](const Program& p, int i) {
        return std::string(p.stations.paths[static_cast<std::size_t>(i)].Trimmed());
    };
    auto station = [](const Program& p, int i) {
        return std::string(p.stations.lines[static_cast<std::size_t>(i)].Trimmed());
    };
    auto log = [](const Program& p, int i) {
        return std::string(p.decode.LogList[static_cast<std::size_t>(i)].Trimmed());
    };
    auto outgoing = [](const Program& p, int i) {
        return p.messaging.OutgoingLines[static_cast<std::size_t>(i)];
    };
    auto incoming = [](const Program& p, int i) {
        return p.messaging.IncomingLines[static_cast<std::size_t>(i)];
    };
    auto traffic = [](const Program& p, int i) {
        return std::string(p.messaging.TrafficRing[static_cast<std::size_t>(i)].Trimmed());
    };
    auto hours = [](const Program& p, int i) {
        return std::string(p.stations.hours[static_cast<std::size_t>(i)].Trimmed());
    };
    auto dx = [](const Program& p, int i) {
        return std::string(p.decode.DxList[static_cast<std::size_t>(i)].Trimmed());
    };
    // clang-format off
    const Case cases[] = {
        {"texts list",     "l,",  82, 78,  [](const Program& p) { return p.stations.OtherCount; }, other},
        {"path records",   "d,", 104, 100, nullptr, path},
        {"stations",       "p,", 104, 100, [](const Program& p) { return p.stations.StationCount; }, station},
        {"LOG",            "a,",  82, 78,  [](const Program& p) { return p.decode.LogCount; }, log},
        {"outgoing",       "s,",  44, 40,  [](const Program& p) { return p.messaging.OutgoingCount; }, outgoing},
        {"incoming",       "t,",  44, 40,  [](const Program& p) { return p.messaging.IncomingCount; }, incoming},
        {"traffic ring",   "r,",  44, 40,  [](const Program& p) { return p.messaging.TrafficNext; }, traffic},
        {"hour counts",    "n,", 104, 100, nullptr, hours},
        {"DX lines",       "x,",  13, 9,   nullptr, dx},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        TestStation t;
        Program& p = t.program();
        p.stations.OtherList[0].Assign("N0CALL    221300 >Mine");
        // The station's own file, so that messages, traffic and hour counts are taken.
        std::string file = "l,N0CALL    221000 >Mine\r\n";
        // Builds a record from its number, with the call padded to nine characters. Record 104 is
        // K104, five blanks and then rec 104, or #104 for hour counts, so an entry shows which
        // record it came from.
        auto content = [&](int j) {
            std::string n = std::to_string(j);
            if (std::string(c.tag) == "n,")
                return "K" + n + std::string(9 - 1 - n.size(), ' ') + "#" + n;
            return "K" + n + std::string(9 - 1 - n.size(), ' ') + " rec " + n;
        };
        for (int j = 1; j <= c.records; ++j) file += std::string(c.tag) + content(j) + "\r\n";
        t.files().AddFile("BAKS/X.BK", file);
        LoadState(p, "X", false);
        if (c.count) {
            EXPECT_EQ(c.count(p), c.lastIndex);
        }
        // The last record read is in the last entry, the one before the limit in its place.
        std::string last = content(c.records);
        // In a list filled from 1 the entry before the last holds the record of the same number:
        // text 77 holds record 77. In the two lists that start at 0 it is one higher: DX entry 8
        // holds record 9, and hour entry 99 holds record 100.
        std::string beforeLast = content(
            c.lastIndex - (std::string(c.tag) == "x," || std::string(c.tag) == "n," ? 0 : 1));
        auto stored = [](std::string s, std::string_view tag) {
            // Hour counts are stored from the record's tenth character on.
            return tag == "n," ? s.substr(9) : s;
        };
        EXPECT_EQ(c.entry(p, c.lastIndex), stored(last, c.tag));
        // Guards against an overflow that shifts the list or writes one place too low.
        EXPECT_EQ(c.entry(p, c.lastIndex - 1), stored(beforeLast, c.tag));
    }
}

// The lines are far longer than any field. A station line is cut at 80 characters and a message at
// 84; what is left over is dropped and does not run into the next entry.
TEST(StateFile, OverlongRecordsAreCutToTheirField) {
    TestStation t;
    Program& p = t.program();
    p.stations.OtherList[0].Assign("N0CALL    221300 >Mine");
    std::string longText(5000, 'x');
    t.files().AddFile("BAKS/X.BK",
                      "l,N0CALL    221000 >Mine\r\n"
                      "p,K1LONG    !221200z3900.00N/07700.00W-" +
                          longText +
                          "\r\n"
                          "d,*K1LONG>ZOL:" +
                          longText +
                          "\r\n"
                          "s,To K1LONG   :" +
                          longText +
                          "\r\n"
                          "t,K1LONG   :" +
                          longText + "\r\n");
    LoadState(p, "X", false);
    EXPECT_EQ(p.stations.lines[1].View().size(), 80u);
    // Columns count from 1, so 80 is the last one. An x there shows that the field was filled to
    // its end and not cut short.
    EXPECT_EQ(p.stations.lines[1].At(80), 'x');
    EXPECT_EQ(p.stations.lines[2].Trimmed(), "") << "the neighbour is untouched";
    EXPECT_EQ(p.stations.paths[1].View().substr(0, 14), "*K1LONG>ZOL:xx");
    EXPECT_EQ(p.messaging.OutgoingLines[1].size(), 84u);
    EXPECT_EQ(p.messaging.IncomingLines[1].size(), 84u);
}

// The record is taken whole or not at all: a range of 0 or -8 also leaves the valid centre unused.
// 1E39 is refused because it is beyond the largest float, about 3.4E38. Text after the third
// number, as in the last case, does no harm.
TEST(StateFile, AViewNoMapCouldShowLeavesTheViewAlone) {
    struct Case {
        const char* record;
        float lat, lon, range;
    };
    const Case cases[] = {
        {"c, 40.5 , 78 , 128 ", 40.5f, 78, 128}, {"c, 40.5 , 78 , 0 ", 39, 77, 64},
        {"c, 40.5 , 78 , -8 ", 39, 77, 64},      {"c, 1E39 , 78 , 128 ", 39, 77, 64},
        {"c, 40.5 , 78 , 1E39 ", 39, 77, 64},    {"c, 40.5 , 78 , 128 {12", 40.5f, 78, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        TestStation t;
        Program& p = t.program();
        // Differs from the view in the records, so that a centre or range taken by mistake shows
        // up.
        p.maps.view.centreLat = 39;
        p.maps.view.centreLon = 77;
        p.maps.view.viewRange = 64;
        t.files().AddFile("BAKS/X.BK", std::string(c.record) + "\r\n");
        LoadState(p, "X", false);
        EXPECT_EQ(p.maps.view.centreLat, c.lat);
        EXPECT_EQ(p.maps.view.centreLon, c.lon);
        EXPECT_EQ(p.maps.view.viewRange, c.range);
    }
}

// A state file may come from another machine: the save it asks for stays in BAKS.
TEST(StateFile, ASaveRecordKeepsItsNameInsideBaks) {
    struct Case {
        const char* record;
        const char* written;  // nullptr: nothing written anywhere
    };
    // The accepted name is a bare file name. Both kinds of slash, a parent directory and a drive
    // are refused, even C:x, which has no separator at all.
    const Case cases[] = {
        {"f,FIELD.BK", "BAKS\\FIELD.BK"},
        {"f,../x", nullptr},
        {"f,..\\x", nullptr},
        {"f,C:\\x", nullptr},
        {"f,C:x", nullptr},
        {"f,SUB\\x", nullptr},
        {"f,/tmp/x", nullptr},
        {"f,", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        TestStation t;
        Program& p = t.program();
        Populate(p);
        t.files().AddDirectory("BAKS");
        // These directories exist, so when nothing is written there the cause is the rule about
        // names and not a missing directory.
        t.files().AddDirectory("BAKS/SUB");
        t.files().AddDirectory("/tmp");
        t.files().AddFile("BAKS/NET.BK", std::string(c.record) + "\r\n");
        // Compares the list of all files before and after the load, so a file written in an
        // unexpected place is found as well.
        std::vector<std::string> before = t.files().AllFiles();
        // Loaded as an append, so the populated tables are still there to be saved when the f
        // record is reached.
        LoadState(p, "NET", true);
        std::vector<std::string> after = t.files().AllFiles();
        if (c.written == nullptr) {
            EXPECT_EQ(after, before);
            // An f record without a name writes nothing either, but the message is expected only
            // where a name was given.
            if (std::string(c.record) != "f,") {
                EXPECT_NE(t.TextRow(p.core.TextRows - 1).find("must stay inside BAKS"),
                          std::string::npos);
            }
        } else {
            auto bytes = t.files().Contents(c.written);
            ASSERT_TRUE(bytes);
            // The start of the view record for latitude 39.5, the first line of a saved state; it
            // shows that a real state was written.
            EXPECT_EQ(bytes->substr(0, 4), "c, 3");
        }
    }
}

// Even in an append, a z record removes what was in the tables. The station after it is still
// read, so 1 is left where a plain append would give 2 + 1 = 3.
TEST(StateFile, AClearRecordEmptiesTheTablesAndNotesTheTime) {
    TestStation t;
    Program& p = t.program();
    Populate(p);
    // Both fields are indexes into the station table. Left unchanged they would point at entries
    // that are gone or, worse, at a station loaded later into the same place, so clearing has to
    // set them to -1.
    p.stations.AlarmStation = 2;
    p.stations.HookedStation = 1;
    // Moves the clock on, so that the time noted by the record differs from the time at which the
    // station was made.
    t.clock().Advance(100);
    t.files().AddFile("BAKS/X.BK", "z,\r\np,K1NEW     !221200z3900.00N/07700.00W-\r\n");
    LoadState(p, "X", true);
    ASSERT_EQ(p.stations.StationCount, 1);
    EXPECT_EQ(t.StationLine(1).substr(0, 5), "K1NEW");
    EXPECT_EQ(p.stations.OtherCount, 0);
    EXPECT_EQ(p.stations.AlarmStation, -1) << "no alarm for an entry that is gone";
    EXPECT_EQ(p.stations.HookedStation, -1);
    EXPECT_FLOAT_EQ(p.tnc.ModemTime, t.Now());
}

// A replacing load may empty the tables only once the file has been read; otherwise a disk error
// would cost the operator the whole session. The returned Fault tells the caller which of the two
// failures occurred.
TEST(StateFile, AReplacingLoadOfAFileThatCannotBeReadKeepsTheTable) {
    TestStation t;
    Program& p = t.program();
    Populate(p);
    EXPECT_EQ(LoadState(p, "NOSUCH", false), platform::Fault::PathNotFound) << "no BAKS at all";
    EXPECT_EQ(p.stations.StationCount, 2);
    EXPECT_EQ(t.TextRow(p.core.TextRows - 1).substr(0, 12), std::string(12, ' ')) << "no word";

    t.files().AddFile("BAKS/BAD.BK", "p,K1NEW     !221200z3900.00N/07700.00W-\r\n");
    // Here the file exists but reading it fails, which is reported on the prompt row, unlike the
    // missing file above.
    t.files().FailNextRead("BAKS\\BAD.BK", platform::Fault::DeviceIo);
    // Queued beforehand, since the load waits for a key after showing its message.
    t.Press("Enter");
    EXPECT_EQ(LoadState(p, "BAD", false), platform::Fault::DeviceIo);
    EXPECT_EQ(p.stations.StationCount, 2);
    EXPECT_EQ(t.TextRow(p.core.TextRows - 1).substr(0, 44),
              " LOAD FAILED (device I/O error): BAKS\\BAD.BK");
    EXPECT_EQ(t.keyboard().Pending(), 0u) << "and waits for a key";
}

// A save that cannot be written is named with its reason, waits for a key and leaves what was
// there.
TEST(StateFile, ASaveThatCannotBeWrittenSaysWhyAndKeepsTheOldFile) {
    struct Case {
        const char* legend;
        std::function<void(platform::MemoryFiles&)> arrange;
        const char* shown;
    };
    const Case cases[] = {
        {"missing directory", [](platform::MemoryFiles&) {},
         " SAVE FAILED (directory not found): BAKS\\FIELD.BK"},
        {"read-only directory",
         [](platform::MemoryFiles& f) {
             // The old file is put in place before the directory becomes read-only, so that there
             // is something the failed save could damage.
             f.AddFile("BAKS/FIELD.BK", "old\r\n");
             f.SetReadOnly("BAKS", true);
         },
         " SAVE FAILED (not allowed to write there): BAKS\\FIELD.BK"},
        {"full disk",
         [](platform::MemoryFiles& f) {
             f.AddFile("BAKS/FIELD.BK", "old\r\n");
             f.SetDiskFull(true);
         },
         " SAVE FAILED (disk full): BAKS\\FIELD.BK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        TestStation t;
        Program& p = t.program();
        Populate(p);
        c.arrange(t.files());
        // Empty in the first case, where no file exists, so the later comparison also shows that
        // the failed save did not create one.
        auto before = t.files().Contents("BAKS\\FIELD.BK");
        // A save that succeeds clears this request. It is set here to show that a failed one
        // leaves it alone, so the next successful save still writes the track history and LOG
        // files.
        p.files.SaveHistories = true;
        t.Press("Enter");
        EXPECT_FALSE(SaveState(p, "BAKS\\FIELD.BK"));
        EXPECT_EQ(t.files().Contents("BAKS\\FIELD.BK"), before);
        std::string row = t.TextRow(p.core.TextRows - 1);
        // Only the length of the expected text is compared; the rest of the row is free for
        // whatever follows the file name.
        EXPECT_EQ(row.substr(0, std::string(c.shown).size()), c.shown);
        EXPECT_EQ(t.keyboard().Pending(), 0u) << "the key was waited for";
        EXPECT_TRUE(p.files.SaveHistories) << "the histories are still to be written";
    }
}

}  // namespace
}  // namespace files
