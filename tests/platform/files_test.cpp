// Station file names and the two file systems that resolve them: the host data directory (in a
// temporary directory) and the in-memory tree. The same tree is built in both and every name
// must lead to the same file, or to the same fault, in each.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos_names.h"
#include "platform/fake/memory_files.h"
#include "platform/file_system.h"
#include "platform/linux/data_directory.h"
#include "platform/linux/host_files.h"
#include "temp_dir.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

// A CR followed by LF counts as one end, while LF followed by CR LF counts as two. So "a\n\r\nb"
// gives "a", "", "b", and "a\r\nb" gives just two lines. The last line needs no end of its own,
// and an end after it opens no further line.
TEST(SplitLines, EveryLineEndReadsTheSame) {
    struct Case {
        const char* bytes;
        Lines lines;
        const char* why;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}, "DOS line ends"},
        {"a\nb\n", {"a", "b"}, "Unix line ends"},
        {"a\rb\r", {"a", "b"}, "lone carriage returns"},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, "mixed, last line unended"},
        {"a\r\n\r\nb", {"a", "", "b"}, "an empty line in the middle stays"},
        {"a\n\n", {"a", ""}, "an empty last line stays, the final end adds none"},
        {"\r\n", {""}, "one empty line"},
        {"", {}, "nothing"},
        {"a\r\nb\r\n\x1a", {"a", "b"}, "a DOS end-of-file mark after the last line"},
        {"a\n\r\nb", {"a", "", "b"}, "LF then CR LF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // c.bytes is passed as a C string, so a row cannot hold a zero byte: the text would stop
        // there.
        EXPECT_EQ(SplitLines(c.bytes), c.lines);
    }
}

// JoinLines puts CR LF after the last line as well as between lines. The round trip works because
// SplitLines adds no empty line after that final end.
TEST(SplitLines, JoinWritesCrLfAndReadsBack) {
    Lines lines{"first", "", "third"};
    EXPECT_EQ(JoinLines(lines), "first\r\n\r\nthird\r\n");
    EXPECT_EQ(SplitLines(JoinLines(lines)), lines);
    // No lines must give no bytes. A lone CR LF would read back as one empty line, so the two
    // cases would no longer be told apart.
    EXPECT_EQ(JoinLines({}), "");
}

// The pattern has to cover the whole name, without regard to case. A star takes any run of
// characters, dots and nothing included, so "*.C" fits "A.B.C". A question mark takes exactly one,
// so "B?1.BK" fits "BK1.BK" but not "BK11.BK". A closing ".*" also fits a name without a dot:
// "MAPLIST.*" takes "MAPLIST" but not "MAPLISTS". An empty pattern does not fit "X".
TEST(DosPattern, Matching) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // clang-format off
    const Case cases[] = {
        {"BACKUP.BK", "*.BK", true},     {"backup.bk", "*.BK", true},
        {"BACKUP.BKX", "*.BK", false},   {"BK1.BK", "B?1.BK", true},
        {"BK11.BK", "B?1.BK", false},    {"README", "*.*", true},
        {"MAP.USA", "*.*", true},        {"MAPLIST.USA", "MAPLIST.*", true},
        {"MAPLIST", "MAPLIST.*", true},  {"MAPLISTS", "MAPLIST.*", false},
        {"A.B.C", "*.C", true},          {"abc", "a*c*", true},
        {"ab", "a?c", false},            {"", "*", true},
        {"X", "", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The first part is made a std::string because two character pointers cannot be added.
        SCOPED_TRACE(std::string(c.name) + " against " + c.pattern);
        EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches);
    }
}

// The same tree on the host and in memory.
struct HostTree {
    // Must stay declared before files, which is initialised from its path. Members are destroyed
    // in reverse, so files also goes before the directory does.
    test::TempDir dir;
    // A second directory beside the data directory, so that an absolute name can lead to a real
    // file outside the tree.
    test::TempDir outside;
    HostFiles files{dir.Path()};
    // The fixture adds "maps/sub/Deep.txt" without adding its directories first, so Put has to
    // make missing parents.
    void Add(const std::string& path, const std::string& bytes) { dir.Put(path, bytes); }
    void AddDir(const std::string& path) { std::filesystem::create_directories(dir / path); }
    std::string Outside() const { return outside.Path(); }
    void AddOutside(const std::string& name, const std::string& bytes) { outside.Put(name, bytes); }
};

// Has the same member names as HostTree but no common base: the fixture finds them at compile
// time. A member that a typed test needs must therefore be added to both structs.
struct MemoryTree {
    MemoryFiles files;
    void Add(const std::string& path, const std::string& bytes) { files.AddFile(path, bytes); }
    void AddDir(const std::string& path) { files.AddDirectory(path); }
    // A fixed name in the same MemoryFiles, not a second store. AddOutside spells out the same
    // prefix, so the two must change together.
    std::string Outside() const { return "/elsewhere"; }
    void AddOutside(const std::string& name, const std::string& bytes) {
        files.AddFile("/elsewhere/" + name, bytes);
    }
};

// A new fixture, and with it a new tree, is built for each test, so a test may write and remove
// files without disturbing the next. Tree must offer Add, AddDir and a files member that converts
// to FileSystem&.
template <typename Tree>
class DataTree : public ::testing::Test {
protected:
    DataTree() {
        // The spelling is mixed on purpose: "maps", "Foo.map" and "bk1.bk" can be reached by
        // upper-case station names only if the lookup ignores case, since the host's own file
        // names are case-sensitive.
        tree.Add("CFIG843.ZOL", "config");
        tree.Add("maps/Foo.map", "foo");
        tree.Add("maps/sub/Deep.txt", "deep");
        tree.Add("BAKS/bk1.bk", "one");
        tree.Add("BAKS/BACKUP.BK", "backup");
        tree.Add("BAKS/notes.txt", "notes");
        // A directory whose name fits "*.BK". Listing has to skip it, and writing to that name has
        // to fail.
        tree.AddDir("BAKS/old.bk");
        tree.Add("MAPLISTS/README", "readme");
        tree.Add("MAPLISTS/MAPLIST.USA", "usa");
    }
    // Hands out the base interface, so the shared tests cannot lean on something that one
    // implementation alone offers.
    FileSystem& Files() { return tree.files; }
    Tree tree;
};

using Trees = ::testing::Types<HostTree, MemoryTree>;
// Runs each TYPED_TEST below twice, once with a HostTree and once with a MemoryTree.
TYPED_TEST_SUITE(DataTree, Trees);

// The fault tells which part of the name went wrong. BadFileName means the name itself is refused,
// PathNotFound that a leading part is no directory, FileNotFound that the last part is no file. So
// "CFIG843.ZOL\X" fails on its first part with PathNotFound, while "MAPS", found but a directory,
// gives FileNotFound.
TYPED_TEST(DataTree, NamesResolveInsideTheTree) {
    struct Case {
        const char* name;
        Fault fault;
        const char* bytes;
        const char* why;
    };
    const Case cases[] = {
        {"MAPS\\FOO.MAP", Fault::None, "foo", "letter case does not matter"},
        {"maps/foo.map", Fault::None, "foo", "slashes separate as well"},
        {"\\CFIG843.ZOL", Fault::None, "config", "a leading backslash is the data root"},
        {"\\cfig843.zol", Fault::None, "config", "root, any case"},
        {"CFIG843.ZOL.", Fault::None, "config", "DOS drops a trailing dot"},
        {"MAPS\\SUB\\DEEP.TXT", Fault::None, "deep", "nested directories"},
        {"MAPS\\\\.\\FOO.MAP", Fault::None, "foo", "doubled separators and ."},
        {"  MAPS\\FOO.MAP  ", Fault::None, "foo", "blanks around the name"},
        {"..\\CFIG843.ZOL", Fault::BadFileName, "", "no way out of the tree"},
        {"MAPS\\..\\CFIG843.ZOL", Fault::BadFileName, "", "no .. even when it stays inside"},
        {"C:\\CFIG843.ZOL", Fault::BadFileName, "", "no drive letters"},
        {"c:CFIG843.ZOL", Fault::BadFileName, "", "no drive-relative names"},
        {"", Fault::BadFileName, "", "an empty name"},
        {"\\", Fault::BadFileName, "", "the root alone is no file"},
        {"MAPS\\F*.MAP", Fault::BadFileName, "", "wildcards name no one file"},
        {"MAPS\\F<O.MAP", Fault::BadFileName, "", "a character DOS refuses"},
        {"NOPE\\FOO.MAP", Fault::PathNotFound, "", "a missing directory"},
        {"CFIG843.ZOL\\X", Fault::PathNotFound, "", "a file is no directory"},
        {"MAPS\\NOPE.MAP", Fault::FileNotFound, "", "a missing file"},
        {"MAPS", Fault::FileNotFound, "", "a directory is no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.name + "\"");
        // The this-> is needed because the base class depends on the template parameter, and plain
        // names are not looked up there.
        FileRead r = this->Files().Read(c.name);
        EXPECT_EQ(FaultNumber(r.fault), FaultNumber(c.fault));
        // Checked for the failing rows too: a read with a fault must hand back no bytes.
        EXPECT_EQ(r.bytes, c.bytes);
        // Exists has to agree with Read in each row, so a directory such as MAPS does not exist as
        // far as a station is concerned.
        EXPECT_EQ(this->Files().Exists(c.name), c.fault == Fault::None);
    }
}

// A leading slash leaves the data tree, whereas a leading backslash means its root. The directory
// "x" in the climbing name is never created, so ".." has to be worked out on the text: the host
// would refuse to walk through a missing directory.
TYPED_TEST(DataTree, HostAbsoluteNamesAreTakenAsTyped) {
    this->tree.AddOutside("Typed.txt", "typed");
    std::string outside = this->tree.Outside();
    FileRead r = this->Files().Read(outside + "/Typed.txt");
    EXPECT_EQ(r.fault, Fault::None);
    EXPECT_EQ(r.bytes, "typed");
    // Taken as typed means as spelled, too.
    EXPECT_EQ(this->Files().Read(outside + "/TYPED.TXT").fault, Fault::FileNotFound);
    // The operator's own path may climb.
    EXPECT_EQ(this->Files().Read(outside + "/x/../Typed.txt").bytes, "typed");

    EXPECT_EQ(this->Files().Read(outside + "/nodir/Typed.txt").fault, Fault::PathNotFound);
    // Writing does not make missing directories, here or inside the tree.
    EXPECT_EQ(this->Files().Write(outside + "/nodir/New.txt", "x"), Fault::PathNotFound);

    EXPECT_EQ(this->Files().Write(outside + "/New.txt", "new"), Fault::None);
    EXPECT_EQ(this->Files().Read(outside + "/New.txt").bytes, "new");
    // The wildcard part still ignores case, so "*.TXT" finds both ".txt" files although a plain
    // name here must be spelled exactly. The results keep the directory as typed, with slashes,
    // and so can be given straight back to Read.
    EXPECT_EQ(this->Files().List(outside + "/*.TXT"),
              (Lines{outside + "/New.txt", outside + "/Typed.txt"}));
}

TYPED_TEST(DataTree, WritesLandInTheDirectoryFound) {
    FileSystem& files = this->Files();
    // A new file goes into the directory as found on disk, spelled as the station wrote it.
    EXPECT_EQ(files.Write("MAPS\\NEW.MAP", "new"), Fault::None);
    // An existing file is replaced, whatever case the station used.
    EXPECT_EQ(files.Write("MAPS\\foo.MAP", "replaced"), Fault::None);
    // Two entries and no third show that "foo.MAP" went into the existing "Foo.map" and kept its
    // spelling, while the new file took the spelling it was given. The directory comes back as
    // "maps", as it was created, not as the pattern wrote it.
    EXPECT_EQ(files.List("MAPS\\*.MAP"), (Lines{"maps\\Foo.map", "maps\\NEW.MAP"}));
    EXPECT_EQ(files.Read("maps\\FOO.map").bytes, "replaced");

    EXPECT_EQ(files.Write("NEWDIR\\X.TXT", "x"), Fault::PathNotFound);
    EXPECT_EQ(files.Write("..\\X.TXT", "x"), Fault::BadFileName);
    // Writing to a directory's name is a bad name, while reading or removing one is a missing
    // file. Callers that tell faults apart see different ones for the same name.
    EXPECT_EQ(files.Write("BAKS\\OLD.BK", "x"), Fault::BadFileName) << "a directory's name";
    EXPECT_EQ(files.Write("\\", "x"), Fault::BadFileName);
}

TYPED_TEST(DataTree, AppendCreatesThenAdds) {
    FileSystem& files = this->Files();
    EXPECT_EQ(files.Append("LOG.TXT", "one\r\n"), Fault::None);
    // The other case must find the LOG.TXT just made. A lookup by exact spelling would start a
    // second file on the host, and the read below would then miss a line. Append adds the bytes as
    // given, so the caller supplies the line ends.
    EXPECT_EQ(files.Append("log.txt", "two\r\n"), Fault::None);
    EXPECT_EQ(files.Read("LOG.TXT").bytes, "one\r\ntwo\r\n");
    EXPECT_EQ(files.Append("NOPE\\LOG.TXT", "x"), Fault::PathNotFound);
}

// Removing a file a second time is a fault, not a silent success. A directory is treated as a
// missing file, so Remove cannot take a directory with its contents.
TYPED_TEST(DataTree, Remove) {
    FileSystem& files = this->Files();
    EXPECT_EQ(files.Remove("baks\\BK1.BK"), Fault::None);
    EXPECT_FALSE(files.Exists("BAKS\\BK1.BK"));
    EXPECT_EQ(files.Remove("BAKS\\BK1.BK"), Fault::FileNotFound);
    EXPECT_EQ(files.Remove("NOPE\\BK1.BK"), Fault::PathNotFound);
    EXPECT_EQ(files.Remove("BAKS"), Fault::FileNotFound);
}

// List has no way to report a fault: a refused name, a missing directory and a pattern without
// matches all give an empty list. Results are relative to the data root, joined by backslashes and
// without a leading one, even where the pattern had it: "\*.zol" gives "CFIG843.ZOL".
TYPED_TEST(DataTree, ListPatterns) {
    struct Case {
        const char* pattern;
        Lines names;
        const char* why;
    };
    const Case cases[] = {
        {"BAKS\\*.BK", {"BAKS\\BACKUP.BK", "BAKS\\bk1.bk"}, "files only, sorted without case"},
        {"baks\\*.*", {"BAKS\\BACKUP.BK", "BAKS\\bk1.bk", "BAKS\\notes.txt"}, "every file"},
        {"MAPLISTS\\*.*", {"MAPLISTS\\MAPLIST.USA", "MAPLISTS\\README"}, "*.* takes no dot"},
        {"MAPLISTS\\MAPLIST.*", {"MAPLISTS\\MAPLIST.USA"}, "one name, any extension"},
        {"BAKS\\B?1.BK", {"BAKS\\bk1.bk"}, "? for one character"},
        {"*.ZOL", {"CFIG843.ZOL"}, "the root"},
        {"\\*.zol", {"CFIG843.ZOL"}, "the root, with a leading backslash"},
        {"MAPS\\SUB\\*.TXT", {"maps\\sub\\Deep.txt"}, "nested, in the case on disk"},
        {"BAKS\\BACKUP.BK", {"BAKS\\BACKUP.BK"}, "a plain name lists itself"},
        {"NOPE\\*.*", {}, "a missing directory lists nothing"},
        {"BAKS\\*.X", {}, "nothing matches"},
        {"..\\*.*", {}, "outside the tree"},
        {"B*S\\*.*", {}, "wildcards only in the last part"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.pattern);
        EXPECT_EQ(this->Files().List(c.pattern), c.names);
    }
}

// The sweep goes by the name's prefix within one directory and returns how many files it removed.
// The temporary in maps/sub must survive both sweeps, because neither the root nor BAKS is its
// directory.
TYPED_TEST(DataTree, TemporariesOfAnInterruptedWriteAreRemoved) {
    std::string temp = std::string(kTemporaryPrefix) + "a1b2c3";
    this->tree.Add("BAKS/" + temp, "half a sta");
    this->tree.Add(temp, "half a con");
    this->tree.Add("maps/sub/" + temp, "elsewhere");
    this->tree.Add("BAKS/.hidden", "not ours");
    FileSystem& files = this->Files();
    EXPECT_EQ(files.RemoveTemporaries("baks"), 1);
    EXPECT_EQ(files.RemoveTemporaries(""), 1) << "the data directory itself";
    // A second sweep of the same directory must find nothing, which shows that the first one
    // deleted the file and did not just count it.
    EXPECT_EQ(files.RemoveTemporaries("BAKS"), 0);
    EXPECT_EQ(files.RemoveTemporaries("NOPE"), 0);
    EXPECT_EQ(files.Read("BAKS\\BACKUP.BK").bytes, "backup");
    // A leading dot alone does not make a file a temporary one, and such a file can still be read
    // by its name.
    EXPECT_EQ(files.Read("BAKS\\.hidden").bytes, "not ours");
    EXPECT_EQ(files.Read("MAPS\\SUB\\" + temp).bytes, "elsewhere") << "only the one directory";
}

// A replacement that is renamed into place is a new file with its own permissions, so the old mode
// has to be carried over. 0600 is used because a newly created file would commonly be readable by
// others too, and a lost mode then shows.
TEST(HostFiles, WriteReplacesWholeAndLeavesNothingBehind) {
    test::TempDir dir;
    dir.Put("STATE.BK", "old state");
    ::chmod((dir / "STATE.BK").c_str(), 0600);
    HostFiles files(dir.Path());
    ASSERT_EQ(files.Write("state.bk", "new state"), Fault::None);
    EXPECT_EQ(dir.Get("STATE.BK"), "new state");

    // Counting catches two mistakes at once: a temporary file left behind, and a second file named
    // "state.bk" beside "STATE.BK".
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "STATE.BK");
    }
    EXPECT_EQ(entries, 1);
    // The struct keyword is needed because stat also names the function called below.
    struct stat st {};
    ASSERT_EQ(::stat((dir / "STATE.BK").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a replaced file keeps its permissions";
}

// The directory is locked, not the file. Opening STATE.BK in place could still succeed, so
// PermissionDenied shows that the write first needs a new entry beside it and gives up before the
// old bytes are touched. The mode is put back at the end because files in a directory without
// write permission cannot be deleted.
TEST(HostFiles, AFailedWriteKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    test::TempDir dir;
    dir.Put("LOCKED/STATE.BK", "old state");
    ::chmod((dir / "LOCKED").c_str(), 0555);
    HostFiles files(dir.Path());
    EXPECT_EQ(files.Write("LOCKED\\STATE.BK", "new"), Fault::PermissionDenied);
    EXPECT_EQ(dir.Get("LOCKED/STATE.BK"), "old state");
    ::chmod((dir / "LOCKED").c_str(), 0755);
}

// Reading /dev/zero would never reach an end, and opening a pipe for reading normally waits until
// somebody writes. The kind of file therefore has to be checked without a blocking open.
TEST(HostFiles, DeviceFilesAreNoStationFiles) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    HostFiles files(dir.Path());
    EXPECT_EQ(files.Read("/dev/zero").fault, Fault::BadFileName);
    EXPECT_EQ(files.Read("PIPE").fault, Fault::BadFileName) << "and no waiting for a writer";
    EXPECT_EQ(files.Write("/dev/null", "x"), Fault::BadFileName);
    EXPECT_EQ(files.Append("pipe", "x"), Fault::BadFileName);
    // A replacing write ends in a rename, which for a user allowed to do it would put an ordinary
    // file in the place of /dev/null. The device must still be a character device afterwards.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// "*.*" takes names of any shape, so leaving out the dot file is a rule of the listing and not of
// the pattern.
TEST(HostFiles, HiddenHostFilesAreNotListed) {
    test::TempDir dir;
    dir.Put(".hidden", "x");
    dir.Put("SHOWN.TXT", "x");
    HostFiles files(dir.Path());
    EXPECT_EQ(files.List("*.*"), (Lines{"SHOWN.TXT"}));
}

// The constructor accepts a root that does not exist, and the fault comes with each operation.
// Write does not make the root either; PrepareDataDirectory is what creates it.
TEST(HostFiles, AMissingDataDirectoryIsAMissingPath) {
    test::TempDir dir;
    HostFiles files(dir / "gone");
    EXPECT_EQ(files.Read("CFIG843.ZOL").fault, Fault::PathNotFound);
    EXPECT_EQ(files.Write("CFIG843.ZOL", "x"), Fault::PathNotFound);
    EXPECT_TRUE(files.List("*.*").empty());
}

// An injected fault is tied to one file, named without regard to case, and is used up by the first
// access it strikes. Read and write faults are set separately.
TEST(MemoryFiles, InjectedFaultsStrikeOnce) {
    MemoryFiles files;
    files.AddFile("MAPS/FOO.MAP", "foo");
    files.FailNextRead("maps\\foo.map", Fault::DeviceIo);
    EXPECT_EQ(files.Read("MAPS\\FOO.MAP").fault, Fault::DeviceIo);
    EXPECT_EQ(files.Read("MAPS\\FOO.MAP").bytes, "foo");

    files.FailNextWrite("MAPS\\FOO.MAP", Fault::DeviceIo);
    EXPECT_EQ(files.Write("MAPS\\FOO.MAP", "changed"), Fault::DeviceIo);
    // A failed write must leave the old bytes whole, as on the host.
    EXPECT_EQ(files.Contents("MAPS\\FOO.MAP"), "foo");
    EXPECT_EQ(files.Write("MAPS\\FOO.MAP", "changed"), Fault::None);
    EXPECT_EQ(files.Contents("MAPS\\FOO.MAP"), "changed");
}

// Unlike the one-time faults, a full disk lasts until it is switched off. An append is all or
// nothing: "one" must not become "onet".
TEST(MemoryFiles, AFullDiskChangesNothing) {
    MemoryFiles files;
    files.AddFile("LOG.TXT", "one");
    files.SetDiskFull(true);
    EXPECT_EQ(files.Append("LOG.TXT", "two"), Fault::DiskFull);
    EXPECT_EQ(files.Write("LOG.TXT", "two"), Fault::DiskFull);
    EXPECT_EQ(files.Write("NEW.TXT", "two"), Fault::DiskFull);
    // The refused write of NEW.TXT must not leave an empty entry behind.
    EXPECT_EQ(files.AllFiles(), (Lines{"LOG.TXT"}));
    EXPECT_EQ(files.Contents("LOG.TXT"), "one");
    files.SetDiskFull(false);
    EXPECT_EQ(files.Append("LOG.TXT", "two"), Fault::None);
    EXPECT_EQ(files.Contents("LOG.TXT"), "onetwo");
}

// The lock is on the directory, so it covers replacing, appending to and removing a file in it as
// well as creating one, and it lasts until it is lifted.
TEST(MemoryFiles, AReadOnlyDirectoryRefusesChanges) {
    MemoryFiles files;
    files.AddFile("BAKS/BACKUP.BK", "old");
    files.SetReadOnly("baks", true);
    EXPECT_EQ(files.Write("BAKS\\BACKUP.BK", "new"), Fault::PermissionDenied);
    EXPECT_EQ(files.Append("BAKS\\BACKUP.BK", "new"), Fault::PermissionDenied);
    EXPECT_EQ(files.Write("BAKS\\OTHER.BK", "new"), Fault::PermissionDenied);
    EXPECT_EQ(files.Remove("BAKS\\BACKUP.BK"), Fault::PermissionDenied);
    EXPECT_EQ(files.Write("ELSE.BK", "new"), Fault::None) << "only that directory";
    EXPECT_EQ(files.Contents("BAKS\\BACKUP.BK"), "old");
    files.SetReadOnly("BAKS", false);
    EXPECT_EQ(files.Write("BAKS\\BACKUP.BK", "new"), Fault::None);
}

// A power cut after each step of a replacing write: before the rename the old file is whole and
// a temporary file lies beside it; after it the new file is whole. Nothing works until the power
// is back, and the start-up sweep then leaves only station files.
TEST(MemoryFiles, APowerCutLeavesTheOldFileOrTheNewOne) {
    using Step = MemoryFiles::WriteStep;
    struct Case {
        Step step;
        const char* after;
        const char* left;
    };
    const Case cases[] = {
        {Step::TemporaryCreated, "the temporary file is created", "old state"},
        {Step::HalfWritten, "half the bytes are written", "old state"},
        {Step::FullyWritten, "all the bytes are written", "old state"},
        {Step::Renamed, "the rename", "new state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        MemoryFiles files;
        files.AddFile("BAKS/BACKUP.BK", "old state");
        files.CutPowerAfter("baks\\backup.bk", c.step);
        // The write reports a fault even when the power goes after the rename, with the new bytes
        // already in place. A caller must not take a fault as proof that the old file still
        // stands.
        EXPECT_EQ(files.Write("BAKS\\BACKUP.BK", "new state"), Fault::DeviceIo);
        EXPECT_TRUE(files.PowerIsCut());
        EXPECT_EQ(files.Read("BAKS\\BACKUP.BK").fault, Fault::DeviceIo);
        // The cut is armed for BACKUP.BK alone, but once it has struck, other names fail as well.
        EXPECT_EQ(files.Write("BAKS\\OTHER.BK", "x"), Fault::DeviceIo);
        // Contents looks straight at the stored bytes, so it answers even while Read fails for
        // lack of power.
        EXPECT_EQ(files.Contents("BAKS\\BACKUP.BK"), c.left);
        bool renamed = c.step == Step::Renamed;
        // Before the rename there are the old file and the temporary, so 2. After it the temporary
        // has become BACKUP.BK, so 1, and the sweep below finds none to remove.
        EXPECT_EQ(files.AllFiles().size(), renamed ? 1u : 2u);

        files.RestorePower();
        EXPECT_EQ(files.RemoveTemporaries("BAKS"), renamed ? 0 : 1);
        EXPECT_EQ(files.AllFiles(), (Lines{"BAKS/BACKUP.BK"}));
        EXPECT_EQ(files.Write("BAKS\\BACKUP.BK", "newer"), Fault::None) << "the cut was once";
    }
}

// Success with a message means that files were copied; success without one means that nothing was
// done, as the next test shows.
TEST(DataDirectory, AFreshDirectoryIsFilledFromTheBundledTree) {
    test::TempDir bundled;
    bundled.Put("SYSTEM/INITTAPR.TNC", "* init\r\n");
    bundled.Put("MAPS/World.map", "map");
    bundled.Put("CFIG843.ZOL", "cfg");
    ::chmod((bundled / "CFIG843.ZOL").c_str(), 0444);
    test::TempDir home;

    struct Case {
        std::string dir;
        const char* why;
    };
    std::filesystem::create_directories(home / "empty");
    const Case cases[] = {
        {home / "missing/zolt", "missing, with a missing parent"},
        {home / "empty", "present but empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Declared anew for each case, so text from the case before cannot satisfy the check that
        // a message was given.
        std::string message;
        ASSERT_TRUE(PrepareDataDirectory(c.dir, bundled.Path(), message)) << message;
        EXPECT_FALSE(message.empty());
        HostFiles files(c.dir);
        EXPECT_EQ(files.Read("SYSTEM\\INITTAPR.TNC").bytes, "* init\r\n");
        EXPECT_EQ(files.Read("MAPS\\WORLD.MAP").bytes, "map");
        // Appending is the probe for write permission: a copy that kept the bundled file's 0444
        // would refuse it to an ordinary user.
        EXPECT_EQ(files.Append("CFIG843.ZOL", "+"), Fault::None)
            << "copies are writable even when the bundled files are not";
    }
}

// One file is enough to make a directory count as used. It is not topped up either: MAPS is
// missing from it and must stay missing, so files that a user deleted do not come back.
TEST(DataDirectory, AUsedDirectoryIsLeftAlone) {
    test::TempDir bundled;
    bundled.Put("CFIG843.ZOL", "bundled");
    bundled.Put("MAPS/World.map", "map");
    test::TempDir data;
    data.Put("CFIG843.ZOL", "mine");
    std::string message;
    EXPECT_TRUE(PrepareDataDirectory(data.Path(), bundled.Path(), message));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(data.Get("CFIG843.ZOL"), "mine");
    EXPECT_FALSE(std::filesystem::exists(data / "MAPS"));

    data.Put("plain-file", "x");
    // A path that is a plain file is refused with an explanation. The message was empty before
    // this call, so the text must come from it.
    EXPECT_FALSE(PrepareDataDirectory(data / "plain-file", bundled.Path(), message));
    EXPECT_FALSE(message.empty());
}

}  // namespace
}  // namespace platform
