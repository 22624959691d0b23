// The gpsd device kind: the address forms, the conversation with a gpsd (the watch request, the
// raw sentences passed on and gpsd's own reports left out), a gpsd that is missing or goes away
// (told once, tried again every 30 s, never waited for), and the whole way from a real gpsd
// reading a receiver on a pseudo-terminal to the own station on the map.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/clock_texts.h"
#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "platform/fake/fake_platform.h"
#include "platform/linux/gpsd_serial.h"
#include "platform/linux/host_clock.h"
#include "platform/linux/serial_device_factory.h"
#include "support/test_program.h"
#include "temp_dir.h"

namespace platform {
namespace {

// A listening socket on the loopback, standing in for gpsd.
class FakeGpsd {
public:
    // Port 0 lets the system pick a free port, which getsockname then reads back. A given port
    // lets a test bring a gpsd back at an address used before; SO_REUSEADDR keeps remains of
    // earlier connections from blocking that. The system completes connections into the listen
    // queue, so a client can be connected before Accept is called.
    explicit FakeGpsd(int port = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ADD_FAILURE() << "bind";
        ::listen(fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~FakeGpsd() {
        Hangup();
        ::close(fd_);
    }
    int Port() const { return port_; }
    // Takes a waiting connection, if there is one.
    bool Accept() {
        // The flag is needed although the listener is non-blocking too: on Linux an accepted
        // socket does not inherit it, and Read would hang.
        int c = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK);
        if (c < 0) return false;
        // One client is held at a time. Hang up before taking the next, as the old descriptor is
        // overwritten here.
        client_ = c;
        return true;
    }
    // Returns at the first line end or after about half a second (50 tries of 10 ms). An empty
    // result is how a test proves that nothing was sent, and it costs the full wait.
    std::string Read() {
        std::string got;
        char buf[512];
        for (int i = 0; i < 50; ++i) {
            ssize_t n = ::recv(client_, buf, sizeof buf, 0);
            if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            if (got.find('\n') != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return got;
    }
    // Without MSG_NOSIGNAL, writing to a device that has closed its end would raise SIGPIPE and
    // end the whole test program.
    void Say(std::string_view text) { ::send(client_, text.data(), text.size(), MSG_NOSIGNAL); }
    void Hangup() {
        if (client_ >= 0) ::close(client_);
        // Marks the client as gone, so the destructor's own Hangup does not close the number
        // again.
        client_ = -1;
    }

private:
    int fd_ = -1;
    int client_ = -1;
    int port_ = 0;
};

// What the device gives within a short while.
std::string Drain(GpsdSerialDevice& device, std::size_t wanted) {
    std::string got;
    char buf[64];
    // Sleeps only when nothing came, so the wait is about a second at the most. The result may be
    // longer than wanted, because a piece is taken whole.
    for (int i = 0; i < 200 && got.size() < wanted; ++i) {
        std::size_t n = device.Receive(buf, sizeof buf);
        got.append(buf, n);
        if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
}

// The device makes its connection inside Receive, on this same thread, so the two sides have to
// take turns. After the accept the device still needs further calls to notice that it is
// connected. Bytes received here are thrown away, so let the gpsd speak only afterwards.
bool ConnectWithin(FakeGpsd& gpsd, GpsdSerialDevice& device) {
    char buf[8];
    for (int i = 0; i < 200; ++i) {
        device.Receive(buf, sizeof buf);
        if (gpsd.Accept()) {
            for (int j = 0; j < 200 && !device.Connected(); ++j) {
                device.Receive(buf, sizeof buf);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return device.Connected();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The brackets keep the colons of an IPv6 address apart from the one before the port: "[::1]:2949"
// splits into "::1" and "2949", and without a port 2947 is filled in. A port must be a number no
// higher than 65535, which rules out 70000.
TEST(GpsdAddress, TheFormsOfAGpsdPort) {
    const struct {
        const char* text;
        bool ok;
        const char* host;
        const char* port;
    } cases[] = {
        {"", true, "localhost", "2947"},
        {"gpshost", true, "gpshost", "2947"},
        {"127.0.0.1:2948", true, "127.0.0.1", "2948"},
        {"[::1]:2949", true, "::1", "2949"},
        {"[::1]", true, "::1", "2947"},
        {"host:port", false, "", ""},
        {"host:70000", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string host, port;
        EXPECT_EQ(SplitGpsdAddress(c.text, host, port), c.ok);
        // After a refusal the contents of host and port are not promised, so they are not looked
        // at.
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
    EXPECT_EQ(KindOfDevice("gpsd:localhost:2947"), DeviceKind::Gpsd);
    EXPECT_EQ(KindOfDevice("GPSD"), DeviceKind::Gpsd);
    // The prefix has to be the whole word before the colon. A host whose name merely begins with
    // gpsd stays a plain TCP address.
    EXPECT_EQ(KindOfDevice("gpsdhost:2947"), DeviceKind::Tcp);
    std::string error;
    EXPECT_NE(MakeSerialDevice("gpsd:localhost:2947", error), nullptr);
    // A bad address is found when the device is made, not when it is opened, and the error quotes
    // the full text as configured.
    EXPECT_EQ(MakeSerialDevice("gpsd:localhost:x", error), nullptr);
    EXPECT_EQ(error, "\"gpsd:localhost:x\" is not gpsd:HOST:PORT");
}

TEST(GpsdDevice, AsksForRawSentencesAndPassesOnlyThoseOn) {
    FakeGpsd gpsd;
    GpsdSerialDevice device("127.0.0.1:" + std::to_string(gpsd.Port()));
    ASSERT_EQ(device.Open(4800), Fault::None);
    ASSERT_TRUE(ConnectWithin(gpsd, device));
    EXPECT_EQ(gpsd.Read(), "?WATCH={\"enable\":true,\"nmea\":true}\n");
    EXPECT_TRUE(device.Dsr());
    EXPECT_EQ(device.TakeNotice(), "") << "a first connection is no news";

    // One sentence is cut in two between these sends, so the device has to keep an unfinished line
    // until its end arrives. Lines beginning with "$" or "!" pass with the line end they came
    // with, a bare LF included; the JSON reports are dropped.
    gpsd.Say("{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n$GPGGA,1,2");
    gpsd.Say(",3*00\r\n{\"class\":\"DEVICES\"}\r\n$GPRMC,4*00\n!AIVDM,1*00\r\n");
    // The overlong line must be dropped up to its own end, so that its tail does not spoil the
    // sentence after it.
    gpsd.Say("$GP" + std::string(300, 'X') + "\r\n$GPVTG,5*00\r\n");
    EXPECT_EQ(Drain(device, 52), "$GPGGA,1,2,3*00\r\n$GPRMC,4*00\n!AIVDM,1*00\r\n$GPVTG,5*00\r\n")
        << "gpsd's reports and an overlong line are left out";

    // Send reports success although the bytes go nowhere, so code that writes to the port need not
    // know the device kind. The exchange that follows gives the device more turns in which it
    // could wrongly send them.
    EXPECT_EQ(device.Send("$GPWPL,4916.45,N,12311.12,W,TEST\r\n"), Fault::None);
    gpsd.Say("$GPGLL,6*00\r\n");
    Drain(device, 13);
    EXPECT_EQ(gpsd.Read(), "") << "nothing is written towards the receiver";
}

TEST(GpsdDevice, AMissingOrLostGpsdIsToldOnceAndTriedEvery30Seconds) {
    // The device reads this clock through the reference captured below, so the test passes 30 s by
    // adding to it. The unit is seconds.
    double now = 1000;
    auto gpsd = std::make_unique<FakeGpsd>();
    int port = gpsd->Port();
    gpsd.reset();  // nobody listens there now
    GpsdSerialDevice device("127.0.0.1:" + std::to_string(port), [&] { return now; });
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(device.Open(4800), Fault::None) << "the port opens; gpsd may come later";
    char buf[16];
    // No sleep between these calls: if one of them waited for the connection, the time check below
    // would show it.
    for (int i = 0; i < 50; ++i) device.Receive(buf, sizeof buf);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500))
        << "never waited for";
    EXPECT_EQ(device.TakeNotice(),
              "GPS: no gpsd at 127.0.0.1:" + std::to_string(port) + "; trying again every 30 s");
    EXPECT_FALSE(device.Dsr());

    FakeGpsd back(port);
    // The failed try was at 1000, so the next is due at 1030. At 1029 nothing may arrive; the 2
    // added later make 1031 and the try goes out.
    now += 29;
    for (int i = 0; i < 20; ++i) device.Receive(buf, sizeof buf);
    EXPECT_FALSE(back.Accept()) << "not tried again before 30 s";
    EXPECT_EQ(device.TakeNotice(), "") << "told once";
    now += 2;
    ASSERT_TRUE(ConnectWithin(back, device));
    // A return is news only because the absence was told before; the first connection of the
    // previous test gave no notice.
    EXPECT_EQ(device.TakeNotice(),
              "GPS: gpsd at 127.0.0.1:" + std::to_string(port) + " answers again");

    back.Hangup();
    // The device learns of the hangup by reading the closed connection, so it needs calls to
    // Receive before Connected turns false.
    for (int i = 0; i < 50 && device.Connected(); ++i) {
        device.Receive(buf, sizeof buf);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(device.Connected());
    EXPECT_EQ(device.TakeNotice(), "GPS: gpsd at 127.0.0.1:" + std::to_string(port) +
                                       " went away; trying again every 30 s");
    // A loss starts a new wait of 30 s, counted from the moment it was noticed.
    now += 31;
    EXPECT_TRUE(ConnectWithin(back, device));
}

// A station whose own GPS is behind a real gpsd, on the host's clock.
class RealClockStation {
public:
    // The device is attached before the program is built and opened last, once the state is set.
    // Slot 2 and "COM2:" name the same port and must agree. The last good fix is put 10 s back,
    // past the read period of 5, so a reading cycle is due at once.
    explicit RealClockStation(const std::string& gpsdAddress) {
        std::string error;
        auto device = MakeSerialDevice("gpsd:" + gpsdAddress, error);
        serial.Attach(2, std::move(device), "gpsd");
        program = std::make_unique<Program>(platform);
        Program& p = *program;
        p.screen.SetMode(ega::VideoMode::Colour640x350, 43);
        core::UpdateClockTexts(p);
        p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
        p.devices.GpsEnabled = true;
        p.tnc.DevicePortName = "COM2:";
        p.tnc.GpsReadPeriod = 5;
        p.devices.LastGoodFixTime = p.Now() - 10;
        p.core.NextDutyTime = p.Now();
        serial.Open(2, 4800);
    }

    // The fake devices but the host's clock, which gpsd's timing needs.
    FakePlatform fakes{DateTime{}};
    // The order of the members matters: the platform keeps the address of this clock and the
    // program is built on the platform. The program is declared last, so it is destroyed before
    // what it uses.
    HostClock clock;
    // Refers to the fakes' own ports, so a device attached here is the one the program sees.
    SerialPorts& serial = fakes.serial;
    Platform platform = fakes.With({.clock = &clock});
    std::unique_ptr<Program> program;
};

TEST(GpsdEndToEnd, AMissingGpsdIsToldOnThePromptRowAndTheLoopGoesOn) {
    int port = FakeGpsd().Port();  // nobody listens there once the stand-in is gone
    RealClockStation station("127.0.0.1:" + std::to_string(port));
    Program& p = *station.program;
    p.devices.LastGoodFixTime = p.Now();  // no reading cycle due in this short run
    p.core.NextDutyTime = p.Now() - 4;    // the duty cycle, which shows the notices, in 0.5 s
    const std::string told =
        " GPS: no gpsd at 127.0.0.1:" + std::to_string(port) + "; trying again every 30 s";
    auto start = std::chrono::steady_clock::now();
    auto prompt = [&] {
        return std::string(core::TrimRight(p.screen.TextRow(p.core.TextRows - 1)));
    };
    // The 5 s only keep a failing run from going on forever. The stricter limit of 2 s is checked
    // after the loop.
    while (prompt() != told && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        core::MainLoopPass(p);
    }
    EXPECT_EQ(prompt(), told);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "told at the next duty cycle, without waiting for gpsd";
}

// The recording is written to the master side, gpsd reads it from the slave side and passes it on
// over TCP, and the main loop turns it into the own station's line.
TEST(GpsdEndToEnd, ARealGpsdReadingAReceiverMovesTheOwnStation) {
    const char* gpsdPath = "/usr/sbin/gpsd";
    if (::access(gpsdPath, X_OK) != 0) {
        GTEST_SKIP()
            << "gpsd is not installed (apt-get install gpsd, as scripts/install-deps does)";
    }
    std::string recording = testing_support::ReadHostFile(
        std::string(ZOLT_SOURCE_DIR) + "/tests/devices/data/drive-north-east.nmea");
    ASSERT_FALSE(recording.empty());

    // The receiver: the far side of a pseudo-terminal that gpsd reads.
    int master = -1, slave = -1;
    char slaveName[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, slaveName, nullptr, nullptr), 0);
    // Raw mode has to be set before gpsd reads. A terminal in its default mode would echo the
    // sentences back and change their carriage returns. The slave stays open here until the end,
    // so the setting is not lost before gpsd opens it by name.
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);

    int port = FakeGpsd().Port();  // a port that was free a moment ago
    test::TempDir dir;
    std::string control = dir.Path() + "/gpsd.sock";
    // With -N gpsd stays in the foreground, so this process number is its own and the SIGTERM
    // below reaches it. If it cannot be started, _exit leaves the child without running the test
    // program's exit handlers.
    pid_t gpsd = ::fork();
    ASSERT_GE(gpsd, 0);
    if (gpsd == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::string portText = std::to_string(port);
        ::execl(gpsdPath, "gpsd", "-N", "-n", "-b", "-S", portText.c_str(), "-F", control.c_str(),
                slaveName, static_cast<char*>(nullptr));
        ::_exit(127);
    }

    // gpsd takes a moment to listen; a station started before that would try again in 30 s.
    bool listening = false;
    // Up to 250 tries of 20 ms, about 5 s. Each try takes a new socket, because one whose connect
    // failed cannot be relied on for another.
    for (int i = 0; i < 250 && !listening; ++i) {
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        listening = ::connect(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(probe);
        if (!listening) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // An EXPECT and not an ASSERT: returning here would skip the kill below and leave gpsd
    // running.
    EXPECT_TRUE(listening) << "gpsd did not start";

    RealClockStation station("127.0.0.1:" + std::to_string(port));
    Program& p = *station.program;
    // The receiver talks once gpsd is there, and goes on while the station reads.
    std::atomic<bool> stop{false};
    // Sends one sentence every 15 ms and starts the recording again at its end, so the station
    // finds data whenever it begins to read. The flag is atomic because the main thread sets it
    // while this one reads it.
    std::thread receiver([&] {
        std::size_t at = 0;
        while (!stop) {
            std::size_t end = recording.find('\n', at);
            if (end == std::string::npos) {
                at = 0;
                continue;
            }
            ssize_t n = ::write(master, recording.data() + at, end + 1 - at);
            (void)n;
            at = end + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    });

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    while (std::chrono::steady_clock::now() < deadline &&
           p.stations.lines[0].Get({19, 22}) != "3853") {
        core::MainLoopPass(p);
    }
    // The thread must have ended before the master side is closed, or it could write to a closed
    // or reused descriptor. The checks come after the clean-up, so a failure leaves no gpsd
    // behind.
    stop = true;
    receiver.join();
    ::kill(gpsd, SIGTERM);
    ::waitpid(gpsd, nullptr, 0);
    ::close(master);
    ::close(slave);

    std::string own(p.stations.lines[0].Trimmed());
    // The loop's columns 19 to 22 count from 1 and include both ends; as a string offset that is
    // 18 with length 4.
    EXPECT_EQ(own.substr(18, 4), "3853") << own;
    EXPECT_NE(own.find("/ZOLT/"), std::string::npos) << own;
}

}  // namespace
}  // namespace platform
