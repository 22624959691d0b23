#pragma once
// Weather stations on the second port and weather fields of received reports.

struct Program;

namespace devices {

// Reads the weather station's record into the candidate line of the own station.
void ReadWeatherStation(Program& p);

}  // namespace devices
