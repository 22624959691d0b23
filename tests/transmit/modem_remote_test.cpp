// Modem-remote operation: dialling the service (by its label or a typed number), the log-on
// lines on CONNECT, the records that move the call to logged on, the hang-up at the end of the
// exchange, and the duty cycle's hang-up of a call that was never answered.
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "tnc_fixture.h"
#include "transmit/tnc_control.h"

namespace transmit::testing {
namespace {

// The fixture has no TNC, only a modem whose outgoing bytes are kept in memory. Tests type the
// operator's answer, call the modem functions or feed them received lines, then compare the bytes
// sent and follow ModemState from idle to dialling, to logged on and back to idle.
class ModemRemote : public TncStation {
protected:
    ModemRemote() : modem(UseQueue()) {
        p.tnc.TncPresent = false;
        p.tnc.ModemRemote = true;
        // The log-on sends this record as its "l," line, so it must be in place before a test
        // feeds CONNECT.
        p.stations.OtherList[0] = core::ListLine("N0DEMO     151400 >151400zOn the air");
    }
    platform::MemorySerialDevice& modem;
};

TEST_F(ModemRemote, TheServiceLabelDialsTheServiceAndATypedNumberIsKept) {
    struct Case {
        const char* typed;
        const char* dialled;
        const char* kept;
    };
    // An empty answer dials the service, and its label works in lower case too; another answer is
    // dialled and kept as typed, space included.
    const Case cases[] = {
        {"\r", "ATDT555-0142\r", "AVALON"},
        {"avalon\r", "ATDT555-0142\r", "AVALON"},
        {"555 0199\r", "ATDT555 0199\r", "555 0199"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with no kept number and an empty send record, so one case's answer
        // cannot decide the next.
        p.tnc.TelInfoText.clear();
        modem.TakeSent();
        Type(c.typed);
        ModemDial(p);
        EXPECT_EQ(modem.TakeSent(), std::string("ATV1\r") + c.dialled);
        EXPECT_EQ(p.tnc.TelInfoText, c.kept);
        EXPECT_EQ(p.tnc.ModemState, kModemDialling);
        EXPECT_FLOAT_EQ(p.tnc.ModemTime, p.Now());
        EXPECT_EQ(Row(p.core.TextRows).substr(0, 10), " Dialing..");
    }
}

TEST_F(ModemRemote, WithoutAModemNothingIsDialled) {
    p.tnc.ModemRemote = false;
    ModemDial(p);
    EXPECT_EQ(modem.Sent(), "");
    EXPECT_EQ(p.tnc.ModemState, kModemIdle);
}

TEST_F(ModemRemote, ConnectSendsTheFourLogOnLines) {
    p.tnc.ModemState = kModemDialling;
    ModemLineReceived(p, "CONNECT 9600");
    std::string own = p.stations.lines[0].Str();
    std::string status = p.stations.OtherList[0].Str();
    EXPECT_EQ(modem.TakeSent(),
              "v,ZOL844, 101 , 50\r"
              "c, 390 , 770 , 64 \r"
              "p," +
                  own +
                  "\r"
                  "l," +
                  status + "\r");
    EXPECT_EQ(p.tnc.ModemState, kModemDialling) << "logged on only when a record arrives";
}

TEST_F(ModemRemote, RecordsLogOnAndTheEndOfTheExchangeHangsUp) {
    p.tnc.ModemState = kModemDialling;
    // Time must move before the record arrives, so that ModemTime equal to Now shows that the
    // record stamped it.
    clock.Advance(5);
    ModemLineReceived(p, "p,W1ZRD    *151400z3916.20N/07723.50W#digi");
    EXPECT_EQ(p.tnc.ModemState, kModemLoggedOn);
    EXPECT_FLOAT_EQ(p.tnc.ModemTime, p.Now());
    EXPECT_EQ(Row(p.core.TextRows).substr(0, 12), "p,W1ZRD    *");

    // The hang-up waits on the simulated clock, so the pauses are measured as the growth in idled
    // seconds.
    double before = clock.IdledSeconds();
    ModemLineReceived(p, "e,");
    EXPECT_EQ(modem.TakeSent(), "+++ATH\r");
    EXPECT_FALSE(serial.Dtr(1));
    EXPECT_EQ(p.tnc.ModemState, kModemIdle);
    EXPECT_GE(clock.IdledSeconds() - before, 2.2) << "the guard times around +++";
}

TEST_F(ModemRemote, AnUnansweredCallLogsOnAfter33SecondsAndHangsUpAtTheNextChance) {
    Type("\r");
    ModemDial(p);
    modem.TakeSent();
    // 34 s is just past the 33 s limit. The first duty pass sends the log-on lines though no
    // CONNECT came; the second hangs up without the clock being advanced between them.
    clock.Advance(34);
    core::PeriodicDuties(p);
    EXPECT_EQ(p.tnc.ModemState, kModemLoggedOn);
    EXPECT_EQ(modem.TakeSent().substr(0, 9), "v,ZOL844,");
    core::PeriodicDuties(p);
    EXPECT_EQ(p.tnc.ModemState, kModemIdle) << "still nothing heard 33 s after the dial";
    EXPECT_EQ(modem.TakeSent(), "+++ATH\r");
}

// The hang-up sequence goes out even when no call is up.
TEST_F(ModemRemote, AHangUpWhenIdleStaysIdle) {
    ModemHangUp(p);
    EXPECT_EQ(p.tnc.ModemState, kModemIdle);
    EXPECT_EQ(modem.TakeSent(), "+++ATH\r");
}

}  // namespace
}  // namespace transmit::testing
