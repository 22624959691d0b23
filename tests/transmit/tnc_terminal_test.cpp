// The keyboard terminal to the TNC: the set-up and restoring commands around it, the inactivity
// time-out on each band, Alt-X, a connection from another station, keys written as typed, the
// backspace echo, the shared-port toggle, and OPS COMM's choice of port.
#include <gtest/gtest.h>

#include "tnc_fixture.h"
#include "transmit/tnc_control.h"

namespace transmit::testing {
namespace {

using platform::Key;
namespace scan = platform::scan;

// The first Ctrl-C arrives in converse mode and the one that starts the restoring arrives in
// command mode, because the set-up leaves the TNC there. The tests count on these lengths: entry 3
// is "Echo ON", and entry 4 is the first thing after the set-up.
const std::vector<std::string> kSetUp = {Conv("^C"), Cmd("FLOW on"), Cmd("BK off"), Cmd("Echo ON")};
const std::vector<std::string> kRestore = {Cmd("^C"),       Cmd("Echo OFF"), Cmd("FLOW off"),
                                           Cmd("MCON off"), Cmd("D"),        Cmd("CONV")};

// The first list is taken by value, so it can be extended here while the shared constants stay as
// they are.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using TncTerminalTest = TncStation;

TEST_F(TncTerminalTest, WithoutAKeyTheTerminalEndsAfter240SecondsOnVhfAnd360OnHf) {
    struct Case {
        bool hf;
        double seconds;
    };
    for (const Case& c : {Case{false, 240}, Case{true, 360}}) {
        SCOPED_TRACE(c.hf ? "HF" : "VHF");
        p.tnc.HfBand = c.hf;
        // A new TNC for each band starts in converse mode with an empty transcript, which the
        // fixed indexes below rely on.
        UseSimulatedTnc();
        TncTerminal(p, 'T', "Entering CMD: mode...");
        EXPECT_EQ(Sent(), Joined(kSetUp, kRestore));
        // The time-out counts from the end of the set-up (the pauses after "Echo ON").
        EXPECT_NEAR(SentAt(4) - SentAt(3), c.seconds, 0.2);
        // The tolerance above would also accept an end that comes slightly early; this check does
        // not.
        EXPECT_GT(SentAt(4) - SentAt(3), c.seconds);
        EXPECT_FALSE(tnc->InCommandMode());
        EXPECT_FALSE(p.tnc.MayBeConnected);
    }
    EXPECT_TRUE(display.Showed("Entering CMD: mode..."));
    // The notice is one character wider than the row, which cuts its last star.
    EXPECT_TRUE(display.Showed(
        "***  ZOLT is suspended.   Hit F8 to toggle HSP.   To restore   ZOLT, hit ESC  **\n"));
}

TEST_F(TncTerminalTest, AKeyStartsTheTimeOutAgain) {
    UseSimulatedTnc();
    double start = clock.SecondsOfDay();
    // The only key comes 200 s after the start, before the 240 s for VHF are over. The end then
    // moves to 200 + 240 = 440 s.
    Type("x", 200);
    TncTerminal(p, 'T', "Entering CMD: mode...");
    // The typed x never got its return: the Ctrl-C at the end shows it as a line of its own.
    EXPECT_EQ(Sent(), Joined(Joined(kSetUp, {Cmd("x")}), kRestore));
    EXPECT_NEAR(SentAt(5) - start, 440, 0.05) << "240 s after the key at 200 s";
}

TEST_F(TncTerminalTest, KeysGoToTheTncAsTypedAndWhatItSendsIsShown) {
    UseSimulatedTnc();
    Type("my\r");
    // The Esc follows a second later, which leaves time for the answer to arrive and be shown
    // before the terminal closes.
    TypeKey(Key::Char(27), 1);
    TncTerminal(p, 'T', "Entering CMD: mode...");
    EXPECT_EQ(Sent(), Joined(Joined(kSetUp, {Cmd("my")}), kRestore));
    EXPECT_TRUE(display.Showed("MYCALL NOCALL")) << "the TNC's answer on the screen";
}

// Nothing follows the K: the TNC stays in converse mode with the terminal's settings. A connection
// may still stand, so MayBeConnected remains set, while an end by time-out clears it.
TEST_F(TncTerminalTest, AltXLeavesWithoutTheRestoringCommands) {
    UseSimulatedTnc();
    Type("K\r");
    TypeKey(Key::Extended(scan::AltX), 1);
    TncTerminal(p, 'T', "Entering CMD: mode...");
    EXPECT_EQ(Sent(), Joined(kSetUp, {Cmd("K")}));
    EXPECT_TRUE(p.tnc.MayBeConnected);
}

// The trigger text tells the terminal that a station has connected, so after the set-up it sends K
// to go back to converse mode. The closing Ctrl-C then arrives in converse mode and replaces the
// first entry of kRestore, which is why the rest is added from the second entry on. The D among
// them ends the connection.
TEST_F(TncTerminalTest, AConnectionGoesBackToConverseAndIsDisconnectedAtTheEnd) {
    auto& sim = UseSimulatedTnc();
    sim.Connect("N0XYZ");
    Type("hello\r");
    TypeKey(Key::Char(27), 1);
    TncTerminal(p, 'T', "*** CONNECTED to N0XYZ");
    std::vector<std::string> expected = {Conv("^C"), Cmd("FLOW on"), Cmd("BK off"), Cmd("Echo ON"),
                                         Cmd("K"),   Conv("hello"),  Conv("^C")};
    expected.insert(expected.end(), kRestore.begin() + 1, kRestore.end());
    EXPECT_EQ(Sent(), expected);
    EXPECT_NEAR(SentAt(4) - SentAt(3), 0.2 + 0.1, 0.02) << "the command's pause, then 0.2 s";
    EXPECT_TRUE(sim.Frames().empty()) << "what is typed goes to the connected station";
    EXPECT_FALSE(sim.Connected());
    EXPECT_TRUE(display.Showed("*** CONNECTED to N0XYZ"));
}

TEST_F(TncTerminalTest, ABackspaceIsEchoedHereAndTheTncsDeleteEchoIsLeftOut) {
    UseSimulatedTnc();
    Type("AB\b");
    TypeKey(Key::Char(27), 1);
    TncTerminal(p, 'T', "Entering CMD: mode...");
    // The typed keys overwrite the trigger text from its first letter: A replaces E and B replaces
    // n. The backspace then puts character 0x16 where the B was, and the rest of the text stays.
    EXPECT_TRUE(display.Showed("A\x16tering CMD: mode..."))
        << "the B is overwritten on the first row, over the trigger text";
    EXPECT_FALSE(display.Showed("AB\\"));
    // No return was typed, so the closing Ctrl-C ends this line. The transcript shows the
    // backspace as ^H.
    EXPECT_EQ(Sent()[kSetUp.size()], Cmd("AB^H")) << "the TNC had the keys as typed";
}

TEST_F(TncTerminalTest, F8TogglesTheSharedPortAndChoiceGReturnsItToTheTnc) {
    p.tnc.HspMode = kHspByDtr;
    UseSimulatedTnc();
    TypeKey(Key::Extended(scan::F8));
    TypeKey(Key::Char(27), 1);
    TncTerminal(p, 'T', "Entering CMD: mode...");
    EXPECT_FALSE(serial.Dtr(1)) << "one F8: the port hears the GPS";

    TypeKey(Key::Extended(scan::F8));
    TypeKey(Key::Extended(scan::F8), 0.5);
    TypeKey(Key::Char(27), 1);
    // The first run left DTR off. Without the reset at the start, two toggles would lead back to
    // off; from on they lead to on.
    TncTerminal(p, 'T', "Entering CMD: mode...");
    EXPECT_TRUE(serial.Dtr(1)) << "the terminal first puts the port on the TNC, then two F8s";

    TypeKey(Key::Char(27), 1);
    TncTerminal(p, 'G', "Entering HSP: mode...");
    EXPECT_TRUE(serial.Dtr(1));
    // DTR was already on before this run, so the check above would also hold if the port had never
    // moved. The notice shows that choice G did switch it.
    EXPECT_TRUE(display.Showed("Toggling for NMEA..."));
}

TEST_F(TncTerminalTest, WithoutATncOrModemThereIsNoTerminal) {
    auto& device = UseQueue();
    p.tnc.TncPresent = false;
    TypeKey(Key::Char(27));
    TncTerminal(p, 'T', "Entering CMD: mode...");
    EXPECT_EQ(device.Sent(), "");
    // The Esc is still waiting, so the call returned without reading the keyboard.
    EXPECT_EQ(keyboard.Left(), 1u);
}

TEST_F(TncTerminalTest, OpsCommOpensTheTerminalOnlyForAConfiguredDevice) {
    UseSimulatedTnc();
    // No Esc is typed here because no terminal opens that would need one to end.
    Type("W");
    OpsComm(p);
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(Row(1).find("COMM port not activated for that device..."), std::string::npos);

    p.devices.WxStationKind = devices::kWxUltimeter;
    Type("W");
    TypeKey(Key::Char(27), 1);
    OpsComm(p);
    EXPECT_TRUE(display.Showed("Entering HSP: mode..."));

    Type("T");
    TypeKey(Key::Char(27), 1);
    OpsComm(p);
    EXPECT_TRUE(display.Showed("Entering CMD: mode..."));
    // Both terminals used the same TNC, so its transcript holds two full runs of 4 + 6 commands,
    // 20 in all. The weather choice sends the same set-up and restoring commands as T.
    EXPECT_EQ(Sent().size(), 2 * (kSetUp.size() + kRestore.size()));
}

}  // namespace
}  // namespace transmit::testing
