// The host printer (spool file and print command) and the shell: in the station's terminal, in a
// terminal window from a desktop, and the reasons when neither is possible.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/host_printer.h"
#include "platform/linux/host_shell.h"
#include "temp_dir.h"

namespace platform {
namespace {

// The spool file is appended to, so text already in it stays in front. Each PrintLine ends its
// text with CR LF, and an empty line therefore adds just those two bytes.
TEST(HostPrinter, SpoolFileGetsCrLfLines) {
    test::TempDir dir;
    dir.Put("LPT1.TXT", "earlier\r\n");
    HostPrinter printer(dir.Path(), "");
    EXPECT_EQ(printer.PrintLine("N0CALL  BLN1 hello"), Fault::None);
    EXPECT_EQ(printer.PrintLine(""), Fault::None);
    EXPECT_EQ(dir.Get("LPT1.TXT"), "earlier\r\nN0CALL  BLN1 hello\r\n\r\n");
}

// The directory named here is not created, so no spool file can be made in it. The fault comes
// back from PrintLine, where the caller can act on it.
TEST(HostPrinter, SpoolFileThatCannotBeWrittenIsADeviceFault) {
    test::TempDir dir;
    HostPrinter printer(dir / "missing", "");
    EXPECT_EQ(printer.PrintLine("x"), Fault::DeviceFault);
}

TEST(HostPrinter, CommandGetsEachLineAtOnce) {
    test::TempDir dir;
    // The single quotes keep the path one word for the shell whatever the temporary directory is
    // called. The command appends, so the check holds whether the command is started once or once
    // for each line.
    HostPrinter printer(dir.Path(), "cat >> '" + (dir / "printed") + "'");
    EXPECT_EQ(printer.PrintLine("first"), Fault::None);
    EXPECT_EQ(dir.Get("printed"), "first\r\n") << "the first line is out before the second";
    EXPECT_EQ(printer.PrintLine("second"), Fault::None);
    EXPECT_EQ(dir.Get("printed"), "first\r\nsecond\r\n");
}

TEST(HostPrinter, AFailingCommandIsADeviceFault) {
    test::TempDir dir;
    // The exit status of the command decides the result: anything but 0 is a fault.
    EXPECT_EQ(HostPrinter(dir.Path(), "exit 3").PrintLine("x"), Fault::DeviceFault);
    // The shell itself starts here and then exits with 127 because it finds no such program. The
    // redirection only keeps its message out of the test output.
    EXPECT_EQ(HostPrinter(dir.Path(), "no-such-print-command-here 2>/dev/null").PrintLine("x"),
              Fault::DeviceFault);
    // A command that stops reading early must not take the station down with a broken pipe.
    EXPECT_EQ(HostPrinter(dir.Path(), "true").PrintLine(std::string(1 << 20, 'x')), Fault::None);
}

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
    void Set(const char* name, const std::string& value) {
        // The old value has to be noted before setenv, or the destructor would put back the new
        // one.
        Remember(name);
        ::setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Remember(name);
        ::unsetenv(name);
    }
    ~Environment() {
        // Going backwards matters when a name was changed twice. PATH set to A and then to B
        // leaves the entries (PATH, original) and (PATH, A), and the original has to be written
        // last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            const auto& [name, value] = *it;
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    void Remember(const char* name) {
        const char* old = std::getenv(name);
        // The text is copied because a later setenv may invalidate the pointer from getenv.
        // nullopt marks a variable that did not exist, which is not the same as one set to an
        // empty text.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    // One entry for each change, not for each name, in the order the changes were made.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Standard input taken from a file or a pseudo-terminal for one test.
class StandardInput {
public:
    // Takes over fd: once descriptor 0 refers to the same file, the original number is closed, so
    // the caller must not use or close it afterwards.
    explicit StandardInput(int fd) : saved_(::dup(STDIN_FILENO)) {
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
    }
    ~StandardInput() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }

private:
    // A duplicate of the real standard input, which keeps it open until the destructor moves it
    // back to descriptor 0.
    int saved_;
};

bool WaitFinished(HostShell& shell) {
    // 500 rounds of 10 ms give the shell about 5 s. A shell that hangs makes the test fail with
    // false, not stall.
    for (int i = 0; i < 500; ++i) {
        if (shell.Finished()) return true;
        ::usleep(10000);
    }
    return false;
}

void PutScript(const test::TempDir& dir, const std::string& name, const std::string& body) {
    dir.Put(name, "#!/bin/sh\n" + body + "\n");
    ::chmod((dir / name).c_str(), 0755);
}

TEST(HostShell, NoTerminalAndNoDesktopSaysWhy) {
    Environment env;
    env.Unset("DISPLAY");
    env.Unset("WAYLAND_DISPLAY");
    // /dev/null can be opened and read but is not a terminal, so the test does not depend on how
    // it was started itself.
    StandardInput input(::open("/dev/null", O_RDONLY));
    HostShell shell;
    std::string where, whyNot;
    EXPECT_FALSE(shell.Start(where, whyNot));
    EXPECT_EQ(whyNot, "the station has no terminal and no desktop to open one on");
    // After a failed Start there is nothing to wait for, and a caller that polls Finished must not
    // wait for ever.
    EXPECT_TRUE(shell.Finished());
}

TEST(HostShell, FromADesktopTheShellGetsATerminalWindow) {
    test::TempDir dir;
    PutScript(dir, "x-terminal-emulator", "echo \"$@\" > '" + (dir / "args") + "'");
    PutScript(dir, "myshell", "exit 0");
    Environment env;
    env.Set("DISPLAY", ":99");
    env.Set("SHELL", dir / "myshell");
    // With only the temporary directory on the path, the script above is the terminal program that
    // is found. The scripts still run, because /bin/sh is named in full and echo is built into it.
    env.Set("PATH", dir.Path());
    StandardInput input(::open("/dev/null", O_RDONLY));
    HostShell shell;
    std::string where, whyNot;
    ASSERT_TRUE(shell.Start(where, whyNot)) << whyNot;
    EXPECT_EQ(where, "in a window of its own (x-terminal-emulator)");
    ASSERT_TRUE(WaitFinished(shell));
    // echo joins its arguments with single spaces, so this checks their order and text but not
    // where one ends and the next begins.
    EXPECT_EQ(dir.Get("args"), "-T ZOLT shell -e " + (dir / "myshell") + "\n");

    env.Set("PATH", dir / "nothing-here");
    EXPECT_FALSE(shell.Start(where, whyNot));
    EXPECT_EQ(whyNot, "no terminal program (x-terminal-emulator or xterm) is installed");
    // The prefix has 11 characters and the reason 63, so 74 of the 80 columns are used. A longer
    // reason has 6 columns to spare.
    EXPECT_LE(std::string(" No shell: ").size() + whyNot.size(), 80u) << "the prompt row holds it";
}

TEST(HostShell, InATerminalTheShellRunsThereWithoutHoldingTheStation) {
    test::TempDir dir;
    // The shell waits for a file the test makes, so that the station sees it still running.
    PutScript(dir, "myshell",
              "while [ ! -e '" + (dir / "go") + "' ]; do sleep 0.01; done; touch '" +
                  (dir / "done") + "'");
    Environment env;
    // PATH is left alone in this test because the script needs sleep and touch.
    env.Set("SHELL", dir / "myshell");
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The other end of the pair can be opened only after grantpt and unlockpt.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    StandardInput input(::open(::ptsname(master), O_RDWR | O_NOCTTY));
    HostShell shell;
    std::string where, whyNot;
    ASSERT_TRUE(shell.Start(where, whyNot)) << whyNot;
    EXPECT_EQ(where, "in the terminal the station was started from");
    // The script loops until the file "go" exists, so this check cannot fail merely because the
    // shell was quick.
    EXPECT_FALSE(shell.Finished()) << "Start does not wait for the shell";
    dir.Put("go", "");
    EXPECT_TRUE(WaitFinished(shell));
    EXPECT_EQ(dir.Get("done"), "");
    ::close(master);
}

}  // namespace
}  // namespace platform
