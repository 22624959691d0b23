// The emulated TNCs as PORTS.TXT makes them, on the host's own links: a KISS TNC on a serial
// line (a pseudo-terminal standing in for the adapter) at the rate its description gives, a KISS
// TNC over TCP on a channel other than 0, and a line server over TCP; and the descriptions that
// cannot be made into one.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "host_links.h"
#include "platform/fake/simulated_clock.h"
#include "platform/kiss_tnc.h"
#include "platform/line_server_tnc.h"
#include "platform/linux/serial_device_factory.h"

namespace platform::testing {
namespace {

// W1ABC>ZOL844:!p as KISS carries it on a channel.
std::string HeardFrame(char type) {
    // The type byte is appended as a char because a zero inside the literal would end the string
    // there, and channel 0 needs exactly that byte. Its high four bits carry the KISS channel and
    // its low four the command, so 0x00 is data on channel 0 and 0x20 data on channel 2.
    return std::string("\xC0") + type +
           "\xB4\x9E\x98\x70\x68\x68\xE0\xAE\x62\x82\x84\x86\x40\x61\x03\xF0!p\xC0";
}

TEST(EmulatedTncLinks, KissOnASerialLineAtTheRateItsDescriptionGives) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    SimulatedClock clock({2026, 12, 22, 12, 0, 0, 0});
    EmulatedTncContext context;
    context.clock = &clock;
    std::string error;
    auto device = MakeSerialDevice(std::string("kiss:") + name + "@9600", error, {}, &context);
    // The cast gives null both when no device was made and when it is of another kind, so one
    // check covers both.
    ASSERT_NE(dynamic_cast<KissTnc*>(device.get()), nullptr) << error;
    // The 4800 asked for here differs from the 9600 in the description on purpose, so the rate
    // check below can tell which one won. The test's own slave descriptor stays open until the
    // device holds one.
    ASSERT_EQ(device->Open(4800), Fault::None);
    ::close(slave);
    termios t{};
    // On Linux the master end reports the settings of the slave, so the rate the device set can be
    // read from here.
    ASSERT_EQ(::tcgetattr(master, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600)) << "the KISS line's own rate";

    std::string frame = HeardFrame('\x00');
    ASSERT_EQ(::write(master, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    EXPECT_EQ(ReceiveSome(*device, 16), "W1ABC>ZOL844:!p\r");

    // These commands set the source and destination so that the text sent last has to produce the
    // very frame heard above.
    ASSERT_EQ(device->Send("\x03MYCALL W1ABC\rUN ZOL844\rK\r!p\r"), Fault::None);
    ReceiveSome(*device, 1000, 0.2);
    EXPECT_EQ(ReadFd(master, frame.size()), frame) << "the same frame back, byte for byte";
    ::close(master);
    device->Close();
}

TEST(EmulatedTncLinks, KissOverTcpOnItsChannel) {
    Listener listener;
    SimulatedClock clock({2026, 12, 22, 12, 0, 0, 0});
    EmulatedTncContext context;
    context.clock = &clock;
    std::string error;
    auto device = MakeSerialDevice("kiss:127.0.0.1:" + std::to_string(listener.Port()) + "/2",
                                   error, {}, &context);
    ASSERT_NE(dynamic_cast<KissTnc*>(device.get()), nullptr) << error;
    ASSERT_EQ(device->Open(4800), Fault::None);
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    // Both frames decode to the same 16 characters, so the text alone can't show which was
    // accepted; the count of other-channel frames below proves that the channel 0 frame was the
    // one dropped.
    std::string stream = HeardFrame('\x00') + HeardFrame('\x20');
    ASSERT_EQ(::send(peer, stream.data(), stream.size(), 0), static_cast<ssize_t>(stream.size()));
    EXPECT_EQ(ReceiveSome(*device, 16), "W1ABC>ZOL844:!p\r") << "channel 2 only";
    EXPECT_EQ(static_cast<KissTnc&>(*device).Counts().otherChannel, 1u);
    ::close(peer);
    // Reading after the close gives the device a chance to meet the end of the stream before it is
    // asked whether it vanished.
    EXPECT_EQ(ReceiveSome(*device, 1, 0.3), "");
    EXPECT_TRUE(device->Vanished()) << "the peer closed: the port is lost and tried again";
}

TEST(EmulatedTncLinks, ALineServerOverTcpLogsInWithItsSettings) {
    Listener listener;
    SimulatedClock clock({2026, 12, 22, 12, 0, 0, 0});
    EmulatedTncContext context;
    context.clock = &clock;
    // The values are the passcode, the filter and the version, as their places in the expected
    // login show.
    context.lineServer = LineServerSettings{"12345", "m/50", "9.9"};
    std::string error;
    auto device =
        MakeSerialDevice("net:127.0.0.1:" + std::to_string(listener.Port()), error, {}, &context);
    ASSERT_NE(dynamic_cast<LineServerTnc*>(device.get()), nullptr) << error;
    ASSERT_EQ(device->Open(4800), Fault::None);
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    // The login takes its station name from MYCALL, as the settings hold none.
    device->Send("\x03MYCALL N0DEMO\rK\r");
    ReceiveSome(*device, 1000, 0.2);
    std::string login = "user N0DEMO pass 12345 vers zolt 9.9 filter m/50\r\n";
    EXPECT_EQ(ReadFd(peer, login.size()), login);
    ::close(peer);
}

TEST(EmulatedTncLinks, DescriptionsThatMakeNoDevice) {
    SimulatedClock clock({2026, 12, 22, 12, 0, 0, 0});
    EmulatedTncContext context;
    context.clock = &clock;
    EmulatedTncContext clockless;
    // The context may be null, which is a case of its own, distinct from a context without a
    // clock.
    struct Case {
        const char* description;
        const EmulatedTncContext* context;
    } cases[] = {
        {"kiss:localhost:notaport", &context}, {"kiss:localhost:8001/40", &context},
        {"net:localhost", &context},           {"net:localhost:14580", &clockless},
        {"kiss:localhost:8001", nullptr},
    };
    // The cases are a port that is not a number, a channel beyond the 0 to 15 that four bits can
    // hold, a missing port, no clock and no context.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // A new string for each case keeps an earlier message from satisfying the check that this
        // failure was explained.
        std::string error;
        EXPECT_EQ(MakeSerialDevice(c.description, error, {}, c.context), nullptr);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(KindOfDevice("kiss:localhost:8001"), DeviceKind::EmulatedTnc);
    // The upper-case prefix shows that the kind is recognised regardless of case.
    EXPECT_EQ(KindOfDevice("NET:host:14580"), DeviceKind::EmulatedTnc);
}

}  // namespace
}  // namespace platform::testing
