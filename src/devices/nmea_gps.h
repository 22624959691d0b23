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

}  // namespace devices
