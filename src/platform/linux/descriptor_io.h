#pragma once
// Reading and writing a descriptor that never blocks (a serial line, a TCP connection): an
// interrupted call is made again, and a full output buffer is waited out for a while. The
// callers make the calls themselves (read or recv, write or send) and say what a failure means.
#include <poll.h>

#include <sys/types.h>
#include <cerrno>
#include <cstddef>
#include <string_view>

namespace platform {

enum class ReadEnd { Data, Nothing, Closed, Failed };
struct ReadOutcome {
    std::size_t count = 0;
    ReadEnd end = ReadEnd::Nothing;
    int error = 0;  // errno of a failure
};

// One read of what is there now: call() reads, as read(2) does.
template <class ReadCall>
ReadOutcome ReadNow(ReadCall call) {
    for (;;) {
        ssize_t n = call();
        if (n > 0) return {static_cast<std::size_t>(n), ReadEnd::Data, 0};
        if (n == 0) return {0, ReadEnd::Closed, 0};
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {};
        return {0, ReadEnd::Failed, errno};
    }
}

enum class WriteEnd { Done, TimedOut, HungUp, Failed };
struct WriteOutcome {
    WriteEnd end = WriteEnd::Done;
    int error = 0;  // errno of a failure
};

// Writes all the bytes: call(data, size) writes, as write(2) does. A full buffer is waited for
// in steps of 50 ms up to patienceMs; with watchHangUp a hang-up seen while waiting ends it.
template <class WriteCall>
WriteOutcome WriteAll(int fd, std::string_view bytes, int patienceMs, bool watchHangUp,
                      WriteCall call) {
    std::size_t done = 0;
    int waitedMs = 0;
    while (done < bytes.size()) {
        ssize_t n = call(bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitedMs >= patienceMs) return {WriteEnd::TimedOut, 0};
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 50);
            waitedMs += 50;
            if (watchHangUp && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                return {WriteEnd::HungUp, 0};
            }
            continue;
        }
        return {WriteEnd::Failed, errno};
    }
    return {};
}

}  // namespace platform
