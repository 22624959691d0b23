// The host printer (spool file and print command) and the shell's refusal without a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/linux/host_printer.h"
#include "platform/linux/host_shell.h"
#include "temp_dir.h"

namespace platform {
namespace {

TEST(HostPrinter, SpoolFileGetsCrLfLines) {
    test::TempDir dir;
    dir.Put("LPT1.TXT", "earlier\r\n");
    HostPrinter printer(dir.Path(), "");
    EXPECT_EQ(printer.PrintLine("N0CALL  BLN1 hello"), Fault::None);
    EXPECT_EQ(printer.PrintLine(""), Fault::None);
    EXPECT_EQ(dir.Get("LPT1.TXT"), "earlier\r\nN0CALL  BLN1 hello\r\n\r\n");
}

TEST(HostPrinter, SpoolFileThatCannotBeWrittenIsADeviceFault) {
    test::TempDir dir;
    HostPrinter printer(dir / "missing", "");
    EXPECT_EQ(printer.PrintLine("x"), Fault::DeviceFault);
}

TEST(HostPrinter, CommandGetsEachLineAtOnce) {
    test::TempDir dir;
    HostPrinter printer(dir.Path(), "cat >> '" + (dir / "printed") + "'");
    EXPECT_EQ(printer.PrintLine("first"), Fault::None);
    EXPECT_EQ(dir.Get("printed"), "first\r\n") << "the first line is out before the second";
    EXPECT_EQ(printer.PrintLine("second"), Fault::None);
    EXPECT_EQ(dir.Get("printed"), "first\r\nsecond\r\n");
}

TEST(HostPrinter, AFailingCommandIsADeviceFault) {
    test::TempDir dir;
    EXPECT_EQ(HostPrinter(dir.Path(), "exit 3").PrintLine("x"), Fault::DeviceFault);
    EXPECT_EQ(HostPrinter(dir.Path(), "no-such-print-command-here 2>/dev/null").PrintLine("x"),
              Fault::DeviceFault);
    // A command that stops reading early must not take the station down with a broken pipe.
    EXPECT_EQ(HostPrinter(dir.Path(), "true").PrintLine(std::string(1 << 20, 'x')), Fault::None);
}

TEST(HostShell, NoTerminalNoShell) {
    int saved = ::dup(STDIN_FILENO);
    int null = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(null, 0);
    ::dup2(null, STDIN_FILENO);
    ::close(null);
    HostShell shell;
    bool ran = shell.Run();
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace platform
