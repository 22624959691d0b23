// The TNC link. Opens the TNC port and the device port from the settings, paces commands to the
// TNC's speed, and splits what the TNC sends into lines: one accumulator serves monitor lines and
// command answers alike. Writes TncState.
#include "transmit/tnc_control.h"

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"

namespace transmit {

int PortNumber(std::string_view portName) {
    if (core::UpperCase(core::Left(portName, 3)) != "COM") return 0;
    char c = core::CharAt(portName, 4);
    return c >= '1' && c <= '4' ? c - '0' : 0;
}

int TncPort(const Program& p) { return PortNumber(p.tnc.TncPortName); }
int DevicePort(const Program& p) { return PortNumber(p.tnc.DevicePortName); }

void WaitSeconds(Program& p, float seconds) {
    if (seconds <= 0.1f) {
        float baud = p.tnc.TncBaud;
        float factor = baud <= 1200 ? 8.0f : (baud == 2400 ? 4.0f : 2.0f);
        if (p.tnc.TncType == 8 || p.tnc.TncType == 9) factor *= 2;
        seconds *= factor;
    }
    float start = p.Now();
    for (;;) {
        float now = p.Now();
        if (now < start) start = now;  // midnight: the clock fell back to 0
        float left = seconds - (now - start);
        if (left <= 0) return;
        core::IdleFor(p, left);
    }
}

void WriteTnc(Program& p, std::string_view text) {
    int port = TncPort(p);
    if (port == 0) return;
    platform::Fault f = p.platform.serial.Write(port, text);
    if (f != platform::Fault::None) core::ReportFault(p, f);
}

void SendTncCommand(Program& p, std::string_view text) {
    WriteTnc(p, std::string(text) + "\r");
    WaitSeconds(p, 0.05f);
}

std::string ReadTncLine(Program& p, float timeoutSeconds) {
    std::string& acc = p.tnc.Accumulator;
    int port = TncPort(p);
    float start = p.Now();
    std::string line;
    for (;;) {
        if (core::Elapsed(p.Now(), start) >= timeoutSeconds) {
            line.swap(acc);
            acc.clear();
            break;
        }
        auto cr = acc.find('\r');
        if (cr != std::string::npos) {
            line.assign(acc, 0, cr);
            acc.erase(0, cr + 1);
            break;
        }
        std::size_t waiting = port ? p.platform.serial.BytesWaiting(port) : 0;
        if (port && p.platform.serial.TakeOverflow(port)) {
            core::ReportFault(p, platform::Fault::CommBufferOverflow);
        }
        if (waiting > 0) {
            acc += p.platform.serial.Read(port, waiting);
        } else {
            core::IdleFor(p, platform::kIdleStepSeconds);
        }
    }
    // Leading control characters go, except the code 2 some TNCs put before a monitor line.
    std::size_t drop = 0;
    while (drop < line.size() && static_cast<unsigned char>(line[drop]) < 32 && line[drop] != 2) {
        ++drop;
    }
    line.erase(0, drop);
    p.tnc.TncLine = line;
    return line;
}

void FlushTncInput(Program& p) {
    if (!p.tnc.TncPresent) return;
    WaitSeconds(p, 0.02f);
    int port = TncPort(p);
    if (port == 0) return;
    std::size_t n = p.platform.serial.BytesWaiting(port);
    if (n > 0) p.platform.serial.Read(port, n);
    p.platform.serial.TakeOverflow(port);
    p.tnc.Accumulator.clear();
}

void OpenPorts(Program& p) {
    auto& serial = p.platform.serial;
    p.devices.LastGoodFixTime = p.Now() - p.tnc.GpsReadPeriod + 5;
    p.transmit.NextStatusTime = p.Now() + 8;
    p.transmit.NextPositionTime = p.Now() + 2;
    if (p.tnc.TncPresent || p.tnc.ModemRemote) {
        int port = TncPort(p);
        if (port != 0) {
            platform::Fault f = serial.Open(port, static_cast<int>(p.tnc.TncBaud));
            if (f != platform::Fault::None) core::ReportFault(p, f);
        }
        InitializeTnc(p, 1);
    }
    bool device = p.devices.GpsEnabled || p.devices.WxStationKind != 0 ||
                  p.devices.DfUnitKind != 0 || p.devices.NmeaOutput;
    int port2 = DevicePort(p);
    if (device && port2 != 0) {
        platform::Fault f = serial.Open(port2, static_cast<int>(p.tnc.DeviceBaud));
        if (f != platform::Fault::None) core::ReportFault(p, f);
    }
}

void InitializeTnc(Program& p, int mode) {
    (void)p;
    (void)mode;
}

void RestoreTnc(Program& p, char quitChoice) {
    (void)p;
    (void)quitChoice;
}

void PortSetupDialog(Program& p) { (void)p; }

void TncTerminal(Program& p, char choice, std::string_view trigger) {
    (void)p;
    (void)choice;
    (void)trigger;
}

void HspPoll(Program& p) { (void)p; }

void ModemLineReceived(Program& p, std::string_view line) {
    (void)p;
    (void)line;
}

void ModemHangUp(Program& p) { (void)p; }

}  // namespace transmit
