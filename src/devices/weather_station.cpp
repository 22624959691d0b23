// Weather station records are not read yet, neither from the own station nor from received
// reports: received weather raises no alarm and raw records heard in packets change nothing.
#include "devices/weather_station.h"

#include "core/program.h"

namespace devices {

void ReadWeatherStation(Program& p) {
    (void)p;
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
