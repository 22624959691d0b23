#pragma once
// Weather stations on the second port and weather fields of received reports.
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

}  // namespace devices
