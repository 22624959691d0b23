// Weather records and weather texts. The own station's record comes from the second port (an
// Ultimeter's newest line, or a Davis's LOOP answer); raw records heard in packets come from the
// monitor-line dispatch. Both are decoded by one table of layouts into the fixed fields of a
// weather text; the own readings also keep the smoothed wind, the gust tracker and the rain
// history, and make the own report due when the weather changed. Writes the weather state
// (devices::WxState), CandidateLine and PositionChanged, the own report's next time, and the
// top message line.
#include "devices/weather_station.h"

#include <cmath>
#include <cstdint>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/message_areas.h"

namespace devices {

namespace {

using core::CharAt;
using core::Mid;

constexpr const char* kDegree = "\xF8";

// The LOOP poll: the command, the count of blocks (two bytes 255) and the line end.
constexpr std::string_view kLoopCommand{"LOOP\xFF\xFF\r", 7};
constexpr int kDavisRecordBytes = 15;
constexpr int kDavisMostReads = 1000;
// A device that has sent nothing for this long has nothing more to say to this reading.
constexpr float kDeviceSilenceSeconds = 0.5f;
// Longest wait for the end of an Ultimeter line.
constexpr float kUltimeterLineSeconds = 2.5f;
// An Ultimeter's lines are a few dozen characters; a line without its end is cut here.
constexpr std::size_t kLongestDeviceLine = 255;
// The rain counter may rise by this much between two readings.
constexpr float kMostRainRise = 20;

bool IsOwnDavis(const Program& p) {
    return p.devices.WxStationKind == kWxDavisBarometer || p.devices.WxStationKind == kWxDavis;
}

// n hexadecimal digits (0-9, A-F) at a 1-based position; any other character counts 0.
long Hex(std::string_view record, int at, int n) {
    long value = 0;
    for (int k = 0; k < n; ++k) {
        char c = CharAt(record, at + k);
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        value = value * 16 + digit;
    }
    return value;
}

int Byte(std::string_view record, int at) {
    return static_cast<unsigned char>(CharAt(record, at));
}

// The byte at a position plus 256 times the next one, as a signed 16-bit value.
int Word(std::string_view record, int at) {
    auto bits = static_cast<std::uint16_t>(Byte(record, at) | (Byte(record, at + 1) << 8));
    return static_cast<std::int16_t>(bits);
}

std::string Digits3(float value) {
    return core::ZeroPadded(value, 3);
}

std::string Humidity(double percent) {
    long rounded = core::RoundHalfEven(percent);
    // 0 is no reading at all (a station without the sensor); 100 shows as "00".
    if (rounded < 1 || rounded > 100) return {};
    return "h" + core::ZeroPadded(static_cast<float>(rounded), 2);
}

// "b" and the last five characters of pad + the digits of a whole number of tenths of mbar.
std::string Barometer(std::string_view pad, double tenths) {
    std::string text(pad);
    text += std::to_string(std::labs(core::RoundHalfEven(tenths)));
    return "b" + std::string(core::Right(text, 5));
}

// What a record gives before the steps every reading goes through.
struct Fields {
    float direction = 0;
    float speed = 0;
    std::string speedText = "...";
    std::string gustText = "g...";
    double temperature = 0;
    float counter = 0;
    bool gaugeCounts = false;  // the counter is in gauge counts, not hundredths of an inch
    std::string rain1 = "r...";
    std::string rain24 = "p...";
    std::string humidity;
    std::string barometer;
    std::string tag;
};

Fields DavisFields(const Program& p, std::string_view r) {
    Fields f;
    f.temperature = static_cast<double>(core::RoundHalfEven(Word(r, 3) / 10.0));
    f.speed = static_cast<float>(Byte(r, 5));
    f.speedText = Digits3(f.speed);
    f.direction = static_cast<float>(Word(r, 6));
    double tenths = 0;
    if (p.devices.WxStationKind == kWxDavisBarometer) {
        tenths = static_cast<double>(core::RoundHalfEven(Word(r, 8) / 2.954)) *
                 (1 + p.devices.StationElevation * 0.00004017);
    }
    f.barometer = Barometer("....0", tenths);
    if (Byte(r, 11) < 101) f.humidity = Humidity(Byte(r, 11));
    f.counter = static_cast<float>(Word(r, 12));
    f.gaugeCounts = true;
    f.tag = "dDvs";
    return f;
}

Fields ShortFields(std::string_view r, int kind) {
    Fields f;
    f.direction = std::trunc(static_cast<float>(Hex(r, 3, 1)) * 22.5f);
    f.speed = static_cast<float>(Hex(r, 4, 2));
    if (CharAt(r, 2) == '#') f.speed = std::trunc(f.speed / 1.6f);
    f.speedText = Digits3(f.speed);
    f.temperature = static_cast<double>(Hex(r, 6, 2) - 56);
    f.counter = static_cast<float>(Hex(r, 12, 4));
    if (f.counter != 0) f.rain1 = "#" + core::ZeroPadded(f.counter, 4);
    f.gaugeCounts = true;
    f.tag = kind == kReceivedShortRecord ? "dUIIr" : "dUII";
    return f;
}

Fields LongFields(std::string_view r, int kind) {
    Fields f;
    auto mph = [&](int at) {
        return static_cast<float>(core::RoundHalfEven(static_cast<double>(Hex(r, at, 4)) / 16));
    };
    f.speed = mph(4);
    f.gustText = "g" + Digits3(f.speed);
    f.direction = std::trunc(static_cast<float>(Hex(r, 10, 2)) * 1.40625f);
    f.temperature = static_cast<double>(Hex(r, 12, 4)) / 10;
    f.counter = static_cast<float>(Hex(r, 16, 4));
    f.barometer = Barometer("    0", static_cast<double>(Hex(r, 20, 4)));
    int humidityAt = kind == kReceivedPacketRecord ? 36 : 28;
    f.humidity = Humidity(static_cast<double>(Hex(r, humidityAt, 4)) / 10);
    f.tag = "dU2k";
    if (kind != kOwnReading) {
        f.rain1 = "#" + core::ZeroPadded(f.counter, 4);
        f.rain24 = "p..";
        f.tag = "dU2kr";
    }
    if (kind == kReceivedPacketRecord) {
        f.tag = "dUpkm";
        int length = static_cast<int>(r.size());
        if (length == 51) f.speedText = Digits3(mph(48));
        if (length >= 55) {
            f.speedText = Digits3(mph(52));
            f.rain24 = "P" + Digits3(static_cast<float>(Hex(r, 48, 4)));
        }
    }
    return f;
}

// The gust tracker follows the speed slowly and takes a moderate gust at once; the shown speed
// is smoothed over the last readings.
void OwnWind(WxState& wx, Fields& f) {
    wx.GustTracker = 0.9f * wx.GustTracker + 0.1f * f.speed;
    if (f.speed > wx.GustTracker && f.speed < 1.6f * wx.GustTracker) wx.GustTracker = f.speed;
    f.gustText = "g" + Digits3(wx.GustTracker);
    wx.SmoothedWind = 0.6f * wx.SmoothedWind + 0.4f * f.speed;
    f.speedText = Digits3(wx.SmoothedWind);
}

void FillRainHistory(WxState& wx, int counter, int slot, int hour) {
    for (int k = 0; k < kTenMinuteSlots; ++k)
        wx.RainSlots10Min[static_cast<std::size_t>(k)] = counter;
    for (int k = 0; k < kHourSlots; ++k) wx.RainSlotsHour[static_cast<std::size_t>(k)] = counter;
    wx.RainSlots10Min[kTenMinuteIndex] = slot;
    wx.RainSlotsHour[kHourIndex] = hour;
    // The first reading is its own reference: nothing has fallen since it.
    wx.LastRainCounter = static_cast<float>(counter);
}

// The rain of the last hour and the last 24 hours from the counter's history. Returns false
// when the counter jumped or ran backwards; the fields then stay as they are.
bool RainHistory(Program& p, Fields& f) {
    WxState& wx = p.devices.wx;
    platform::DateTime now = p.platform.clock.Now();
    int slot = now.minute / 10;
    int hour = now.hour;
    int counter = static_cast<int>(f.counter);
    auto& tens = wx.RainSlots10Min;
    auto& hours = wx.RainSlotsHour;
    if (counter == 0 || tens[kTenMinuteIndex] == kRainHistoryUnset) {
        FillRainHistory(wx, counter, slot, hour);
    }
    int lastHour = counter - tens[static_cast<std::size_t>(slot)];
    int lastDay = counter - hours[static_cast<std::size_t>(hour)];
    bool good = f.counter - wx.LastRainCounter <= kMostRainRise && lastHour >= 0 && lastDay >= 0;
    if (good) {
        f.rain1 = "r" + Digits3(static_cast<float>(lastHour));
        f.rain24 = "p" + Digits3(static_cast<float>(lastDay));
        int& tenIndex = tens[kTenMinuteIndex];
        if (slot != tenIndex && tenIndex >= 0 && tenIndex < kTenMinuteSlots) {
            tens[static_cast<std::size_t>(tenIndex)] = counter;
        }
        tenIndex = slot;
        int& hourIndex = hours[kHourIndex];
        if (hour != hourIndex && hourIndex >= 0 && hourIndex < kHourSlots) {
            hours[static_cast<std::size_t>(hourIndex)] = counter;
        }
        hourIndex = hour;
    } else if (!p.core.TextScreenOn) {
        std::string report(kBadRainText);
        report += core::Str(f.counter) + core::Str(wx.LastRainCounter) + core::Str(lastHour) +
                  core::Str(lastDay);
        p.screen.Print(15, 1, report, Colour::LightRed);
    }
    wx.LastRainCounter = f.counter;
    return good;
}

// The own report goes out at once when the weather changed (the text from the temperature on)
// or the wind is above the alarm limit, unless it is due soon anyway.
void ForceOwnReportOnChange(Program& p, const std::string& previous, const std::string& text) {
    const WxState& wx = p.devices.wx;
    bool changed = Mid(text, 14) != Mid(previous, 14);
    if (!changed && !(wx.SmoothedWind > p.devices.WxAlarmWind)) return;
    float now = p.Now();
    auto& tx = p.transmit;
    if (core::Elapsed(tx.NextPositionTime, now) > tx.DeviceXmtPeriod) {
        transmit::PositionDueAt(p, now);
    }
}

// The next line from the device (its carriage return dropped), or what came before the time
// ran out.
std::string ReadDeviceLine(Program& p, int port) {
    auto& serial = p.platform.serial;
    std::string line;
    float start = p.Now();
    for (;;) {
        if (serial.BytesWaiting(port) > 0) {
            std::string byte = serial.Read(port, 1);
            if (byte.empty()) continue;
            if (byte[0] == '\r' || line.size() >= kLongestDeviceLine) return line;
            line += byte[0];
            continue;
        }
        if (core::Elapsed(p.Now(), start) >= kUltimeterLineSeconds) return line;
        core::IdleFor(p, platform::kIdleStepSeconds);
    }
}

// The Ultimeter's newest complete line: older lines are read past while a whole line waits
// behind them.
std::string ReadUltimeter(Program& p, int port) {
    auto& serial = p.platform.serial;
    while (serial.BytesWaiting(port) >= 20) ReadDeviceLine(p, port);
    return ReadDeviceLine(p, port);
}

// One byte from the device, waiting while it is still sending; false once it has been silent.
bool ReadDeviceByte(Program& p, int port, float& lastHeard, char& out) {
    auto& serial = p.platform.serial;
    for (;;) {
        if (serial.BytesWaiting(port) > 0) {
            std::string byte = serial.Read(port, 1);
            if (byte.empty()) continue;
            out = byte[0];
            lastHeard = p.Now();
            return true;
        }
        if (core::Elapsed(p.Now(), lastHeard) > kDeviceSilenceSeconds) return false;
        core::IdleFor(p, platform::kIdleStepSeconds);
    }
}

// The Davis answers LOOP with an acknowledgement and a block that starts with the byte 1; the
// record is the 15 bytes after it.
std::string PollDavis(Program& p, int port) {
    auto& serial = p.platform.serial;
    std::size_t waiting = serial.BytesWaiting(port);
    if (waiting > 0) serial.Read(port, waiting);
    serial.Write(port, kLoopCommand);
    transmit::WaitSeconds(p, 1);
    float lastHeard = p.Now();
    char c = 0;
    bool started = false;
    for (int reads = 0; reads < kDavisMostReads; ++reads) {
        if (!ReadDeviceByte(p, port, lastHeard, c)) break;
        if (c == 1) {
            started = true;
            break;
        }
    }
    std::string record;
    if (!started) return record;
    while (static_cast<int>(record.size()) < kDavisRecordBytes &&
           ReadDeviceByte(p, port, lastHeard, c)) {
        record += c;
    }
    return record;
}

bool DecodableLength(std::size_t length) {
    return length == 15 || length == 43 || length == 47 || length == 51;
}

// Position (1-based) of letter in the upper-cased text from character 9 on, 0 when absent.
int Find(std::string_view upper, char letter) {
    return core::InStr(9, upper, std::string_view(&letter, 1));
}

bool HasDigit(std::string_view s) {
    for (char c : s) {
        if (c >= '0' && c <= '9') return true;
    }
    return false;
}

// Degrees F as written, or in degrees C. A field without a number stays as it is.
std::string Fahrenheit(const Program& p, std::string_view digits) {
    if (!p.devices.metricUnits || !HasDigit(digits)) return std::string(digits);
    double c = std::trunc(core::Val(digits) * 0.555 - 17.26);
    return core::NumberText(c);
}

std::string Kph(std::string_view mph) {
    return core::ZeroPadded(static_cast<float>(core::Val(mph) * 1.61 + 0.5), 3);
}

// The position of the first letter within columns first..last of the text, 0 when none.
int FindIn(std::string_view upper, char letter, int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (core::CharAt(upper, i) == letter) return i;
    }
    return 0;
}

}  // namespace

std::string DecodeWxRecord(Program& p, bool own, std::string_view record, float gauge, int kind) {
    WxState& wx = p.devices.wx;
    int length = static_cast<int>(record.size());
    bool davis = own && kind == kOwnReading && length == kDavisRecordBytes && IsOwnDavis(p);
    Fields f = davis         ? DavisFields(p, record)
               : length < 43 ? ShortFields(record, kind)
                             : LongFields(record, kind);

    std::string direction = Digits3(f.direction);
    if (direction == "000") direction = "360";
    if (own) OwnWind(wx, f);
    if (own && gauge != 0 && f.gaugeCounts) f.counter = std::trunc(100 / gauge * f.counter);
    bool badRain = own && gauge != 0 && !RainHistory(p, f);
    if (badRain) return std::string(kBadRainText);

    // A negative reading of a 16-bit counter in tenths arrives as a large one.
    if (f.temperature > 3200) f.temperature -= 6553.6;
    float temperature = static_cast<float>(core::RoundHalfEven(f.temperature));

    std::string text = "_" + direction + "/" + f.speedText + f.gustText + "t" +
                       Digits3(temperature) + f.rain1 + f.rain24 + "...." + f.humidity +
                       f.barometer + f.tag;
    if (own) {
        std::string previous = std::move(wx.LastWxText);
        wx.LastWxText = text;
        ForceOwnReportOnChange(p, previous, text);
    }
    return text;
}

bool ReadWxStation(Program& p) {
    p.core.ProcessingStep = "ReadWxStation";
    ui::ShowTopMessage(p, "    Getting WX station data", Colour::LightMagenta);
    int port = transmit::DevicePort(p);
    if (port == 0) return false;
    std::string record = IsOwnDavis(p) ? PollDavis(p, port) : ReadUltimeter(p, port);
    if (!DecodableLength(record.size())) {
        if (!record.empty()) ui::ShowTopMessage(p, record, Colour::LightMagenta);
        return false;
    }
    std::string text = DecodeWxRecord(p, true, record, p.devices.RainGaugeUnits, kOwnReading);
    core::StationLine& line = p.core.CandidateLine;
    line.Put(core::SymCodeColumn, text);
    line.Put(core::TimeStamp.first, p.core.ZuluStamp);
    return true;
}

void ReceivedWxRecord(Program& p, int station, std::string_view line, int dataStart, int kind) {
    p.core.ProcessingStep = "rawuii";
    p.decode.StatusPrefix = "WX:";
    std::string text = DecodeWxRecord(p, false, Mid(line, dataStart), 0, kind);
    if (station < 0) {
        core::FindStation(p, p.decode.SourceCall);
        if (p.core.CurrentStation < 0) core::AddStation(p, p.decode.SourceCall.View());
        station = p.core.CurrentStation;
    }
    if (station < 0 || station > core::kStationCapacity) return;
    auto index = static_cast<std::size_t>(station);
    core::ChangeSymbol(p, station, '_');
    core::StationLine& candidate = p.core.CandidateLine;
    candidate = p.stations.lines[index];
    // The "%" keeps the whole weather text when the line is stored, blanks and all.
    candidate.Put(core::MarkColumn, "%@" + p.core.ZuluStamp);
    candidate.Put(core::SymCodeColumn, text);
    p.core.CurrentStation = station;
    p.core.PositionChanged = true;
}

int DecodeWeatherReport(Program& p, std::string_view report) {
    p.core.ProcessingStep = "wxreport";
    return WxAlarmLimitsPassed(p, report) ? kWeatherAlarm : 0;
}

WxDisplayTexts FormatWxForDisplay(const Program& p, std::string_view text) {
    WxDisplayTexts out;
    std::string upper = core::UpperCase(text);
    bool metric = p.devices.metricUnits;
    std::string unit = metric ? "kph " : "mph ";

    if (CharAt(text, 5) == '/') {
        std::string speed(Mid(text, 6, 3));
        if (metric) speed = Kph(speed);
        std::string gust = "g...";
        if (int g = Find(upper, 'G'); g > 0) {
            gust = std::string(Mid(text, g, 4));
            // The gust is given in the unit shown after it.
            if (metric && HasDigit(Mid(gust, 2, 3))) gust = gust.substr(0, 1) + Kph(Mid(gust, 2));
        }
        out.wind = std::string(Mid(text, 2, 3)) + ":" + speed + unit + gust + unit;
    }

    if (int t = Find(upper, 'T'); t > 0) {
        std::string value = Fahrenheit(p, Mid(text, t + 1, 3));
        out.temperature = value + kDegree + (metric ? "C  " : "F ");
    }

    // A "d" with no digits after it is a letter of a tag (the "/dos" of a manual entry).
    if (int d = Find(upper, 'D'); d > 0 && d < 30 && HasDigit(Mid(text, d + 1, 3))) {
        out.rainDew = "Dew" + Fahrenheit(p, Mid(text, d + 1, 3)) + kDegree;
    }
    int r = Find(upper, 'R');
    int hash = Find(upper, '#');
    int rain = Find(upper, 'P');
    auto inches = [&](int at) {
        return std::string(Mid(text, at + 1, 1)) + "." + std::string(Mid(text, at + 2, 2)) + "\"";
    };
    if (r > 0 && r < 18 && Mid(text, r + 1, 3) != "000") {
        out.rainDew = "R0" + inches(r);
    } else if (!(hash > 0 && hash < 20) && rain > 0 && rain < 27) {
        out.rainDew = std::string(Mid(text, rain, 1)) + "0" + inches(rain);
    } else if (hash > 0 && hash < 20) {
        out.rainDew = "#" + std::string(Mid(text, hash + 1, 2)) + "." +
                      std::string(Mid(text, hash + 3, 2)) + "\"";
    }

    if (int b = Find(upper, 'B'); b > 0 && b < 33) {
        char fourth = CharAt(text, b + 4);
        char fifth = CharAt(text, b + 5);
        if (fourth == '/' || fifth == 'h' || fifth == 'g') {
            std::string three(Mid(text, b + 1, 3));
            char first = three.empty() ? ' ' : three[0];
            out.barometer = std::string(first <= '1' ? "1" : " ") + three + "." +
                            (fourth == '/' ? '0' : fourth);
        } else {
            out.barometer =
                std::string(Mid(text, b + 1, 4)) + "." + std::string(Mid(text, b + 5, 1));
        }
    }
    return out;
}

void ShowStationWeather(Program& p, int index) {
    if (index < 0 || index > core::kStationCapacity) return;
    const core::StationLine& line = p.stations.lines[static_cast<std::size_t>(index)];
    WxDisplayTexts wx = FormatWxForDisplay(p, Mid(line.View(), core::SymCodeColumn));
    std::string text = line.Get(core::CallField);
    if (wx.wind.empty()) {
        text += "No WX reported";
    } else {
        text += wx.wind + wx.temperature + wx.rainDew + wx.barometer;
    }
    ui::ShowTopMessage(p, text, Colour::LightBlue);
}

bool WxAlarmLimitsPassed(const Program& p, std::string_view line) {
    const DeviceState& d = p.devices;
    const auto& v = p.maps.view;
    core::LinePosition pos = core::LineToDegrees(line);
    float range = d.WxAlarmRange / 60;
    if (!(std::fabs(pos.lat - v.centreLat) < range && std::fabs(pos.lon - v.centreLon) < range)) {
        return false;
    }
    std::string upper = core::UpperCase(line);
    // A temperature field without a number ("t...") is no reading, not 0 degrees.
    if (int t = FindIn(upper, 'T', 45, 53); t > 0 && HasDigit(Mid(line, t + 1, 3))) {
        double value = core::Val(Mid(line, t + 1, 3));
        if (value >= d.WxAlarmHighTemp || value < d.WxAlarmLowTemp) return true;
    }
    if (CharAt(line, 41) == '/' && d.WxAlarmWind != 0 &&
        core::Val(Mid(line, 42, 3)) >= d.WxAlarmWind) {
        return true;
    }
    if (int r = FindIn(upper, 'R', 49, 57); r > 0) {
        if (core::Val(Mid(line, r + 1, 2)) >= d.WxAlarmRain) return true;
    }
    return false;
}

}  // namespace devices
