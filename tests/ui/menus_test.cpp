// The menu tree: each menu opens from its key with its prompt, every item its prompt names has a
// row, and the items that change a setting change exactly that setting.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "core/number_text.h"
#include "core/waiting.h"
#include "transmit/transmit_scheduler.h"
#include "ui/command_tree.h"
#include "ui/help_print.h"
#include "ui/prompts.h"
#include "ui/ui_station.h"

namespace ui::testing {
namespace {

using devices::kDfPortInLine;
using devices::kDfPortOff;
using devices::kDfPortOnDsr;
using devices::kGpsGgaAndRmc;
using devices::kGpsGgaOnly;
using devices::kGpsRmcOnly;
using devices::kSinglePortGps;
using devices::kSinglePortOff;
using devices::kSinglePortOwnGps;
using devices::kWxNone;
using devices::kWxUltimeter;
using transmit::kHspByCtrlE;
using transmit::kHspByDtr;

// The items a prompt names: after the colon, each comma-separated word's first capital letter
// or digit is its key.
std::string NamedKeys(std::string_view prompt) {
    // With no colon in the prompt, find gives npos, and npos + 1 wraps to 0, so the whole prompt
    // is scanned. With one, the menu's own title is skipped; otherwise the F of " FILE:" would be
    // taken as the first item's key.
    std::string keys;
    std::string_view items = prompt.substr(prompt.find(':') + 1);
    // True until the current item has yielded its key. It starts true because no comma stands
    // before the first item.
    bool seeking = true;
    for (char c : items) {
        // Only a comma starts a new item, so what follows the key inside an item is ignored:
        // "2PORT" gives just 2, "Off/On-GPS" just O and "All(BMOT)" just A. Lower-case letters
        // before the key are passed over, so "sOrt" gives O and "altNet" gives N.
        if (c == ',') {
            seeking = true;
        } else if (seeking && (std::isupper(static_cast<unsigned char>(c)) ||
                               std::isdigit(static_cast<unsigned char>(c)))) {
            // Keys are collected in prompt order: " BANDS:  2PORT,  HF,  VHF ? _" gives "2HV". The
            // closing " ? _" adds nothing, since seeking is already false by then and it holds no
            // capital or digit.
            keys += c;
            seeking = false;
        }
    }
    return keys;
}

TEST(MenuTables, EveryItemAPromptNamesHasARow) {
    // An assertion that stops the test, because the loop below would pass without checking
    // anything if the list came back empty. The number matches the rows of the prompt table in the
    // next test, so a new menu needs this count raised and a row added there.
    ASSERT_EQ(AllMenus().size(), 18u);
    for (const Menu* menu : AllMenus()) {
        SCOPED_TRACE(std::string(menu->prompt));
        std::string keys = NamedKeys(menu->prompt);
        // The shortest prompts, BANDS and DF SETUP, name three items. Fewer keys than that means
        // the prompt's punctuation no longer suits NamedKeys, and the loop below would then check
        // too little.
        EXPECT_GE(keys.size(), 3u);
        // The check runs from prompt to rows only. A row whose key the prompt does not name, such
        // as the A of "CFA" in FILTERS, is not noticed here; the settings test reaches that one by
        // typing it.
        for (char key : keys) {
            SCOPED_TRACE(std::string(1, key));
            EXPECT_NE(FindItem(*menu, key), nullptr);
        }
    }
}

// Gives the suite its name; station, p, Run, Row and PromptRow are inherited. googletest builds a
// new fixture object for each TEST_F, while the rows of a table inside one test share the same
// object and see each other's changes.
class Menus : public UiStation {};

// The keys walk down the tree from the top: "@GM" opens SETUP, then GPS, then GPS MODES. The last
// menu gets no key and so ends by the time-out of an unanswered question, which leaves the station
// ready for the next row.
TEST_F(Menus, EachMenuOpensFromItsKeysWithItsPrompt) {
    struct Case {
        const char* keys;  // "@" is Alt-S; the last menu is left unanswered
        const char* prompt;
    };
    // clang-format off
    const Case cases[] = {
        {"L",   " LIST:  DX,  Log,  Resources,  Status,  Telemetry ? _"},
        {"F",   " FILE:  Appnd, DOS, Ethrnet, Get, HngUp, Load, New, Print>, Replay, Save, sOrt"},
        {"FP",  " PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, Wx, None ? _"},
        {"I",   " INPUT:  AddOBJ, DF, MYdata>, PwrHtGain, Resource, Save-pos, Up-pos ? _"},
        {"IM",  " INPUT MY:  BLTNgroups, MSGgroups, Heading,  Posit,  Radar,  Status ? _"},
        {"O",   " OPERATIONS:  ALARMSclear, COMM, Digipath, (E), Find, ReplayTrks, Unproto ? _"},
        {"C",   " CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Uplnks ? _"},
        {"CC",  " CW COMMANDS:  Enable,  Disable,   Setspeed, Test ? _"},
        {"CB",  " BANDS:  2PORT,  HF,  VHF ? _"},
        {"CF",  " FILTERS:  Fade-gray, HFgate, Junk, Limit, PosFltr, Other/ZOLT ? _"},
        {"@",   " SETUP:  DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC ? _"},
        {"@D",  " DF SETUP:   DFSP,  J-dfJr,  MAGvar ? _"},
        {"@F",  " FORMATS:   Compressed, Grid-Square, Mscatter,  NORMALzolt,  Space ? _"},
        {"@G",  " GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints ? _"},
        {"@GM", " GPS MODES:   BothGGA/RMC, ESP, GGA, HSP, Zeravi, My$, NMEAlog, RMC, SPM ? _"},
        {"@M",  " MODES:  Autospace, altNet, Master, OutNEWgga, Special, VedEvi ? _"},
        {"@O",  " OTHER: AGL, Beeps, DST, Game, Lock, MidniteSav, Redraw, SSavr, Vcnty, Zone ? _"},
        {"?",   " HELPs:  Digipaths,  Files,  Help-keys,  Map-CD,  Notes,  Symbols ? _"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // What earlier rows displayed must be dropped first, or a prompt that came up before could
        // satisfy this row's check.
        station.ForgetShown();
        Run(c.keys);
        EXPECT_TRUE(station.Showed(c.prompt));
    }
    // The "?" row has just displayed the same HELPs prompt, so without this the F1 check would
    // hold even if F1 did nothing.
    station.ForgetShown();
    station.Press("F1");
    // Press only queues the key; Run without keys lets the program handle it.
    Run();
    EXPECT_TRUE(station.Showed(" HELPs:  Digipaths,"));
}

TEST_F(Menus, AQuestionNobodyAnswersEndsAfterThirtySeconds) {
    double start = core::RunSeconds(p);
    // Any non-empty value will do: it shows that the time-out really writes the empty key, instead
    // of leaving a field that was empty already.
    p.ui.CommandKey = "X";
    EXPECT_EQ(AskKey(p, "Anyone there"), "");
    double waited = core::RunSeconds(p) - start;
    EXPECT_GE(waited, 30);
    // The half second allows for the wait being noticed a little after the limit, yet still
    // catches a question that runs noticeably long.
    EXPECT_LT(waited, 30.5);
    EXPECT_EQ(p.ui.CommandKey, "") << "the empty key becomes the command key";
    EXPECT_EQ(Row(43).substr(0, 20), std::string(20, ' ')) << "the last row is blanked";

    // One second inside the limit. ENTER and the time-out both return the empty string, so a
    // caller of AskKey cannot tell them apart by the answer.
    station.PressLater(29, "Enter");
    EXPECT_EQ(AskKey(p, "H"), "") << "ENTER is the empty key";
    // The one-letter question "H" is a shorthand that AskKey expands to this full sentence; other
    // questions are displayed as given.
    EXPECT_TRUE(station.Showed(" Hit any key to continue... ? _"));

    // Typed in lower case and returned as "X": AskKey raises the letter, so callers compare
    // against capitals only, and the command key is set to the same raised letter.
    station.TypeLater(5, "x");
    EXPECT_EQ(AskKey(p, "Which"), "X");
    EXPECT_EQ(p.ui.CommandKey, "X");

    // The first question gives up at 30 seconds, one second before the key arrives. The key is
    // then neither lost nor credited to the old question: the second AskKey, asked straight after,
    // receives it about a second into its own wait.
    station.TypeLater(31, "y");
    EXPECT_EQ(AskKey(p, "Too late"), "");
    EXPECT_EQ(AskKey(p, "In time for the next"), "Y");
}

// AskText returns two forms of the answer: result, raised to capitals and with the proposal
// applied, and typed, which keeps the operator's own letter case.
TEST_F(Menus, TextAndNumberQuestions) {
    struct Case {
        const char* typed;
        // Whether the question offers N as a way to empty the value. It also changes the prompt,
        // which then ends in " or N? ".
        bool offerN;
        const char* result;
    };
    const Case cases[] = {
        {"\r", false, "WIDE"},  // ENTER keeps the proposal
        {"relay,wide\r", false, "RELAY,WIDE"},
        {"n\r", true, ""},         // N empties it
        {"ab\bc\r", false, "AC"},  // Backspace rubs out
        {"xyz\x1b"
         "q\r",
         false, "Q"},  // Esc clears the line
    };
    // For the Backspace row, "ab" loses its b and gains c, giving "ac" and then "AC". For the Esc
    // row, "xyz" is dropped whole and only the q remains. In both, the editing is finished before
    // ENTER accepts the line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        station.ForgetShown();
        // The keys are scheduled before the question is asked, since AskText does not return until
        // it is answered. They arrive one second into its wait.
        station.TypeLater(1, c.typed);
        TextAnswer answer = AskText(p, "WIDE", "Enter path", c.offerN);
        EXPECT_EQ(answer.result, c.result);
        // The proposal stands in brackets after the question, so the operator sees what ENTER
        // alone will keep.
        EXPECT_TRUE(station.Showed(c.offerN ? " Enter path [WIDE] or N? " : " Enter path [WIDE]"));
        EXPECT_EQ(core::TrimRight(PromptRow()), "") << "the prompt row is cleared";
    }
    station.TypeLater(1, "Mixed Case\r");
    // The status text must keep its letter case, so this checks typed; result would hold capitals.
    EXPECT_EQ(AskText(p, "", "Enter your STATUS text").typed, "Mixed Case") << "as typed";

    // AskNumber works on the caller's variable: its present value is what an empty answer keeps,
    // and a typed number replaces it.
    float value = 30;
    station.TypeLater(1, "\r");
    AskNumber(p, value, "Rate");
    EXPECT_EQ(value, 30) << "ENTER keeps the number";
    station.TypeLater(1, "12.5\r");
    AskNumber(p, value, "Rate");
    // 12.5 has an exact float representation, so plain equality is enough.
    EXPECT_EQ(value, 12.5f);
}

// What a weather station sends while a question waits is stale by the time it is answered; any
// other device's bytes are kept for their reader.
TEST_F(Menus, AQuestionThrowsAwayTheWeatherStationsBytesOnly) {
    // The device port name and the number of the opened port have to agree, both being 2 here, so
    // that the question looks at the port the bytes are fed to.
    p.tnc.DevicePortName = "COM2:";
    p.platform.serial.Open(2, 2400);
    station.device().Feed("stale weather record\r");
    p.devices.WxStationKind = kWxUltimeter;
    // Nobody answers, so the question waits its full time and has ample chance to drain the port.
    AskKey(p, "Waiting");
    EXPECT_EQ(p.platform.serial.BytesWaiting(2), 0u);

    // The same port now carries a GPS. Only the kind of device differs from the first half, so the
    // kind is what decides whether the bytes are dropped.
    p.devices.WxStationKind = kWxNone;
    p.devices.GpsEnabled = true;
    station.device().Feed("$GPGGA,1\r");
    AskKey(p, "Waiting");
    // "$GPGGA,1" is eight characters and the carriage return makes nine: the whole sentence is
    // still waiting, not just a part of it.
    EXPECT_EQ(p.platform.serial.BytesWaiting(2), 9u);
}

TEST_F(Menus, AnItemOfAnotherVersionSaysSoAfterTheMenusRedraws) {
    // Every key and item has its work now; the JUNK filter's warning is such a notice.
    const char* junk =
        "The JUNK filter will slow packet processing.  May be a problem on slow PC's...";
    Run("CFJ");
    EXPECT_EQ(core::TrimRight(PromptRow()), junk);
    // Any further command will do here; the notice must outlast the redraw that follows its own
    // command, but not the next one.
    Run("\t");
    EXPECT_NE(core::TrimRight(PromptRow()), junk) << "only after the command that gave it";
    // SETUP redraws the status rows after its items; an item's notice is shown over them again.
    // (No SETUP item is left to another version; the waypoint upload's notice stands in.)
    p.devices.GpsEnabled = true;
    // An open port and an enabled GPS give the waypoint item a device to work with. Without one,
    // an item can answer with a notice about the port instead, as the next test shows for "@GT".
    p.tnc.DevicePortName = "COM2:";
    p.platform.serial.Open(2, 4800);
    Run("@GW");
    EXPECT_EQ(core::TrimRight(PromptRow()),
              " On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?");
}

// Items that work a device the station does not have say so, instead of doing nothing or
// waiting for ever.
TEST_F(Menus, ItemsForADeviceTheStationLacksSaySo) {
    // Nothing is set up before these rows: no port is opened and neither a GPS nor a modem is
    // configured.
    struct Case {
        const char* keys;
        const char* said;
    };
    const Case cases[] = {
        {"FG", " FILE Get and HngUp need a telephone modem: Modem-remote at SETUP Ports"},
        {"FH", " FILE Get and HngUp need a telephone modem: Modem-remote at SETUP Ports"},
        {"@GT", "COMM port not activated for that device..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Run(c.keys);
        // Only trailing blanks are trimmed, so the leading space of the two FILE notices belongs
        // to the expected text.
        EXPECT_EQ(core::TrimRight(PromptRow()), c.said);
    }
    EXPECT_EQ(p.tnc.ModemState, 0) << "nothing was dialled";
    // A refused item must leave no request behind. If the flag stayed set, the program would go on
    // expecting a time that no device can send.
    EXPECT_FALSE(p.devices.TimeSyncRequested) << "no GPS time will ever come";

    // F8 reads the GPS, weather station or DF unit at once: there is none to read.
    ClearPrompt(p);
    // The row was cleared first because the "@GT" case left this very message on it; without that,
    // the check would pass even if F8 did nothing.
    station.Press("F8");
    Run();
    EXPECT_EQ(core::TrimRight(PromptRow()), "COMM port not activated for that device...");
    ClearPrompt(p);
    p.devices.GpsEnabled = true;
    station.Press("F8");
    Run();
    EXPECT_EQ(core::TrimRight(PromptRow()), "") << "with a GPS it is simply read";
    // The GPS is enabled but has been fed no sentence, so reading it yields no fix and the time of
    // the last good one stays 0.
    EXPECT_EQ(p.devices.LastGoodFixTime, 0);
}

// The mode note at row 2 says what is switched on; once it is off again the note goes, and so
// does the game's move count when the game ends.
TEST_F(Menus, ANoteOfAModeSwitchedOffGoes) {
    // The note occupies row 2 from index 53 to the end. The lambda returns a string of its own,
    // whatever TrimRight hands back, because tail ends with the call.
    auto note = [&] {
        std::string tail = Row(2).substr(53);
        return std::string(core::TrimRight(tail));
    };
    // The same keys switch master on and then off. Its note is brought up to date by
    // PerPassChecks, so the test calls that after each change; the print and game notes below are
    // read straight after their commands.
    Run("@MM");
    transmit::PerPassChecks(p);
    EXPECT_EQ(note(), " Mode is set to  MASTER");
    Run("@MM");
    transmit::PerPassChecks(p);
    EXPECT_EQ(note(), "") << "master is off";

    // The first FPP sets the positions bit and the second clears it. With no other print bit set,
    // the mode falls to 0 and the note has nothing left to name.
    Run("FPP");
    EXPECT_EQ(note(), "PRINT,Pos");
    Run("FPP");
    EXPECT_EQ(note(), "") << "nothing is printed";

    // A new game starts with both move counts at 0, so the note shows zeros rather than staying
    // blank.
    Run("@OG");
    EXPECT_EQ(note(), "My Move # 0    His # 0");
    Run("@OG");
    EXPECT_EQ(note(), "") << "the game is over";
}

// A new station's hint says to move the map cursor to the home position and press I M P: until
// the own position is known the entry proposes the cursor's; afterwards the own position.
TEST_F(Menus, TheOwnPositionEntryProposesTheCursorUntilThePositionIsKnown) {
    p.stations.lines[0].Put(19, "0000.00N/00000.00W");
    p.maps.view.viewRange = 2;  // fine enough for the proposal to keep its hundredths
    // Decimal degrees turn into degrees and minutes: 38.5 is 38 degrees 30 minutes, "3830.00N",
    // and 77.25 is 77 degrees 15 minutes, "07715.00W". West longitude is positive in the view.
    p.maps.view.cursorLat = 38.5f;
    p.maps.view.cursorLon = 77.25f;
    station.ForgetShown();
    station.Type("IMP");
    // The ENTERs keep what is proposed, so what ends up stored is the proposal itself, and the Y
    // answers the question that takes a key.
    station.TypeLater(1, "\r\r\r\r\r\r\rY");  // a second later, once the questions are seen
    Run();
    EXPECT_TRUE(station.Showed(" Latitude [3830.00N]"));
    EXPECT_EQ(p.stations.lines[0].Get({19, 36}), "3830.00N/07715.00W");

    // Moved away so that the two sources differ: a proposal taken from the cursor would now read
    // 4000.00N.
    p.maps.view.cursorLat = 40;
    // The first entry already displayed the same latitude, so it has to be forgotten before the
    // second is judged.
    station.ForgetShown();
    station.Type("IMP");
    station.TypeLater(1, "\r\r\r\r\r\r\rY");
    Run();
    EXPECT_TRUE(station.Showed(" Latitude [3830.00N]")) << "the known position, not the cursor";
}

// Every item that changes a setting, typed as the operator would, in this order from the
// defaults; each row checks the setting its keys change.
TEST_F(Menus, SettingItemsChangeTheirSettings) {
    // A path with RELAY in it gives "CBH" something to drop. "CBV" then puts back RELAY alone, not
    // the WIDE that was there before.
    p.tnc.DigiPath = " VIA RELAY,WIDE";
    // A non-zero start lets the two CX rows be told apart: switching transmit off must leave the
    // 100, and switching it on must reset it to 0.
    p.core.NetMinimizedTime = 100;
    using Check = std::function<bool(const Program&)>;
    // Rows build on each other, so moving or removing one can break a later one. "@DM-7.6" stores
    // -7, which "IMH90M" adds to 90 for a heading of 83. "@GMH" must undo the GpsOff set by "@GO",
    // and the second "@DJ", "@MM", "@OL" and "FPP" switch off what the first switched on.
    struct Case {
        // A \r ends a typed answer, so "CCS15\r" enters 15, while "CCS\r" is an empty answer and
        // must keep that 15. Items without one act on the key alone.
        const char* keys;
        const char* legend;
        // Takes the program as const, so a check can only read. The print checks compare the whole
        // mode: "FPA" replaces weather's 32 with 23, which is 1 + 2 + 4 + 16, and "FPS" then adds
        // 8 for 31. The radar rows fit a division by 70: 35 gives 0.5 and 70 gives 1.
        Check check;
    };
    // clang-format off
    const Case cases[] = {
        // CONTROLS
        {"CM",    "metric units",        [](const Program& q) { return q.devices.metricUnits; }},
        {"CD",    "dead reckoning off",  [](const Program& q) { return !q.display.DeadReckoning; }},
        {"CL",    "log on",              [](const Program& q) { return q.files.LogOn; }},
        {"CU",    "uplinks off",         [](const Program& q) { return !q.transmit.UplinkEnabled; }},
        {"CX",    "xmt off keeps the net-minimize",
                  [](const Program& q) { return !q.transmit.XmtEnabled && q.core.NetMinimizedTime == 100; }},
        {"CX",    "xmt on ends it",
                  [](const Program& q) { return q.transmit.XmtEnabled && q.core.NetMinimizedTime == 0; }},
        {"CCE",   "CW on",               [](const Program& q) { return q.morse.CwEnabled; }},
        {"CCS15\r", "CW speed",          [](const Program& q) { return q.morse.CwSpeed == 15; }},
        {"CCS\r", "an empty CW speed keeps it", [](const Program& q) { return q.morse.CwSpeed == 15; }},
        {"CCD",   "CW off",              [](const Program& q) { return !q.morse.CwEnabled; }},
        {"CB2",   "double send",         [](const Program& q) { return q.transmit.DoubleSend; }},
        {"CBH",   "HF drops RELAY",      [](const Program& q) { return q.tnc.HfBand && q.tnc.DigiPath.empty(); }},
        {"CBV",   "VHF brings RELAY",    [](const Program& q) { return !q.tnc.HfBand && q.tnc.DigiPath == " VIA RELAY"; }},
        {"CFO",   "other protocols",     [](const Program& q) { return !q.decode.ZoltOnly; }},
        {"CFA",   "ZOLT only again",     [](const Program& q) { return q.decode.ZoltOnly; }},
        {"CFJ",   "junk filter",         [](const Program& q) { return q.decode.JunkFilter; }},
        {"CFL30\r", "path limit",        [](const Program& q) { return q.decode.PathLimit == 30; }},
        {"CFF0\r",  "fade time 0 is noted",
                  [](const Program& q) { return q.display.FadeTime == 0 && q.display.FadeZeroTime > 0; }},
        {"CFF90\r", "fade time",         [](const Program& q) { return q.display.FadeTime == 90; }},
        {"CFP",   "position filter",     [](const Program& q) { return q.decode.PosFilter; }},
        {"CFH",   "HF gate filter",      [](const Program& q) { return q.decode.HfGateFilter; }},
        // SETUP DF, FORMATS, GPS, GPS MODES
        {"@DD",   "DFSP",                [](const Program& q) { return q.devices.DfPortMode == kDfPortOnDsr; }},
        {"@DJ",   "dfJr",                [](const Program& q) { return q.devices.DfPortMode == kDfPortInLine; }},
        {"@DJ",   "dfJr off",            [](const Program& q) { return q.devices.DfPortMode == kDfPortOff; }},
        {"@DM-7.6\r", "mag-var in whole degrees",
                  [](const Program& q) { return q.devices.MagVariation == -7; }},
        {"@FC",   "compressed",          [](const Program& q) { return q.transmit.CompressedFormat == -1; }},
        {"@FG",   "grid square",         [](const Program& q) { return q.transmit.GridSquareFormat; }},
        {"@FS",   "space mode",          [](const Program& q) { return q.transmit.SpaceMode; }},
        {"@FN",   "normal format",
                  [](const Program& q) { return !q.transmit.SpaceMode && !q.transmit.GridSquareFormat &&
                                                q.transmit.CompressedFormat == 0 && q.decode.PathLimit == 39; }},
        {"@GD",   "DGPS relay",          [](const Program& q) { return q.devices.DgpsRelay; }},
        {"@GO",   "GPS off",             [](const Program& q) { return q.devices.GpsOff; }},
        {"@GMG",  "GGA",                 [](const Program& q) { return q.devices.GpsSentenceChoice == kGpsGgaOnly; }},
        {"@GMR",  "RMC",                 [](const Program& q) { return q.devices.GpsSentenceChoice == kGpsRmcOnly; }},
        {"@GMB",  "both",                [](const Program& q) { return q.devices.GpsSentenceChoice == kGpsGgaAndRmc; }},
        {"@GMK",  "streets",             [](const Program& q) { return q.devices.StreetsMode; }},
        {"@GMH",  "HSP",
                  [](const Program& q) { return q.tnc.HspMode == kHspByDtr && q.devices.SinglePortMode == kSinglePortGps &&
                                                !q.devices.GpsOff && q.transmit.DeviceXmtPeriod == 180; }},
        {"@GME",  "ESP",                 [](const Program& q) { return q.tnc.HspMode == kHspByCtrlE; }},
        {"@GMM",  "my$",                 [](const Program& q) { return q.devices.SinglePortMode == kSinglePortOwnGps; }},
        {"@GMM",  "my$ off",             [](const Program& q) { return q.devices.SinglePortMode == kSinglePortOff; }},
        {"@GMS",  "single port",         [](const Program& q) { return q.devices.SinglePortMode == kSinglePortGps; }},
        {"@GT",   "time sync from the GPS on the TNC port",
                  [](const Program& q) { return q.devices.TimeSyncRequested; }},
        // SETUP MODES, OTHER
        {"@MA",   "auto space",          [](const Program& q) { return q.transmit.AutoSpace; }},
        {"@MNALT\r", "alt net address",  [](const Program& q) { return q.decode.AltNetAddress == "ALT"; }},
        {"@MM",   "master alias",        [](const Program& q) { return q.decode.RelayAlias == "VURAZ"; }},
        {"@MM",   "master off",          [](const Program& q) { return q.decode.RelayAlias.empty(); }},
        {"@MO",   "all GGA needs NMEA output",
                  [](const Program& q) { return !q.devices.NmeaOutputAll; }},
        {"@MS",   "special also takes ZOLT only",
                  [](const Program& q) { return q.decode.SpecialMode && q.decode.ZoltOnly; }},
        {"@MZ",   "VedEvi",              [](const Program& q) { return q.transmit.VedEviMode; }},
        {"@OA350\r", "elevation",        [](const Program& q) { return q.devices.StationElevation == 350; }},
        {"@OB",   "beeps off",           [](const Program& q) { return q.morse.BeepsOff; }},
        {"@OD",   "daylight saving",     [](const Program& q) { return q.core.DaylightSaving; }},
        {"@OG",   "game",                [](const Program& q) { return q.decode.GameActive && q.decode.MyMove == 0; }},
        {"@OL",   "screen lock",         [](const Program& q) { return q.ui.ScreenLock; }},
        {"@OL",   "screen lock off",     [](const Program& q) { return !q.ui.ScreenLock; }},
        {"@OM",   "midnight save",       [](const Program& q) { return q.files.MidnightSave; }},
        {"@OR600\r", "redraw and its period",
                  [](const Program& q) { return q.maps.RedrawOn && q.maps.RedrawPeriod == 600; }},
        {"@OS",   "screen saver",        [](const Program& q) { return q.ui.ScreenSaverSetting; }},
        {"@OV",   "vicinity off",        [](const Program& q) { return q.decode.VicinityOff; }},
        {"@OZ-6\r", "time zone",         [](const Program& q) { return q.core.TimeZone == -6; }},
        {"@OZ\r", "an empty time zone keeps it", [](const Program& q) { return q.core.TimeZone == -6; }},
        // INPUT MY
        {"IMBNTS,ARES\r", "bulletin groups",
                  [](const Program& q) { return q.messaging.BulletinGroups == "NTS,ARES"; }},
        {"IMMall,cq\r", "message groups, upper-cased",
                  [](const Program& q) { return q.messaging.MessageGroups == "ALL,CQ"; }},
        {"IMH90M\r", "magnetic heading with the variation of -7",
                  [](const Program& q) { return q.devices.OwnHeading == 83 &&
                                                q.stations.lines[0].Get({38, 40}) == "083"; }},
        {"IMR35\rR", "radar range in degrees, radar stations only",
                  [](const Program& q) { return q.ui.RadarRange == 0.5f && q.ui.RadarStationsOnly &&
                                                !q.ui.RadarAll; }},
        {"IMR70\r\r", "only new stations",
                  [](const Program& q) { return q.ui.RadarRange == 1 && !q.ui.RadarStationsOnly &&
                                                !q.ui.RadarAll; }},
        // PRINT (FILE Print)
        {"FPP",   "positions",           [](const Program& q) { return q.ui.PrintMode == 64; }},
        {"FPP",   "positions again: off", [](const Program& q) { return q.ui.PrintMode == 0; }},
        {"FPW",   "weather",             [](const Program& q) { return q.ui.PrintMode == 32; }},
        {"FPA",   "all is bulletins, messages, objects, traffic",
                  [](const Program& q) { return q.ui.PrintMode == 23; }},
        {"FPS",   "status added",        [](const Program& q) { return q.ui.PrintMode == 31; }},
        {"FPN",   "none",                [](const Program& q) { return q.ui.PrintMode == 0; }},
        // OPERATIONS
        {"OA",    "alarm cleared",
                  [](const Program& q) { return q.stations.AlarmStation == -1 &&
                                                q.stations.lines[0].At(core::MarkColumn) == ' '; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + ": " + c.legend);
        // Clearing an alarm needs one to clear, so it is raised just before that row and the
        // earlier rows run without it. The keys are compared as a string_view because == on two
        // char pointers would compare addresses, not text.
        if (std::string_view(c.keys) == "OA") {
            p.stations.AlarmStation = 0;
            p.stations.lines[0].PutAt(core::MarkColumn, 'A');
        }
        Run(c.keys);
        // An expectation, not an assertion, so the remaining rows still run after a failure. As
        // they share state, the first failing row is the one to look at.
        EXPECT_TRUE(c.check(p));
    }
}

TEST_F(Menus, InputTakesNothingWhileTheScreenIsLocked) {
    p.ui.ScreenLock = true;
    double start = core::RunSeconds(p);
    // The lock is tested before the INPUT menu is displayed, so the operator gets the notice
    // instead of a question that leads nowhere.
    Run("I");
    EXPECT_FALSE(station.Showed(" INPUT:  AddOBJ"));
    // Exact equality is meant: an unanswered menu would have moved the run clock by its 30 second
    // wait.
    EXPECT_EQ(core::RunSeconds(p), start) << "nothing was asked";
    EXPECT_EQ(core::TrimRight(PromptRow()), " SCREEN LOCK is on: SETUP OTHER Lock turns it off");
}

TEST_F(Menus, PrintingFollowsTheModeBits) {
    // A reference to the printer's growing list, not a snapshot. Lines are never removed here, so
    // the test keeps its own mark of how far it has read.
    const std::vector<std::string>& printed = station.printer().Lines();
    // The three lines have the same layout and differ in two places that tell them apart: the
    // character after the name field, @ or * for the object, and the symbol after the longitude,
    // which is _ for the weather station.
    const std::string position = "W1ABC     @221200z3900.00N/07700.00W-Car";
    const std::string weather = "W1WX      @221200z3900.00N/07700.00W_090/005";
    const std::string object = "OBJ1      *221200z3900.00N/07700.00W/Hiker";
    struct Case {
        int mode;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {}},
        {kPrintPositions, {position, weather, object}},
        {kPrintWeather, {weather}},
        {kPrintObjects, {object}},
        {kPrintWeather | kPrintObjects, {weather}},  // weather stations win over objects
    };
    // Number of printed lines already accounted for. Each row of the table compares only what was
    // printed after this mark.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        p.ui.PrintMode = c.mode;
        // The lines are offered in a fixed order, so the expected lists follow it too: positions
        // mode prints all three kinds, weather and objects included.
        for (const std::string& line : {position, weather, object}) PrintStationLine(p, line);
        std::vector<std::string> got(printed.begin() + static_cast<std::ptrdiff_t>(seen),
                                     printed.end());
        seen = printed.size();
        EXPECT_EQ(got, c.expected);
    }

    // LOG lines: messages (not bulletins) with bit 2, status and timed positions with bit 8.
    const std::string message = "W1ABC     221200 :N0CALL   :Hello{12";
    const std::string bulletin = "W1ABC>BLN 221200 :Net at 8";
    // The trailing blanks are deliberate: the printed line is expected without them.
    const std::string status = "W1ABC     221200 >On the air       ";
    p.ui.PrintMode = kPrintMessages;
    for (const std::string& line : {message, bulletin, status}) PrintLogLine(p, line);
    p.ui.PrintMode = kPrintStatus;
    for (const std::string& line : {message, bulletin, status}) PrintLogLine(p, line);
    // The mark has not moved since the table's last row, so this gathers the lines of both modes
    // together. Six lines were offered and two are expected: the message from the first pass and
    // the status from the second. The bulletin appears in neither.
    std::vector<std::string> got(printed.begin() + static_cast<std::ptrdiff_t>(seen),
                                 printed.end());
    EXPECT_EQ(got, (std::vector<std::string>{message, "W1ABC     221200 >On the air"}));
}

}  // namespace
}  // namespace ui::testing
