// The menu tree: every one-line menu with every item, as tables, and the small commands of the
// items that only change a setting. An item whose work belongs to another part of the station
// calls that part's operation. Writes the settings the items name (through the owning part's
// operation where one exists) and the notice shown after a command.
#include "ui/command_tree.h"

#include <array>
#include <cmath>

#include "core/clock_texts.h"
#include "core/commit.h"
#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/own_echo.h"
#include "core/program.h"
#include "decode/decode_settings.h"
#include "decode/position_text.h"
#include "devices/device_settings.h"
#include "devices/df_unit.h"
#include "devices/nmea_gps.h"
#include "devices/telemetry.h"
#include "display/station_drawing.h"
#include "display/tracks_replay.h"
#include "files/config_file.h"
#include "files/file_commands.h"
#include "files/logs_history.h"
#include "files/state_file.h"
#include "maps/map_lists.h"
#include "messaging/bulletins.h"
#include "messaging/incoming_messages.h"
#include "messaging/outgoing_messages.h"
#include "transmit/digi_paths.h"
#include "transmit/morse.h"
#include "transmit/own_reports.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/help_print.h"
#include "ui/hooked_station.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace ui {

namespace {

template <class T>
void Toggle(T& setting) {
    setting = !setting;
}

// ---- LIST -------------------------------------------------------------------------------------

// ---- FILE -------------------------------------------------------------------------------------

// ---- INPUT ------------------------------------------------------------------------------------

// A new own object at the map cursor, sent at once and shown hooked.
void InputAddObject(Program& p) {
    const auto& v = p.maps.view;
    core::StationLine line;
    if (!transmit::AddObjectDialog(p, decode::PositionText(v.cursorLat, v.cursorLon, '/'), line)) {
        return;
    }
    int index = p.core.CurrentStation;
    if (index < 1) return;
    p.core.CandidateLine = line;
    p.core.PositionChanged = true;
    core::CommitStation(p);
    core::RepeatObjectNow(p, index, 5);
    HookStation(p, index);
}

void InputPowerHeightGain(Program& p) {
    transmit::EnterPhg(p, transmit::PhgKind::Phg, p.core.CandidateLine);
    p.core.PositionChanged = true;
    core::CommitStation(p);
}

void InputMyMenu(Program& p);

// ---- INPUT MY ---------------------------------------------------------------------------------

// The own latitude and longitude, then the rest of the own report. Until the own position is
// known the map cursor's is proposed: the new station's hint says to move the cursor to the
// home position and then press I M P.
void MyPosition(Program& p) {
    core::StationLine& candidate = p.core.CandidateLine;
    std::string text = candidate.Get(core::PositionField);
    if (core::Mid(text, 1, 4) == "0000") {
        const auto& v = p.maps.view;
        text = decode::PositionText(v.cursorLat, v.cursorLon, candidate.At(core::SymTableColumn));
    }
    transmit::EnterPosition(p, text);
    candidate.Put(core::LatText.first, text);
    if (!transmit::EditPosition(p, candidate)) return;
    p.core.PositionChanged = true;
    core::CommitStation(p);
}

void MyBulletinGroups(Program& p) {
    messaging::UseBulletinGroups(
        p,
        AskText(p, p.messaging.BulletinGroups, "Enter BULLETIN Groups separated by commas").result);
}

void MyMessageGroups(Program& p) {
    messaging::UseMessageGroups(
        p, AskText(p, p.messaging.MessageGroups, "Enter MSG groups separated by commas").result);
}

// The vehicle heading: true, or magnetic with an "M" at the end. It becomes the own report's
// course and the heading relative DF bearings are taken from.
void MyHeading(Program& p) {
    std::string typed = AskText(p, "", "Vehicle heading (End with M for magnetic)").result;
    if (typed.empty()) return;
    std::string heading = devices::ConvertHeading(p, typed);
    core::PutHeading(p, 0, heading);
    devices::NoteVehicleHeading(p, static_cast<float>(core::Val(heading)));
}

void MyRadar(Program& p) {
    auto& u = p.ui;
    float miles = u.RadarRange * 70;
    AskNumber(p, miles, "Radar range in miles (0 disables)");
    u.RadarRange = miles / 70;
    std::string which = AskKey(p, "Alarm on RADAR stations only (R), ALL (A) or only NEW [ENTER]");
    u.RadarStationsOnly = which == "R";
    u.RadarAll = which == "A";
}

// ---- OPERATIONS -------------------------------------------------------------------------------

void OpsAlarmClear(Program& p) {
    core::ClearAlarm(p);
}

void OpsPingMoved(Program& p) {
    ShowPromptLine(p, "Ping/Query now in XMT menu", Colour::Yellow);
}

// ---- CONTROLS and its sub-menus ---------------------------------------------------------------

void ControlsMetric(Program& p) {
    devices::UseMetricUnits(p, !p.devices.metricUnits);
}
void ControlsDeadReckoning(Program& p) {
    display::ToggleDeadReckoning(p);
}
void ControlsLog(Program& p) {
    files::ToggleLogging(p);
}
void ControlsUplinks(Program& p) {
    transmit::ToggleUplinks(p);
}

void ControlsXmt(Program& p) {
    if (transmit::ToggleXmt(p)) core::ForgetNetMinimize(p);
}

void CwEnable(Program& p) {
    transmit::UseCw(p, true);
}
void CwDisable(Program& p) {
    transmit::UseCw(p, false);
}
void CwSpeed(Program& p) {
    float speed = p.morse.CwSpeed;
    AskNumber(p, speed, "Speed in WPM");
    transmit::UseCwSpeed(p, speed);
}

void CwTest(Program& p) {
    std::string_view call = core::TrimRight(p.stations.lines[0].GetView(core::CallField));
    transmit::SendMorse(p, "test de " + std::string(call));
}

void BandsDoubleSend(Program& p) {
    transmit::ToggleDoubleSend(p);
}

void BandsHf(Program& p) {
    transmit::ChooseBand(p, true);
}
void BandsVhf(Program& p) {
    transmit::ChooseBand(p, false);
}

void FiltersZoltOnly(Program& p) {
    decode::AcceptZoltOnly(p);
}
void FiltersOther(Program& p) {
    decode::ToggleOtherPackets(p);
}

void FiltersJunk(Program& p) {
    decode::ToggleJunkFilter(p);
    if (p.decode.JunkFilter) {
        ShowAfterCommand(
            p, "The JUNK filter will slow packet processing.  May be a problem on slow PC's...",
            Colour::Yellow);
    }
}

void FiltersLimit(Program& p) {
    float limit = p.decode.PathLimit;
    AskNumber(p, limit, "LIMIT Digi Path length (4 to 62, but 21-40 Auto-adjusts))");
    decode::LimitDigiPath(p, limit);
    ShowDigiPathPage(p);
}

// A fade time of 0 is noted, so that the standard time comes back after two hours.
void FiltersFade(Program& p) {
    float minutes = p.display.FadeTime;
    AskNumber(p, minutes, "Enter Fade time (120 minutes is standard)");
    display::ChooseFadeTime(p, minutes);
}

void FiltersPosition(Program& p) {
    decode::TogglePositionFilter(p);
}
void FiltersHfGate(Program& p) {
    decode::ToggleHfGateFilter(p);
}

// ---- SETUP and its sub-menus ------------------------------------------------------------------

void DfSetupDfsp(Program& p) {
    devices::ToggleDfPortMode(p, devices::kDfPortOnDsr);
}
void DfSetupDfJr(Program& p) {
    devices::ToggleDfPortMode(p, devices::kDfPortInLine);
}

void DfSetupMagVar(Program& p) {
    float var = p.devices.MagVariation;
    AskNumber(p, var, "Enter mag-var in degrees for DF beam headings (W is -)");
    devices::UseMagVariation(p, std::trunc(var));
}

void FormatsCompressed(Program& p) {
    transmit::ToggleCompressedFormat(p);
}

void FormatsGridSquare(Program& p) {
    transmit::ToggleGridSquareFormat(p);
}

// Space mode on starts a new wait for the own digipeated echo; off also stops automatic space
// mode.
void FormatsSpace(Program& p) {
    if (transmit::ToggleSpaceMode(p)) core::AwaitOwnDigipeat(p);
}

void FormatsNormal(Program& p) {
    transmit::NormalFormats(p);
    decode::LimitDigiPath(p, 39);
}

void GpsDgps(Program& p) {
    devices::UseDgpsRelay(p, !p.devices.DgpsRelay);
}
// The time comes from the own GPS, on the second port or sharing the TNC's: without one the
// request would wait for ever.
void GpsTimeSync(Program& p) {
    const auto& d = p.devices;
    if (!d.GpsEnabled && d.SinglePortMode == 0 && p.tnc.HspMode == 0) {
        ShowAfterCommand(p, "COMM port not activated for that device...", Colour::Yellow);
        return;
    }
    devices::RequestGpsTimeSync(p);
}
void GpsOffOn(Program& p) {
    devices::TurnDevicesOff(p, !p.devices.GpsOff);
}

void GpsModesMenu(Program& p);

void GpsBoth(Program& p) {
    devices::TakeGpsSentences(p, devices::kGpsGgaAndRmc);
}
void GpsGga(Program& p) {
    devices::TakeGpsSentences(p, devices::kGpsGgaOnly);
}
void GpsRmc(Program& p) {
    devices::TakeGpsSentences(p, devices::kGpsRmcOnly);
}
void GpsStreets(Program& p) {
    devices::UseStreetsMode(p);
}

// The GPS shares the TNC's port: it is read whenever the port is switched to it, so the reports
// go out every three minutes.
void SharePortWithGps(Program& p, int hspMode) {
    if (hspMode != transmit::kHspOff) transmit::ShareTncPortBySwitch(p, hspMode);
    devices::ShareTncPortWithGps(p);
    transmit::SendDeviceReportsEvery(p, 180);
}
void GpsHsp(Program& p) {
    SharePortWithGps(p, transmit::kHspByDtr);
}
void GpsEsp(Program& p) {
    SharePortWithGps(p, transmit::kHspByCtrlE);
}
void GpsSinglePort(Program& p) {
    SharePortWithGps(p, transmit::kHspOff);
}
void GpsMyDollar(Program& p) {
    devices::ToggleOwnSentencesHeardBack(p);
}

void ModesAutoSpace(Program& p) {
    if (!transmit::ToggleAutoSpace(p)) core::AwaitOwnDigipeat(p);
}

void ModesAltNet(Program& p) {
    decode::UseAltNetAddress(p,
                             AskText(p, p.decode.AltNetAddress, "Enter AltNet TO address").result);
    transmit::InitializeTnc(p, 0);
}

// The master relays packets that name this alias.
void ModesMaster(Program& p) {
    decode::ToggleMasterRelay(p);
}

void ModesOutAllGga(Program& p) {
    if (p.devices.NmeaOutput) devices::UseNmeaOutputAll(p, !p.devices.NmeaOutputAll);
}

void ModesSpecial(Program& p) {
    decode::ToggleSpecialMode(p);
    transmit::InitializeTnc(p, 0);
    ShowControlLine(p);
}

void ModesVedEvi(Program& p) {
    transmit::ToggleVedEvi(p);
}

void OtherElevation(Program& p) {
    float feet = p.devices.StationElevation;
    AskNumber(p, feet, "Avg gnd level above sea level (FT)");
    devices::UseStationElevation(p, feet);
}
void OtherBeeps(Program& p) {
    transmit::ToggleBeeps(p);
}

void OtherDaylightSaving(Program& p) {
    core::ToggleDaylightSaving(p);
}

void OtherGame(Program& p) {
    decode::ToggleGame(p);
    if (!p.decode.GameActive && p.screen.TextRow(2).substr(53, 9) == "My Move #") {
        ShowRightNote(p, "", Colour::Black);  // the move count of the game just ended
    }
}

void OtherLock(Program& p) {
    Toggle(p.ui.ScreenLock);
}
void OtherMidnightSave(Program& p) {
    files::ToggleMidnightSave(p);
}

void OtherRedraw(Program& p) {
    if (maps::ToggleTimedRedraw(p)) {
        float period = p.maps.RedrawPeriod;
        AskNumber(p, period, "Enter Re-draw period in seconds");
        maps::ChooseRedrawPeriod(p, period);
    }
}

void OtherScreenSaver(Program& p) {
    Toggle(p.ui.ScreenSaverSetting);
}
void OtherVicinity(Program& p) {
    decode::ToggleVicinityPlacement(p);
}

void OtherTimeZone(Program& p) {
    float zone = p.core.TimeZone;
    AskNumber(p, zone, "Enter new time zone (-5 = EST)");
    core::UseTimeZone(p, zone);
}

void SetupPorts(Program& p) {
    transmit::PortSetupDialog(p);
    transmit::OpenPorts(p);
}
void SetupRates(Program& p) {
    transmit::RatesDialog(p, true);
}
void SetupSave(Program& p) {
    files::SaveConfiguration(p);
}
void SetupTnc(Program& p) {
    transmit::InitializeTnc(p, 999);
}

void DfSetupMenu(Program& p);
void GpsMenu(Program& p);
void ModesMenu(Program& p);
void OtherMenu(Program& p);
void CwMenu(Program& p);
void BandsMenu(Program& p);
void FiltersMenu(Program& p);

// ---- The tables -------------------------------------------------------------------------------
//
// One row per item: {key, command}. To give an item its work, replace NotAvailable in its row by
// the operation (a function taking Program&); the comment at the end of the row says what the
// item is to do. Keys are the capital letters of the prompt.

// clang-format off
constexpr auto kListItems = std::to_array<MenuItem>({
    {'L', ListLogItem},
    {'D', ShowDxList},
    {'R', ShowDxList},
    {'S', ShowStatusList},
    {'T', devices::ShowTelemetryPage},  // the telemetry page
});

constexpr auto kFileItems = std::to_array<MenuItem>({
    {'A', files::FileAppend},        // append a saved state: "File to reload (B for BACKUP):"
    {'L', files::FileLoad},          // load a saved state in place of the data
    {'D', DosShell},
    {'G', transmit::ModemDial},      // the dial-up information service
    {'H', transmit::ModemHangUp},
    {'O', SortByTime},
    {'R', files::ChooseReplayFile},  // replay history files
    {'S', files::FileSave},          // save the state as "BK" + day-hour-minute + ".BK"
    {'N', files::FileNew},           // empty the received data, then the status list
    {'P', PrintMenu},
    {'E', files::FileEthernet},      // network sharing: master, slave or none
});

// Every item but A first makes the own station current (see InputMenu).
constexpr auto kInputItems = std::to_array<MenuItem>({
    {'A', InputAddObject},
    {'D', devices::InputDf},         // DF bearing entry, commit and cursor
    {'M', InputMyMenu},
    {'P', InputPowerHeightGain},
    {'R', InputResource},
    {'S', devices::InputSavePosition},    // the own report as a live object " *"
    {'U', devices::InputUploadPosition},  // the own report as a scheduled object " +"
});

constexpr auto kInputMyItems = std::to_array<MenuItem>({
    {'B', MyBulletinGroups},
    {'M', MyMessageGroups},
    {'H', MyHeading},
    {'P', MyPosition},
    {'R', MyRadar},
    {'S', transmit::EnterStatus},
});

constexpr auto kOperationsItems = std::to_array<MenuItem>({
    {'A', OpsAlarmClear},
    {'C', transmit::OpsComm},
    {'D', transmit::DigipathMenu},
    {'E', transmit::EnterUnprotoPath},
    {'F', OpsFind},
    {'P', OpsPingMoved},
    {'Q', OpsPingMoved},
    {'R', display::ReplayTracks},    // track replay
    {'U', transmit::EnterUnprotoPath},
});

constexpr auto kControlsItems = std::to_array<MenuItem>({
    {'B', BandsMenu},
    {'C', CwMenu},
    {'D', ControlsDeadReckoning},
    {'F', FiltersMenu},
    {'M', ControlsMetric},
    {'L', ControlsLog},
    {'X', ControlsXmt},
    {'U', ControlsUplinks},
});

constexpr auto kCwItems = std::to_array<MenuItem>({
    {'E', CwEnable},
    {'D', CwDisable},
    {'S', CwSpeed},
    {'T', CwTest},
});

constexpr auto kBandsItems = std::to_array<MenuItem>({
    {'2', BandsDoubleSend},
    {'H', BandsHf},
    {'V', BandsVhf},
});

constexpr auto kFiltersItems = std::to_array<MenuItem>({
    {'A', FiltersZoltOnly},
    {'O', FiltersOther},
    {'J', FiltersJunk},
    {'L', FiltersLimit},
    {'F', FiltersFade},
    {'P', FiltersPosition},
    {'H', FiltersHfGate},
});

constexpr auto kSetupItems = std::to_array<MenuItem>({
    {'D', DfSetupMenu},
    {'F', FormatsMenu},
    {'G', GpsMenu},
    {'M', ModesMenu},
    {'O', OtherMenu},
    {'P', SetupPorts},
    {'R', SetupRates},
    {'S', SetupSave},
    {'T', SetupTnc},
});

constexpr auto kDfSetupItems = std::to_array<MenuItem>({
    {'D', DfSetupDfsp},
    {'J', DfSetupDfJr},
    {'M', DfSetupMagVar},
});

constexpr auto kFormatsItems = std::to_array<MenuItem>({
    {'C', FormatsCompressed},
    {'G', FormatsGridSquare},
    {'M', transmit::MscatterFormat},
    {'N', FormatsNormal},
    {'S', FormatsSpace},
});

constexpr auto kGpsItems = std::to_array<MenuItem>({
    {'D', GpsDgps},
    {'M', GpsModesMenu},
    {'O', GpsOffOn},
    {'P', devices::OpenSatelliteDisplay},
    {'T', GpsTimeSync},
    {'W', devices::UploadWaypoints},
});

constexpr auto kGpsModesItems = std::to_array<MenuItem>({
    {'B', GpsBoth},
    {'E', GpsEsp},
    {'G', GpsGga},
    {'H', GpsHsp},
    {'K', GpsStreets},
    {'Z', GpsStreets},
    {'M', GpsMyDollar},
    {'N', devices::ToggleNmeaLog},
    {'R', GpsRmc},
    {'S', GpsSinglePort},
});

constexpr auto kModesItems = std::to_array<MenuItem>({
    {'A', ModesAutoSpace},
    {'N', ModesAltNet},
    {'M', ModesMaster},
    {'O', ModesOutAllGga},
    {'S', ModesSpecial},
    {'V', ModesVedEvi},
    {'Z', ModesVedEvi},
});

constexpr auto kOtherItems = std::to_array<MenuItem>({
    {'A', OtherElevation},
    {'B', OtherBeeps},
    {'D', OtherDaylightSaving},
    {'G', OtherGame},
    {'L', OtherLock},
    {'M', OtherMidnightSave},
    {'R', OtherRedraw},
    {'S', OtherScreenSaver},
    {'V', OtherVicinity},
    {'Z', OtherTimeZone},
});

constexpr auto kPrintItems = std::to_array<MenuItem>({
    {'A', PrintAll},
    {'B', PrintToggle<1>},
    {'M', PrintToggle<2>},
    {'O', PrintToggle<4>},
    {'S', PrintToggle<8>},
    {'T', PrintToggle<16>},
    {'W', PrintToggle<32>},
    {'P', PrintToggle<64>},
    {'N', PrintNone},
});

constexpr auto kHelpItems = std::to_array<MenuItem>({
    {'D', HelpDigipaths},
    {'F', HelpFiles},
    {'H', HelpKeys},
    {'M', HelpCdMap},
    {'N', HelpSummary},
    {'S', HelpSymbols},
});

constexpr Menu kList      {"LIST:  DX,  Log,  Resources,  Status,  Telemetry", kListItems};
constexpr Menu kFile      {"FILE:  Appnd, DOS, Ethrnet, Get, HngUp, Load, New, Print>, Replay, Save, sOrt",
                           kFileItems};
constexpr Menu kInput     {"INPUT:  AddOBJ, DF, MYdata>, PwrHtGain, Resource, Save-pos, Up-pos",
                           kInputItems};
constexpr Menu kInputMy   {"INPUT MY:  BLTNgroups, MSGgroups, Heading,  Posit,  Radar,  Status",
                           kInputMyItems};
constexpr Menu kOperations{"OPERATIONS:  ALARMSclear, COMM, Digipath, (E), Find, ReplayTrks, Unproto",
                           kOperationsItems};
constexpr Menu kControls  {"CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Uplnks",
                           kControlsItems};
constexpr Menu kCw        {"CW COMMANDS:  Enable,  Disable,   Setspeed, Test", kCwItems};
constexpr Menu kBands     {"BANDS:  2PORT,  HF,  VHF", kBandsItems};
constexpr Menu kFilters   {"FILTERS:  Fade-gray, HFgate, Junk, Limit, PosFltr, Other/ZOLT",
                           kFiltersItems};
constexpr Menu kSetup     {"SETUP:  DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC",
                           kSetupItems};
constexpr Menu kDfSetup   {"DF SETUP:   DFSP,  J-dfJr,  MAGvar", kDfSetupItems};
constexpr Menu kFormats   {"FORMATS:   Compressed, Grid-Square, Mscatter,  NORMALzolt,  Space",
                           kFormatsItems};
constexpr Menu kGps       {"GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints", kGpsItems};
constexpr Menu kGpsModes  {"GPS MODES:   BothGGA/RMC, ESP, GGA, HSP, Zeravi, My$, NMEAlog, RMC, SPM",
                           kGpsModesItems};
constexpr Menu kModes     {"MODES:  Autospace, altNet, Master, OutNEWgga, Special, VedEvi",
                           kModesItems};
constexpr Menu kOther     {"OTHER: AGL, Beeps, DST, Game, Lock, MidniteSav, Redraw, SSavr, Vcnty, Zone",
                           kOtherItems};
constexpr Menu kPrint     {"PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, Wx, None",
                           kPrintItems};
constexpr Menu kHelp      {"HELPs:  Digipaths,  Files,  Help-keys,  Map-CD,  Notes,  Symbols",
                           kHelpItems};

constexpr std::array<const Menu*, 18> kAllMenus = {
    &kList, &kFile, &kInput, &kInputMy, &kOperations, &kControls, &kCw, &kBands, &kFilters,
    &kSetup, &kDfSetup, &kFormats, &kGps, &kGpsModes, &kModes, &kOther, &kPrint, &kHelp,
};
// clang-format on

void RunItem(Program& p, const Menu& menu, std::string_view key) {
    if (key.size() != 1) return;
    if (const MenuItem* item = FindItem(menu, key[0])) item->action(p);
}

void InputMyMenu(Program& p) {
    RunMenu(p, kInputMy);
}
void CwMenu(Program& p) {
    RunMenu(p, kCw);
}
void BandsMenu(Program& p) {
    RunMenu(p, kBands);
}
void FiltersMenu(Program& p) {
    RunMenu(p, kFilters);
}
void DfSetupMenu(Program& p) {
    RunMenu(p, kDfSetup);
}
void GpsMenu(Program& p) {
    RunMenu(p, kGps);
}
void GpsModesMenu(Program& p) {
    RunMenu(p, kGpsModes);
}
void OtherMenu(Program& p) {
    RunMenu(p, kOther);
}

void ModesMenu(Program& p) {
    RunMenu(p, kModes);
    ShowBottomLine(p, "", Colour::Black);
}

}  // namespace

std::string RunMenu(Program& p, const Menu& menu) {
    std::string key = AskKey(p, menu.prompt);
    RunItem(p, menu, key);
    return key;
}

const MenuItem* FindItem(const Menu& menu, char key) {
    for (const MenuItem& item : menu.items) {
        if (item.key == key) return &item;
    }
    return nullptr;
}

void NotAvailable(Program& p) {
    ShowAfterCommand(p, "not available in this version", Colour::Yellow);
}

void ListMenu(Program& p) {
    RunMenu(p, kList);
}
void FileMenu(Program& p) {
    RunMenu(p, kFile);
}

void InputMenu(Program& p) {
    if (p.ui.ScreenLock) {
        ShowAfterCommand(p, " SCREEN LOCK is on: SETUP OTHER Lock turns it off", Colour::Yellow);
        return;
    }
    std::string key = AskKey(p, kInput.prompt);
    // Everything but a new object works on the own station's line.
    if (key.size() == 1 && key != "A" && FindItem(kInput, key[0]) != nullptr) {
        p.core.CurrentStation = 0;
        p.core.CandidateLine = p.stations.lines[0];
    }
    RunItem(p, kInput, key);
}

void OperationsMenu(Program& p) {
    RunMenu(p, kOperations);
}

// The formats reach the TNC (destination and path) once one was chosen.
void FormatsMenu(Program& p) {
    std::string key = RunMenu(p, kFormats);
    if (key.size() == 1 && FindItem(kFormats, key[0]) != nullptr) transmit::InitializeTnc(p, 0);
}

void ControlsMenu(Program& p) {
    RunMenu(p, kControls);
    ShowStatusLine(p);
}

void SetupMenu(Program& p) {
    RunMenu(p, kSetup);
    ShowBottomLine(p, "", Colour::Black);
    ShowStatusLine(p);
}

void HelpMenu(Program& p) {
    RunMenu(p, kHelp);
}
// The transmit note shows what is printed.
void PrintMenu(Program& p) {
    RunMenu(p, kPrint);
    transmit::ShowModeLine(p);
}

std::span<const Menu* const> AllMenus() {
    return kAllMenus;
}

}  // namespace ui
