// Weather station records are not read yet.
#include "devices/weather_station.h"

#include "core/program.h"

namespace devices {

void ReadWeatherStation(Program& p) { (void)p; }

}  // namespace devices
