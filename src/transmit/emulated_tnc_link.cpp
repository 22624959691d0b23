// The TNC link's side of TNCs the station only emulates (a KISS TNC, a network line server):
// such a TNC is always worked as a plain text-mode TNC, and what its device has to tell about
// its far end is shown once on the prompt row. Writes the TNC type settings.
#include "core/program.h"
#include "platform/emulated_tnc.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace transmit {

bool TncIsEmulated(const Program& p) {
    int port = TncPort(p);
    if (port == 0) return false;
    return platform::KindOfEmulatedTnc(p.platform.serial.Description(port)) !=
           platform::EmulatedTncKind::None;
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
        if (!notice.empty() && !p.core.TextScreenOn) ui::ShowPromptLine(p, " " + notice, 12);
    }
}

}  // namespace transmit
