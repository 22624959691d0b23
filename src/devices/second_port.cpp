// The main loop's reading of the weather station or DF unit on the second port, and of a DF unit
// that signals on the TNC port's DSR line. Writes the read times and the DSR reading flag in
// DeviceState, and commits the own station's reading through CandidateLine.
#include "devices/second_port.h"

#include "core/commit.h"
#include "core/program.h"
#include "core/waiting.h"
#include "devices/df_unit.h"
#include "devices/weather_station.h"
#include "transmit/tnc_control.h"
#include "ui/hooked_station.h"

namespace devices {

void SecondPortDeviceStep(Program& p) {
    auto& serial = p.platform.serial;
    auto& d = p.devices;
    if (d.WxStationKind != kWxNone || d.DfUnitKind != kDfNone) {
        int port = transmit::DevicePort(p);
        if (port == 0) return;
        std::size_t waiting = serial.BytesWaiting(port);
        if (waiting > 160) {
            serial.Read(port, waiting);
            return;
        }
        bool enough = d.WxStationKind != kWxNone ? waiting > 14 : waiting > 1;
        if (core::Elapsed(p.Now(), d.LastDeviceReadTime) > p.tnc.GpsReadPeriod && !d.GpsOff &&
            (enough || d.WxStationKind <= kWxDavisBarometer)) {
            d.LastDeviceReadTime = p.Now();
            p.core.CurrentStation = 0;
            p.core.CandidateLine = p.stations.lines[0];
            bool weather = false;
            if (d.WxStationKind != kWxNone) {
                weather = ReadWxStation(p);
            } else {
                ReadDfUnit(p, DfSource::Port);
            }
            core::CommitStation(p);
            if (d.WxStationKind != kWxNone) ui::RefreshHookedDisplay(p);
            // A record that could not be read stays on the top line.
            if (weather) ShowStationWeather(p, 0);
        }
    } else if (d.DfPortMode == kDfPortOnDsr) {
        int port = transmit::TncPort(p);
        if (port == 0) return;
        bool dsr = serial.Dsr(port);
        if (!dsr) {
            p.core.CurrentStation = 0;
            p.core.CandidateLine = p.stations.lines[0];
            transmit::WaitSeconds(p, 4);
            ReadDfUnit(p, DfSource::Line);
            core::CommitStation(p);
            d.DfReadingTaken = true;
        } else if (d.DfReadingTaken) {
            d.DfReadingTaken = false;
            d.LastGoodFixTime = 0;
        }
    }
}

}  // namespace devices
