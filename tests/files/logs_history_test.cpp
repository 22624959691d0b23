// Track-history and LOG files: the track store that is written out or trimmed before it
// overflows, the files a save writes only when logging asks for them, two saves within one
// minute, the LOG save the duty cycle makes, and the choice of a file to replay.
#include "files/logs_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/tracks_replay.h"
#include "files/state_file.h"
#include "persist_station.h"
#include "platform/file_system.h"

namespace files_test {
namespace {

class LogsHistory : public ::testing::Test {
protected:
    Program& p() { return s.p(); }
    testing_support::TestStation& t() { return s.t; }
    // A station line with a number in its comment, to tell the points apart.
    static core::StationLine Point(int n) {
        return core::StationLine("KC0AAA    !221200z3903.50N/07701.75W-point " + std::to_string(n));
    }
    void Record(int from, int to) {
        for (int n = from; n <= to; ++n) display::AppendTrackPoint(p(), Point(n));
    }
    std::vector<std::string> FileLines(const std::string& name) {
        auto bytes = t().files().Contents(name);
        return bytes ? platform::SplitLines(*bytes) : std::vector<std::string>{};
    }
    std::string StoreLine(int i) {
        return std::string(p().display.tracks.lines[static_cast<std::size_t>(i)].Trimmed());
    }
    PersistStation s;
};

// The track store holds 159 points; the next one first empties it into a history file while
// logging is on, or makes room by dropping the oldest ten while it is off.
TEST_F(LogsHistory, TheStoreIsSavedOrTrimmedBeforeItOverflows) {
    struct Case {
        const char* legend;
        bool logOn;
        bool historyDirectory;
        int kept;           // points in the store after the 160th arrived
        int firstKept;      // the oldest of them
        std::size_t saved;  // lines in the history file
    };
    const Case cases[] = {
        {"logging on", true, true, 1, 160, 159},
        {"logging off", false, true, 150, 11, 0},
        {"logging on, no HSTS directory", true, false, 150, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        testing_support::TestStation station;
        Program& q = station.program();
        if (c.historyDirectory) station.files().AddDirectory("HSTS");
        q.files.LogOn = c.logOn;
        for (int n = 1; n <= 159; ++n) display::AppendTrackPoint(q, Point(n));
        ASSERT_EQ(q.display.tracks.count, 159) << "nothing happens before the store is full";
        EXPECT_FALSE(station.files().Exists("HSTS\\TK221200.HST"));
        display::AppendTrackPoint(q, Point(160));
        EXPECT_EQ(q.display.tracks.count, c.kept);
        EXPECT_EQ(q.display.tracks.lines[1].Trimmed(), Point(c.firstKept).Trimmed());
        EXPECT_EQ(q.display.tracks.lines[static_cast<std::size_t>(c.kept)].Trimmed(),
                  Point(160).Trimmed());
        auto bytes = station.files().Contents("HSTS\\TK221200.HST");
        std::size_t lines = bytes ? platform::SplitLines(*bytes).size() : 0;
        EXPECT_EQ(lines, c.saved);
        if (c.saved > 0) {
            EXPECT_EQ(bytes->substr(0, 52),
                      "KC0AAA    !221200z3903.50N/07701.75W-point 1\r\nKC0AAA")
                << "oldest first, blanks removed, CR LF";
        }
    }
}

TEST_F(LogsHistory, AHistoryThatCannotBeWrittenIsToldWithoutHoldingTheStation) {
    t().files().SetReadOnly("HSTS", true);
    p().files.LogOn = true;
    Record(1, 160);
    EXPECT_EQ(t().TextRow(p().core.TextRows - 1).substr(0, 60),
              " SAVE FAILED (not allowed to write there): HSTS\\TK221200.HST");
    EXPECT_EQ(p().display.tracks.count, 150) << "the store still makes room";
}

TEST_F(LogsHistory, TheCommitRecordsAPointWhenAStationMoves) {
    for (const char* position :
         {"3903.50N/07701.75W", "3903.50N/07701.75W", "3904.50N/07701.75W"}) {
        s.HearAt("KC0AAA", position);
        t().clock().Advance(60);  // no duplicate
    }
    ASSERT_EQ(p().display.tracks.count, 2) << "the repeat is no new point";
    EXPECT_EQ(StoreLine(2).substr(0, 10), "KC0AAA    ");
    EXPECT_EQ(StoreLine(2).substr(18, 8), "3904.50N");
}

TEST(TrackMemory, TheFigureIsTheShareOf160Lines) {
    struct Case {
        int count;
        int percent;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {80, 50}, {159, 99}, {160, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        testing_support::TestStation t;
        t->display.tracks.count = c.count;
        EXPECT_EQ(display::TrackMemoryPercent(t.program()), c.percent);
    }
}

// With logging off, only an explicit save under a new name writes the history and LOG files.
TEST_F(LogsHistory, AStateSaveWritesHistoriesOnlyWhenAskedFor) {
    struct Case {
        const char* legend;
        bool logOn;
        bool saveHistories;
        bool written;
    };
    const Case cases[] = {
        {"logging off", false, false, false},
        {"logging on", true, false, true},
        {"a save under a new name", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        PersistStation station;
        Program& q = station.p();
        for (int n = 1; n <= 5; ++n) display::AppendTrackPoint(q, Point(n));
        q.decode.LogList[1].Assign("KC0AAA    221200 >a LOG line");
        q.decode.LogCount = 1;
        q.files.LogOn = c.logOn;
        q.files.SaveHistories = c.saveHistories;
        ASSERT_TRUE(files::SaveState(q, "BAKS\\BACKUP.BK"));
        EXPECT_EQ(station.t.files().Exists("HSTS\\TK221200.HST"), c.written);
        EXPECT_EQ(station.t.files().Exists("LOGS\\BL221200.LOG"), c.written);
        EXPECT_EQ(q.display.tracks.count, c.written ? 0 : 5) << "a state save trims nothing";
        EXPECT_FALSE(q.files.SaveHistories);
    }
}

TEST_F(LogsHistory, TwoHistorySavesInOneMinuteKeepBothSetsOfPoints) {
    p().files.LogOn = true;
    Record(1, 3);
    ASSERT_TRUE(files::SaveHistoryFile(p(), files::HistoryCall::Save, files::OnFailure::ShowOnly));
    t().clock().Advance(20);
    Record(4, 5);
    ASSERT_TRUE(files::SaveHistoryFile(p(), files::HistoryCall::Save, files::OnFailure::ShowOnly));
    std::vector<std::string> lines = FileLines("HSTS\\TK221200.HST");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], Point(1).Trimmed());
    EXPECT_EQ(lines[4], Point(5).Trimmed());
}

TEST_F(LogsHistory, TwoLogSavesInOneMinuteWriteEachLineOnce) {
    auto& d = p().decode;
    p().files.LogOn = true;
    for (int i = 1; i <= 4; ++i) {
        d.LogList[static_cast<std::size_t>(i)].Assign("K" + std::to_string(i) + " a line");
    }
    d.LogCount = 4;
    ASSERT_TRUE(files::SaveLogFile(p(), files::OnFailure::ShowOnly));
    EXPECT_EQ(d.LogSavedMarker.Trimmed(), "K3 a line") << "the line before the last";
    // The LOG moves on by two lines and drops its two oldest.
    for (int i = 1; i <= 4; ++i) {
        d.LogList[static_cast<std::size_t>(i)].Assign("K" + std::to_string(i + 2) + " a line");
    }
    ASSERT_TRUE(files::SaveLogFile(p(), files::OnFailure::ShowOnly));
    EXPECT_EQ(FileLines("LOGS\\BL221200.LOG"),
              (std::vector<std::string>{"K1 a line", "K2 a line", "K3 a line", "K4 a line",
                                        "K5 a line", "K6 a line"}));
}

TEST_F(LogsHistory, TheDutyCycleSavesTheLogWhenItAsksAndOnlyWithLoggingOn) {
    s.Start();
    auto& d = p().decode;
    d.LogList[1].Assign("KC0AAA    221200 >a LOG line");
    d.LogCount = 1;
    p().files.LogSaveRequested = true;
    t().Advance(6);
    EXPECT_FALSE(p().files.LogSaveRequested) << "the request is taken";
    EXPECT_FALSE(t().files().Exists("LOGS\\BL221200.LOG")) << "logging is off";

    p().files.LogOn = true;
    p().files.LogSaveRequested = true;
    t().Advance(6);
    EXPECT_EQ(FileLines("LOGS\\BL221200.LOG"),
              (std::vector<std::string>{"KC0AAA    221200 >a LOG line"}));
}

// FILE Replay: the history files are listed, a name is completed as a history file or, ending
// in BK, a state file (whose "p," prefix the replay takes off), and the file is replayed.
TEST_F(LogsHistory, TheReplayFileIsChosenAndHandedOn) {
    s.Start();
    t().files().AddFile("HSTS/TK221130.HST", "KC0AAA    !221130z3903.50N/07701.75W-\r\n");
    t().files().AddFile("BAKS/FIELD.BK",
                        "c, 39 , 77 , 64 \r\np,KC0AAA    !221130z3903.50N/07701.75W-\r\n");
    struct Case {
        const char* typed;
        bool found;
    };
    const Case cases[] = {
        {"TK221130\r", true},   // HSTS\TK221130.HST
        {"\r", true},           // the previous answer again
        {"field.bk\r", true},   // BAKS\FIELD.BK
        {"TK000000\r", false},  // not there
        {"FIELD.HST\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        t().ForgetShown();
        t().Type(c.typed);
        if (c.found) t().Type("\r");  // the replay's question: every call
        files::ChooseReplayFile(p());
        std::string prompt = t().TextRow(p().core.TextRows - 1);
        if (c.found) {
            EXPECT_TRUE(t().Showed("KC0AAA    !221130z3903.50N/07701.75W-")) << "replayed";
        } else {
            EXPECT_EQ(prompt.substr(0, 12), "FILE ERROR! ");
        }
    }
    p().devices.NmeaLogOpen = true;
    t().Type("TK221130\r");
    files::ChooseReplayFile(p());
    EXPECT_EQ(t().TextRow(p().core.TextRows - 1).substr(0, 22), "Close NMEA LOG first. ");
}

}  // namespace
}  // namespace files_test
