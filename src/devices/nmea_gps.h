#pragma once
// NMEA sentences: the own GPS on the second port or the TNC port, sentences heard in packets, and
// sentences sent out to a moving-map device; the satellite display, the waypoint upload, the
// NMEA log and the DGPS relay.
#include <string>
#include <string_view>

#include "core/core_state.h"

struct Program;

namespace devices {

// Moves cursor (1-based, at a comma or inside a field) to the first character of the next field.
// error is set, never cleared: when the cursor is outside 1..138 (StatusPrefix "NoComma?", cursor
// 1), when no comma follows, and when the next field is empty.
void NextNmeaField(Program& p, std::string_view text, int& cursor, bool& error);

// Reads one NMEA sentence for CurrentStation (the own station or a sender). text holds the
// sentence, whose "$" is the character after offset (0 when text starts with it); call is the
// station's call; line receives the station line composed from a position fix. A GGA or GLL fix
// becomes the pending fix, an RMC fix sets PositionChanged for the caller to commit line.
void ParseNmeaSentence(Program& p, std::string_view text, int offset, std::string_view call,
                       core::StationLine& line);

// Commits the pending fix for its station (CurrentStation becomes that station) and ends it.
void PostPendingFix(Program& p);
// The pending fix was committed by the caller: it ends, and the next GGA or GLL is taken.
void EndPendingFix(Program& p);
// The pending fix's station moved in the table: deleted (a fix of a later station follows it
// down; the deleted station's own fix is dropped rather than committed to whichever station
// takes its index), or swapped with another station.
void FollowDeletedStation(Program& p, int index);
void FollowSwappedStations(Program& p, int a, int b);
// A new fix of the own GPS begins: no position sentence is taken and no fix is complete yet.
void StartOwnFix(Program& p);
// The next GGA or GLL is taken although one was taken for the fix being built: the TNC port went
// quiet, or an error broke the sentence off.
void ForgetPositionSentence(Program& p);
// A new line is heard: no VTG has completed the pending fix on it yet.
void ForgetVtgCompletion(Program& p);
// No received station's fix has been displaced by a newer one yet.
void ForgetDisplacedFix(Program& p);

// Takes one line from the second port (CR, LF or CR LF ended) once it has arrived whole.
bool TakeGpsLine(Program& p, int port, std::string& line);

// The own GPS on the second port, once per main-loop pass: a reading cycle of at most 3 s once the
// read period has passed, otherwise the satellite display's lines.
void OwnGpsStep(Program& p);

// The own GPS is read next one GpsReadPeriod after when: the shared port just came back to the
// TNC, a reading was skipped, or the ports were just opened.
void RestartFixPeriod(Program& p, float when);

// F8: the GPS, weather station or DF unit is read on the next pass. False when the station has
// none of them.
bool ReadDevicesOnNextPass(Program& p);

// Writes a station's position as NMEA sentences to the second port (with NmeaOutput).
void SendNmeaForStation(Program& p, int index);
// The same for a station line not (yet) in the table: a tracked station's new position.
void SendNmeaForLine(Program& p, const core::StationLine& line);
// "$" + body + "*" + the two hex digits of the body's checksum + CR LF.
std::string NmeaSentence(std::string_view body);

// GPS Waypoints: every station with a position as a waypoint sentence to the GPS.
void UploadWaypoints(Program& p);
// GPS MODES NMEAlog: opens a new NMEA log or closes the open one.
void ToggleNmeaLog(Program& p);
// A packet to DGPS: the notice, and with the relay on its data goes to the GPS unchanged.
void RelayDgps(Program& p, std::string_view data);

// The satellite display: mode 0 draws it empty, 1 plots a line already read, 2 takes one line
// from the second port (when a whole one has arrived) and plots it.
void SatelliteDisplay(Program& p, int mode, std::string_view text);
// A key on the satellite display ends it: the port returns to the TNC and the map is drawn.
void CloseSatelliteDisplay(Program& p);

// SETUP GPS Plot: the satellite display, until a key is pressed.
void OpenSatelliteDisplay(Program& p);

}  // namespace devices
