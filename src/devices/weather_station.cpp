// Weather texts as the operator reads them, and the weather alarm limits. The record reader of
// the second port and the weather fields of received reports are not read yet: received weather
// raises no alarm and raw records heard in packets change nothing. The display texts follow the
// weather text's fixed fields (direction and speed first, then letter-tagged fields found by
// their letter); a text shorter or odder than expected gives empty or partial texts.
#include "devices/weather_station.h"

#include <cmath>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"

namespace devices {

namespace {

constexpr const char* kDegree = "\xF8";

// Position (1-based) of letter in the upper-cased text from character 9 on, 0 when absent.
int Find(std::string_view upper, char letter) {
    return core::InStr(9, upper, std::string_view(&letter, 1));
}

std::string Fahrenheit(const Program& p, std::string_view digits) {
    if (!p.devices.metricUnits) return std::string(digits);
    double c = std::trunc(core::Val(digits) * 0.555 - 17.26);
    return core::NumberText(c);
}

// The position of the first letter within columns first..last of the text, 0 when none.
int FindIn(std::string_view upper, char letter, int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (core::CharAt(upper, i) == letter) return i;
    }
    return 0;
}

}  // namespace

void ReadWeatherStation(Program& p) {
    (void)p;
}

WxDisplayTexts FormatWxForDisplay(const Program& p, std::string_view text) {
    using core::Mid;
    WxDisplayTexts out;
    std::string upper = core::UpperCase(text);
    bool metric = p.devices.metricUnits;
    std::string unit = metric ? "kph " : "mph ";

    std::string speed = std::string(Mid(text, 6, 3));
    if (metric) speed = core::ZeroPadded(static_cast<float>(core::Val(speed) * 1.61 + 0.5), 3);
    if (core::CharAt(text, 5) == '/') {
        int g = Find(upper, 'G');
        std::string gust = g > 0 ? std::string(Mid(text, g, 4)) : "g...";
        out.wind = std::string(Mid(text, 2, 3)) + ":" + speed + unit + gust + unit;
    }

    if (int t = Find(upper, 'T'); t > 0) {
        std::string value = Fahrenheit(p, Mid(text, t + 1, 3));
        out.temperature = value + kDegree + (metric ? "C  " : "F ");
    }

    if (int d = Find(upper, 'D'); d > 0 && d < 30) {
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
        char fourth = core::CharAt(text, b + 4);
        char fifth = core::CharAt(text, b + 5);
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

bool WxAlarmLimitsPassed(const Program& p, std::string_view line) {
    const DeviceState& d = p.devices;
    const auto& v = p.maps.view;
    core::LinePosition pos = core::LineToDegrees(line);
    float range = d.WxAlarmRange / 60;
    if (!(std::fabs(pos.lat - v.centreLat) < range && std::fabs(pos.lon - v.centreLon) < range)) {
        return false;
    }
    std::string upper = core::UpperCase(line);
    if (int t = FindIn(upper, 'T', 45, 53); t > 0) {
        double value = core::Val(core::Mid(line, t + 1, 3));
        if (value >= d.WxAlarmHighTemp || value < d.WxAlarmLowTemp) return true;
    }
    if (core::CharAt(line, 41) == '/' && d.WxAlarmWind != 0 &&
        core::Val(core::Mid(line, 42, 3)) >= d.WxAlarmWind) {
        return true;
    }
    if (int r = FindIn(upper, 'R', 49, 57); r > 0) {
        if (core::Val(core::Mid(line, r + 1, 2)) >= d.WxAlarmRain) return true;
    }
    return false;
}

int DecodeWeatherReport(Program& p, std::string_view report) {
    (void)p;
    (void)report;
    return 0;
}

void ReceivedWxRecord(Program& p, int station, std::string_view line, int dataStart, int kind) {
    (void)p;
    (void)station;
    (void)line;
    (void)dataStart;
    (void)kind;
}

}  // namespace devices
