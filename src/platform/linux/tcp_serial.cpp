// TCP serial devices: one non-blocking stream socket per port. Connecting tries each address
// the name resolves to, each within the connect time-out; writes never raise SIGPIPE, and a
// connection reset or closed by the peer marks the device vanished.
#include "platform/linux/tcp_serial.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <cctype>
#include <cstring>
#include <utility>

#include "platform/linux/descriptor_io.h"

namespace platform {

namespace {

constexpr int kSendPatienceMs = 2000;

// Connects one address within the time-out; the socket or -1, with the reason in errno.
int ConnectOne(const addrinfo& a, int timeoutMs) {
    int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
    if (fd < 0) return -1;
    if (::connect(fd, a.ai_addr, a.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            int e = errno;
            ::close(fd);
            errno = e;
            return -1;
        }
        pollfd p{fd, POLLOUT, 0};
        int r;
        do {
            r = ::poll(&p, 1, timeoutMs);
        } while (r < 0 && errno == EINTR);
        if (r == 0) {
            ::close(fd);
            errno = ETIMEDOUT;
            return -1;
        }
        int err = 0;
        socklen_t len = sizeof err;
        if (r < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
            ::close(fd);
            errno = err != 0 ? err : EIO;
            return -1;
        }
    }
    // Station lines are short and should leave at once, as they would on a serial wire.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    return fd;
}

}  // namespace

bool SplitHostPort(const std::string& address, std::string& host, std::string& port) {
    std::size_t colon;
    if (!address.empty() && address.front() == '[') {
        std::size_t close = address.find(']');
        if (close == std::string::npos || close + 1 >= address.size() ||
            address[close + 1] != ':') {
            return false;
        }
        host = address.substr(1, close - 1);
        colon = close + 1;
    } else {
        colon = address.rfind(':');
        if (colon == std::string::npos) return false;
        host = address.substr(0, colon);
    }
    port = address.substr(colon + 1);
    if (host.empty() || port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

TcpSerialDevice::TcpSerialDevice(std::string hostAndPort) : hostAndPort_(std::move(hostAndPort)) {}

TcpSerialDevice::~TcpSerialDevice() {
    Close();
}

Fault TcpSerialDevice::Open(int /*baud*/) {
    Close();
    vanished_ = false;
    problem_.clear();
    std::string host, port;
    if (!SplitHostPort(hostAndPort_, host, port)) {
        problem_ = "not host:port";
        return Fault::BadFileName;
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    int lookup = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    if (lookup != 0 || found == nullptr) {
        problem_ = lookup != 0 ? ::gai_strerror(lookup) : "unknown host";
        return Fault::PathNotFound;
    }
    int lastError = ECONNREFUSED;
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        int fd = ConnectOne(*a, kConnectTimeoutMs);
        if (fd >= 0) {
            fd_ = fd;
            break;
        }
        lastError = errno;
    }
    ::freeaddrinfo(found);
    if (fd_ >= 0) return Fault::None;
    problem_ = std::strerror(lastError);
    return lastError == ETIMEDOUT ? Fault::DeviceTimeout : Fault::DeviceIo;
}

void TcpSerialDevice::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

std::size_t TcpSerialDevice::Receive(char* buf, std::size_t max) {
    if (fd_ < 0 || vanished_ || max == 0) return 0;
    ReadOutcome r = ReadNow([&] { return ::recv(fd_, buf, max, MSG_DONTWAIT); });
    if (r.end == ReadEnd::Closed) MarkVanished("closed by the far end");
    if (r.end == ReadEnd::Failed) MarkVanished(std::strerror(r.error));
    return r.count;
}

Fault TcpSerialDevice::Send(std::string_view bytes) {
    if (vanished_) return Fault::DeviceIo;
    if (fd_ < 0) return Fault::BadFileNumber;
    WriteOutcome w =
        WriteAll(fd_, bytes, kSendPatienceMs, false, [&](const char* data, std::size_t n) {
            return ::send(fd_, data, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        });
    if (w.end == WriteEnd::TimedOut) return Fault::DeviceTimeout;
    if (w.end != WriteEnd::Done) {
        MarkVanished(std::strerror(w.error));
        return Fault::DeviceIo;
    }
    return Fault::None;
}

void TcpSerialDevice::MarkVanished(std::string why) {
    if (!vanished_) problem_ = std::move(why);
    vanished_ = true;
}

void TcpSerialDevice::PrepareWait(WakeSet& wake) {
    if (fd_ >= 0 && !vanished_) wake.Watch(fd_);
}

void TcpSerialDevice::SetModemControl(bool /*dtr*/, bool /*rts*/) {}

bool TcpSerialDevice::Dsr() {
    return fd_ >= 0 && !vanished_;
}

bool TcpSerialDevice::Vanished() {
    return vanished_;
}

}  // namespace platform
