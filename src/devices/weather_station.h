#pragma once
// Weather stations on the second port and weather fields of received reports: the record
// reader, the display texts of a weather text (wind, temperature, rain or dew, barometer) that
// the weather labels and the weather notice show, and the weather alarm limits test.
#include <string>
#include <string_view>

struct Program;

namespace devices {

// Reads the weather station's record into the candidate line of the own station.
void ReadWeatherStation(Program& p);

// The weather alarm code a received report can raise.
constexpr int kWeatherAlarm = 12;

// Reads the weather fields of a received position report with the weather symbol (given as
// nine blanks followed by the monitor line from its data colon on) for CurrentStation. Returns
// kWeatherAlarm when the report breaks a weather alarm limit, else 0.
int DecodeWeatherReport(Program& p, std::string_view report);

// A raw weather-station record heard in a packet (kind 14: "#" or "*" record, 42: "!!" record,
// 49: "$ULT" record); dataStart is the 1-based position of the record in line. Builds the
// station's candidate line with the weather text and sets PositionChanged.
void ReceivedWxRecord(Program& p, int station, std::string_view line, int dataStart, int kind);
// The four display texts of a weather text (a station line from its symbol column on). A text
// whose field is missing is empty; the wind text is empty when the text holds no wind.
struct WxDisplayTexts {
    std::string wind;
    std::string temperature;
    std::string rainDew;
    std::string barometer;
};
WxDisplayTexts FormatWxForDisplay(const Program& p, std::string_view wxText);

// True when a station line lies within the weather alarm range of the map centre and its
// temperature, wind or rain passes an alarm limit.
bool WxAlarmLimitsPassed(const Program& p, std::string_view line);

}  // namespace devices
