// The gpsd device: one non-blocking TCP connection to the daemon, asked to watch with raw NMEA.
// A connection in progress is looked at without waiting each time the station looks at the
// port; what gpsd sends is split into lines, of which only the sentences ("$...", "!...") are
// kept, with their line ends, in a buffer the station empties.
#include "platform/linux/gpsd_serial.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/linux/tcp_serial.h"

namespace platform {

namespace {

// Keeps a link to gpsd going as a small state machine without a thread of its own: Receive first
// lets Advance move the connection on, then TakeBytes empties the socket into sentences_, and the
// caller is served from there. Failures at any stage go through Fail, which closes the socket and
// sets the time of the next try. PrepareWait tells the waiting side when Receive is worth calling
// again, so the two must agree on what each state waits for.
constexpr std::string_view kWatch = "?WATCH={\"enable\":true,\"nmea\":true}\n";
// What waits for the station is kept small; the rest stays in the socket until it is read.
constexpr std::size_t kReadyLimit = 2048;

// Only differences between two readings are used, so the starting point doesn't matter, and
// setting the wall clock can't shift a retry.
double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool SplitGpsdAddress(const std::string& address, std::string& host, std::string& port) {
    if (address.empty()) {
        host = "localhost";
        port = std::to_string(GpsdSerialDevice::kDefaultPort);
        return true;
    }
    // Inside brackets the colons belong to the address, so only "]:" marks a port: "[::1]" becomes
    // "[::1]:2947". Without brackets any colon counts as one, so a bare IPv6 address doesn't get
    // the default port.
    bool bracketed = address.front() == '[';
    bool hasPort = bracketed ? address.find("]:") != std::string::npos
                             : address.find(':') != std::string::npos;
    if (!hasPort) {
        std::string withPort = address + ":" + std::to_string(GpsdSerialDevice::kDefaultPort);
        return SplitHostPort(withPort, host, port);
    }
    return SplitHostPort(address, host, port);
}

GpsdSerialDevice::GpsdSerialDevice(std::string hostAndPort, std::function<double()> seconds)
    : hostAndPort_(std::move(hostAndPort)),
      seconds_(seconds ? std::move(seconds) : std::function<double()>(MonotonicSeconds)) {
    sentences_.Ready().reserve(kReadyLimit + kLongestLine + 2);
}

GpsdSerialDevice::~GpsdSerialDevice() {
    Close();
}

Fault GpsdSerialDevice::Open(int /*baud*/) {
    // Opening again starts afresh: the former socket and its sentences go, and clearing
    // outageTold_ lets the first failure be told anew. A failed connection attempt still gives
    // Fault::None, as the retries take over.
    Close();
    if (!SplitGpsdAddress(hostAndPort_, host_, port_)) return Fault::BadFileName;
    outageTold_ = false;
    StartConnecting();
    return Fault::None;
}

void GpsdSerialDevice::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::Closed;
    sentences_.Reset();
}

// since_ holds the start of the attempt from here on; if the attempt fails at once, Fail
// overwrites it with the time of the next try.
void GpsdSerialDevice::StartConnecting() {
    since_ = seconds_();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &found) != 0 || found == nullptr) {
        Fail(false);
        return;
    }
    // The first address that takes the connection at once or has it under way is kept; gpsd
    // listens on the loopback of both families, so the first one usually does.
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
            fd_ = fd;
            break;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    if (fd_ < 0) {
        Fail(false);
        return;
    }
    // A connection made at once passes through Connecting too: its socket is already writable, so
    // the next Advance goes straight on to StartWatching.
    state_ = State::Connecting;
}

void GpsdSerialDevice::StartWatching() {
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    // MSG_NOSIGNAL turns a connection already closed by gpsd into an error return instead of a
    // SIGPIPE, which would end the program. A partly sent request counts as a failure, since the
    // rest is not kept for later.
    ssize_t n = ::send(fd_, kWatch.data(), kWatch.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n != static_cast<ssize_t>(kWatch.size())) {
        Fail(false);
        return;
    }
    state_ = State::Watching;
    // Only a return after a told outage is news; a first connection that succeeds stays silent.
    if (outageTold_) notice_ = "GPS: gpsd at " + host_ + ":" + port_ + " answers again";
    outageTold_ = false;
}

void GpsdSerialDevice::Fail(bool wasWatching) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::Down;
    // since_ changes its meaning here to the time the next try is due: a failure at 100 s is tried
    // again from 130 s.
    since_ = seconds_() + kRetrySeconds;
    sentences_.ResetLine();
    // Further failed tries in the same outage still move the retry time, but leave the notice
    // alone.
    if (outageTold_) return;
    outageTold_ = true;
    std::string where = host_ + ":" + port_;
    notice_ = wasWatching ? "GPS: gpsd at " + where + " went away; trying again every 30 s"
                          : "GPS: no gpsd at " + where + "; trying again every 30 s";
}

void GpsdSerialDevice::Advance() {
    switch (state_) {
        case State::Closed:
        case State::Watching:
            return;
        case State::Down:
            if (seconds_() >= since_) StartConnecting();
            return;
        case State::Connecting: {
            pollfd p{fd_, POLLOUT, 0};
            int r = ::poll(&p, 1, 0);
            // Zero means the attempt is still under way. One begun at 100 s is given up once the
            // clock is past 105 s.
            if (r == 0) {
                if (seconds_() - since_ > kConnectSeconds) Fail(false);
                return;
            }
            // poll also reports a refused connection as ready, so SO_ERROR has to tell success
            // from failure.
            int err = 0;
            socklen_t len = sizeof err;
            if (r < 0 || ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
                Fail(false);
                return;
            }
            StartWatching();
            return;
        }
    }
}

void GpsdSerialDevice::TakeBytes() {
    std::array<char, 1024> chunk{};
    // The limit is tested before each read, so it can be overrun by what one chunk adds. At the
    // limit reading stops, and the socket holds the rest.
    while (state_ == State::Watching && sentences_.Ready().size() < kReadyLimit) {
        ssize_t n = ::recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        // Zero bytes means gpsd closed the connection. An empty socket or an interrupted call is
        // no fault and just ends this round.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Fail(true);
            return;
        }
        if (n < 0) return;
        sentences_.Take(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    }
}

std::size_t GpsdSerialDevice::Receive(char* buf, std::size_t max) {
    Advance();
    TakeBytes();
    std::string& ready = sentences_.Ready();
    // A sentence longer than the room in buf is handed out in pieces over several calls.
    std::size_t n = std::min(max, ready.size());
    if (n == 0) return 0;
    std::memcpy(buf, ready.data(), n);
    ready.erase(0, n);
    return n;
}

Fault GpsdSerialDevice::Send(std::string_view /*bytes*/) {
    return Fault::None;
}

void GpsdSerialDevice::PrepareWait(WakeSet& wake) {
    switch (state_) {
        case State::Closed:
            return;
        case State::Watching:
            // Sentences already taken off the socket no longer make it readable, so without this
            // the station could sleep while they wait.
            if (!sentences_.Ready().empty()) wake.DueIn(0);
            wake.Watch(fd_);
            return;
        case State::Connecting:
            wake.DueIn(kPollSeconds);
            return;
        case State::Down:
            // With a try due at 130 s and the clock at 110 s, this asks for a wake in 20 s.
            wake.DueIn(since_ - seconds_());
            return;
    }
}

std::string GpsdSerialDevice::TakeNotice() {
    // Taking the notice empties it, so a second call returns nothing until another change is
    // noted.
    return std::exchange(notice_, std::string());
}

}  // namespace platform
