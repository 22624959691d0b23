// The transparent keyboard terminal to the TNC: the operator's keys go to the TNC as typed and
// what the TNC sends is shown as it arrives, until ESC, Alt-X or a long silence from the
// keyboard. It opens from OPS COMM and by itself when someone connects to the station; around
// it the TNC is set up for a keyboard conversation and put back for the station afterwards.
#include <string>

#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/startup.h"
#include "core/waiting.h"
#include "maps/map_lists.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace transmit {

namespace {

// Sent before the commands on the way in and on the way out, to bring the TNC to its command
// prompt so that they are not taken as text to transmit.
constexpr char kCtrlC = 3;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;

// Text as a terminal writes it: carriage return, line feed and backspace move the cursor, other
// control characters are not shown, the rows above the bottom row scroll.
struct TerminalCursor {
    // Screen positions count from 1. Column may stand at 81 after a full line, until the next
    // character settles where it goes.
    int row = 1;
    int column = 1;
    int colour = Colour::White;
    int background = 0;

    void NewLine(Program& p) {
        // The bottom row is left out because it holds the notice that ConnectSetUp prints. At the
        // last usable row the text scrolls and the row number stays.
        int last = p.core.TextRows - 1;
        if (row < last) {
            ++row;
        } else {
            p.screen.ScrollUp(1, last);
        }
    }
    void Put(Program& p, char c) {
        if (c == '\r') {
            column = 1;
        } else if (c == '\n') {
            NewLine(p);
        } else if (c == kBackspace) {
            if (column > 1) --column;
        } else if (static_cast<unsigned char>(c) >= 32) {
            // The wrap waits for the next printable character. After 80 characters the column is
            // 81; a carriage return and line feed then lead to the next row, where an immediate
            // wrap would have left an empty row between.
            if (column > 80) {
                column = 1;
                NewLine(p);
            }
            p.screen.Print(row, column++, std::string(1, c), colour, background);
        }
    }
    void Write(Program& p, std::string_view text) {
        for (char c : text) Put(p, c);
    }
};

// Reads and drops at most 64 rounds, so a TNC that keeps sending cannot hold the start of the
// terminal for ever.
void DiscardTncInput(Program& p) {
    int port = TncPort(p);
    if (port == 0) return;
    DrainPort(p, port, 64);
}

void ConnectSetUp(Program& p, std::string_view trigger, bool connected) {
    WriteTnc(p, std::string(1, kCtrlC));
    WaitSeconds(p, 0.1f);
    p.screen.Clear();
    p.screen.Print(1, 1, trigger, p.ui.ForegroundColour);
    SendTncCommand(p, "FLOW on");
    SendTncCommand(p, "BK off");
    SendTncCommand(p, "Echo ON");
    if (connected) {
        // Only a connected station needs converse mode at once, so that the keys reach the other
        // side. An operator who opened the terminal stays at the command prompt.
        WaitSeconds(p, 0.2f);
        SendTncCommand(p, "K");
    }
    p.screen.Print(p.core.TextRows, 1,
                   core::PadRight("***  ZOLT is suspended.   Hit F8 to toggle HSP.   To restore   "
                                  "ZOLT, hit ESC  ***",
                                  80),
                   Colour::White);
    ui::OutlineRows(p, p.core.TextRows, p.core.TextRows, Colour::White);
}

// A text shorter than start compares unequal, because substr stops at the text's end.
bool Begins(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

void TncTerminal(Program& p, char choice, std::string_view trigger) {
    auto& tnc = p.tnc;
    if (!tnc.TncPresent && !tnc.ModemRemote) return;
    p.core.ProcessingStep = "TNCcomms";
    bool shared = tnc.HspMode != kHspOff;
    // The shared port has to be on the wanted side before anything is written to it: the GPS side
    // for G, the TNC side for other choices.
    if (choice == 'G') {
        HspSwitch(p, true);
    } else if (shared) {
        HspSwitch(p, false);
    }

    bool connected = Begins(trigger, "*** CONN");
    if (connected) SendMorse(p, "QRV");
    // A trigger with neither beginning skips the set-up, and with it the screen clearing and the
    // bottom-row notice.
    if (connected || Begins(trigger, "Entering")) ConnectSetUp(p, trigger, connected);

    // A short wait lets answers to the set-up commands come in, so that they are dropped here and
    // not shown as conversation.
    WaitSeconds(p, 0.01f);
    DiscardTncInput(p);
    TerminalCursor cursor;
    if (p.core.ScreenMode >= 8) {
        cursor.colour = Colour::White;
        cursor.background = 1;
    } else {
        cursor.colour = p.ui.ForegroundColour;
        cursor.background = p.ui.BackgroundColour;
    }
    // This gives 240 s without a key on VHF and 360 s on HF.
    float timeoutSeconds = 120.0f + 120.0f * (tnc.HfBand ? 2.0f : 1.0f);
    float lastKeyTime = p.Now();
    bool afterBackspace = false;
    bool altX = false;
    auto& serial = p.platform.serial;
    int port = TncPort(p);

    for (;;) {
        std::size_t waiting = port ? serial.BytesWaiting(port) : 0;
        if (waiting > 0) {
            std::string chunk = serial.Read(port, waiting);
            // The TNC's echo of a deleted character is left out after a local backspace.
            if (!(afterBackspace && chunk == "\\")) cursor.Write(p, chunk);
            // The mark covers just the first chunk after a backspace. A backslash that arrives
            // together with other bytes is shown, since the whole chunk is compared.
            afterBackspace = false;
        }
        if (port) serial.TakeOverflow(port);

        auto key = p.platform.keyboard.PollKey();
        if (!key) {
            // Only keys restart this limit; text from the TNC does not, so a busy channel cannot
            // keep an unattended terminal open.
            if (core::Elapsed(p.Now(), lastKeyTime) > timeoutSeconds) break;
            // The test above needs more than the limit, so the extra 0.01 s lets a full idle end
            // just past it.
            core::IdleFor(p, core::SecondsLeft(p.Now(), lastKeyTime, timeoutSeconds) + 0.01);
            continue;
        }
        lastKeyTime = p.Now();
        core::KeyTakenAt(p, lastKeyTime);
        // Extended keys are handled here and never go to the TNC.
        if (key->extended) {
            if (key->scan == platform::scan::AltX) {
                altX = true;
                break;
            }
            if (key->scan == platform::scan::F8 && shared) HspSwitch(p, !tnc.HspOnGps);
            continue;
        }
        char c = static_cast<char>(key->code);
        if (c == kEsc) break;
        // Printable keys are not drawn here; they appear when the TNC echoes them, which is why
        // the set-up turns Echo on.
        WriteTnc(p, std::string(1, c));
        if (c == kBackspace) {
            cursor.Put(p, kBackspace);
            // The mark is printed without moving the column, so the next character from the TNC
            // overwrites it.
            p.screen.Print(cursor.row, cursor.column, std::string(1, '\x16'), cursor.colour,
                           cursor.background);
            afterBackspace = true;
        } else {
            afterBackspace = false;
        }
    }

    // ESC and the timeout both restore the TNC. Alt-X leaves its settings and a possible
    // connection as they are, which MayBeConnected records.
    if (!altX) {
        WriteTnc(p, std::string(1, kCtrlC));
        WaitSeconds(p, 0.1f);
        SendTncCommand(p, "Echo OFF");
        SendTncCommand(p, "FLOW off");
        SendTncCommand(p, "MCON off");
        // The disconnect is a command, so it has to go out before CONV puts the TNC back in
        // converse mode for the station's frames.
        SendTncCommand(p, "D");
        SendTncCommand(p, "CONV");
    }
    tnc.MayBeConnected = altX;
    if (choice == 'G') HspSwitch(p, false);
    p.screen.Clear();
    maps::RedrawMap(p);
}

void OpsComm(Program& p) {
    char choice = core::CharAt(ui::AskKey(p, "GPS, WX, DF or TNC port"), 1);
    const auto& d = p.devices;
    if (choice == 'T') {
        TncTerminal(p, 'T', "Entering CMD: mode...");
    } else if (choice == 'G' || choice == 'W' || choice == 'D') {
        // GPS also counts as active when it only shares the TNC's port, even if GpsEnabled is off.
        bool active = choice == 'G'   ? d.GpsEnabled || p.tnc.HspMode != kHspOff
                      : choice == 'W' ? d.WxStationKind != devices::kWxNone
                                      : d.DfUnitKind != devices::kDfNone;
        if (!active) {
            ui::ShowTopMessage(p, "COMM port not activated for that device...", Colour::LightRed);
            return;
        }
        TncTerminal(p, choice, "Entering HSP: mode...");
    } else {
        return;
    }
    // Reached only after a terminal was asked for; a refused or unknown choice returns earlier and
    // leaves the screen alone.
    core::ApplyScreenGeometry(p);
}

}  // namespace transmit
