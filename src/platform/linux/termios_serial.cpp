// Terminal-line serial devices through termios. The line is opened non-blocking and without
// becoming the controlling terminal, set raw (8 data bits, no parity, one stop bit, receiver on,
// modem status ignored, no RTS/CTS and no XON/XOFF), and put back as it was on close. A line
// that hangs up (adapter unplugged, the far end of a pseudo-terminal closed) is marked vanished
// and never raises an error beyond the next write's DeviceIo.
#include "platform/linux/termios_serial.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <array>
#include <utility>

#include "platform/linux/descriptor_io.h"

namespace platform {

namespace {

struct BaudRate {
    int baud;
    speed_t speed;
};

// clang-format off
constexpr std::array<BaudRate, 11> kBaudRates{{
    {300, B300}, {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
}};
// clang-format on

speed_t SpeedFor(int baud) {
    speed_t speed = kBaudRates.front().speed;
    for (const auto& r : kBaudRates) {
        if (r.baud <= baud) speed = r.speed;
    }
    return speed;
}

// How long a write may wait for room in the line's output buffer before the device is taken to
// be stuck.
constexpr int kSendPatienceMs = 2000;

constexpr const char* kHungUp = "the line hung up";

// Bytes the line's driver lost (hardware and buffer overruns), or -1 when it counts none (a
// pseudo-terminal, a USB adapter without the counters).
long DriverOverruns(int fd) {
    serial_icounter_struct counts{};
    if (::ioctl(fd, TIOCGICOUNT, &counts) != 0) return -1;
    return static_cast<long>(counts.overrun) + static_cast<long>(counts.buf_overrun);
}

}  // namespace

int NearestStandardBaud(int baud) {
    int best = kBaudRates.front().baud;
    for (const auto& r : kBaudRates) {
        if (r.baud <= baud) best = r.baud;
    }
    return best;
}

TermiosSerialDevice::TermiosSerialDevice(std::string path) : path_(std::move(path)) {}

TermiosSerialDevice::~TermiosSerialDevice() {
    Close();
}

Fault TermiosSerialDevice::Open(int baud) {
    Close();
    vanished_ = false;
    problem_.clear();
    int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem_ = std::strerror(errno);
        switch (errno) {
            case ENOENT:
            case ENOTDIR:
                return Fault::PathNotFound;
            case ENAMETOOLONG:
            case EISDIR:
                return Fault::BadFileName;
            default:
                return Fault::DeviceIo;
        }
    }
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        // Not a terminal line at all (a plain file, a pipe, /dev/zero): not a device name.
        ::close(fd);
        problem_ = "not a serial line";
        return Fault::BadFileName;
    }
    saved_ = std::make_unique<termios>(t);
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With O_NONBLOCK and VMIN 1 an empty line reads as EAGAIN, so a read of 0 bytes can only
    // mean the line has hung up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    speed_t speed = SpeedFor(baud);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        problem_ = std::strerror(errno);
        ::close(fd);
        saved_.reset();
        return Fault::DeviceIo;
    }
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    overruns_ = DriverOverruns(fd_);
    return Fault::None;
}

void TermiosSerialDevice::Close() {
    if (fd_ < 0) return;
    if (saved_ && !vanished_) ::tcsetattr(fd_, TCSANOW, saved_.get());
    saved_.reset();
    ::close(fd_);
    fd_ = -1;
}

void TermiosSerialDevice::MarkVanished(std::string why) {
    if (!vanished_) problem_ = std::move(why);
    vanished_ = true;
}

std::size_t TermiosSerialDevice::Receive(char* buf, std::size_t max) {
    if (fd_ < 0 || vanished_ || max == 0) return 0;
    ReadOutcome r = ReadNow([&] { return ::read(fd_, buf, max); });
    if (r.end == ReadEnd::Closed || (r.end == ReadEnd::Failed && r.error == EIO)) {
        MarkVanished(kHungUp);
    } else if (r.end == ReadEnd::Failed) {
        MarkVanished(std::strerror(r.error));
    }
    return r.count;
}

Fault TermiosSerialDevice::Send(std::string_view bytes) {
    if (vanished_) return Fault::DeviceIo;
    if (fd_ < 0) return Fault::BadFileNumber;
    // A full output buffer is waited out while the line drains a little.
    WriteOutcome w =
        WriteAll(fd_, bytes, kSendPatienceMs, true,
                 [&](const char* data, std::size_t n) { return ::write(fd_, data, n); });
    if (w.end == WriteEnd::TimedOut) return Fault::DeviceTimeout;
    if (w.end == WriteEnd::HungUp || (w.end == WriteEnd::Failed && w.error == EIO)) {
        MarkVanished(kHungUp);
        return Fault::DeviceIo;
    }
    if (w.end == WriteEnd::Failed) {
        MarkVanished(std::strerror(w.error));
        return Fault::DeviceIo;
    }
    return Fault::None;
}

void TermiosSerialDevice::SetModemControl(bool dtr, bool rts) {
    if (fd_ < 0 || vanished_) return;
    int set = 0, clear = 0;
    (dtr ? set : clear) |= TIOCM_DTR;
    (rts ? set : clear) |= TIOCM_RTS;
    // A pseudo-terminal has no modem lines; the failures are expected there and harmless.
    if (set != 0) ::ioctl(fd_, TIOCMBIS, &set);
    if (clear != 0) ::ioctl(fd_, TIOCMBIC, &clear);
}

bool TermiosSerialDevice::Dsr() {
    if (fd_ < 0 || vanished_) return false;
    int status = 0;
    if (::ioctl(fd_, TIOCMGET, &status) != 0) return false;
    return (status & TIOCM_DSR) != 0;
}

bool TermiosSerialDevice::Vanished() {
    return vanished_;
}

void TermiosSerialDevice::PrepareWait(WakeSet& wake) {
    if (fd_ >= 0 && !vanished_) wake.Watch(fd_);
}

bool TermiosSerialDevice::TakeOverrun() {
    if (fd_ < 0 || vanished_ || overruns_ < 0) return false;
    long now = DriverOverruns(fd_);
    if (now <= overruns_) return false;
    overruns_ = now;
    return true;
}

}  // namespace platform
