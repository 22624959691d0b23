#pragma once
// NMEA sentences: the own GPS on the second port or the TNC port, sentences heard in packets, and
// sentences sent out to a moving-map device.
#include <string_view>

struct Program;

namespace devices {

// Reads one NMEA sentence for CurrentStation (the own station or a sender).
void ParseNmeaSentence(Program& p, std::string_view sentence, std::string_view call);
// Writes a station's position as NMEA sentences to the second port.
void SendNmeaForStation(Program& p, int index);
// The satellite display: mode 0 draws it empty, 1 plots a line already read, 2 first reads one
// line from the second port.
void SatelliteDisplay(Program& p, int mode, std::string_view text);

}  // namespace devices
