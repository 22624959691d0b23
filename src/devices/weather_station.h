#pragma once
// Weather stations on the second port and weather heard on the air: the reader of the own
// station (an Ultimeter sending lines, a Davis answering the LOOP poll), the record decoder
// shared by the own readings and the raw records heard in packets, the display texts of a
// weather text, the weather alarm test, the operator's WX menu with its sub-menus and the
// hand-entered weather, and the wind field drawn over the map.
#include <string>
#include <string_view>

struct Program;

namespace devices {

// The record kinds of DecodeWxRecord: the own station's reading, and the raw records heard in
// packets (a 15-character "#" or "*" record, a "!!" record, a "$ULT" record).
constexpr int kOwnReading = 0;
constexpr int kReceivedShortRecord = 14;
constexpr int kReceivedLoggerRecord = 42;
constexpr int kReceivedPacketRecord = 49;

// The weather alarm code a received report can raise.
constexpr int kWeatherAlarm = 12;

// The result text of a rain reading that jumped or ran backwards.
constexpr std::string_view kBadRainText = "/Bad rain reading. WX ignored";

// Reads the weather station on the second port into CandidateLine (the own station line): its
// weather text from column 37 and the time stamp. A record of a length no layout has is shown
// raw and changes nothing; the result tells whether a record was decoded.
bool ReadWxStation(Program& p);

// Decodes one record into a weather text (from the symbol "_" on). own: the own station's
// reading, which keeps the wind statistics and the rain history; gauge: RainGaugeUnits for the
// own station, 0 for a received record; kind: kOwnReading or one of the received kinds.
std::string DecodeWxRecord(Program& p, bool own, std::string_view record, float gauge, int kind);

// Reads the weather fields of a received position report with the weather symbol (given as
// nine blanks followed by the monitor line from its data colon on) for CurrentStation. Returns
// kWeatherAlarm when the report breaks a weather alarm limit, else 0.
int DecodeWeatherReport(Program& p, std::string_view report);

// A raw weather-station record heard in a packet (one of the received kinds); dataStart is the
// 1-based position in line where the record starts. Builds the station's candidate line with
// the weather text and sets PositionChanged.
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

// Shows a station's weather on the top message line: its call and the display texts, or "No WX
// reported".
void ShowStationWeather(Program& p, int index);

// True when a station line lies within the weather alarm range of the map centre and its
// temperature, wind or rain passes an alarm limit.
bool WxAlarmLimitsPassed(const Program& p, std::string_view line);

}  // namespace devices
