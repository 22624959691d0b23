// The port set-up dialog as the operator answers it: the conflict rule and the repeat it
// causes, the TNC's band and type answers, the modem, the second-port devices with their speeds
// and questions, and the GPS/WX/DF rates.
#include <gtest/gtest.h>

#include "core/number_text.h"
#include "tnc_fixture.h"
#include "transmit/tnc_control.h"

namespace transmit::testing {
namespace {

// COM1 and COM3 share an interrupt, and so do COM2 and COM4, so those pairs conflict in either
// order. Port 0 means no port and conflicts with nothing here, not even with another 0.
TEST(PortConflict, SamePortOrAnInterruptSharedByCom1And3OrCom2And4) {
    struct Case {
        int tnc, device;
        bool conflict;
    };
    const Case cases[] = {
        {1, 1, true},  {4, 4, true},  {1, 3, true},  {3, 1, true},  {2, 4, true},
        {4, 2, true},  {1, 2, false}, {3, 4, false}, {1, 4, false}, {2, 3, false},
        {0, 0, false}, {0, 1, false}, {2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "COM" << c.tnc << " and COM" << c.device);
        EXPECT_EQ(PortsConflict(c.tnc, c.device), c.conflict);
    }
}

using PortSetup = TncStation;

TEST_F(PortSetup, AConflictRunsTheWholeDialogAgain) {
    struct Case {
        const char* legend;
        const char* conflicting;
    };
    // The keys are, in order: D for two ports, the TNC port, an empty baud rate, V for VHF, O for
    // the type, N for a single band, the device port, G for a GPS and two empty rates.
    const Case cases[] = {
        {"TNC on COM3, GPS on COM1", "D3\r\rVON1\rG\r\r"},
        {"TNC on COM2, GPS on COM4", "D2\r\rVON4\rG\r\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        Type(c.conflicting);
        // The second round is typed ahead with ports that do not conflict. Had the dialog ended
        // after the first, these keys would still be waiting, which the empty keyboard rules out.
        Type("D2\r\rVON1\rG\r\r");
        PortSetupDialog(p);
        EXPECT_EQ(keyboard.Left(), 0u) << "the dialog was asked twice";
        EXPECT_EQ(p.tnc.TncPortName, "COM2:");
        EXPECT_EQ(p.tnc.DevicePortName, "COM1:");
        EXPECT_TRUE(p.devices.GpsEnabled);
    }
}

TEST_F(PortSetup, HfClearsThePathAndALaterOtherAnswerSelectsVhfAgain) {
    p.tnc.DigiPath = " VIA WIDE";
    // S is a single port, followed by port 1, 9600 baud, H for HF, K for the type and K for the
    // dual-band kind.
    Type("S1\r9600\rHKK");
    PortSetupDialog(p);
    EXPECT_TRUE(p.tnc.TncPresent);
    EXPECT_TRUE(p.transmit.XmtEnabled);
    EXPECT_FLOAT_EQ(p.tnc.TncBaud, 9600);
    EXPECT_TRUE(p.tnc.HfBand);
    EXPECT_EQ(p.tnc.DigiPath, "");
    EXPECT_EQ(p.tnc.TncType, kTncKantronics);
    EXPECT_EQ(p.tnc.DualBandTnc, kDualBandKam);
    EXPECT_EQ(p.tnc.TncPortName, "COM1:");

    // An empty port answer goes with S here, and x stands for an answer other than H, which
    // selects VHF. Going back does not restore the path that HF cleared.
    Type("S\r\rxAN");
    PortSetupDialog(p);
    EXPECT_FALSE(p.tnc.HfBand);
    EXPECT_EQ(p.tnc.DigiPath, "") << "the path is not brought back";
    EXPECT_FLOAT_EQ(p.tnc.TncBaud, 9600) << "an empty answer keeps the baud rate";
    EXPECT_EQ(p.tnc.DualBandTnc, kSingleBand);
}

TEST_F(PortSetup, TheTypeIsTakenFromTheFirstLetter) {
    struct Case {
        const char* answer;
        int type;
    };
    const Case cases[] = {{"A", kTncAea},     {"D", kTncDualPico}, {"K", kTncKantronics},
                          {"P", kTncPacComm}, {"T", kTncThD7},     {"O", kTncPlain},
                          {"X", kTncPlain},   {"\r", kTncPlain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // 77 is none of the types, so finding kTncPlain afterwards proves that the answer set it
        // and that it was not left over from the row before.
        p.tnc.TncType = 77;
        Type(std::string("S1\r\rV") + c.answer + "A");
        PortSetupDialog(p);
        EXPECT_EQ(p.tnc.TncType, c.type);
        EXPECT_EQ(p.tnc.DualBandTnc, kDualBandAea);
    }
    // A carriage return also answers the type question as a single key, so no row leaves keys
    // behind.
    EXPECT_EQ(keyboard.Left(), 0u);
}

TEST_F(PortSetup, ADualPicoIsToldToSetUpTheCtrlESwitch) {
    Type("S1\r\rVDN");
    PortSetupDialog(p);
    EXPECT_EQ(Row(p.core.TextRows - 1).substr(0, 54),
              "U Must use alt-S-GPS-MODES-ESP now to set up ^E SWITCH");
}

TEST_F(PortSetup, AKissTncOrLineServerIsWorkedAsAPlainTncAndTheWiringIsShown) {
    // The text given with a port is its wiring as listed on the screen. Its "kiss:" or "net:"
    // start is what makes the port count as no real TNC.
    serial.Attach(2, std::make_unique<platform::MemorySerialDevice>(), "kiss:localhost:8001/1");
    serial.Attach(3, std::make_unique<platform::MemorySerialDevice>(),
                  "net:rotate.example.net:14580");
    // Type and dual-band kind are still asked and answered, but the port's wiring overrides both
    // answers.
    for (const char* answers : {"S2\r\rVAK", "S3\r\rVKA"}) {
        SCOPED_TRACE(answers);
        Type(answers);
        PortSetupDialog(p);
        EXPECT_EQ(p.tnc.TncType, kTncPlain) << "whatever type was answered";
        EXPECT_EQ(p.tnc.DualBandTnc, kSingleBand);
        EXPECT_EQ(core::TrimRight(Row(p.core.TextRows - 2)),
                  " PORTS.TXT: COM2 kiss:localhost:8001/1  COM3 net:rotate.example.net:14580");
    }
    EXPECT_EQ(Row(p.core.TextRows - 1).substr(0, 74),
              " COM3 leads to net:rotate.example.net:14580: worked as a plain TNC (OTHER)");

    Type("S1\r\rVAK");
    PortSetupDialog(p);
    EXPECT_EQ(p.tnc.TncType, kTncAea) << "a real TNC keeps its type";
    EXPECT_EQ(p.tnc.DualBandTnc, kDualBandKam);

    // A configuration saved for another TNC is worked as plain once its port leads to KISS.
    p.tnc.TncPortName = "COM2:";
    // Here the port name changes without the dialog, while the type is still AEA and the dual-band
    // kind KAM from the step before. Opening the ports must therefore apply the same rule.
    OpenPorts(p);
    EXPECT_EQ(p.tnc.TncType, kTncPlain);
    EXPECT_EQ(p.tnc.DualBandTnc, kSingleBand);
}

TEST_F(PortSetup, AModemIsOnCom2At9600UnlessAnotherPortIsGiven) {
    // Starting from 1200 shows that choosing the modem sets 9600 itself.
    p.tnc.TncBaud = 1200;
    Type("M\r");
    PortSetupDialog(p);
    EXPECT_TRUE(p.tnc.ModemRemote);
    EXPECT_FALSE(p.tnc.TncPresent);
    EXPECT_FLOAT_EQ(p.tnc.TncBaud, 9600);
    EXPECT_EQ(p.tnc.TncPortName, "COM2:");

    // Port 0 switches the modem off instead of falling back to COM2.
    Type("M0\r");
    PortSetupDialog(p);
    EXPECT_FALSE(p.tnc.ModemRemote);
    EXPECT_EQ(TncPort(p), 0);
}

TEST_F(PortSetup, NoTncPortMeansNoTncAndNoTransmitting) {
    Type("S0\r");
    PortSetupDialog(p);
    EXPECT_FALSE(p.tnc.TncPresent);
    EXPECT_FALSE(p.transmit.XmtEnabled);
    EXPECT_EQ(keyboard.Left(), 0u) << "no TNC questions follow";
}

// Choosing a device sets its usual speed and rates, and the empty answers then accept them. A
// weather station, for one, goes to 2400 baud, 15 for the refresh and 540 for transmitting. An
// unknown letter ends the questions, leaves the speed and rates as they were and sets the device
// port to NONE.
TEST_F(PortSetup, TheSecondPortDeviceSetsItsSpeedAndAsksItsQuestions) {
    struct Case {
        const char* legend;
        const char* answers;  // after "which port": the device letter and its questions
        const char* devicePort;
        float deviceBaud;
        float refresh;
        float transmitRate;
        int wx, df;
        bool gps, ggaOut;
    };
    // clang-format off
    const Case cases[] = {
        {"Davis with barometer", "W.2\rDY\r\r", "COM2:", 2400, 15, 540, -4, 0, false, false},
        {"Davis without", "W100\rDN\r\r", "COM2:", 2400, 15, 540, -5, 0, false, false},
        {"Ultimeter", "W\rU\r\r", "COM2:", 2400, 15, 540, -1, 0, false, false},
        {"Doppler Systems", "DD\r\r\r", "COM2:", 300, 10, 20, 0, 99, false, false},
        {"DFjr", "DJ\r\r\r", "COM2:", 4800, 10, 20, 0, 98, false, false},
        {"Q3ZAX", "DN\r\r\r", "COM2:", 2400, 10, 20, 0, -1, false, false},
        {"GPS", "G\r\r", "COM2:", 4800, 30, 180, 0, 0, true, false},
        {"Loran", "L\r\r", "COM2:", 4800, 30, 180, 0, 0, true, false},
        {"GGA output", "O\r\r\r", "COM2:", 4800, 30, 20, 0, 0, false, true},
        {"nothing known", "Z", "NONE", 4800, 30, 540, 0, 0, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // These starting values come back unchanged where a device does not set them, such as the
        // refresh of 30 in the GGA row, and they stop one row's results from passing for the next
        // one's.
        p.tnc.DeviceBaud = 4800;
        p.tnc.GpsReadPeriod = 30;
        p.transmit.DeviceXmtPeriod = 540;
        p.devices.NmeaOutput = false;
        Type("D1\r\rVON2\r");
        Type(c.answers);
        PortSetupDialog(p);
        EXPECT_EQ(keyboard.Left(), 0u);
        EXPECT_EQ(p.tnc.DevicePortName, c.devicePort);
        EXPECT_FLOAT_EQ(p.tnc.DeviceBaud, c.deviceBaud);
        EXPECT_FLOAT_EQ(p.tnc.GpsReadPeriod, c.refresh);
        EXPECT_FLOAT_EQ(p.transmit.DeviceXmtPeriod, c.transmitRate);
        EXPECT_EQ(p.devices.WxStationKind, c.wx);
        EXPECT_EQ(p.devices.DfUnitKind, c.df);
        EXPECT_EQ(p.devices.GpsEnabled, c.gps);
        EXPECT_EQ(p.devices.NmeaOutput, c.ggaOut);
    }
}

// 100 and 10 are stored as typed and .2 is stored as 127. An answer that names no known gauge,
// such as 5, is stored as 0, the same as no gauge.
TEST_F(PortSetup, TheRainGaugeAnswerIsStoredAsItsUnit) {
    struct Case {
        const char* answer;
        float units;
    };
    const Case cases[] = {{"100", 100}, {"10", 10}, {".2", 127}, {"0", 0}, {"5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Type(std::string("D1\r\rVON2\rW") + c.answer + "\rU\r\r");
        PortSetupDialog(p);
        EXPECT_FLOAT_EQ(p.devices.RainGaugeUnits, c.units);
    }
}

// The position interval is half the typed rate with the fraction dropped, taken before the rate is
// raised to its least value of 10. Typing 5 therefore gives an interval of 2, not 5, and 45 gives
// 22.
TEST_F(PortSetup, TheHalfIntervalIsTakenBeforeAShortRateIsRaised) {
    struct Case {
        const char* typed;
        float rate, half;
    };
    const Case cases[] = {{"5\r", 10, 2}, {"9\r", 10, 4}, {"60\r", 60, 30}, {"45\r", 45, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        p.devices.SinglePortMode =
            devices::kSinglePortGps;  // SETUP Rates then asks the transmit rate only
        p.transmit.NextPositionTime = 0;
        Type(c.typed);
        RatesDialog(p, true);
        EXPECT_FLOAT_EQ(p.transmit.DeviceXmtPeriod, c.rate);
        EXPECT_FLOAT_EQ(p.transmit.PositionInterval, c.half);
        // The next position is due at once, so a new rate takes effect without waiting out the old
        // interval.
        EXPECT_FLOAT_EQ(p.transmit.NextPositionTime, p.Now());
    }
}

// The least refresh is 1 for a DF unit and 5 for a weather station or a GPS in HSP mode. Streets
// mode has the floor of 5 when the rates are opened from SETUP, but not within the port dialog,
// where 2 is kept.
TEST_F(PortSetup, TheRefreshRateHasAFloorForEachDevice) {
    struct Case {
        const char* legend;
        bool fromSetup;
        bool gps;
        int wx, df;
        bool streets;
        int hsp;
        const char* typed;  // refresh answer (when asked), then the transmit rate
        float refresh;
    };
    // clang-format off
    const Case cases[] = {
        {"DF unit", false, false, 0, 99, false, kHspOff, "0\r20\r", 1},
        {"weather station", false, false, -1, 0, false, kHspOff, "2\r20\r", 5},
        {"GPS in HSP mode", false, true, 0, 0, false, kHspByDtr, "2\r20\r", 5},
        {"GPS alone: not asked", false, true, 0, 0, false, kHspOff, "20\r", 30},
        {"streets from SETUP", true, false, 0, 0, true, kHspOff, "2\r20\r", 5},
        {"streets in the dialog", false, false, 0, 0, true, kHspOff, "2\r20\r", 2},
        {"nothing: no floor", true, false, 0, 0, false, kHspOff, "0.5\r20\r", 0.5f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // The GPS row expects this 30 back, because its refresh rate is not asked.
        p.tnc.GpsReadPeriod = 30;
        p.devices.GpsEnabled = c.gps;
        p.devices.WxStationKind = c.wx;
        p.devices.DfUnitKind = c.df;
        p.devices.StreetsMode = c.streets;
        p.tnc.HspMode = c.hsp;
        Type(c.typed);
        RatesDialog(p, c.fromSetup);
        // An empty keyboard confirms how many questions were asked: one for the GPS alone, two in
        // the other rows. A refresh question too many would take the 20 meant for the transmit
        // rate.
        EXPECT_EQ(keyboard.Left(), 0u);
        EXPECT_FLOAT_EQ(p.tnc.GpsReadPeriod, c.refresh);
        EXPECT_FLOAT_EQ(p.transmit.DeviceXmtPeriod, 20);
    }
}

}  // namespace
}  // namespace transmit::testing
