// One serial port shared by the TNC and a GPS through an outside switch. In HSP mode the switch
// follows the port's DTR line (set: TNC, clear: GPS); in ESP mode the TNC itself switches when
// it receives a Ctrl-E. The port stays on the TNC for GpsReadPeriod and on the GPS until a
// sentence is read or 2 s pass. Writes HspMode, HspToGpsTime and HspOnGps; the GPS read period
// restarts through the devices' operation.
#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"
#include "devices/nmea_gps.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace transmit {

namespace {

constexpr float kGpsSideSeconds = 2;

bool OnGpsSide(Program& p, int port) {
    if (p.tnc.HspMode == kHspByDtr) return !p.platform.serial.Dtr(port);
    return p.tnc.HspOnGps;
}

}  // namespace

void HspSwitch(Program& p, bool toGps) {
    auto& tnc = p.tnc;
    auto& serial = p.platform.serial;
    int port = TncPort(p);
    if (port == 0) return;
    if (toGps) {
        if (tnc.HspMode == kHspByDtr) {
            serial.SetDtr(port, false);
        } else if (tnc.HspMode == kHspByCtrlE) {
            WriteTnc(p, "\x05");
        }
        tnc.HspToGpsTime = p.Now();
        tnc.HspOnGps = true;
        ui::ShowNotice(p, "Toggling for NMEA...", Colour::LightGreen);
        return;
    }
    serial.SetDtr(port, true);
    serial.SetRts(port, true);
    tnc.HspOnGps = false;
    ui::ShowNotice(p, "HSP returned to TNC...", Colour::LightRed);
    devices::RestartFixPeriod(p, p.Now());
    WaitSeconds(p, 0.1f);
    // The tail of the GPS data is not for the monitor-line reader.
    for (int rounds = 0; rounds < 64; ++rounds) {
        std::size_t n = serial.BytesWaiting(port);
        if (n == 0) break;
        serial.Read(port, n);
    }
}

void HspPoll(Program& p) {
    int port = TncPort(p);
    if (port == 0 || p.tnc.HspMode == kHspOff) return;
    float now = p.Now();
    if (!OnGpsSide(p, port)) {
        if (core::Elapsed(now, p.devices.LastGoodFixTime) > p.tnc.GpsReadPeriod) {
            // The packet-view screen is left alone: the operator is watching the TNC.
            if (p.core.DisplayMode.rfind("VIEW", 0) == 0) {
                devices::RestartFixPeriod(p, now);
            } else {
                HspSwitch(p, true);
            }
        }
    } else if (core::Elapsed(now, p.tnc.HspToGpsTime) > kGpsSideSeconds) {
        HspSwitch(p, false);
        ui::ShowNotice(p, "HSP PORT TIME OUT...", Colour::Yellow);
    }
}

void ShareTncPortBySwitch(Program& p, int hspMode) {
    p.tnc.HspMode = hspMode;
}

}  // namespace transmit
