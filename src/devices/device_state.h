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
    int GpsSentenceChoice = 0;
    int SinglePortMode = 0;
    bool DgpsRelay = false;
    bool NmeaOutput = false;
    bool NmeaOutputAll = false;
    bool StreetsMode = false;
    bool metricUnits = false;

    // Weather settings.
    int WxStationKind = 0;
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
    int DfUnitKind = 0;
    int DfPortMode = 0;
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
