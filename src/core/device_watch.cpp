// Telling the operator about lost and returning devices, and initialising a TNC that is back.
#include "core/device_watch.h"

#include "core/program.h"
#include "core/waiting.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"
#include "ui/status_lines.h"

namespace core {

namespace {

constexpr int kLostColour = Colour::LightRed;
constexpr int kBackColour = Colour::LightGreen;

}  // namespace

std::string PortRole(const Program& p, int port) {
    if (port == 0) return {};
    if (port == transmit::TncPort(p)) {
        if (p.tnc.ModemRemote) return "Modem";
        if (p.tnc.TncPresent) return "TNC";
    }
    if (port == transmit::DevicePort(p)) {
        const auto& d = p.devices;
        if (d.GpsEnabled) return "GPS";
        if (d.WxStationKind != devices::kWxNone) return "WX station";
        if (d.DfUnitKind != devices::kDfNone) return "DF unit";
        if (d.NmeaOutput) return "NMEA output";
    }
    return {};
}

double SecondsUntilDeviceRetry(Program& p) {
    return p.platform.serial.SecondsUntilRetry(RunSeconds(p));
}

void WatchDevices(Program& p) {
    auto& serial = p.platform.serial;
    serial.RetryLost(RunSeconds(p));
    for (int port = 1; port <= platform::SerialPorts::kPortCount; ++port) {
        while (std::optional<platform::PortChange> change = serial.TakeChange(port)) {
            std::string role = PortRole(p, port);
            if (role.empty()) continue;
            std::string where = role + " on COM" + std::to_string(port);
            bool lost = *change == platform::PortChange::Lost;
            transmit::MarkPortLost(p, port, lost);
            ui::ShowStatusLine(p);
            if (lost) {
                ui::ShowPromptLine(p, where + " lost: " + serial.LostReason(port), kLostColour);
                continue;
            }
            // Told once the TNC has been initialised again, so that the redraws of the
            // initialisation do not cover the notice.
            if (port == transmit::TncPort(p)) transmit::InitializeTnc(p, 1);
            ui::ShowPromptLine(p, where + " is back", kBackColour);
        }
    }
}

}  // namespace core
