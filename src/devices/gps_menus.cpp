// The SETUP GPS menu and its GPS MODES menu: the DGPS relay, suspending the GPS, the satellite
// display, the clock sync, the waypoint upload, which sentences the own GPS is read for, the
// streets mode, the shared-port modes and the NMEA log. Writes the GPS settings of DeviceState,
// the shared-port mode (HspMode) and the device transmit rate they imply.
#include <string>

#include "core/program.h"
#include "devices/nmea_gps.h"
#include "transmit/tnc_state.h"
#include "ui/prompts.h"

namespace devices {

namespace {

// A GPS that shares a port is read and reported more often than the device default.
constexpr float kSharedPortXmtPeriod = 180;

}  // namespace

void ToggleDgpsRelay(Program& p) {
    p.devices.DgpsRelay = !p.devices.DgpsRelay;
}

void ToggleGpsOff(Program& p) {
    p.devices.GpsOff = !p.devices.GpsOff;
}

void OpenSatelliteDisplay(Program& p) {
    SatelliteDisplay(p, 0, {});
}

void RequestTimeSync(Program& p) {
    p.devices.TimeSyncRequested = true;
}

void ChooseGpsSentences(Program& p, int choice) {
    p.devices.GpsSentenceChoice = choice;
}

// Shown as a mode that comes on; a second choice turns it off again rather than leaving no way
// back.
void ToggleStreetsMode(Program& p) {
    p.devices.StreetsMode = !p.devices.StreetsMode;
}

void ChooseSinglePortMode(Program& p, int hspMode) {
    p.tnc.HspMode = hspMode;
    p.devices.SinglePortMode = -1;
    p.devices.GpsOff = false;
    p.transmit.DeviceXmtPeriod = kSharedPortXmtPeriod;
}

void ToggleMyDollarMode(Program& p) {
    p.devices.SinglePortMode = p.devices.SinglePortMode == 99 ? 0 : 99;
}

void GpsModesMenu(Program& p) {
    std::string key =
        ui::AskKey(p, "GPS MODES:   BothGGA/RMC, ESP, GGA, HSP, Zeravi, My$, NMEAlog, RMC, SPM");
    if (key == "B") {
        ChooseGpsSentences(p, 0);
    } else if (key == "G") {
        ChooseGpsSentences(p, 7);
    } else if (key == "R") {
        ChooseGpsSentences(p, -7);
    } else if (key == "Z" || key == "K") {
        ToggleStreetsMode(p);
    } else if (key == "H") {
        ChooseSinglePortMode(p, transmit::kHspByDtr);
    } else if (key == "E") {
        ChooseSinglePortMode(p, transmit::kHspByCtrlE);
    } else if (key == "S") {
        ChooseSinglePortMode(p, transmit::kHspOff);
    } else if (key == "M") {
        ToggleMyDollarMode(p);
    } else if (key == "N") {
        ToggleNmeaLog(p);
    }
}

void GpsMenu(Program& p) {
    std::string key = ui::AskKey(p, "GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints");
    if (key == "D") {
        ToggleDgpsRelay(p);
    } else if (key == "M") {
        GpsModesMenu(p);
    } else if (key == "O") {
        ToggleGpsOff(p);
    } else if (key == "P") {
        OpenSatelliteDisplay(p);
    } else if (key == "T") {
        RequestTimeSync(p);
    } else if (key == "W") {
        UploadWaypoints(p);
    }
}

}  // namespace devices
