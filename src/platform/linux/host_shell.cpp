// Running the shell: spawned directly (no command line to quote), with the keyboard's interrupt
// and quit signals ignored by the station while it waits, as system() does, so that a Ctrl-C
// typed in the shell does not end the station behind it.
#include "platform/linux/host_shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <string>

namespace platform {

bool HostShell::Run() {
    if (::isatty(STDIN_FILENO) == 0) return false;
    const char* fromEnvironment = std::getenv("SHELL");
    std::string shell =
        (fromEnvironment != nullptr && fromEnvironment[0] != '\0') ? fromEnvironment : "/bin/sh";

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInt {};
    struct sigaction oldQuit {};
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);

    posix_spawnattr_t attr;
    ::posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    ::posix_spawnattr_setsigdefault(&attr, &defaults);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    char* argv[] = {shell.data(), nullptr};
    pid_t pid = 0;
    int spawned = ::posix_spawnp(&pid, shell.c_str(), nullptr, &attr, argv, environ);
    ::posix_spawnattr_destroy(&attr);

    bool ran = spawned == 0;
    if (ran) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) break;
        }
    }
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    return ran;
}

}  // namespace platform
