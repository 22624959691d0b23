// The WX menu and its sub-menus as tables, the alarm limits screen, the label formats and the
// hand-entered weather. Writes the weather settings and alarm limits, the rain history's index
// (to restart it), the alarm mark, the own station line and status text, and the own report
// schedules after a hand entry.
#include "devices/weather_menu.h"

#include <array>
#include <cmath>
#include <string>

#include "core/commit.h"
#include "core/number_text.h"
#include "core/program.h"
#include "devices/weather_station.h"
#include "display/station_drawing.h"
#include "maps/map_lists.h"
#include "maps/overlays_grids.h"
#include "transmit/transmit_scheduler.h"
#include "ui/command_tree.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace devices {

namespace {

constexpr float kMphPerKph = 1 / 1.61f;

// Any mode that ends in "READ" counts, whatever stands before it. The size test must come first,
// since a shorter mode would make the start position wrap around.
bool MessageAreaShown(const Program& p) {
    const std::string& mode = p.core.DisplayMode;
    return mode.size() >= 4 && mode.compare(mode.size() - 4, 4, "READ") == 0;
}

void ToggleLog(Program& p) {
    p.devices.WxLogOn = !p.devices.WxLogOn;
    ui::ShowStatusLine(p);
}

// Only the flag changes. Numbers already stored, such as the alarm limits and ManualGust, are not
// converted; EnterWeather converts on entry according to the flag.
void ToggleMetric(Program& p) {
    p.devices.metricUnits = !p.devices.metricUnits;
    maps::RedrawMap(p);
}

void QueryWeather(Program& p) {
    transmit::QueueQuery(p, "?WX?");
}

void ToggleJustWeather(Program& p) {
    p.devices.JustWxAlways = !p.devices.JustWxAlways;
    maps::RedrawMap(p);
}

void ToggleCountyAlerts(Program& p) {
    p.devices.CountyAlertsOn = !p.devices.CountyAlertsOn;
    maps::RedrawMap(p);
}

void CountyMarkers(Program& p) {
    maps::PlotAlertField(p, 3, 1, "_", Colour::Magenta);
}

// The format number is a template argument so that each menu entry can be a plain function taking
// only Program.
template <int kFormat>
void LabelFormatItem(Program& p) {
    display::ShowLabelsAs(p, kFormat);
    maps::RedrawMap(p);
}

void LabelsOff(Program& p) {
    display::HideLabels(p);
    maps::RedrawMap(p);
}

// clang-format off
constexpr ui::MenuItem kWxItems[] = {
    {'A', WeatherAlarmsScreen},
    {'C', CallsignFormatsMenu},
    {'D', WxDisplaysMenu},
    {'E', EnterWeather},
    {'L', ToggleLog},
    {'M', ToggleMetric},
    {'Q', QueryWeather},
};
constexpr ui::MenuItem kDisplaysItems[] = {
    {'J', ToggleJustWeather},
    {'N', ToggleCountyAlerts},
    {'S', CountyMarkers},
    {'W', WindField},
};
constexpr ui::MenuItem kFormatsItems[] = {
    {'C', LabelFormatItem<0>},
    {'W', LabelFormatItem<1>},
    {'T', LabelFormatItem<9>},
    {'B', LabelFormatItem<8>},
    {'S', LabelFormatItem<3>},
    {'N', LabelsOff},
};
// Each key in an item table is the initial of a word in the menu's text, so a text and its table
// have to be changed together. The order of the items need not follow the text, as the callsign
// formats show.
constexpr ui::Menu kWx{"WX:  Alarms>, Calls>, Displays>, Enter, Log, Metric, Query", kWxItems};
constexpr ui::Menu kDisplays{"WX DISPLAYS:  JustWXalways, No-countys, Show-countys, Winds",
                             kDisplaysItems};
constexpr ui::Menu kFormats{"CALLSIGN FORMATS:  Callsigns, Baro, Temps, Winds, Spd/alt, None",
                            kFormatsItems};
constexpr std::array<const ui::Menu*, 3> kWeatherMenus{&kWx, &kDisplays, &kFormats};
// clang-format on

void ShowAlarmLimits(Program& p) {
    const DeviceState& d = p.devices;
    // Each limit as the station prints a number: its sign place before, a blank after.
    std::string text = " WEATHER ALARMS: ";
    // The limits appear in the order in which the prompt of WeatherAlarmsScreen names them: high,
    // low, rain, wind, range.
    for (float limit :
         {d.WxAlarmHighTemp, d.WxAlarmLowTemp, d.WxAlarmRain, d.WxAlarmWind, d.WxAlarmRange}) {
        text += core::Str(limit) + " ";
    }
    ui::ShowPromptLine(p, text, Colour::LightCyan);
}

// A temperature as the operator enters it, in degrees F.
float Fahrenheit(const Program& p, float entered) {
    // Adding 32.5 and taking the floor rounds to the nearest degree, below zero as well: 20 C
    // gives 68.5 and so 68, -40 C gives -39.5 and so -40, where plain truncation would give -39.
    return p.devices.metricUnits ? std::floor(entered * 1.8f + 32.5f) : entered;
}

float Mph(const Program& p, float entered) {
    return p.devices.metricUnits ? entered * kMphPerKph : entered;
}

std::string Digits(float value, int n) {
    return core::ZeroPadded(value, n);
}

}  // namespace

// While messages are shown, the same command prints the countdowns of the outgoing ones and the
// menu does not open.
void WxMenu(Program& p) {
    if (MessageAreaShown(p)) {
        ShowOutgoingCountdowns(p);
        return;
    }
    ui::RunMenu(p, kWx);
}

void WxDisplaysMenu(Program& p) {
    ui::RunMenu(p, kDisplays);
}

void CallsignFormatsMenu(Program& p) {
    ui::RunMenu(p, kFormats);
}

// The span points into a constant array of static storage, so callers may keep it. A new menu has
// to be added to that array, and its size raised, to be found here.
std::span<const ui::Menu* const> WeatherMenus() {
    return kWeatherMenus;
}

// The limits are shown before the question and again afterwards, so the operator sees the result.
// AskNumber is handed the setting itself, so an answer takes effect without a separate store.
void WeatherAlarmsScreen(Program& p) {
    DeviceState& d = p.devices;
    ShowAlarmLimits(p);
    std::string key =
        ui::AskKey(p, "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn");
    if (key == "H") {
        ui::AskNumber(p, d.WxAlarmHighTemp, "High TEMP limit");
    } else if (key == "L") {
        ui::AskNumber(p, d.WxAlarmLowTemp, "Low TEMP limit");
    } else if (key == "R") {
        ui::AskNumber(p, d.WxAlarmRain, "Rain limit in TENTHS");
    } else if (key == "W") {
        ui::AskNumber(p, d.WxAlarmWind, "Wind alarm threshold");
    } else if (key == "A") {
        ui::AskNumber(p, d.WxAlarmRange, "Range in miles");
    } else if (key == "Z") {
        // Only the history's index is marked unset, which makes the rain history start over; the
        // slots themselves are not cleared here.
        d.wx.RainSlots10Min[kTenMinuteIndex] = kRainHistoryUnset;
    } else {
        // Every key not handled above ends up here, not just the one the prompt offers for
        // clearing.
        core::ClearAlarm(p);
    }
    ShowAlarmLimits(p);
}

void ShowOutgoingCountdowns(Program& p) {
    const auto& m = p.messaging;
    // The block is counted up from the bottom: with 25 rows, 4 incoming and 3 outgoing messages it
    // starts at row 16. The max keeps it on the screen when the lists are longer than the screen.
    int first = std::max(1, p.core.TextRows - 2 - m.IncomingCount - m.OutgoingCount);
    float now = p.Now();
    for (int k = 1; k <= m.OutgoingCount && k <= messaging::ListCapacity; ++k) {
        float left = m.MsgNextTime[static_cast<std::size_t>(k)] - now;
        p.screen.Print(first + k - 1, 1, transmit::Countdown(left), Colour::Yellow);
    }
}

// Asks for all the readings first, then builds the own station's line, commits it, and only then
// handles the status text. Wind, gust and temperatures are converted to mph and degrees F before
// they are written, so the line has the same units whatever the operator enters.
void EnterWeather(Program& p) {
    if (p.ui.ScreenLock) {
        ui::ShowPromptLine(p, " The screen is locked (SETUP Other Lock).", Colour::LightRed);
        return;
    }
    DeviceState& d = p.devices;
    bool metric = d.metricUnits;

    float direction = 0;
    ui::AskNumber(p, direction, "Wind direction");
    // 360 itself is kept; anything above it is treated as no direction.
    if (direction > 360) direction = 0;
    float speed = 0;
    ui::AskNumber(p, speed, "Sustained Wind speed");
    // The gust is the one reading remembered between entries. It is stored in mph and offered in
    // the operator's units: a stored 30 is proposed as 48.3 in metric and comes back as 30.
    float gust = metric ? d.wx.ManualGust / kMphPerKph : d.wx.ManualGust;
    ui::AskNumber(p, gust, "GUST Wind speed in last 5 mins");
    d.wx.ManualGust = Mph(p, gust);
    float temperature = 0;
    ui::AskNumber(p, temperature, "Temperature");
    temperature = Fahrenheit(p, temperature);
    float dewPoint = 0;
    ui::AskNumber(p, dewPoint, "DewPoint");
    // Zero means no dew point was entered. This must be noted before the conversion, which turns a
    // metric 0 into 32.
    bool dewGiven = dewPoint != 0;
    dewPoint = Fahrenheit(p, dewPoint);
    ui::TextAnswer rainAnswer =
        ui::AskText(p, "0", "Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)");
    std::string rainText = core::UpperCase(core::TrimRight(rainAnswer.result));
    // A trailing S, in either case since the text is upper-cased, marks snow: "5s" goes out as
    // "s005", a plain "5" as "r005".
    char rainLetter = !rainText.empty() && rainText.back() == 'S' ? 's' : 'r';
    float rain = static_cast<float>(core::Val(rainText));
    float barometer = 0;
    ui::AskNumber(p, barometer, "Barometer in tenths of Millibars ");

    core::StationLine& line = p.core.CandidateLine;
    // Starting from the stored own line keeps the columns that are not overwritten below.
    line = p.stations.lines[0];
    line.Put(core::ReportTypeColumn, "@" + p.core.ZuluStamp);
    line.PutAt(core::SymTableColumn, 'M');
    // Direction 90, wind 10, gust 15 and 68 degrees give "_090/010g015t068". ManualGust is already
    // in mph here, while speed still has to pass through Mph.
    line.Put(core::SymCodeColumn, "_" + Digits(direction, 3) + "/" + Digits(Mph(p, speed), 3) +
                                      "g" + Digits(d.wx.ManualGust, 3) + "t" +
                                      Digits(temperature, 3));
    std::string rest;
    if (dewGiven && dewPoint < temperature) rest += "d" + Digits(dewPoint, 3);
    rest += rainLetter + Digits(rain, 3);
    // Tenths of a millibar: 1013.2 is entered as 10132. Values up to 9000, including the 0 of a
    // skipped question, leave the field out.
    if (barometer > 9000) rest += "b" + Digits(barometer, 5);
    rest += "/dos Manual   ";
    // With dew point, rain and barometer all present the text is 4 + 4 + 6 + 14 = 28 characters,
    // exactly columns 53 to 80, so there is no room for another field.
    line.PutPadded({53, 80}, rest);
    // "%" keeps the line as written when it is stored (the tail of older weather goes).
    line.PutAt(core::MarkColumn, '%');
    p.core.CurrentStation = 0;
    p.core.PositionChanged = true;
    core::CommitStation(p);

    std::string proposal(core::TrimRight(core::Mid(p.stations.OtherList[0].View(), 26)));
    ui::TextAnswer other = ui::AskText(p, proposal, "Enter any other WX conditions: ");
    // An empty answer keeps the previous remark.
    std::string text = other.typed.empty() ? proposal : other.typed;
    core::ListLine status = p.stations.OtherList[0];
    // The head is copied into a string because Clear wipes the line it is read from. For the next
    // entry to find its proposal at column 26, the head, both stamps and the ">" must together
    // fill 25 columns.
    std::string head(status.GetView({1, 10}));
    status.Clear();
    status.Put(1, head + p.core.LocalStamp + ">" + p.core.ZuluStamp + text);
    core::RewriteOther(p, 0, status);

    float now = p.Now();
    // The schedules restart only after both the position line and the status text have been
    // stored, and share one time so that they start together.
    transmit::RestartStatus(p, 15, now);
    transmit::RestartPosition(p, 15, now);
    ShowStationWeather(p, 0);
}

}  // namespace devices
