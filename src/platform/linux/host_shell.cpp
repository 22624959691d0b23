// Running the shell: spawned directly (no command line to quote). In the station's terminal the
// keyboard's interrupt and quit signals are ignored by the station while the shell runs, as
// system() does, so that a Ctrl-C typed in the shell does not end the station behind it. The
// child is reaped by polling; a shell still running when the station ends is left to the
// operator.
#include "platform/linux/host_shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string UserShell() {
    const char* fromEnvironment = std::getenv("SHELL");
    return (fromEnvironment != nullptr && fromEnvironment[0] != '\0') ? fromEnvironment : "/bin/sh";
}

bool HasDesktop() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

// The first of the names that is an executable file on PATH, with its directory.
std::string FindOnPath(std::initializer_list<const char*> names) {
    const char* pathVariable = std::getenv("PATH");
    std::string path = pathVariable != nullptr ? pathVariable : "/usr/bin:/bin";
    for (const char* name : names) {
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            std::string dir = path.substr(start, end - start);
            if (dir.empty()) dir = ".";
            std::string candidate = dir + "/" + name;
            struct stat info {};
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
            start = end + 1;
        }
    }
    return {};
}

pid_t Spawn(const std::vector<std::string>& args, bool defaultSignals) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    ::posix_spawnattr_init(&attr);
    if (defaultSignals) {
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        ::posix_spawnattr_setsigdefault(&attr, &defaults);
        ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    }
    pid_t pid = -1;
    int failed = ::posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    return failed == 0 ? pid : -1;
}

}  // namespace

HostShell::~HostShell() {
    if (inTerminal_) RestoreKeyboardSignals();
}

void HostShell::IgnoreKeyboardSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInt_);
    ::sigaction(SIGQUIT, &ignore, &oldQuit_);
}

void HostShell::RestoreKeyboardSignals() {
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGQUIT, &oldQuit_, nullptr);
}

bool HostShell::Start(std::string& where, std::string& whyNot) {
    if (!Finished()) {
        whyNot = "a shell started before is still running";
        return false;
    }
    std::string shell = UserShell();
    if (shell.find('/') == std::string::npos) shell = FindOnPath({shell.c_str()});
    if (shell.empty()) {
        whyNot = "the shell named by SHELL was not found";
        return false;
    }
    if (::isatty(STDIN_FILENO) != 0) {
        IgnoreKeyboardSignals();
        child_ = Spawn({shell}, true);
        if (child_ < 0) {
            RestoreKeyboardSignals();
            whyNot = "the shell " + shell + " could not be started";
            return false;
        }
        inTerminal_ = true;
        where = "in the terminal the station was started from";
        return true;
    }
    if (!HasDesktop()) {
        whyNot = "the station has no terminal and no desktop to open one on";
        return false;
    }
    std::string terminal = FindOnPath({"x-terminal-emulator", "xterm"});
    if (terminal.empty()) {
        // Said on the prompt row after " No shell: ", which leaves 69 columns.
        whyNot = "no terminal program (x-terminal-emulator or xterm) is installed";
        return false;
    }
    child_ = Spawn({terminal, "-T", "ZOLT shell", "-e", shell}, false);
    if (child_ < 0) {
        whyNot = terminal + " could not be started";
        return false;
    }
    inTerminal_ = false;
    std::string name = terminal.substr(terminal.rfind('/') + 1);
    where = "in a window of its own (" + name + ")";
    return true;
}

bool HostShell::Finished() {
    if (child_ < 0) return true;
    int status = 0;
    pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) return false;
    child_ = -1;
    if (inTerminal_) RestoreKeyboardSignals();
    inTerminal_ = false;
    return true;
}

}  // namespace platform
