// What the TNC is sent at start-up and at exit: the initialisation burst for each TNC type and
// band as the simulated TNC records it, the INIT file choice and prompt, its pacing, the
// destination rules, the modem variant, opening the ports, and the restore sequence of the quit
// dialog.
#include <gtest/gtest.h>

#include "tnc_fixture.h"
#include "transmit/tnc_control.h"
#include "ui/key_dispatcher.h"

namespace transmit::testing {
namespace {

// Runs the start-up and exit conversations with the TNC and compares the commands recorded, in
// order, with what is expected. InitializeTnc interrupts with Ctrl-C, sends an INIT file, a blank
// command, the destination, the call and the settings for type and band, then goes back to
// converse mode; OpenPorts opens the channels and leads into it, and RestoreTnc undoes it at exit.
// The files are in memory and the answers to prompts are queued as keys before the call that asks,
// since that call does not return until it has them.
class TncInit : public TncStation {
protected:
    TncInit() {
        for (const char* word : {"TAPR", "AEA", "KAN", "THD7", "PACC", "PICO"}) {
            // Each file holds one command naming its type between two lines starting with an
            // asterisk. Those lines must not reach the TNC, so the transcript shows both which
            // file was chosen and that its remarks were skipped.
            files.AddFile(std::string("SYSTEM/INIT") + word + ".TNC",
                          std::string("* what the commands do\r\nINIT ") + word + "\r\n* more\r\n");
        }
        files.AddFile("SYSTEM/RESTORE.TNC", "* put back\r\nECHO ON\r\nFLOW ON\r\n");
    }
};

// On HF the burst adds MAX 1 and AX25 off and takes ECHO as the alias instead of RELAY; a
// dual-band TNC gets both aliases. The band itself is chosen by HBAUD and VHF on a single-band
// AEA, and by a switch command on a dual-band TNC.
TEST_F(TncInit, EachTypeAndBandGetsItsInitFileAndCommands) {
    struct Case {
        const char* legend;
        int type;
        int dualBand;
        bool hf;
        bool meteorScatter;
        std::vector<std::string> commands;  // after the INIT file and the destination and call
    };
    // clang-format off
    const Case cases[] = {
        {"TAPR", kTncPlain, kSingleBand, false, false, {"INIT TAPR", "MYA RELAY"}},
        {"TAPR on HF", kTncPlain, kSingleBand, true, false,
         {"INIT TAPR", "MAX 1", "AX25 off", "MYA ECHO"}},
        {"AEA", kTncAea, kSingleBand, false, false,
         {"INIT AEA", "HBAUD 1200", "VHF on", "MYA RELAY"}},
        {"AEA on HF", kTncAea, kSingleBand, true, false,
         {"INIT AEA", "HBAUD 300", "VHF off", "MAX 1", "AX25 off", "MYA ECHO"}},
        {"dual-band KAM on HF", kTncKantronics, kDualBandKam, true, false,
         {"INIT KAN", "~a", "MAX 1", "AX25 off", "MYA ECHO/RELAY"}},
        {"dual-band KAM on VHF", kTncKantronics, kDualBandKam, false, false,
         {"INIT KAN", "|A", "MYA ECHO/RELAY"}},
        {"PK-900 on HF", kTncAea, kDualBandAea, true, false,
         {"INIT AEA", "|0", "MAX 1", "AX25 off", "MYA ECHO/RELAY"}},
        {"PK-900 on VHF", kTncAea, kDualBandAea, false, false,
         {"INIT AEA", "|A", "MYA ECHO/RELAY"}},
        {"TH-D7 with Mscatter", kTncThD7, kSingleBand, false, true,
         {"INIT THD7", "FULL ON", "MYA RELAY"}},
        {"PacComm", kTncPacComm, kSingleBand, false, false, {"INIT PACC", "MYA RELAY"}},
        {"Dual-Pico on HF", kTncDualPico, kSingleBand, true, false,
         {"INIT PICO", "MAX 1", "AX25 off", "MYA ECHO"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.tnc.TncType = c.type;
        p.tnc.DualBandTnc = c.dualBand;
        p.tnc.HfBand = c.hf;
        p.tnc.MeteorScatter = c.meteorScatter;
        // A new simulated TNC per case starts with an empty transcript and in converse mode, as
        // the first expected line requires.
        UseSimulatedTnc();
        InitializeTnc(p, 1);

        // The first of the case's commands comes from the INIT file and goes before the blank
        // command; the others follow MYCALL. Hence the loop below starts at 1.
        std::vector<std::string> expected = {Conv("^C^C^C"), Cmd(c.commands[0]), Cmd(""),
                                             Cmd("UN ZOL844"), Cmd("MYCALL N0DEMO")};
        for (std::size_t i = 1; i < c.commands.size(); ++i) expected.push_back(Cmd(c.commands[i]));
        expected.push_back(Cmd("conv"));
        EXPECT_EQ(Sent(), expected);
        EXPECT_FALSE(tnc->InCommandMode()) << "the burst ends in converse mode";
        EXPECT_EQ(tnc->Setting("MYCALL"), "N0DEMO");
        EXPECT_EQ(Row(p.core.TextRows).substr(0, c.commands[0].size()), c.commands[0])
            << "each INIT line is shown on the bottom row";
    }
}

// The step between commands is 0.1 s at 9600 baud with a plain TNC and 0.4 s in the two slower
// cases. The first gap is longer, 1.1 s, because it contains the pause after Ctrl-C.
TEST_F(TncInit, CommandsArePacedToTheTncAfterTheCtrlCPause) {
    struct Case {
        float baud;
        int type;
        double pace;
    };
    const Case cases[] = {{9600, kTncPlain, 0.1}, {2400, kTncPacComm, 0.4}, {1200, kTncAea, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.baud << " baud, type " << c.type);
        p.tnc.TncBaud = c.baud;
        p.tnc.TncType = c.type;
        UseSimulatedTnc();
        InitializeTnc(p, 1);
        EXPECT_NEAR(SentAt(1) - SentAt(0), 1.1, 0.02);
        for (std::size_t i = 2; i < Sent().size(); ++i)
            EXPECT_NEAR(SentAt(i) - SentAt(i - 1), c.pace, 0.02);
        // The burst leaves LastTransmitTime 3.5 s behind the clock instead of at the present
        // moment.
        EXPECT_NEAR(p.tnc.LastTransmitTime, clock.SecondsOfDay() - 3.5, 0.02);
    }
}

TEST_F(TncInit, ModeZeroSendsNoInitFileAndAModeAbove99AsksForIt) {
    UseSimulatedTnc();
    InitializeTnc(p, 0);
    // With no INIT file the blank command directly follows the Ctrl-C line.
    EXPECT_EQ(Sent()[1], Cmd(""));

    files.AddFile("SYSTEM/MYINIT.TNC", "MINE\r\n");
    UseSimulatedTnc();
    // Typed in small letters and without the directory, yet SYSTEM/MYINIT.TNC is the file sent.
    Type("myinit.tnc\r");
    InitializeTnc(p, 999);
    EXPECT_EQ(Sent()[1], Cmd("MINE"));

    UseSimulatedTnc();
    Type("\r");
    InitializeTnc(p, 999);
    EXPECT_EQ(Sent()[1], Cmd("INIT TAPR")) << "an empty answer takes the type's file";
}

TEST_F(TncInit, AMissingInitFileIsReportedAndTheRestIsSent) {
    // Removed under a backslash although it was added with a slash: both spellings name the same
    // file in the in-memory store.
    files.Remove("SYSTEM\\INITTAPR.TNC");
    UseSimulatedTnc();
    InitializeTnc(p, 1);
    EXPECT_EQ(p.core.LastError, 53);
    // No line of a file stands between the Ctrl-C and the blank command, and the burst still runs
    // to its closing conv.
    EXPECT_EQ(Sent()[1], Cmd(""));
    EXPECT_EQ(Sent().back(), Cmd("conv"));
}

// The later rule wins: SpecialMode replaces the standard address, an AltNetAddress replaces that,
// and an active game replaces both. Each case sets all three, so none is left over from the case
// before.
TEST_F(TncInit, TheDestinationFollowsSpecialModeAltNetAndGameInThatOrder) {
    struct Case {
        bool special;
        const char* altNet;
        bool game;
        const char* prefix;
    };
    const Case cases[] = {
        {false, "", false, "UN ZOL844"},      {true, "", false, "UN SPCL"},
        {true, "RESORC", false, "UN RESORC"}, {false, "RESORC", true, "UN GAME"},
        {true, "", true, "UN GAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        p.decode.SpecialMode = c.special;
        p.decode.AltNetAddress = c.altNet;
        p.decode.GameActive = c.game;
        p.tnc.TncPath = " VIA WIDE";
        UseSimulatedTnc();
        InitializeTnc(p, 0);
        EXPECT_EQ(p.tnc.UnprotoPrefix, c.prefix);
        EXPECT_EQ(Sent()[2], Cmd(std::string(c.prefix) + " VIA WIDE"));
    }
}

TEST_F(TncInit, AModemGetsOnlyAnAtV1AfterASecondAndNetworkModeNothing) {
    auto& modem = UseQueue();
    p.tnc.ModemRemote = true;
    p.tnc.TncPresent = false;
    // IdledSeconds counts over the clock's whole life, so the wait is taken as a difference.
    double before = clock.IdledSeconds();
    InitializeTnc(p, 1);
    EXPECT_EQ(modem.TakeSent(), "ATV1\r");
    EXPECT_NEAR(clock.IdledSeconds() - before, 1, 0.02);

    // The second half goes back to a present TNC, so VedEviMode alone accounts for the silence.
    p.tnc.ModemRemote = false;
    p.tnc.TncPresent = true;
    p.transmit.VedEviMode = true;
    InitializeTnc(p, 1);
    EXPECT_EQ(modem.TakeSent(), "");
}

TEST_F(TncInit, OpeningThePortsSetsTheStartTimersAndOpensBothChannels) {
    auto tncOwned = std::make_unique<platform::MemorySerialDevice>();
    auto gpsOwned = std::make_unique<platform::MemorySerialDevice>();
    // The references are taken before the devices are moved into the serial ports, which own them
    // from then on.
    platform::MemorySerialDevice& tncPort = *tncOwned;
    platform::MemorySerialDevice& gpsPort = *gpsOwned;
    serial.Attach(4, std::move(tncOwned), "tnc");
    serial.Attach(2, std::move(gpsOwned), "gps");
    p.tnc.TncPortName = "COM4:";
    p.tnc.TncBaud = 1200;
    p.tnc.DevicePortName = "COM2:";
    p.tnc.DeviceBaud = 4800;
    p.devices.GpsEnabled = true;
    // Read before OpenPorts, because the initialisation itself lets the clock run on, while the
    // timers count from the start.
    float start = p.Now();
    OpenPorts(p);
    // The fix mark is put 25 s into the past, so a read period of 30 s would run out 5 s after the
    // start. The position is due after 2 s and the status after 8.
    EXPECT_FLOAT_EQ(p.devices.LastGoodFixTime, start - 30 + 5);
    EXPECT_FLOAT_EQ(p.transmit.NextStatusTime, start + 8);
    EXPECT_FLOAT_EQ(p.transmit.NextPositionTime, start + 2);
    EXPECT_EQ(tncPort.OpenedBaud(), 1200);
    // 13 characters: three Ctrl-C and the ten of the INIT command with its carriage return.
    EXPECT_EQ(tncPort.Sent().substr(0, 13),
              "\x03\x03\x03"
              "INIT TAPR\r");
    EXPECT_EQ(gpsPort.OpenedBaud(), 4800);
    EXPECT_TRUE(tncPort.Sent().find("MYCALL N0DEMO\r") != std::string::npos);
}

TEST_F(TncInit, WithoutADeviceTheSecondPortStaysClosed) {
    auto& gps = UseQueue(2);
    // UseQueue opens the port it attaches, so it is closed again to let the test see whether
    // OpenPorts opens it. A port name alone is not enough; the test above also sets GpsEnabled.
    serial.Close(2);
    UseSimulatedTnc();
    p.tnc.DevicePortName = "COM2:";
    OpenPorts(p);
    EXPECT_FALSE(gps.IsOpen());
}

// Another key closes the notice but leaves TelNoticeSeen false; an n, small here, sets it. In both
// cases the key is used up.
TEST_F(TncInit, TheDialUpNoticeIsShownUntilTheOperatorAnswersN) {
    files.AddFile("SYSTEM/ZOLTtel.SYS", "ZOLTtel - station data by telephone\r\n");
    for (const char* answer : {"x", "n"}) {
        SCOPED_TRACE(answer);
        UseSimulatedTnc();
        p.tnc.TelNoticeSeen = false;
        Type(answer);
        OpenPorts(p);
        EXPECT_EQ(Row(1).substr(0, 35), "ZOLTtel - station data by telephone");
        EXPECT_EQ(p.tnc.TelNoticeSeen, std::string(answer) == "n");
        EXPECT_EQ(keyboard.Left(), 0u);
    }
}

TEST_F(TncInit, ANewUsersDefaultMapGetsItsHintAtTheFoot) {
    UseSimulatedTnc();
    p.maps.DefaultMapFlag = true;
    OpenPorts(p);
    EXPECT_EQ(Row(41).substr(0, 30), "** MAP is defaulted to Lat/Lon");
    EXPECT_EQ(Row(42).substr(0, 30), "** Non-US stations should use ");
}

// The beacon time is asked in minutes. A plain or AEA TNC counts units of 10 s, so 30 minutes
// become B E 180; a Kantronics or a dual-band KAM takes the minutes as they are, so 10 stays B E
// 10. The type decides the last command, ALFD for AEA and AUTOLF for the others here. A path
// through GATE is replaced by RELAY on VHF but left alone on HF.
TEST_F(TncInit, TheRestoreSetsTheBeaconAndSendsTheRestoreFile) {
    struct Case {
        const char* legend;
        char choice;
        const char* typed;  // the answer to the beacon question (Q only)
        int type;
        int dualBand;
        bool hf;
        const char* digiPath;
        std::vector<std::string> commands;  // between the Ctrl-C and the restore file
        const char* lineFeedOn;
    };
    // clang-format off
    const Case cases[] = {
        {"eXit", 'X', "", kTncPlain, kSingleBand, false, " VIA WIDE", {"B E 180"}, "AUTOLF ON"},
        {"Quit, keeping 30 minutes", 'Q', "\r", kTncPlain, kSingleBand, false, " VIA WIDE",
         {"B E 180"}, "AUTOLF ON"},
        {"Quit, silenced", 'Q', "0\r", kTncPlain, kSingleBand, false, " VIA WIDE", {"B E 0"},
         "AUTOLF ON"},
        {"Quit, Kantronics counts minutes", 'Q', "10\r", kTncKantronics, kSingleBand, false,
         " VIA WIDE", {"B E 10"}, "AUTOLF ON"},
        {"a dual-band KAM counts minutes", 'X', "", kTncAea, kDualBandKam, false, " VIA WIDE",
         {"B E 30"}, "ALFD ON"},
        {"AEA", 'X', "", kTncAea, kSingleBand, false, " VIA WIDE", {"B E 180"}, "ALFD ON"},
        {"a gateway path on VHF", 'X', "", kTncPlain, kSingleBand, false, " VIA GATE,WIDE",
         {"B E 180", "UN ZOLT VIA RELAY"}, "AUTOLF ON"},
        {"a gateway path on HF", 'X', "", kTncPlain, kSingleBand, true, " VIA GATE",
         {"B E 180"}, "AUTOLF ON"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.tnc.TncType = c.type;
        p.tnc.DualBandTnc = c.dualBand;
        p.tnc.HfBand = c.hf;
        p.tnc.DigiPath = c.digiPath;
        UseSimulatedTnc();
        // X asks no question, so its cases have an empty answer and queue no key.
        Type(c.typed);
        RestoreTnc(p, c.choice);
        // The exit interrupts with a single Ctrl-C, not the three of the start-up.
        std::vector<std::string> expected = {Conv("^C")};
        for (const std::string& command : c.commands) expected.push_back(Cmd(command));
        expected.push_back(Cmd("ECHO ON"));
        expected.push_back(Cmd("FLOW ON"));
        expected.push_back(Cmd(c.lineFeedOn));
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(Row(7).substr(0, 40), " ZOLT  has modified these TNC parameters");
    }
}

TEST_F(TncInit, TheQuitDialogRestoresTheTncAndEnds) {
    files.AddDirectory("BAKS");  // a save that cannot be written would not end the program
    UseSimulatedTnc();
    // Q chooses the quit, 0 and Enter silence the beacon, and the last Enter takes the proposed
    // file name.
    Type("Q0\r\r");
    ui::QuitDialog(p);
    EXPECT_TRUE(p.core.EndRequested);
    ASSERT_GE(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1], Cmd("B E 0"));
    EXPECT_EQ(Sent().back(), Cmd("AUTOLF ON"));
    EXPECT_EQ(keyboard.Left(), 0u) << "the beacon and the file name were asked";
}

TEST_F(TncInit, SetupTncAsksForTheInitFileAndSetupRatesForTheRates) {
    UseSimulatedTnc();
    // T chooses the TNC set-up and the empty answer takes the file of the current type.
    Type("T\r");
    ui::RunKey(p, platform::Key::Extended(platform::scan::AltS).Text());
    EXPECT_EQ(Sent()[1], Cmd("INIT TAPR"));

    Type("R15\r60\r");
    ui::RunKey(p, platform::Key::Extended(platform::scan::AltS).Text());
    EXPECT_FLOAT_EQ(p.tnc.GpsReadPeriod, 15);
    // The 60 typed for the second rate ends up as a PositionInterval of 30.
    EXPECT_FLOAT_EQ(p.transmit.PositionInterval, 30);

    // The same simulated TNC goes on recording, so the length so far marks where the new burst
    // begins.
    std::size_t before = Sent().size();
    // P chooses the ports, then the answers run as in a first set-up: single port, COM1, the
    // proposed speed, VHF, Kantronics and no dual band.
    Type("PS1\r\rVKN");
    ui::RunKey(p, platform::Key::Extended(platform::scan::AltS).Text());
    EXPECT_EQ(p.tnc.TncType, kTncKantronics);
    ASSERT_GT(Sent().size(), before + 1) << "the ports are opened again and the TNC initialised";
    // Line before is the new Ctrl-C, so the INIT command is the one after it.
    EXPECT_EQ(Sent()[before + 1], Cmd("INIT KAN"));
}

TEST_F(TncInit, AMissingRestoreFileIsNamedAndTheExitGoesOn) {
    files.Remove("SYSTEM\\RESTORE.TNC");
    UseSimulatedTnc();
    RestoreTnc(p, 'X');
    EXPECT_EQ(Row(p.core.TextRows - 3).substr(0, 38), " File SYSTEM\\RESTORE.TNC not found!...");
    // The line feed command comes from RestoreTnc and not from the file, so it is still sent when
    // the file is gone.
    EXPECT_EQ(Sent().back(), Cmd("AUTOLF ON"));
}

}  // namespace
}  // namespace transmit::testing
