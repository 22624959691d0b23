// The ports file: how its lines wire COM1..COM4, what it warns about, and the default file
// written on a first start.
#include <gtest/gtest.h>

#include "platform/fake/memory_files.h"
#include "platform/ports_file.h"

namespace platform {
namespace {

using Devices = std::array<std::string, 4>;

// Each row gives the whole result for COM1 to COM4 in order, with "none" for a port left unwired.
// In the last row COM5, LPT1 and "rubbish" make three warnings, and COM2 after them is still
// wired: a bad line does not end the parsing.
TEST(PortsFile, Lines) {
    struct Case {
        const char* text;
        Devices devices;
        std::size_t warnings;
        const char* why;
    };
    const Case cases[] = {
        {"COM1 /dev/ttyUSB0\r\nCOM2 sim\r\nCOM3 localhost:8001\r\n",
         {"/dev/ttyUSB0", "sim", "localhost:8001", "none"},
         0,
         "the plain form"},
        {"# wiring\n\n  com2   /dev/ttyS1   # the GPS\n",
         {"none", "/dev/ttyS1", "none", "none"},
         0,
         "comments, blanks, any case"},
        {"COM1: sim\nCOM4=localhost:9000\nCOM3 = /dev/ttyACM0\n",
         {"sim", "none", "/dev/ttyACM0", "localhost:9000"},
         0,
         "':' and '=' after the name"},
        {"COM1 /dev/odd#name\n",
         {"/dev/odd#name", "none", "none", "none"},
         0,
         "# inside a word is no comment"},
        {"COM1\n", {"none", "none", "none", "none"}, 0, "a port with nothing after it"},
        {"COM1 sim\nCOM1 /dev/ttyUSB0\n",
         {"/dev/ttyUSB0", "none", "none", "none"},
         1,
         "a port given twice: the later line counts, with a warning"},
        {"COM5 sim\nLPT1 /dev/lp0\nrubbish\nCOM2 sim\n",
         {"none", "sim", "none", "none"},
         3,
         "lines that name no port are skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PortsConfig config = ParsePortsFile(c.text);
        EXPECT_EQ(config.devices, c.devices);
        // The number of warnings is compared too, so a row with 0 also proves that its odd
        // spelling was accepted without complaint.
        EXPECT_EQ(config.warnings.size(), c.warnings);
    }
}

// The names are read in any case, like the ports. The line server's device keeps its "net:" prefix
// and its port number, as the colons inside the word do not split it.
TEST(PortsFile, TheLineServerLoginAndItsSecret) {
    PortsConfig config = ParsePortsFile(
        "COM1 net:rotate.example.net:14580\nnetpass 12345\nNETFILTER r/39/-77/200\n");
    EXPECT_EQ(config.devices[0], "net:rotate.example.net:14580");
    EXPECT_EQ(config.netPasscode, "12345");
    EXPECT_EQ(config.netFilter, "r/39/-77/200");
    EXPECT_TRUE(config.warnings.empty());

    // A malformed pass code is refused, and the warning does not repeat it.
    config = ParsePortsFile("NETPASS 12x45secret\n");
    EXPECT_EQ(config.netPasscode, "");
    ASSERT_EQ(config.warnings.size(), 1u);
    EXPECT_EQ(config.warnings[0].find("12x45secret"), std::string::npos) << config.warnings[0];
    // -1 is accepted as it stands, although it is no real pass code: it is the login for receiving
    // only.
    EXPECT_EQ(ParsePortsFile("NETPASS -1\n").netPasscode, "-1");
}

// Blank lines count, so the number matches what an editor shows.
TEST(PortsFile, WarningsSayWhichLine) {
    PortsConfig config = ParsePortsFile("COM1 sim\n\nCOM9 sim\n");
    ASSERT_EQ(config.warnings.size(), 1u);
    EXPECT_NE(config.warnings[0].find("line 3"), std::string::npos) << config.warnings[0];
}

// A missing file is a normal start: all ports are unwired, there is no warning, and a file with CR
// LF line ends is left for the user to edit.
TEST(PortsFile, AFirstStartWritesTheDefaultFile) {
    MemoryFiles files;
    PortsConfig config = LoadPortsFile(files);
    EXPECT_EQ(config.devices, (Devices{"none", "none", "none", "none"}));
    EXPECT_TRUE(config.warnings.empty());
    auto written = files.Contents("PORTS.TXT");
    ASSERT_TRUE(written.has_value());
    EXPECT_NE(written->find("\r\n"), std::string::npos);

    // The lower-case name replaces the file just written, since the next load finds the new
    // contents under its own name.
    files.Write("ports.txt", "COM1 sim\r\n");
    EXPECT_EQ(LoadPortsFile(files).devices[0], "sim") << "an existing file is read, not replaced";
}

// A file that exists but cannot be read must not be treated as missing, or the default would
// overwrite the user's wiring. The last check holds that the contents are untouched.
TEST(PortsFile, AnUnreadableFileConnectsNothing) {
    MemoryFiles files;
    files.AddFile("PORTS.TXT", "COM1 sim\r\n");
    files.FailNextRead("PORTS.TXT", Fault::DeviceIo);
    PortsConfig config = LoadPortsFile(files);
    EXPECT_EQ(config.devices[0], "none");
    EXPECT_EQ(config.warnings.size(), 1u);
    EXPECT_EQ(files.Contents("PORTS.TXT"), "COM1 sim\r\n");
}

}  // namespace
}  // namespace platform
