// The device settings that the port set-up dialog and the menus change. Writes the GPS, weather
// and DF settings in DeviceState and the time sync request.
#include "devices/device_settings.h"

#include "core/program.h"

namespace devices {

// Clears just the three device selections; DfPortMode and SinglePortMode keep their values, so
// devices on the TNC's port stay chosen.
void ForgetSecondPortDevices(Program& p) {
    auto& d = p.devices;
    d.GpsEnabled = false;
    d.WxStationKind = kWxNone;
    d.DfUnitKind = kDfNone;
}

// Leaves a weather station or DF unit chosen earlier in place; ForgetSecondPortDevices clears
// those.
void UseGps(Program& p) {
    p.devices.GpsEnabled = true;
}

void UseWeatherStation(Program& p, int kind) {
    p.devices.WxStationKind = kind;
}

void UseRainGauge(Program& p, float units) {
    p.devices.RainGaugeUnits = units;
}

// ReadDfUnit reads kinds from kDfDfjr (98) up as numeric lines, lower ones as single letters.
void UseDfUnit(Program& p, int kind) {
    p.devices.DfUnitKind = kind;
}

void UseNmeaOutput(Program& p, bool on) {
    p.devices.NmeaOutput = on;
}

void TakeGpsSentences(Program& p, int choice) {
    p.devices.GpsSentenceChoice = choice;
}

void UseStreetsMode(Program& p) {
    p.devices.StreetsMode = true;
}

void ShareTncPortWithGps(Program& p) {
    auto& d = p.devices;
    d.SinglePortMode = kSinglePortGps;
    d.GpsOff = false;
}

void RequestGpsTimeSync(Program& p) {
    p.devices.TimeSyncRequested = true;
}

void UseMetricUnits(Program& p, bool on) {
    p.devices.metricUnits = on;
}

void ToggleDfPortMode(Program& p, int mode) {
    int& setting = p.devices.DfPortMode;
    // One field holds both modes, so they exclude each other: with 55 set, mode 55 gives 0 and
    // mode 66 gives 66.
    setting = setting == mode ? kDfPortOff : mode;
}

void UseMagVariation(Program& p, float degrees) {
    // ConvertHeading adds this signed value: at -10, "100M" becomes "090".
    p.devices.MagVariation = degrees;
}

void UseDgpsRelay(Program& p, bool on) {
    p.devices.DgpsRelay = on;
}

void TurnDevicesOff(Program& p, bool off) {
    p.devices.GpsOff = off;
}

void ToggleOwnSentencesHeardBack(Program& p) {
    int& setting = p.devices.SinglePortMode;
    // Shared-port mode (-1) is replaced by 99, and a second call gives 0, not -1 again.
    setting = setting == kSinglePortOwnGps ? kSinglePortOff : kSinglePortOwnGps;
}

void UseNmeaOutputAll(Program& p, bool on) {
    p.devices.NmeaOutputAll = on;
}

void UseStationElevation(Program& p, float feet) {
    p.devices.StationElevation = feet;
}

}  // namespace devices
