// Devices that go away and come back, on the whole station: a TNC behind a pseudo-terminal that
// is closed and opened again, and TNC ports whose device cannot be opened at start-up (a missing
// path, a directory, /dev/zero, a FIFO, a TCP port nobody listens on). Each loss is told once on
// the prompt row and marked on the status line; the port is tried every ten seconds, and a TNC
// that is back is told and initialised again.
#include "core/device_watch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "core/number_text.h"
#include "platform/linux/serial_device_factory.h"
#include "platform/temp_dir.h"
#include "support/test_program.h"
#include "transmit/tnc_control.h"
#include "ui/prompts.h"

namespace core {
namespace {

using testing_support::TestStation;

// The TNC end of a pseudo-terminal, reached by the station through a fixed path (a symbolic
// link to the terminal line), as a TNC behind a serial adapter that is unplugged and plugged
// in again.
class PluggableTnc {
public:
    explicit PluggableTnc(std::string path) : path_(std::move(path)) {}
    ~PluggableTnc() { Unplug(); }
    PluggableTnc(const PluggableTnc&) = delete;
    PluggableTnc& operator=(const PluggableTnc&) = delete;

    void PlugIn() {
        int slave = -1;
        char name[256] = {};
        ASSERT_EQ(::openpty(&master_, &slave, name, nullptr, nullptr), 0);
        ::close(slave);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
        std::string fresh = path_ + ".new";
        ::unlink(fresh.c_str());
        ASSERT_EQ(::symlink(name, fresh.c_str()), 0);
        ASSERT_EQ(::rename(fresh.c_str(), path_.c_str()), 0);
    }
    void Unplug() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    void Send(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the station wrote since the last call.
    std::string Received() {
        std::string got;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(master_, buf, sizeof buf)) > 0)
            got.append(buf, static_cast<std::size_t>(n));
        return got;
    }

private:
    std::string path_;
    int master_ = -1;
};

std::string Trimmed(const std::string& row) {
    return std::string(TrimRight(row));
}

// A station with a TNC on COM1 as the device description names it, opened as at start-up.
struct StationWithTnc {
    explicit StationWithTnc(const std::string& description) {
        p.transmit.XmtEnabled = false;
        p.tnc.TelNoticeSeen = true;
        t.files().AddFile("SYSTEM/INITTAPR.TNC", "* the test TNC's commands\r\nECHO OFF\r\n");
        std::string error;
        p.platform.serial.Attach(1, platform::MakeSerialDevice(description, error), description);
        transmit::OpenPorts(p);
    }
    std::string PromptRow() { return Trimmed(t.TextRow(p.core.TextRows - 1)); }
    bool Marked() { return t.TextRow(p.core.TextRows - 2).find("| LOST") != std::string::npos; }

    TestStation t;
    Program& p = t.program();
};

const char kLine1[] = "N1ABC>ZOL:!3900.00N/07700.00W-\r";
const char kLine2[] = "N2ABC>ZOL:!3800.00N/07600.00W-\r";

TEST(DeviceWatch, ATncPtyClosedIsToldOnceAndReopenedEveryTenSecondsWithItsInitialisation) {
    test::TempDir dir;
    PluggableTnc tnc(dir / "tnc");
    tnc.PlugIn();
    StationWithTnc s(dir / "tnc");
    EXPECT_NE(tnc.Received().find("MYCALL N0CALL\r"), std::string::npos);
    tnc.Send(kLine1);
    s.t.Advance(2);
    EXPECT_EQ(s.p.stations.StationCount, 1);
    EXPECT_FALSE(s.Marked());

    tnc.Unplug();
    s.t.Advance(1);
    EXPECT_EQ(s.PromptRow(), "TNC on COM1 lost: the line hung up");
    EXPECT_TRUE(s.p.tnc.TncLost);
    EXPECT_TRUE(s.Marked());
    ui::ClearPrompt(s.p);
    tnc.PlugIn();
    s.t.Advance(8);
    EXPECT_EQ(s.PromptRow(), "") << "told once, and not tried before ten seconds";
    EXPECT_TRUE(s.p.tnc.TncLost);

    s.t.Advance(2);
    EXPECT_EQ(s.PromptRow(), "TNC on COM1 is back");
    EXPECT_FALSE(s.p.tnc.TncLost);
    EXPECT_FALSE(s.Marked());
    std::string init = tnc.Received();
    EXPECT_EQ(init.substr(0, 3), "\x03\x03\x03") << init;
    EXPECT_NE(init.find("ECHO OFF\r"), std::string::npos) << "the INIT file again";
    EXPECT_NE(init.find("MYCALL N0CALL\r"), std::string::npos);
    tnc.Send(kLine2);
    s.t.Advance(2);
    EXPECT_EQ(s.p.stations.StationCount, 2);
    EXPECT_EQ(s.p.core.ErrorCount, 0) << "no error report beside the prompt row's";
}

// A loopback TCP port on which nobody listens (any more).
int ClosedTcpPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

TEST(DeviceWatch, ATncThatCannotBeOpenedAtStartIsToldAndTriedAgain) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string device;
        const char* reason;
    };
    const Case cases[] = {
        {dir / "missing", "No such file or directory"},
        {dir.Path(), "Is a directory"},
        {"/dev/zero", "not a serial line"},
        {dir / "fifo", "not a serial line"},
        {"127.0.0.1:" + std::to_string(ClosedTcpPort()), "Connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        StationWithTnc s(c.device);
        s.t.Advance(0.5);
        EXPECT_EQ(s.PromptRow(), std::string("TNC on COM1 lost: ") + c.reason);
        EXPECT_TRUE(s.Marked());
        EXPECT_EQ(s.p.core.ErrorCount, 0) << "told on the prompt row, not as an I/O glitch";
        ui::ClearPrompt(s.p);
        s.t.Advance(25);
        EXPECT_EQ(s.PromptRow(), "") << "failed retries are not told again";
        EXPECT_TRUE(s.p.tnc.TncLost);
    }

    // The missing line appears: the next try opens it and the TNC is initialised.
    StationWithTnc s(dir / "late");
    s.t.Advance(0.5);
    EXPECT_EQ(s.PromptRow(), "TNC on COM1 lost: No such file or directory");
    PluggableTnc tnc(dir / "late");
    tnc.PlugIn();
    s.t.Advance(10);
    EXPECT_EQ(s.PromptRow(), "TNC on COM1 is back");
    EXPECT_NE(tnc.Received().find("MYCALL N0CALL\r"), std::string::npos);
    tnc.Send(kLine1);
    s.t.Advance(2);
    EXPECT_EQ(s.p.stations.StationCount, 1);
}

TEST(DeviceWatch, PortsAreNamedByWhatTheStationUsesThemFor) {
    TestStation t;
    Program& p = t.program();
    p.tnc.DevicePortName = "COM2:";
    EXPECT_EQ(PortRole(p, 1), "TNC");
    EXPECT_EQ(PortRole(p, 2), "") << "no device configured on the second port";
    EXPECT_EQ(PortRole(p, 3), "");
    p.devices.GpsEnabled = true;
    EXPECT_EQ(PortRole(p, 2), "GPS");
    p.devices.GpsEnabled = false;
    p.devices.WxStationKind = 1;
    EXPECT_EQ(PortRole(p, 2), "WX station");
    p.tnc.ModemRemote = true;
    EXPECT_EQ(PortRole(p, 1), "Modem");
}

}  // namespace
}  // namespace core
