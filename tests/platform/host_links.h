#pragma once
// Helpers for the tests of devices on host links (pseudo-terminals, loopback TCP): reading what
// a device or a descriptor gives within a short time, and a listening socket.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/serial_port.h"

namespace platform {

// Waits (briefly, without burning the processor) until a device has given want bytes, the time
// is up or the device has gone.
inline std::string ReceiveSome(SerialDevice& d, std::size_t want, double seconds = 5) {
    std::string got;
    char buf[256];
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (got.size() < want && std::chrono::steady_clock::now() < until) {
        std::size_t n = d.Receive(buf, sizeof buf);
        if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        got.append(buf, n);
        if (d.Vanished()) break;
    }
    return got;
}

// What a host descriptor gives, want bytes of it, waiting at most 5 s for each piece.
inline std::string ReadFd(int fd, std::size_t want) {
    std::string got;
    char buf[256];
    while (got.size() < want) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

// A listening socket on an ephemeral loopback port.
class Listener {
public:
    // backlog: how many connections may wait to be accepted (beyond them, a connection attempt
    // goes unanswered until one is accepted).
    explicit Listener(int backlog = 1) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, backlog);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int Port() const { return port_; }
    int Accept() { return ::accept(fd_, nullptr, nullptr); }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace platform
