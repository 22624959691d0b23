// The serial ports' receive buffers and modem lines on byte-queue devices, and the real devices
// underneath: a terminal line over a pseudo-terminal pair and a TCP link over the loopback.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "host_links.h"
#include "platform/fake/memory_serial.h"
#include "platform/linux/serial_device_factory.h"
#include "platform/linux/tcp_serial.h"
#include "platform/linux/termios_serial.h"
#include "platform/serial_port.h"
#include "temp_dir.h"

namespace platform {
namespace {

using Lines = MemorySerialDevice::ModemLines;

// Ports with a byte-queue device on COM1, which the test keeps its hands on.
class PortsWithDevice : public ::testing::Test {
protected:
    PortsWithDevice() {
        auto owned = std::make_unique<MemorySerialDevice>();
        // The raw pointer is taken before the move, since owned is empty afterwards.
        device = owned.get();
        ports.Attach(1, std::move(owned), "test device");
    }
    SerialPorts ports;
    // Borrowed: the ports own the device, so the pointer is good for as long as the fixture's
    // ports exist.
    MemorySerialDevice* device = nullptr;
};

// The letters repeat every 26 bytes, and 2048 is no multiple of 26. Byte 2048 is a "U" where byte
// 0 is an "A", so data shifted by a whole buffer is noticed. from continues the pattern at a later
// position.
std::string Numbered(std::size_t n, std::size_t from = 0) {
    std::string s;
    for (std::size_t i = from; i < from + n; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

TEST_F(PortsWithDevice, TheBufferTakesWhatFitsAndTheRestWaitsWithTheDevice) {
    ASSERT_EQ(ports.Open(1, 1200), Fault::None);
    std::string sent = Numbered(5000);
    device->Feed(sent);
    EXPECT_EQ(ports.BytesWaiting(1), 2048u);
    // The 2952 bytes that did not fit stay with the device, where its own flow control or queue
    // can hold them, and are not dropped by the port.
    EXPECT_EQ(device->Unreceived(), 5000u - 2048u) << "not taken from the device";
    EXPECT_FALSE(ports.TakeOverflow(1)) << "nothing was lost";
    std::string got = ports.Read(1, 1000);
    // Reading 1000 leaves 1048 in the buffer, and 1000 more are taken from the device to fill it
    // up again.
    EXPECT_EQ(ports.BytesWaiting(1), 2048u) << "the room read free is filled again";
    while (ports.BytesWaiting(1) > 0) got += ports.Read(1, 777);
    EXPECT_EQ(got, sent);
    EXPECT_FALSE(ports.TakeOverflow(1));
}

TEST_F(PortsWithDevice, AnOverrunOfTheLineIsTheOverflowCondition) {
    ASSERT_EQ(ports.Open(1, 1200), Fault::None);
    device->Feed("abc");
    device->Overrun();
    // The overflow is reported by the line itself; the three bytes that did arrive remain readable
    // below.
    EXPECT_TRUE(ports.TakeOverflow(1));
    EXPECT_FALSE(ports.TakeOverflow(1)) << "taking the condition clears it";
    EXPECT_EQ(ports.Read(1, 10), "abc");
}

// The boundary case: 2048 bytes fill the buffer to its last place, and one that gave up a place to
// tell full from empty would hold only 2047.
TEST_F(PortsWithDevice, ExactlyFullIsNoOverflow) {
    ASSERT_EQ(ports.Open(1, 1200), Fault::None);
    device->Feed(Numbered(2048));
    EXPECT_EQ(ports.BytesWaiting(1), 2048u);
    EXPECT_FALSE(ports.TakeOverflow(1));
}

TEST_F(PortsWithDevice, BytesComeOutInOrderAcrossTheBufferEnd) {
    ASSERT_EQ(ports.Open(1, 9600), Fault::None);
    std::string all = Numbered(5000);
    std::string got;
    std::size_t fed = 0;
    // Reads of odd sizes keep the buffer's start moving round its end.
    while (got.size() < all.size()) {
        std::size_t chunk = std::min<std::size_t>(1500, all.size() - fed);
        device->Feed(all.substr(fed, chunk));
        fed += chunk;
        // Each round puts in up to 1500 bytes and takes out 1337, so 163 more stay behind each
        // time. The buffer peaks at 326 + 1500 = 1826 bytes, below its 2048, while the positions
        // pass its end.
        got += ports.Read(1, 1337);
        ASSERT_FALSE(ports.TakeOverflow(1));
        if (fed == all.size()) got += ports.Read(1, 5000);
    }
    EXPECT_EQ(got, all);
}

TEST_F(PortsWithDevice, OpenRaisesDtrAndRtsAndCloseDropsThem) {
    device->SetDsr(true);
    // The line is high at the device already, so the false comes from the port being closed.
    EXPECT_FALSE(ports.Dsr(1)) << "a closed port reads no DSR";
    ASSERT_EQ(ports.Open(1, 4800), Fault::None);
    EXPECT_EQ(device->OpenedBaud(), 4800);
    EXPECT_EQ(ports.Baud(1), 4800);
    EXPECT_TRUE(ports.Dtr(1));
    EXPECT_TRUE(ports.Rts(1));
    EXPECT_TRUE(ports.Dsr(1));
    ports.SetDtr(1, false);
    ports.SetRts(1, false);
    // DTR is raised once more so that closing has a line to drop. With both lines already low, the
    // last entry below would not show that Close did anything.
    ports.SetDtr(1, true);
    ports.Close(1);
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(device->ModemChanges(), (std::vector<Lines>{
                                          {true, true},    // open
                                          {false, true},   // DTR off
                                          {false, false},  // RTS off
                                          {true, false},   // DTR on
                                          {false, false},  // close
                                      }));
}

TEST_F(PortsWithDevice, WritesReachTheDevice) {
    EXPECT_EQ(ports.Write(1, "x"), Fault::BadFileNumber) << "not open yet";
    ASSERT_EQ(ports.Open(1, 1200), Fault::None);
    EXPECT_EQ(ports.Write(1, "MYCALL N0CALL\r"), Fault::None);
    EXPECT_EQ(device->TakeSent(), "MYCALL N0CALL\r");
}

TEST_F(PortsWithDevice, ADeviceThatCannotBeOpenedIsLostAndTriedEveryTenSeconds) {
    device->FailNextOpen(Fault::PathNotFound);
    EXPECT_EQ(ports.Open(1, 4800), Fault::PathNotFound);
    // The fault goes to the caller, but the port stays open in the lost state. A caller must not
    // take the fault to mean that the port is closed.
    EXPECT_TRUE(ports.IsOpen(1)) << "open for the station, so that it is tried again";
    EXPECT_TRUE(ports.Lost(1));
    EXPECT_EQ(ports.LostReason(1), "refused by the test");
    EXPECT_EQ(ports.TakeChange(1), PortChange::Lost);
    EXPECT_EQ(ports.TakeChange(1), std::nullopt) << "told once";
    // A write to a lost port succeeds and its bytes are discarded, so the station need not handle
    // the loss at every write.
    EXPECT_EQ(ports.Write(1, "MYCALL N0CALL\r"), Fault::None) << "goes nowhere";
    EXPECT_EQ(ports.BytesWaiting(1), 0u);

    // The clock is passed in as seconds, so no real time goes by. The first call after the loss
    // only starts the count, and the tries are then due at 110 and 120.
    ports.RetryLost(100);  // the count starts
    EXPECT_DOUBLE_EQ(ports.SecondsUntilRetry(100), 10);
    ports.RetryLost(109.9);
    // No failure is prepared at this point, so a try made too early would succeed and show as an
    // open device.
    EXPECT_FALSE(device->IsOpen());
    device->FailNextOpen(Fault::DeviceIo);
    ports.RetryLost(110);
    EXPECT_TRUE(ports.Lost(1)) << "still failing";
    EXPECT_EQ(ports.TakeChange(1), std::nullopt) << "a failed retry is no news";
    ports.RetryLost(120);
    // The third try succeeds and reuses the baud rate from Open, which the caller does not have to
    // give again.
    EXPECT_FALSE(ports.Lost(1));
    EXPECT_EQ(ports.TakeChange(1), PortChange::Back);
    EXPECT_EQ(device->OpenedBaud(), 4800);
    EXPECT_EQ(device->ModemChanges().back(), (Lines{true, true})) << "DTR and RTS raised again";
    EXPECT_EQ(ports.Write(1, "conv\r"), Fault::None);
    EXPECT_EQ(device->TakeSent(), "conv\r") << "only what was written after the return";
}

TEST_F(PortsWithDevice, AVanishedDeviceKeepsWhatArrivedAndComesBack) {
    ASSERT_EQ(ports.Open(1, 1200), Fault::None);
    device->Feed("before");
    // Asking for the count moves the bytes from the device into the port's buffer. That has to
    // happen before the device vanishes, since the buffer is what survives the loss.
    EXPECT_EQ(ports.BytesWaiting(1), 6u);
    device->Vanish("unplugged");
    EXPECT_EQ(ports.BytesWaiting(1), 6u);
    EXPECT_TRUE(ports.Lost(1));
    EXPECT_EQ(ports.LostReason(1), "unplugged");
    EXPECT_EQ(ports.Read(1, 100), "before") << "what arrived before the loss is still read";
    EXPECT_EQ(ports.Write(1, "x"), Fault::None);
    // A lost port reads DSR as low, as a closed one does.
    EXPECT_FALSE(ports.Dsr(1));
    EXPECT_EQ(ports.TakeChange(1), PortChange::Lost);

    ports.RetryLost(0);
    // The try due at 10 fails because the device is still gone, and the next is due at 20.
    ports.RetryLost(10);
    EXPECT_TRUE(ports.Lost(1)) << "still unplugged";
    device->PlugIn();
    ports.RetryLost(20);
    EXPECT_EQ(ports.TakeChange(1), PortChange::Back);
    device->Feed("after");
    EXPECT_EQ(ports.Read(1, 100), "after");
    // The "x" written during the loss was reported as written, yet it must not be sent late to a
    // device that has come back.
    EXPECT_TRUE(device->Sent().empty()) << "nothing reached the device while it was gone";
    ports.Close(1);
    EXPECT_FALSE(ports.Lost(1));
}

// A device reopened after a loss whose connection takes its time (a network peer that does not
// answer): the station carries on, the port is not back until the connection is made, and a
// connection that fails is no news; the retries keep their 10 s.
TEST_F(PortsWithDevice, AConnectionOnItsWayIsNotBackUntilItIsMade) {
    device->FailNextOpen(Fault::DeviceTimeout);
    ports.Open(1, 1200);
    // The first loss is taken here, so that the empty answers further down really mean that
    // nothing new was reported.
    ASSERT_EQ(ports.TakeChange(1), PortChange::Lost);
    ports.RetryLost(0);

    device->ConnectSlowlyNextOpen();
    ports.RetryLost(10);
    // Device and port disagree on purpose: the device is open with its connection pending, while
    // the port still counts as lost.
    EXPECT_TRUE(device->IsOpen()) << "the connection was started";
    EXPECT_TRUE(ports.Lost(1));
    EXPECT_EQ(ports.TakeChange(1), std::nullopt);
    device->FailConnection("Connection timed out");
    // The port is made to look at the device here, which is where it can find out that the
    // connection failed.
    EXPECT_EQ(ports.BytesWaiting(1), 0u);
    EXPECT_TRUE(ports.Lost(1));
    EXPECT_EQ(ports.TakeChange(1), std::nullopt) << "a failed retry is no news";
    EXPECT_EQ(ports.LostReason(1), "Connection timed out");
    // The count runs from the try at 10, not from the moment it failed, so at 13 there are 7 s
    // left.
    EXPECT_DOUBLE_EQ(ports.SecondsUntilRetry(13), 7);

    device->PlugIn();
    device->ConnectSlowlyNextOpen();
    ports.RetryLost(20);
    // Written while the connection is still pending after a loss, so it is discarded. The last
    // check of this test sees only the later line.
    EXPECT_EQ(ports.Write(1, "lost\r"), Fault::None);
    // A call between two tries must leave the pending connection alone; the next try would be due
    // at 30.
    ports.RetryLost(20.5);
    EXPECT_TRUE(ports.Lost(1)) << "still connecting";
    device->MakeConnection();
    device->Feed("cmd:");
    EXPECT_EQ(ports.Read(1, 10), "cmd:") << "the first look finds the connection made";
    EXPECT_FALSE(ports.Lost(1));
    EXPECT_EQ(ports.TakeChange(1), PortChange::Back);
    // The peer saw the lines drop with the old connection, so they are raised afresh once the new
    // one is made.
    EXPECT_EQ(device->ModemChanges().back(), (Lines{true, true}));
    EXPECT_EQ(ports.Write(1, "conv\r"), Fault::None);
    EXPECT_EQ(device->TakeSent(), "conv\r") << "only what was written after the return";
}

// At the first opening a connection on its way is an open port: what the station writes is kept
// for the peer, and a connection that fails is a loss told once.
TEST_F(PortsWithDevice, AFirstConnectionOnItsWayIsOpenAndItsFailureIsALoss) {
    device->ConnectSlowlyNextOpen();
    ASSERT_EQ(ports.Open(1, 1200), Fault::None);
    // A pending first connection is not a loss. This is the difference from a reopening, where the
    // port stays lost until the connection is made.
    EXPECT_FALSE(ports.Lost(1));
    EXPECT_EQ(ports.Write(1, "\x03MYCALL N0CALL\r"), Fault::None);
    // The bytes are handed to the device at once, and it is up to the device to hold them until
    // the peer answers.
    EXPECT_EQ(device->Sent(), "\x03MYCALL N0CALL\r");
    device->FailConnection("No route to host");
    EXPECT_EQ(ports.BytesWaiting(1), 0u);
    EXPECT_TRUE(ports.Lost(1));
    EXPECT_EQ(ports.LostReason(1), "No route to host");
    EXPECT_EQ(ports.TakeChange(1), PortChange::Lost);
    EXPECT_EQ(ports.TakeChange(1), std::nullopt);
}

TEST_F(PortsWithDevice, AWaitTakesInWhatFitsAndIsNotEndedByBytesThatDoNot) {
    ASSERT_EQ(ports.Open(1, 1200), Fault::None);
    device->Feed(Numbered(3000));
    // The number is the longest wait in seconds; a port may shorten it when it has something to do
    // sooner.
    WakeSet wake(5);
    ports.PrepareWait(wake);
    EXPECT_EQ(device->Unreceived(), 3000u - 2048u) << "the wait filled the buffer";
    // 952 bytes are left with the device while the buffer is full. If they ended the wait, the
    // station would wake at once, find no room and go round without rest.
    EXPECT_DOUBLE_EQ(wake.Seconds(), 5) << "bytes that cannot be taken yet do not end the wait";
    ports.Read(1, 2048);
    // A fresh set is used because the first one already holds what the earlier call put in.
    WakeSet again(5);
    ports.PrepareWait(again);
    EXPECT_EQ(ports.BytesWaiting(1), 3000u - 2048u);
    EXPECT_EQ(device->Unreceived(), 0u);
}

// A port without a device behaves like an unused connector: it opens, takes writes and receives
// nothing, so the station needs no special case for it.
TEST(SerialPorts, NothingConnectedOpensAndStaysQuiet) {
    SerialPorts ports;
    EXPECT_FALSE(ports.HasDevice(2));
    ASSERT_EQ(ports.Open(2, 2400), Fault::None);
    EXPECT_TRUE(ports.IsOpen(2));
    EXPECT_EQ(ports.BytesWaiting(2), 0u);
    EXPECT_EQ(ports.Write(2, "$GPGGA\r\n"), Fault::None);
    EXPECT_FALSE(ports.Dsr(2));
    // DTR is remembered by the port itself, which is why it can be read back with no device behind
    // it.
    ports.SetDtr(2, false);
    EXPECT_FALSE(ports.Dtr(2));
}

TEST(SerialPorts, OnlyCom1ToCom4Exist) {
    SerialPorts ports;
    // The values just outside 1 to 4 and a negative one. Each call must turn them away before
    // using the number as an index, and the reading calls answer with an empty or null result.
    for (int port : {0, 5, -1}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(ports.Open(port, 1200), Fault::BadFileName);
        EXPECT_EQ(ports.Write(port, "x"), Fault::BadFileNumber);
        EXPECT_EQ(ports.Read(port, 10), "");
        EXPECT_EQ(ports.Description(port), "");
        EXPECT_EQ(ports.Device(port), nullptr);
    }
}

// A colon alone does not make a network address: a path with a colon in it stays a terminal line.
// The words "sim" and "none" are taken in either case, and blanks around "none" are ignored.
TEST(SerialDevices, KindFromTheDescription) {
    struct Case {
        const char* wanted;
        DeviceKind kind;
    };
    // clang-format off
    const Case cases[] = {
        {"/dev/ttyUSB0", DeviceKind::TerminalLine}, {"ttyS0", DeviceKind::TerminalLine},
        {"/tmp/odd:name", DeviceKind::TerminalLine}, {"localhost:8001", DeviceKind::Tcp},
        {"[::1]:8001", DeviceKind::Tcp},              {"10.0.0.2:4001", DeviceKind::Tcp},
        {"sim", DeviceKind::Simulated},               {"SIM:tnc", DeviceKind::Simulated},
        {"none", DeviceKind::None},                   {"  None ", DeviceKind::None},
        {"", DeviceKind::None},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(KindOfDevice(c.wanted), c.kind);
    }
}

TEST(SerialDevices, SimulatedDevicesComeFromTheRegistry) {
    std::string asked;
    // Notes the name it is asked for, so that the test can see the whole text arrive, prefix
    // included. A null result means that the registry does not know the device.
    SerialDeviceFactory registry = [&](const std::string& wanted) -> std::unique_ptr<SerialDevice> {
        asked = wanted;
        if (wanted == "sim:tnc") return std::make_unique<MemorySerialDevice>();
        return nullptr;
    };
    std::string error;
    EXPECT_NE(MakeSerialDevice("sim:tnc", error, registry), nullptr);
    EXPECT_EQ(asked, "sim:tnc");
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(MakeSerialDevice("sim:radio", error, registry), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(MakeSerialDevice("sim", error), nullptr) << "no registry at all";
    EXPECT_FALSE(error.empty());
    // Null comes back both for a failure and for "none"; only the error text tells them apart. The
    // text was still filled from the call before, so it has to be cleared here.
    EXPECT_EQ(MakeSerialDevice("none", error, registry), nullptr);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(MakeSerialDevice("host:notaport", error), nullptr);
    EXPECT_FALSE(error.empty());

    SerialPorts ports;
    std::vector<std::string> messages;
    // The position in the list is the port number, beginning with COM1. An entry that fails leaves
    // its port without a device and adds a message, and the entries after it are still attached.
    AttachSerialDevices(ports, {"sim:tnc", "none", "sim:radio", "/dev/ttyUSB9"}, registry,
                        messages);
    EXPECT_TRUE(ports.HasDevice(1));
    EXPECT_FALSE(ports.HasDevice(2));
    EXPECT_FALSE(ports.HasDevice(3));
    EXPECT_TRUE(ports.HasDevice(4)) << "a path is only tried when the port opens";
    // Only "sim:radio" is reported. "none" is a choice and not an error, and the missing path
    // comes to light at the Open below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("COM3"), std::string::npos);
    EXPECT_EQ(ports.Description(1), "sim:tnc");
    EXPECT_EQ(ports.Open(4, 1200), Fault::PathNotFound);
}

TEST(SerialDevices, NearestStandardBaudRate) {
    struct Case {
        int asked, got;
    };
    const Case cases[] = {{300, 300},       {1200, 1200}, {4800, 4800},     {9600, 9600},
                          {115200, 115200}, {2000, 1800}, {10000, 9600},    {100, 300},
                          {0, 300},         {-5, 300},    {1000000, 115200}};
    for (const auto& c : cases) {
        // 2000 lies 200 from 1800 and 400 from 2400, so 1800 wins. Rates below 300, zero and
        // negative ones included, end at 300, and those above 115200 end there.
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(NearestStandardBaud(c.asked), c.got);
    }
}

TEST(TermiosSerial, BothWaysOverAPseudoTerminal) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    TermiosSerialDevice device(name);
    // The test's own slave end stays open until the device has opened the line, so the pair has a
    // user on that side throughout. Closing it afterwards leaves the device as the only one.
    ASSERT_EQ(device.Open(9600), Fault::None);
    ::close(slave);

    // Raw line: the 8N1 settings took, and nothing is translated either way.
    termios t{};
    // On Linux the settings read through the master are those of the slave side, so they show what
    // the device has set.
    ASSERT_EQ(::tcgetattr(master, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
    // ICANON would hold received bytes back until a line end, and ECHO would send the far end its
    // own text again.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);

    // The text includes CR, LF, 0x03 and 0xFF because a terminal that is not raw may swap line
    // ends, take 0x03 as an interrupt or treat 0xFF specially.
    std::string toStation = "N0CALL>ZOL844:!4903.50N/07201.75W-\r\x03\xff\n";
    ASSERT_EQ(::write(master, toStation.data(), toStation.size()),
              static_cast<ssize_t>(toStation.size()));
    EXPECT_EQ(ReceiveSome(device, toStation.size()), toStation);

    std::string fromStation = "UN ZOL844 VIA WIDE\r";
    EXPECT_EQ(device.Send(fromStation), Fault::None);
    EXPECT_EQ(ReadFd(master, fromStation.size()), fromStation);

    // A pseudo-terminal has no modem lines: setting them is harmless, DSR reads low.
    device.SetModemControl(true, false);
    EXPECT_FALSE(device.Dsr());
    EXPECT_FALSE(device.Vanished());

    // The far end goes away (the kernel hangs the line up, as when an adapter is unplugged).
    ::close(master);
    // The hang-up is found while receiving, so this call has to come before the checks that
    // follow.
    EXPECT_EQ(ReceiveSome(device, 100), "");
    EXPECT_TRUE(device.Vanished());
    EXPECT_EQ(device.Problem(), "the line hung up");
    // A line lost after a good opening gives DeviceIo, while one that did not open gives
    // BadFileNumber, as the next test shows.
    EXPECT_EQ(device.Send("x"), Fault::DeviceIo);
    device.Close();
}

TEST(TermiosSerial, WhatIsNotASerialLineFailsToOpenWithItsReason) {
    test::TempDir dir;
    // A plain blocking open of a FIFO for one direction waits for a partner. None exists here, so
    // this case also shows that Open returns.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        Fault fault;
        const char* problem;
    };
    const Case cases[] = {
        {"/dev/no-such-serial-line", Fault::PathNotFound, "No such file or directory"},
        {dir.Path(), Fault::BadFileName, "Is a directory"},
        {"/dev/zero", Fault::BadFileName, "not a serial line"},
        {dir / "fifo", Fault::BadFileName, "not a serial line"},
        {"/etc/hostname", Fault::BadFileName, "not a serial line"},
    };
    // /dev/zero is a character device like a serial line, so the kind of file is not enough to go
    // by; the device must also answer as a terminal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TermiosSerialDevice device(c.path);
        EXPECT_EQ(device.Open(1200), c.fault);
        EXPECT_EQ(device.Problem(), c.problem);
        // A failed Open must leave nothing half open that a later Send could write to.
        EXPECT_EQ(device.Send("x"), Fault::BadFileNumber);
    }
}

TEST(TcpSerial, BothWaysAndPeerClose) {
    Listener listener;
    std::string error;
    auto device = MakeSerialDevice("127.0.0.1:" + std::to_string(listener.Port()), error, {});
    ASSERT_NE(device, nullptr) << error;
    // The kernel completes a loopback connection from the listener's queue, so Open can succeed
    // before the test calls Accept.
    ASSERT_EQ(device->Open(1200), Fault::None);
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    // TCP has no modem lines; DSR stands for the connection and goes low again once the peer has
    // closed.
    EXPECT_TRUE(device->Dsr());
    char buf[16];
    EXPECT_EQ(device->Receive(buf, sizeof buf), 0u) << "nothing sent yet, and no waiting";

    std::string toStation = "cmd:\r\n";
    ASSERT_EQ(::send(peer, toStation.data(), toStation.size(), 0),
              static_cast<ssize_t>(toStation.size()));
    EXPECT_EQ(ReceiveSome(*device, toStation.size()), toStation);
    EXPECT_EQ(device->Send("conv\r"), Fault::None);
    EXPECT_EQ(ReadFd(peer, 5), "conv\r");

    ::close(peer);
    // An end of stream is noticed only by receiving, so this call comes before the device is asked
    // whether it has vanished.
    EXPECT_EQ(ReceiveSome(*device, 1), "");
    EXPECT_TRUE(device->Vanished());
    EXPECT_EQ(device->Problem(), "closed by the far end");
    EXPECT_EQ(device->Send("x"), Fault::DeviceIo);
    EXPECT_FALSE(device->Dsr());
}

// A peer that does not answer (its queue of connections is full, so the connection attempt
// goes unanswered): opening returns at once with the connection on its way, the wait watches
// it, and what was sent meanwhile arrives once it is made; one never answered is given up.
TEST(TcpSerial, OpeningDoesNotWaitForAPeerThatDoesNotAnswer) {
    Listener listener(0);
    // This connection is left waiting unaccepted and takes up the listener's queue, so that the
    // next attempts get no answer.
    int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Socket addresses hold the port in network byte order, hence htons.
    a.sin_port = htons(static_cast<std::uint16_t>(listener.Port()));
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const std::string address = "127.0.0.1:" + std::to_string(listener.Port());

    TcpSerialDevice device(address);
    ASSERT_EQ(device.Open(1200), Fault::None);
    EXPECT_TRUE(device.Connecting());
    EXPECT_FALSE(device.Vanished());
    EXPECT_FALSE(device.Dsr());
    WakeSet wake(60);
    device.PrepareWait(wake);
    ASSERT_EQ(wake.Count(), 1);
    // A socket becomes writable when its connection is made or has failed; waiting for input would
    // miss that moment.
    EXPECT_TRUE(wake.ForWriting(0)) << "a connection being made is watched for writing";
    // 60 s were allowed, so the device must have shortened the wait. Otherwise a connection nobody
    // answers would be given up too late.
    EXPECT_LE(wake.Seconds(), TcpSerialDevice::kConnectTimeoutMs / 1000.0) << "and its time-out";
    EXPECT_EQ(device.Send("MYCALL N0CALL\r"), Fault::None);

    // Given up after its time-out, tried on a peer that never answers.
    TcpSerialDevice hasty(address, 200);
    ASSERT_EQ(hasty.Open(1200), Fault::None);
    // The device has 200 ms, and the test allows 3 s so that a busy machine does not fail it. The
    // steady clock is not moved by changes of the system time.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (hasty.Connecting() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(hasty.Connecting());
    EXPECT_TRUE(hasty.Vanished());
    EXPECT_EQ(hasty.Problem(), "Connection timed out");

    // Room in the queue: the attempt is answered at its next try, and the line sent meanwhile
    // follows.
    int first = listener.Accept();
    // The connection accepted here is the filler, and taking it out of the queue makes room for
    // the device's attempt.
    ASSERT_GE(first, 0);
    ::close(first);
    ::close(filler);
    // The kernel repeats an unanswered connection request about a second after the first, so the
    // success comes with a delay and not right after the Accept.
    until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (device.Connecting() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(device.Connecting());
    EXPECT_FALSE(device.Vanished());
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    // The 14 bytes were sent before there was a connection; they must arrive complete and without
    // another Send.
    EXPECT_EQ(ReadFd(peer, 14), "MYCALL N0CALL\r");
    EXPECT_TRUE(device.Dsr());
    ::close(peer);
}

TEST(TcpSerial, NobodyListening) {
    int port = 0;
    {
        // The listener is made only to get a free port number. It is gone at the end of the block,
        // so the port is known to have nobody listening.
        Listener gone;
        port = gone.Port();
    }
    TcpSerialDevice device("127.0.0.1:" + std::to_string(port));
    // On the loopback the refusal arrives at once, so Open itself can report it and the connection
    // does not stay pending.
    EXPECT_EQ(device.Open(1200), Fault::DeviceIo);
    EXPECT_EQ(device.Problem(), "Connection refused");
    EXPECT_EQ(device.Send("x"), Fault::BadFileNumber);
}

}  // namespace
}  // namespace platform
