// tncsim: the simulated TNC as a program of its own, at the far end of a pseudo-terminal, so that
// the station can be run against it over a real serial line. It prints the terminal's path on
// its standard output (one line), then serves the station on the host clock until it is sent
// SIGTERM or SIGINT.
//
//   tncsim [--feed FILE] [--log FILE] [--digi CALL] [--echo-delay SECONDS] [--no-echo]
//
// --feed: monitor lines to hear (one per line, "@SECONDS " before a line to time it);
// --log: the transcript of every line the station wrote, appended as the run goes;
// --digi: the digipeater that repeats the station's frames; --echo-delay: how long after its
// transmission a frame is heard back; --no-echo: the station's own frames are not heard back.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/linux/host_clock.h"
#include "platform/sim/simulated_tnc.h"

namespace {

struct Options {
    std::string feedFile;
    std::string logFile;
    platform::sim::SimulatedTncOptions tnc;
};

int Usage() {
    std::cerr << "usage: tncsim [--feed FILE] [--log FILE] [--digi CALL] [--echo-delay SECONDS]"
                 " [--no-echo]\n";
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--feed" && hasValue) {
            options.feedFile = argv[++i];
        } else if (arg == "--log" && hasValue) {
            options.logFile = argv[++i];
        } else if (arg == "--digi" && hasValue) {
            options.tnc.digipeaterCall = argv[++i];
        } else if (arg == "--echo-delay" && hasValue) {
            options.tnc.echoDelaySeconds = std::atof(argv[++i]);
        } else if (arg == "--no-echo") {
            options.tnc.hearOwnFrames = false;
        } else {
            return false;
        }
    }
    return true;
}

bool ReadFile(const std::string& name, std::string& text) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Writes what it can without waiting; the rest stays in pending for the next round.
bool WritePending(int fd, std::string& pending) {
    while (!pending.empty()) {
        ssize_t n = ::write(fd, pending.data(), pending.size());
        if (n > 0) {
            pending.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();

    std::string feed;
    if (!options.feedFile.empty() && !ReadFile(options.feedFile, feed)) {
        std::cerr << "tncsim: cannot read feed " << options.feedFile << "\n";
        return 1;
    }
    std::ofstream log;
    if (!options.logFile.empty()) {
        log.open(options.logFile, std::ios::app);
        if (!log) {
            std::cerr << "tncsim: cannot write log " << options.logFile << "\n";
            return 1;
        }
    }

    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("tncsim: openpty");
        return 1;
    }
    // The line is raw from the start, so that nothing is echoed or changed before the station
    // opens it; the slave end stays open here so that the station may close and reopen it.
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    ::sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    int stopFd = ::signalfd(-1, &stopSignals, 0);

    platform::HostClock clock;
    auto tnc = platform::sim::MakeSimulatedTnc(clock, feed, options.tnc);
    if (log.is_open()) {
        tnc->SetTranscriptSink([&log](const std::string& line) {
            log << line << "\n" << std::flush;
        });
    }
    tnc->Open(0);

    std::cout << name << std::endl;

    std::string pending;
    char buf[4096];
    for (;;) {
        pollfd fds[2] = {{master, POLLIN, 0}, {stopFd, POLLIN, 0}};
        int ready = ::poll(fds, 2, 10);
        if (ready < 0 && errno != EINTR) break;
        if (fds[1].revents & POLLIN) break;
        if (fds[0].revents & POLLIN) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) tnc->Send(std::string_view(buf, static_cast<std::size_t>(n)));
        }
        std::size_t got = 0;
        while (pending.size() < sizeof buf && (got = tnc->Receive(buf, sizeof buf)) > 0) {
            pending.append(buf, got);
        }
        if (!WritePending(master, pending)) break;
    }
    ::close(master);
    ::close(slave);
    return 0;
}
