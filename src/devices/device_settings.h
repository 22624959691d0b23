#pragma once
// The device settings as the rest of the station changes them: the port set-up dialog choosing
// the second port's device, and the GPS menus choosing how the own GPS is read and used.
struct Program;

namespace devices {

// The second port carries no device: no GPS, weather station or DF unit.
void ForgetSecondPortDevices(Program& p);
// The second port's device is a GPS or Loran receiver.
void UseGps(Program& p);
// The second port's device is a weather station of kind (kWxUltimeter, kWxDavis, ...).
void UseWeatherStation(Program& p, int kind);
// The own weather station's rain gauge counts in units (100, 10, 127 for .2 mm, 0 for none).
void UseRainGauge(Program& p, float units);
// The second port's device is a DF unit of kind (kDfQ3zax, kDfDfjr, kDfDopplerSystems).
void UseDfUnit(Program& p, int kind);
// Whether station positions go out as NMEA sentences on the second port.
void UseNmeaOutput(Program& p, bool on);
// Which sentences of the own GPS are taken (kGpsGgaAndRmc, kGpsGgaOnly or kGpsRmcOnly).
void TakeGpsSentences(Program& p, int choice);
// The own GPS feeds a street-map program (shown as "strts" on the status line).
void UseStreetsMode(Program& p);
// The own GPS shares the TNC's port and is read again (GpsOff ends).
void ShareTncPortWithGps(Program& p);
// The next time the own GPS reports sets the station's clock.
void RequestGpsTimeSync(Program& p);

// The menus' switches and numbers of the devices:
// Distances and weather in metric units, or not.
void UseMetricUnits(Program& p, bool on);
// A DF unit reaches the station through the TNC's port in mode (kDfPortOnDsr or kDfPortInLine),
// or no longer when it already did so in that mode.
void ToggleDfPortMode(Program& p, int mode);
// The magnetic variation added to magnetic DF headings, in degrees (west is negative).
void UseMagVariation(Program& p, float degrees);
// Whether the DGPS data heard in packets is relayed to the own GPS.
void UseDgpsRelay(Program& p, bool on);
// GPS OFF: while off, the own GPS, the shared port's GPS side and the second port's devices are
// not read.
void TurnDevicesOff(Program& p, bool off);
// My$: the own sentences heard back on the TNC port are decoded too, or single-port mode ends
// when that was already on.
void ToggleOwnSentencesHeardBack(Program& p);
// Whether NMEA output sends every station's position, not only the own.
void UseNmeaOutputAll(Program& p, bool on);
// The station's ground level above sea level in feet (altitudes and the barometer use it).
void UseStationElevation(Program& p, float feet);

}  // namespace devices
