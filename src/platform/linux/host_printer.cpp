// Printing to the spool file with plain appends, or through the operator's print command run by
// /bin/sh with the line on its standard input (an anonymous memory file, so no pipe can break
// and no signal can reach the station). The command's output goes nowhere; its errors go to the
// terminal the station started from.
#include "platform/linux/host_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include <utility>

namespace platform {

namespace {

bool WriteAll(int fd, const std::string& bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Fault FaultFor(int error) {
    return (error == ENOSPC || error == EDQUOT) ? Fault::OutOfPaper : Fault::DeviceFault;
}

}  // namespace

HostPrinter::HostPrinter(const std::string& dataDirectory, std::string command)
    : spoolPath_(dataDirectory + "/" + kSpoolFileName), command_(std::move(command)) {}

Fault HostPrinter::PrintLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    return command_.empty() ? Spool(line) : RunCommand(line);
}

Fault HostPrinter::Spool(const std::string& line) {
    int fd = ::open(spoolPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return FaultFor(errno);
    int error = 0;
    bool ok = WriteAll(fd, line, error);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? Fault::None : FaultFor(error);
}

Fault HostPrinter::RunCommand(const std::string& line) {
    int input = ::memfd_create("zolt-print", MFD_CLOEXEC);
    if (input < 0) return Fault::DeviceFault;
    int error = 0;
    if (!WriteAll(input, line, error) || ::lseek(input, 0, SEEK_SET) != 0) {
        ::close(input);
        return Fault::DeviceFault;
    }

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    std::string sh = "/bin/sh", dashC = "-c", command = command_;
    char* argv[] = {sh.data(), dashC.data(), command.data(), nullptr};
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(input);
    if (spawned != 0) return Fault::DeviceFault;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return Fault::DeviceFault;
    }
    return (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? Fault::None : Fault::DeviceFault;
}

}  // namespace platform
