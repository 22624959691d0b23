// TCP serial devices: one non-blocking stream socket per port. Connecting tries each address
// the name resolves to, each within the connect time-out, without ever waiting for it: each
// look at the device carries the connection on. Writes never raise SIGPIPE, and a connection
// reset or closed by the peer marks the device vanished.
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
// What the station sends while the connection is being made is kept up to this much.
constexpr std::size_t kMostPending = 1 << 16;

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

TcpSerialDevice::TcpSerialDevice(std::string hostAndPort, int connectTimeoutMs)
    : hostAndPort_(std::move(hostAndPort)), connectTimeoutMs_(connectTimeoutMs) {}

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
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        Address address;
        std::memcpy(&address.address, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        addresses_.push_back(address);
    }
    ::freeaddrinfo(found);
    lastError_ = ECONNREFUSED;
    // A connection refused or made at once is known now; one on its way is not waited for.
    if (ConnectNext()) Connecting();
    if (!vanished_ && (connecting_ || fd_ >= 0)) return Fault::None;
    std::string why = problem_;
    Close();
    vanished_ = false;
    problem_ = why;
    return lastError_ == ETIMEDOUT ? Fault::DeviceTimeout : Fault::DeviceIo;
}

bool TcpSerialDevice::ConnectNext() {
    while (!addresses_.empty()) {
        Address a = addresses_.front();
        addresses_.erase(addresses_.begin());
        int fd = ::socket(a.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            lastError_ = errno;
            continue;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.address), a.length) == 0) {
            fd_ = fd;
            Connected();
            return true;
        }
        if (errno == EINPROGRESS) {
            fd_ = fd;
            connecting_ = true;
            deadline_ =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(connectTimeoutMs_);
            return true;
        }
        lastError_ = errno;
        ::close(fd);
    }
    MarkVanished(std::strerror(lastError_));
    return false;
}

bool TcpSerialDevice::Connecting() {
    if (!connecting_) return false;
    pollfd p{fd_, POLLOUT, 0};
    int r = ::poll(&p, 1, 0);
    int err = 0;
    if (r > 0) {
        socklen_t len = sizeof err;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err == 0) {
            connecting_ = false;
            Connected();
            return false;
        }
    } else if (std::chrono::steady_clock::now() >= deadline_) {
        err = ETIMEDOUT;
    } else {
        return true;
    }
    // This address failed: the next one, if any, is tried at once.
    lastError_ = err;
    ::close(fd_);
    fd_ = -1;
    connecting_ = false;
    ConnectNext();
    return connecting_;
}

void TcpSerialDevice::Connected() {
    addresses_.clear();
    // Station lines are short and should leave at once, as they would on a serial wire.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    if (!pending_.empty()) {
        std::string bytes;
        bytes.swap(pending_);
        SendNow(bytes);
    }
}

void TcpSerialDevice::Close() {
    connecting_ = false;
    addresses_.clear();
    pending_.clear();
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

std::size_t TcpSerialDevice::Receive(char* buf, std::size_t max) {
    if (Connecting() || fd_ < 0 || vanished_ || max == 0) return 0;
    ReadOutcome r = ReadNow([&] { return ::recv(fd_, buf, max, MSG_DONTWAIT); });
    if (r.end == ReadEnd::Closed) MarkVanished("closed by the far end");
    if (r.end == ReadEnd::Failed) MarkVanished(std::strerror(r.error));
    return r.count;
}

Fault TcpSerialDevice::Send(std::string_view bytes) {
    if (Connecting()) {
        // Kept for the connection; a peer that takes this long to answer loses the excess.
        if (pending_.size() + bytes.size() <= kMostPending) pending_.append(bytes);
        return Fault::None;
    }
    return SendNow(bytes);
}

Fault TcpSerialDevice::SendNow(std::string_view bytes) {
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
    if (connecting_) {
        wake.WatchWritable(fd_);
        auto left = std::chrono::duration<double>(deadline_ - std::chrono::steady_clock::now());
        wake.DueIn(left.count());
        return;
    }
    if (fd_ >= 0 && !vanished_) wake.Watch(fd_);
}

void TcpSerialDevice::SetModemControl(bool /*dtr*/, bool /*rts*/) {}

bool TcpSerialDevice::Dsr() {
    return fd_ >= 0 && !vanished_ && !Connecting();
}

bool TcpSerialDevice::Vanished() {
    return vanished_;
}

}  // namespace platform
