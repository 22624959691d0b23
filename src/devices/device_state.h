#pragma once
// Settings and state of the devices on the second port (GPS or Loran, weather station, DF unit,
// NMEA output) and of the pending GPS fix the main loop commits.
#include <cstddef>
#include <string>

#include "core/core_state.h"
#include "devices/weather_state.h"

namespace devices {

// The longest line taken from a GPS; a longer run of bytes without a line end is dropped.
constexpr std::size_t kGpsLineLength = 164;

// Values of the device settings that name a kind or a mode.
// clang-format off
// SinglePortMode: GPS sentences on the TNC's own port.
constexpr int kSinglePortOff    = 0;
constexpr int kSinglePortGps    = -1;   // SPM: the GPS shares the TNC port
constexpr int kSinglePortOwnGps = 99;   // My$: the own sentences heard back are decoded too
// GpsSentenceChoice: which sentences of the own GPS are taken.
constexpr int kGpsGgaAndRmc     = 0;
constexpr int kGpsGgaOnly       = 7;
constexpr int kGpsRmcOnly       = -7;
// WxStationKind: the weather station on the second port.
constexpr int kWxNone           = 0;
constexpr int kWxUltimeter      = -1;
constexpr int kWxDavisBarometer = -4;   // a Davis with a barometer
constexpr int kWxDavis          = -5;   // a Davis without one
// DfUnitKind: the DF unit on the second port.
constexpr int kDfNone           = 0;
constexpr int kDfQ3zax          = -1;
constexpr int kDfDfjr           = 98;
constexpr int kDfDopplerSystems = 99;
// DfPortMode: a DF unit that reaches the station through the TNC's port.
constexpr int kDfPortOff        = 0;
constexpr int kDfPortOnDsr      = 55;   // DFSP: the unit signals on the TNC port's DSR line
constexpr int kDfPortInLine     = 66;   // dfJr: its bearings come in among the monitor lines
// clang-format on

// The fade points of a DF hunt: the antenna or receiver configuration as a letter index (0 is
// "A") and the number of the last point taken with it (0-9).
struct DfFadeConfig {
    int letterIndex = 0;
    int pointNumber = 0;
};

struct DeviceState {
    // GPS settings.
    bool GpsEnabled = false;
    bool GpsOff = false;
    int GpsSentenceChoice = kGpsGgaAndRmc;
    int SinglePortMode = kSinglePortOff;
    bool DgpsRelay = false;
    bool NmeaOutput = false;
    bool NmeaOutputAll = false;
    bool StreetsMode = false;
    bool metricUnits = false;

    // Weather settings.
    int WxStationKind = kWxNone;
    float RainGaugeUnits = 0;
    bool WxLogOn = false;
    float WxAlarmHighTemp = 999;
    float WxAlarmLowTemp = -99;
    float WxAlarmRain = 99;
    float WxAlarmWind = 99;
    float WxAlarmRange = 1024;
    bool JustWxAlways = false;
    bool CountyAlertsOn = true;
    float StationElevation = 0;
    WxState wx;

    // DF settings.
    int DfUnitKind = kDfNone;
    int DfPortMode = kDfPortOff;
    float MagVariation = 0;
    float OwnHeading = 0;

    // Run-time state.
    float LastGoodFixTime = 0;
    float PendingFixTime = 0;
    int PendingFixStation = -1;
    core::StationLine PendingFixLine;
    int PreviousFixStation = -1;
    core::StationLine PreviousFixLine;
    bool VtgCompleted = false;
    bool FixComplete = false;
    bool PositionSentenceTaken = false;
    bool TimeSyncRequested = false;
    bool NmeaLogOpen = false;
    std::string NmeaLogName;
    // Bytes from the second port not yet ended by a line end (the GPS reading cycle and the
    // satellite display); never longer than kGpsLineLength.
    std::string GpsLine;
    // The satellite display's row for the next GSV sentence (they alternate between 6 and 7).
    int SatelliteGsvRow = 6;
    float LastDfBearing = -1;
    float LastDfReportTime = 0;
    float LastDeviceReadTime = 0;
    bool DfReadingTaken = false;
    DfFadeConfig fade;
    // The last number given to an own object made from the own position (Save-pos, Up-pos, the
    // trail of a moving DF station).
    int OwnObjectCounter = 0;
};

}  // namespace devices
