// The operator's file commands and the saves around them: FILE Save, Load, Appnd, New and
// Ethrnet, the quit dialog (which never ends with the session unsaved unless told to), a save
// cut short by a power failure, the state reloaded at start-up, and a network master and slave
// sharing one directory.
#include "files/file_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/station_table.h"
#include "core/waiting.h"
#include "display/tracks_replay.h"
#include "files/state_file.h"
#include "persist_station.h"
#include "platform/file_system.h"
#include "ui/message_areas.h"

namespace files_test {
namespace {

using Step = platform::MemoryFiles::WriteStep;

// Fixture for the commands called directly or typed at the menu. It builds on a station that has
// gone through start-up and heard two calls, so a test begins with StationCount 2 and one track
// point for each of them. Keys are queued before a command is called, because the command takes
// its answers from the keyboard queue as it runs.
class FileCommands : public ::testing::Test {
protected:
    FileCommands() {
        s.Start();
        s.HearAt("KC0AAA", "3903.50N/07701.75W");
        s.HearAt("KC0BBB", "3904.50N/07702.75W");
    }
    Program& p() { return s.p(); }
    testing_support::TestStation& t() { return s.t; }
    std::string Row(int row) { return t().TextRow(row); }
    // Rows count from 0, so TextRows - 1 is the bottom row, where prompts and failure messages
    // appear.
    std::string PromptRow() { return Row(p().core.TextRows - 1); }
    PersistStation s;
};

TEST_F(FileCommands, FileSaveUnderTheProposedNameWritesTheStateHistoryAndLog) {
    ASSERT_GT(p().display.tracks.count, 0) << "the heard stations are track points";
    // LogList is filled from index 1, so LogCount is also the index of the newest line.
    p().decode.LogList[1].Assign("KC0AAA    221200 >a LOG line");
    p().decode.LogCount = 1;
    t().Press("Enter");  // the proposed name
    files::FileSave(p());
    EXPECT_TRUE(t().files().Exists("BAKS\\BK221200.BK"));
    auto history = t().files().Contents("HSTS\\TK221200.HST");
    ASSERT_TRUE(history);
    // One line for the first position of each of the two stations heard in the fixture.
    EXPECT_EQ(platform::SplitLines(*history).size(), 2u);
    auto log = t().files().Contents("LOGS\\BL221200.LOG");
    ASSERT_TRUE(log);
    EXPECT_EQ(*log, "KC0AAA    221200 >a LOG line\r\n");
    // A save under a new name turns this request on; a successful save must turn it off again, or
    // a later save would write histories nobody asked for.
    EXPECT_FALSE(p().files.SaveHistories) << "asked for once";
    EXPECT_EQ(p().display.tracks.count, 0) << "the points are in the history file now";

    // The next save under BACKUP writes no history or LOG (logging is off).
    s.HearAt("KC0AAA", "3905.50N/07701.75W");
    // B is the short form of BACKUP; CompleteFileName turns it into BAKS\BACKUP.BK.
    t().Type("B\r");
    files::FileSave(p());
    EXPECT_TRUE(t().files().Exists("BAKS\\BACKUP.BK"));
}

// The FILE menu's items reach the commands.
TEST_F(FileCommands, TheFileMenuItemsWork) {
    // F opens the FILE menu, S picks Save, and Enter takes the proposed name. Advance then lets
    // the running station work through the typed keys, so this covers the way from the key to the
    // command as well.
    t().Type("FS\r");
    t().Advance(3);
    EXPECT_TRUE(t().files().Exists("BAKS\\BK221200.BK")) << "Save";
    t().Type("FN");
    t().Advance(3);
    EXPECT_EQ(p().stations.StationCount, 0) << "New";
    // New has just emptied the table, so the 2 stations counted next can come from the file alone.
    t().Type("FLBK221200\r");
    t().Advance(3);
    EXPECT_EQ(p().stations.StationCount, 2) << "Load";
    // Appending the same file again gives 2 + 2 = 4: a call already in the table is added a second
    // time, not merged with its entry.
    t().Type("FABK221200\r");
    t().Advance(3);
    EXPECT_EQ(p().stations.StationCount, 4) << "Appnd";
    // The directory must exist first, since a save into a missing one fails.
    t().files().AddDirectory("NET");
    // After F and E come the role M, taken as a single key, then the directory and the period,
    // both ended by Enter.
    t().Type("FEMNET\r45\r");
    // Six seconds is far less than the period of 45, so the file expected below shows that the
    // first exchange does not wait for a full period.
    t().Advance(6);
    EXPECT_EQ(p().files.NetworkDirectory, "NET") << "Ethrnet";
    EXPECT_EQ(p().files.NetworkPeriod, 45);
    EXPECT_TRUE(t().files().Exists("NET\\BACKUP.BK")) << "the master's first exchange";
    t().Type("FRNOSUCH\r");
    t().Advance(3);
    EXPECT_EQ(PromptRow().substr(0, 11), "FILE ERROR!") << "Replay";
}

// A path with forward slashes keeps its letter case and gets no BAKS prefix; the extension is
// still added, so Field becomes Field.BK.
TEST_F(FileCommands, AHostPathTypedAtTheSavePromptIsTakenAsTyped) {
    t().files().AddDirectory("/home/op");
    t().Type("/home/op/Field\r");
    files::FileSave(p());
    EXPECT_TRUE(t().files().Contents("/home/op/Field.BK"));
    // The name that would result if the path were put in upper case and placed under BAKS like a
    // plain name.
    EXPECT_FALSE(t().files().Contents("BAKS\\/HOME/OP/FIELD.BK"));
}

// The saved file holds the fixture's two stations. Every case loads it into a new station that
// already has three others, so the count tells the outcomes apart: 2 when replaced, 3 + 2 = 5 when
// appended, 3 when nothing was loaded.
TEST_F(FileCommands, FileLoadListsTheSavedStatesAndReplacesOrAppends) {
    t().files().AddDirectory("BAKS");
    ASSERT_TRUE(files::SaveState(p(), "BAKS\\TWO.BK"));
    struct Case {
        const char* legend;
        bool merge;
        const char* typed;
        int stations;
    };
    const Case cases[] = {
        {"Load replaces", false, "TWO\r", 2},
        {"Appnd adds", true, "two\r", 5},
        {"an empty answer loads nothing", false, "\r", 3},
        {"a missing file empties nothing", false, "GONE\r", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        PersistStation other;
        other.Start();
        // This station has a file store of its own, so the saved bytes are copied across. AddFile
        // is given a forward slash and Contents a backslash; both name the same file.
        other.t.files().AddFile("BAKS/TWO.BK", *t().files().Contents("BAKS\\TWO.BK"));
        for (const char* call : {"K1A", "K1B", "K1C"}) core::AddStation(other.p(), call);
        other.t.Type(c.typed);
        if (c.merge) {
            files::FileAppend(other.p());
        } else {
            files::FileLoad(other.p());
        }
        EXPECT_EQ(other.p().stations.StationCount, c.stations);
    }
}

// A name takes 16 columns, so five fit in a row of 80. With 15 names left over, 185 were shown,
// which is 37 full rows starting at row 3.
TEST_F(FileCommands, AListingShowsTheNamesInColumnsAsFarAsTheyFit) {
    for (int i = 1; i <= 200; ++i)
        t().files().AddFile("BAKS/S" + std::to_string(1000 + i) + ".BK", "");
    // A name that begins with a dot is left out of the listing. If it were counted, the last line
    // would say 16 more.
    t().files().AddFile("BAKS/.hidden", "");
    files::ShowFileListing(p(), "BAKS\\*.*", 2);
    EXPECT_EQ(Row(2).substr(0, 17), "  Files BAKS\\*.*:");
    EXPECT_EQ(Row(3).substr(0, 40), " S1001.BK        S1002.BK        S1003.B");
    // The names stop at this row, and the line with the remaining count goes just below it.
    int last = p().core.TextRows - 4;
    EXPECT_EQ(Row(last + 1).substr(0, 17), " ... and 15 more ");
}

TEST_F(FileCommands, FileNewEmptiesTheReceivedDataAndShowsTheEmptyStatusList) {
    // Gives New a LOG line to remove; the fixture has already supplied the stations.
    p().decode.LogCount = 1;
    files::FileNew(p());
    EXPECT_EQ(p().stations.StationCount, 0);
    EXPECT_EQ(p().decode.LogCount, 0);
    EXPECT_EQ(p().ui.CommandKey, "L");
    EXPECT_EQ(p().core.DisplayMode, "LSL");
}

// The role is one key without Enter. M and S go on to ask for a directory and a period; N asks
// nothing more. A trailing slash is dropped from the directory, so /mnt/Share/ is stored as
// /mnt/Share with its letter case kept.
TEST_F(FileCommands, FileEthrnetSetsTheRoleDirectoryAndPeriod) {
    struct Case {
        const char* typed;
        const char* role;
        const char* directory;
        float period;
    };
    const Case cases[] = {
        {"MNET\r30\r", "M", "NET", 30},
        {"S/mnt/Share/\r60\r", "S", "/mnt/Share", 60},
        {"N", "N", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A leftover directory, so that the N case shows it being cleared and not merely left
        // empty.
        p().files.NetworkDirectory = "OLD";
        p().files.NetworkPeriod = 0;
        t().Type(c.typed);
        files::FileEthernet(p());
        EXPECT_EQ(p().files.NetworkRole, c.role);
        EXPECT_EQ(p().files.NetworkDirectory, c.directory);
        EXPECT_EQ(p().files.NetworkPeriod, c.period);
    }
}

// The quit dialog: Q and X save and end; a save that fails ends nothing and asks again, where
// ESC still ends without saving and any other key goes on with the session.
TEST_F(FileCommands, TheQuitDialogEndsOnlyOnceTheSessionIsSavedOrGivenUp) {
    struct Case {
        const char* legend;
        const char* typed;  // after the dialog's first answer
        bool readOnly;
        bool ends;
        const char* saved;  // the file written, or nullptr
    };
    // Q asks the beacon rate first, then the name; a failed save waits for a key, then the
    // dialog's question comes again.
    const Case cases[] = {
        {"Q under a new name", "Q\rFIELD\r", false, true, "BAKS\\FIELD.BK"},
        {"X as BACKUP", "X", false, true, "BAKS\\BACKUP.BK"},
        {"Q with an unwritable name, then a good one", "Q\rNODIR\\X\r Q\r", false, true,
         "BAKS\\BACKUP.BK"},
        {"Q with an unwritable name, then X", "Q\rNODIR\\X\r X", false, true, "BAKS\\BACKUP.BK"},
        {"Q with an unwritable name, then ESC", "Q\rNODIR\\X\r \x1b", false, true, nullptr},
        {"Q with an unwritable name, then going on", "Q\rNODIR\\X\r z", false, false, nullptr},
        {"X into a read-only BAKS, then ESC", "X \x1b", true, true, nullptr},
    };
    // In the typed strings the first Enter after Q accepts the beacon rate and the next ends the
    // name. The blank answers the failure message, and the key after it answers the repeated
    // question. In the third case the second Q needs one Enter and writes BACKUP.BK.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        PersistStation q;
        q.Start();
        q.HearAt("KC0AAA", "3903.50N/07701.75W");
        // Set after start-up, so that it is the save made on quitting that meets the read-only
        // directory.
        q.t.files().SetReadOnly("BAKS", c.readOnly);
        q.t.Type(c.typed);
        files::QuitDialog(q.p());
        EXPECT_EQ(q.p().core.EndRequested, c.ends);
        // Keys left over would mean that the dialog ended early, for example without waiting after
        // the failure or without asking again.
        EXPECT_EQ(q.t.keyboard().Pending(), 0u) << "every question was asked";
        std::vector<std::string> written;
        for (const std::string& f : q.t.files().AllFiles()) {
            // AllFiles gives names with forward slashes, and rfind with position 0 tests for a
            // prefix. Any file under BAKS counts here, so a partly written one would be noticed
            // too.
            if (f.rfind("BAKS/", 0) == 0) written.push_back(f);
        }
        if (c.saved == nullptr) {
            EXPECT_TRUE(written.empty());
        } else {
            EXPECT_TRUE(q.t.files().Exists(c.saved));
        }
        if (!c.ends) {
            EXPECT_EQ(q.p().stations.StationCount, 1) << "the session goes on";
        }
    }
}

// The name typed has a directory but is relative, so it is completed below BAKS. The message gives
// this full name, and it is still on the prompt row after the session has ended.
TEST_F(FileCommands, AFailedQuitSaveNamesTheFileAndWhy) {
    t().Type("Q\rNODIR\\X\r");
    t().Press("Esc");  // the failure's key
    t().Press("Esc");  // then quit without saving
    files::QuitDialog(p());
    EXPECT_TRUE(p().core.EndRequested);
    EXPECT_EQ(PromptRow().substr(0, 52), " SAVE FAILED (directory not found): BAKS\\NODIR\\X.BK ");
}

// The first Enter accepts the beacon rate. Last.bk already has an extension, so nothing is added
// and its lower case stays.
TEST_F(FileCommands, AHostPathTypedAtTheQuitPromptIsTakenAsTyped) {
    t().files().AddDirectory("/home/op");
    t().Type("Q\r/home/op/Last.bk\r");
    files::QuitDialog(p());
    EXPECT_TRUE(p().core.EndRequested);
    EXPECT_TRUE(t().files().Contents("/home/op/Last.bk"));
}

// A save cut short by a power failure at each step of the write: the file saved before stays
// readable (or the new one is whole), and the next start leaves no temporary file behind.
TEST(PowerCut, TheNextStartFindsAWholeStateAndNoDebris) {
    struct Case {
        Step step;
        const char* after;
        int stations;  // what the next start loads: 1 from the old file, 2 from the new
    };
    const Case cases[] = {
        {Step::TemporaryCreated, "the temporary file is made", 1},
        {Step::HalfWritten, "half the state is written", 1},
        {Step::FullyWritten, "the whole state is written", 1},
        {Step::Renamed, "the rename", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Declared outside the inner block because the disk must outlive the first station and be
        // handed to the second one.
        platform::MemoryFiles disk;
        {
            PersistStation before("N0CALL", &disk);
            before.HearAt("KC0AAA", "3903.50N/07701.75W");
            ASSERT_TRUE(files::SaveState(before.p(), "BAKS\\BACKUP.BK"));
            before.HearAt("KC0BBB", "3904.50N/07702.75W");
            // Armed after the first save has succeeded, so a whole file with one station exists
            // before the interrupted save with two begins.
            disk.CutPowerAfter("BAKS\\BACKUP.BK", c.step);
            // ShowOnly keeps a failed save from waiting for a key that nobody queued. The result
            // is not checked, as what counts is what the next start finds.
            files::SaveState(before.p(), "BAKS\\BACKUP.BK", files::OnFailure::ShowOnly);
            // Makes sure the cut really happened; otherwise the case would test an ordinary save.
            ASSERT_TRUE(disk.PowerIsCut());
        }
        // Power must be back before Start, which writes the configuration file to this disk and
        // reads the state from it.
        disk.RestorePower();
        PersistStation after("N0CALL", &disk);
        after.Start();
        for (const std::string& f : disk.AllFiles()) {
            EXPECT_EQ(f.find(platform::kTemporaryPrefix), std::string::npos) << f;
        }
        EXPECT_EQ(after.p().stations.StationCount, c.stations);
        EXPECT_EQ(after.t.StationLine(1).substr(0, 6), "KC0AAA");
    }
}

TEST(StartUpLoad, TheBackupIsReloadedUnlessSkippedOrOnAFirstRun) {
    struct Case {
        const char* legend;
        const char* commandLine;
        float centreLat;
        int stations;
    };
    const Case cases[] = {
        {"a normal start", "", 39, 1},
        {"/N", "/N", 39, 0},
        {"/n, any case", "/n", 39, 0},
        {"a first run (no map centre yet)", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        PersistStation s;
        s.t.files().AddFile("BAKS/BACKUP.BK", "p,KC0AAA    !221200z3903.50N/07701.75W-\r\n");
        // The view is set before Start because Start writes the configuration file from the
        // current settings. A centre of 0, 0 stands for a station that has not been set up yet,
        // and then the backup stays unread although it is there.
        s.p().maps.view.centreLat = c.centreLat;
        s.p().maps.view.centreLon = c.centreLat == 0 ? 0 : 77;
        s.Start(c.commandLine);
        EXPECT_EQ(s.p().stations.StationCount, c.stations);
    }
}

// A master saves into the network directory and a slave takes its table from there, each on
// its own clock.
class Network : public ::testing::Test {
protected:
    // Both stations run on one disk but start with different command lines, which choose their
    // configuration files. They hear different calls, so a table shows at once whose data it
    // holds.
    Network() {
        disk.AddDirectory("NET");
        master.Start("/MAS");
        slave.Start("/SLV");
        for (PersistStation* s : {&master, &slave}) {
            s->p().files.NetworkDirectory = "NET";
            s->p().files.NetworkPeriod = 30;
        }
        master.p().files.NetworkRole = "M";
        slave.p().files.NetworkRole = "S";
        master.HearAt("KC0AAA", "3903.50N/07701.75W");
        slave.HearAt("K1OWN", "3801.00N/07601.00W");
    }
    std::string SlavePrompt() { return slave.t.TextRow(slave.p().core.TextRows - 1); }
    // Must stay declared before the two stations: members are built in this order and destroyed in
    // reverse, and both stations hold a pointer to the disk.
    platform::MemoryFiles disk;
    PersistStation master{"N0MAS", &disk};
    PersistStation slave{"N0SLV", &disk};
};

TEST_F(Network, AMasterAndASlaveShareTheTableThroughOneDirectory) {
    // 35 seconds is just over the period of 30, so one exchange falls due. The master goes first,
    // so that the file is there when the slave looks for it.
    master.t.Advance(35);
    ASSERT_TRUE(disk.Exists("NET\\BACKUP.BK"));
    slave.t.Advance(35);
    // One station and not two: the slave's K1OWN was replaced by the master's table, not joined to
    // it.
    ASSERT_EQ(slave.p().stations.StationCount, 1);
    EXPECT_EQ(slave.t.StationLine(1).substr(0, 6), "KC0AAA") << "the slave shows the master's";
    EXPECT_EQ(slave.p().stations.OtherList[1].Trimmed().substr(0, 5), "N0MAS")
        << "the master's own line is an ordinary text at the slave";

    master.HearAt("KC0BBB", "3904.50N/07702.75W");
    master.t.Advance(35);
    slave.t.Advance(35);
    EXPECT_EQ(slave.p().stations.StationCount, 2);
    EXPECT_EQ(master.p().stations.StationCount, 2) << "the master keeps its own table";
}

TEST_F(Network, ASlaveWithoutItsNetworkFileKeepsItsTableAndSaysSoOnce) {
    // The master's clock has not moved yet, so no network file has been written.
    slave.t.Advance(35);
    EXPECT_EQ(slave.p().stations.StationCount, 1);
    EXPECT_EQ(slave.t.StationLine(1).substr(0, 5), "K1OWN");
    EXPECT_EQ(SlavePrompt().substr(0, 40), " Network file NET\\BACKUP.BK is not there");

    // Blanks the row, so that a message shown a second time would be seen below.
    ui::ShowPromptLine(slave.p(), "", 0);
    slave.t.Advance(35);
    EXPECT_EQ(SlavePrompt().substr(0, 20), std::string(20, ' ')) << "told once";
    EXPECT_EQ(slave.p().stations.StationCount, 1);

    master.t.Advance(35);
    slave.t.Advance(35);
    EXPECT_EQ(slave.t.StationLine(1).substr(0, 6), "KC0AAA") << "once it is there, it is used";
    // A load that succeeds clears the flag set when the trouble was shown.
    EXPECT_FALSE(slave.p().files.NetworkTroubleShown);
}

TEST_F(Network, AMasterThatCannotSaveSaysSoOnceAndGoesOn) {
    disk.SetReadOnly("NET", true);
    // No key is queued, so this save has to show its failure without waiting for one.
    master.t.Advance(35);
    std::string prompt = master.t.TextRow(master.p().core.TextRows - 1);
    EXPECT_EQ(prompt.substr(0, 42), " SAVE FAILED (not allowed to write there):");
    ui::ShowPromptLine(master.p(), "", 0);
    master.t.Advance(35);
    prompt = master.t.TextRow(master.p().core.TextRows - 1);
    EXPECT_EQ(prompt.substr(0, 20), std::string(20, ' '));
    // With writing allowed again, the next period's save succeeds without any action by the
    // operator, so the earlier failures did not end the exchanges.
    disk.SetReadOnly("NET", false);
    master.t.Advance(35);
    EXPECT_TRUE(disk.Exists("NET\\BACKUP.BK"));
}

}  // namespace
}  // namespace files_test
