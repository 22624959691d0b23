// One port shared by the TNC and a GPS: the DTR switch in HSP mode and the Ctrl-E switch in ESP
// mode, the stay on the TNC side for the refresh period, the 2 s time-out on the GPS side, the
// packet-view screen that keeps the port on the TNC, and the return after a sentence.
#include <gtest/gtest.h>

#include "tnc_fixture.h"
#include "transmit/tnc_control.h"

namespace transmit::testing {
namespace {

using Lines = platform::MemorySerialDevice::ModemLines;

// Steps a simulated clock past the limits of the port sharing and calls HspPoll as the main loop's
// pass would. LastGoodFixTime marks the start of the stay on the TNC side: once more than
// GpsReadPeriod has gone by, HspPoll turns the port to the GPS, and a return sets the mark anew.
// HspSwitch makes the same change directly. The results are read from the modem lines, the bytes
// sent and the notice on row 1.
class SharedPort : public TncStation {
protected:
    SharedPort() : device(UseQueue()) {
        p.tnc.GpsReadPeriod = 30;
        p.devices.LastGoodFixTime = p.Now();
    }
    std::string Notice() { return Row(1).substr(60, 20); }
    platform::MemorySerialDevice& device;
};

TEST_F(SharedPort, HspStaysOnTheTncForTheRefreshPeriodThenHearsTheGpsForAtMost2Seconds) {
    p.tnc.HspMode = kHspByDtr;
    clock.Advance(29);
    HspPoll(p);
    EXPECT_TRUE(serial.Dtr(1));
    clock.Advance(1.5);
    // 29 + 1.5 = 30.5 s since the fixture set the mark, just over the period of 30.
    HspPoll(p);
    EXPECT_FALSE(serial.Dtr(1)) << "more than 30 s on the TNC side";
    EXPECT_TRUE(serial.Rts(1));
    EXPECT_EQ(device.ModemChanges().back(), (Lines{false, true}));
    EXPECT_EQ(Notice(), "Toggling for NMEA...");

    // A sentence without its end, so nothing complete arrives to bring the port back before the
    // time-out.
    device.Feed("$GPRMC,1234");
    clock.Advance(1.5);
    HspPoll(p);
    EXPECT_FALSE(serial.Dtr(1)) << "still within 2 s";
    clock.Advance(0.6);
    // 1.5 + 0.6 = 2.1 s on the GPS side, past the limit of 2.
    HspPoll(p);
    EXPECT_TRUE(serial.Dtr(1));
    EXPECT_EQ(device.ModemChanges().back(), (Lines{true, true}));
    EXPECT_EQ(Notice(), "HSP PORT TIME OUT...");
    EXPECT_EQ(serial.BytesWaiting(1), 0u) << "the tail of the GPS data is dropped";
    EXPECT_NEAR(p.devices.LastGoodFixTime, p.Now(), 0.3);

    clock.Advance(29);
    HspPoll(p);
    EXPECT_TRUE(serial.Dtr(1)) << "the stay on the TNC side counts from the return";
}

TEST_F(SharedPort, ThePacketViewKeepsThePortOnTheTnc) {
    p.tnc.HspMode = kHspByDtr;
    p.core.DisplayMode = "VIEW";
    clock.Advance(31);
    HspPoll(p);
    EXPECT_TRUE(serial.Dtr(1));
    // The mark is moved to now, so after leaving the view a full period has to pass before a
    // switch.
    EXPECT_FLOAT_EQ(p.devices.LastGoodFixTime, p.Now());
}

TEST_F(SharedPort, EspSendsOneCtrlEAndLeavesDtrAlone) {
    p.tnc.HspMode = kHspByCtrlE;
    std::size_t changes = device.ModemChanges().size();
    clock.Advance(31);
    HspPoll(p);
    EXPECT_EQ(device.TakeSent(), "\x05");
    EXPECT_EQ(device.ModemChanges().size(), changes);
    EXPECT_EQ(Notice(), "Toggling for NMEA...");
    // Ten passes make 1 s, still inside the 2 s; the 1.5 s after them go beyond it.
    for (int i = 0; i < 10; ++i) {
        clock.Advance(0.1);
        HspPoll(p);
    }
    EXPECT_EQ(device.TakeSent(), "") << "one Ctrl-E per switch, not one per pass";
    clock.Advance(1.5);
    HspPoll(p);
    EXPECT_EQ(Notice(), "HSP PORT TIME OUT...");
    EXPECT_EQ(device.TakeSent(), "") << "nothing is sent to return to the TNC";
}

TEST_F(SharedPort, ASentenceTakenSendsThePortBackAtOnce) {
    p.tnc.HspMode = kHspByDtr;
    HspSwitch(p, true);
    clock.Advance(0.5);
    device.Feed("$GPGGA,rest of the sentence");
    // Half a second in, so this return cannot be the time-out. It has its own notice but drops
    // waiting bytes and renews the mark in the same way.
    HspSwitch(p, false);
    EXPECT_TRUE(serial.Dtr(1));
    EXPECT_EQ(Notice(), "HSP returned to TNC.");
    EXPECT_EQ(serial.BytesWaiting(1), 0u);
    EXPECT_NEAR(p.devices.LastGoodFixTime, p.Now(), 0.3);
}

TEST_F(SharedPort, WithoutASharedPortModeNothingSwitches) {
    clock.Advance(100);
    HspPoll(p);
    EXPECT_TRUE(serial.Dtr(1));
    EXPECT_EQ(device.Sent(), "");
}

}  // namespace
}  // namespace transmit::testing
