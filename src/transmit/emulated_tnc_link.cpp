// The TNC link's side of TNCs the station only emulates (a KISS TNC, a network line server):
// such a TNC is always worked as a plain text-mode TNC, what a device has to tell the operator
// besides its losses is shown once on the prompt row, and the port set-up shows where each port
// leads. Writes the TNC type settings.
#include "core/program.h"
#include "platform/emulated_tnc.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace transmit {

namespace {

// A description as the wiring row shows it: short enough for three to fit on one row.
std::string Shortened(const std::string& description) {
    constexpr std::size_t kLongest = 30;
    if (description.size() <= kLongest) return description;
    return description.substr(0, kLongest - 2) + "..";
}

}  // namespace

bool PortIsEmulatedTnc(const Program& p, int port) {
    return port != 0 && platform::KindOfEmulatedTnc(p.platform.serial.Description(port)) !=
                            platform::EmulatedTncKind::None;
}

bool TncIsEmulated(const Program& p) {
    return PortIsEmulatedTnc(p, TncPort(p));
}

std::string PortWiringText(const Program& p) {
    std::string text = " PORTS.TXT:";
    bool any = false;
    for (int port = 1; port <= platform::SerialPorts::kPortCount; ++port) {
        const std::string& d = p.platform.serial.Description(port);
        if (d.empty() || d == "none") continue;
        text += (any ? "  COM" : " COM") + std::to_string(port) + " " + Shortened(d);
        any = true;
    }
    return any ? text : text + " nothing connected";
}

void WorkEmulatedTncAsPlain(Program& p) {
    if (!TncIsEmulated(p)) return;
    // The emulator speaks the plain command set and prints plain monitor lines; another type
    // would read its lines in the wrong layout.
    p.tnc.TncType = kTncPlain;
    p.tnc.DualBandTnc = kSingleBand;
}

void ShowDeviceNotices(Program& p) {
    auto& serial = p.platform.serial;
    for (int port = 1; port <= platform::SerialPorts::kPortCount; ++port) {
        platform::SerialDevice* device = serial.Device(port);
        if (device == nullptr || !serial.IsOpen(port)) continue;
        std::string notice = device->TakeNotice();
        if (!notice.empty() && !p.core.TextScreenOn)
            ui::ShowPromptLine(p, " " + notice, Colour::LightRed);
    }
}

std::optional<platform::line_server::MapArea> ShownMapArea(const Program& p) {
    const auto& v = p.maps.view;
    if (!(v.viewRange > 0)) return std::nullopt;
    return platform::line_server::AreaOfView(v.centreLat, v.centreLon, v.viewRange);
}

}  // namespace transmit
