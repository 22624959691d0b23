// NMEA sentences are recognised where they arrive; reading them into positions and writing them
// out is not done yet, so sentences are taken and left without effect.
#include "devices/nmea_gps.h"

#include "core/program.h"

namespace devices {

void ParseNmeaSentence(Program& p, std::string_view sentence, std::string_view call) {
    (void)p;
    (void)sentence;
    (void)call;
}

void SendNmeaForStation(Program& p, int index) {
    (void)p;
    (void)index;
}

void SatelliteDisplay(Program& p, int mode, std::string_view text) {
    (void)p;
    (void)mode;
    (void)text;
}

}  // namespace devices
