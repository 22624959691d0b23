// The real program against the simulated TNC over a real serial line: tncsim serves a
// pseudo-terminal, zolt runs headless on the host clock with a key script that answers the
// first-run questions, lets a monitor line be heard and quits with Q. The TNC's transcript must
// show the start-up initialisation and the restore file; the saved state must hold the station
// that was heard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/temp_dir.h"

extern char** environ;

namespace transmit::testing {
namespace {

constexpr int kZoltSeconds = 40;  // the run ends by itself after this, whatever happens

struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's standard output, when taken
};

Child Spawn(const std::vector<std::string>& args, bool takeOutput) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (takeOutput) {
        if (::pipe(pipeFds) != 0) return {};
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    }
    Child child;
    if (::posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (takeOutput) {
        ::close(pipeFds[1]);
        child.out = pipeFds[0];
    }
    return child;
}

// One line of a child's output, waiting at most the given time.
std::string ReadLine(int fd, double seconds) {
    std::string line;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 50) <= 0) continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return line;
}

// Waits for a child to end; kills it when it has not ended in time. True when it ended alone.
bool Reap(pid_t pid, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

// The transcript's lines without their times.
std::vector<std::string> Lines(const std::string& log) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        std::size_t tab = line.find('\t');
        out.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        start = end + 1;
    }
    return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(TncEndToEnd, StartUpHearQuitOverAPseudoTerminal) {
    const std::string zolt = std::string(ZOLT_BINARY_DIR) + "/src/zolt";
    const std::string tncsim = std::string(ZOLT_BINARY_DIR) + "/tools/tncsim";
    // The test binary depends on both programs, so a build of the tests has built them.
    ASSERT_TRUE(std::filesystem::exists(zolt)) << "the station program is not built: " << zolt;
    ASSERT_TRUE(std::filesystem::exists(tncsim)) << "the simulated TNC is not built: " << tncsim;
    test::TempDir dir;
    // The feed starts once the station has initialised the TNC; the station is heard a few
    // times from then on.
    dir.Put("feed.txt",
            "@1 W1ZRD>ZOL844,WIDE:!3916.20N/07723.50W#PHG5560/hilltop digi\n"
            "@2 W1ZRD>ZOL844,WIDE:!3916.20N/07723.50W#PHG5560/hilltop digi\n"
            "@3 W1ZRD>ZOL844,WIDE:!3916.20N/07723.50W#PHG5560/hilltop digi\n");
    // First run: callsign; single port, TNC on COM1 at 4800, VHF, other TNC, single band; local
    // clock, time zone as proposed, no daylight saving. Then, once the first map drawing is
    // over (a key during it would interrupt it and be taken as a command), N to the dial-up
    // notice. Later: Q, Q again for "quit with changes", the beacon and the file name as
    // proposed.
    dir.Put("keys.txt",
            "text N0DEMO\nkey Enter\n"
            "text S1\nkey Enter\nkey Enter\ntext VON\n"
            "text L\nkey Enter\ntext N\n"
            "wait 3\ntext N\n"
            "wait 6\n"
            "text QQ\nkey Enter\nkey Enter\n");

    Child sim = Spawn({tncsim, "--feed", dir / "feed.txt", "--log", dir / "tnc.log"}, true);
    ASSERT_GT(sim.pid, 0) << "tncsim could not be started";
    std::string pty = ReadLine(sim.out, 5);
    ASSERT_EQ(pty.rfind("/dev/", 0), 0u) << "tncsim said: " << pty;

    Child station = Spawn({zolt, "--headless", "--data", dir / "data", "--tnc", pty, "--keys",
                           dir / "keys.txt", "--run-for", std::to_string(kZoltSeconds)},
                          false);
    ASSERT_GT(station.pid, 0) << "zolt could not be started";
    bool ended = Reap(station.pid, kZoltSeconds + 10);
    ::kill(sim.pid, SIGTERM);
    Reap(sim.pid, 5);
    ::close(sim.out);
    ASSERT_TRUE(ended) << "zolt did not end";

    std::vector<std::string> sent = Lines(dir.Get("tnc.log"));
    ASSERT_FALSE(sent.empty()) << "the TNC heard nothing";
    EXPECT_EQ(sent.front(), "conv\t^C^C^C");
    EXPECT_TRUE(Has(sent, "cmd\tECHO OFF")) << "the INIT file was sent";
    EXPECT_TRUE(Has(sent, "cmd\tMYCALL N0DEMO"));
    EXPECT_TRUE(Has(sent, "cmd\tMYA RELAY"));
    EXPECT_TRUE(Has(sent, "cmd\tconv"));
    EXPECT_TRUE(Has(sent, "cmd\tB E 180")) << "Q with the beacon as proposed";
    EXPECT_TRUE(Has(sent, "cmd\tSCREENLN 80")) << "the restore file's last command";
    EXPECT_EQ(sent.back(), "cmd\tAUTOLF ON");

    std::string saved = dir.Get("data/BAKS/BACKUP.BK");
    ASSERT_FALSE(saved.empty()) << "the quit saved no state file (data/BAKS/BACKUP.BK)";
    EXPECT_NE(saved.find("W1ZRD"), std::string::npos) << "the heard station is in the state";
}

}  // namespace
}  // namespace transmit::testing
