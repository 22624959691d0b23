// The port set-up dialog (SETUP Ports and the first run) and the GPS/WX/DF rates questions:
// which ports lead to the TNC or modem and to the second device, the TNC's speed, band and
// type, the device's kind and speed. Two ports that cannot work together send the operator
// through the dialog again. Writes TncState; the device settings it asks for go through the
// devices' setting operations.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "devices/device_settings.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace transmit {

namespace {

// The whole part of a typed number, kept within a range no answer needs to leave.
int WholeNumber(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -9999.0f, 9999.0f));
}

std::string PortName(int port) {
    return "COM" + std::to_string(port) + ":";
}

int AskPort(Program& p, float proposal, std::string_view question) {
    ui::AskNumber(p, proposal, question);
    return WholeNumber(proposal);
}

int TypeFromAnswer(std::string_view answer) {
    switch (core::CharAt(answer, 1)) {
        case 'A':
            return kTncAea;
        case 'K':
            return kTncKantronics;
        case 'T':
            return kTncThD7;
        case 'P':
            return kTncPacComm;
        case 'D':
            return kTncDualPico;
        default:
            return kTncPlain;
    }
}

void AskTncQuestions(Program& p) {
    auto& tnc = p.tnc;
    ui::AskNumber(p, tnc.TncBaud, "TNC baudrate");
    if (ui::AskKey(p, "Band HF or VHF [VHF]") == "H") {
        tnc.HfBand = true;
        tnc.DigiPath.clear();  // HF is worked without a digipeater path
    } else {
        tnc.HfBand = false;
    }
    tnc.TncType = TypeFromAnswer(
        ui::AskKey(p, "Type of TNC (AEA, Dual-Pico, KANTRONICS, PacComm, TH-D7 or OTHER"));
    if (tnc.TncType == kTncDualPico) {
        ui::ShowPromptLine(p, "U Must use alt-S-GPS-MODES-ESP now to set up ^E SWITCH",
                           Colour::Yellow);
    }
    std::string dual = ui::AskKey(p, "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
    tnc.DualBandTnc = dual == "K" ? kDualBandKam : (dual == "A" ? kDualBandAea : kSingleBand);
}

// Where the ports lead is the operator's wiring in PORTS.TXT, not a question of the dialog;
// it is shown above the questions so that the right port is chosen.
void ShowWiring(Program& p) {
    if (p.core.TextScreenOn) return;
    int row = p.core.TextRows - 2;
    p.screen.Print(row, 1, core::PadRight(PortWiringText(p), 80), Colour::LightCyan);
    ui::OutlineRows(p, row, row, Colour::LightCyan);
}

// A KISS TNC or line server is worked as a plain TNC, whatever type was answered.
void WorkAsPlainTnc(Program& p, int port) {
    p.tnc.TncType = kTncPlain;
    p.tnc.DualBandTnc = kSingleBand;
    ui::ShowPromptLine(p,
                       " COM" + std::to_string(port) + " leads to " +
                           p.platform.serial.Description(port) + ": worked as a plain TNC (OTHER)",
                       Colour::LightCyan);
}

void AskWeatherQuestions(Program& p) {
    const auto& d = p.devices;
    std::string current = d.RainGaugeUnits == 127 ? ".2" : core::NumberText(d.RainGaugeUnits);
    std::string gauge =
        ui::AskText(p, current, "RainGuage in 100ths, 10ths, .2mm or none (100,10,.2 or 0)").result;
    if (gauge == "100" || gauge == "10") {
        devices::UseRainGauge(p, static_cast<float>(core::Val(gauge)));
    } else if (gauge == ".2") {
        devices::UseRainGauge(p, 127);
    } else {
        devices::UseRainGauge(p, 0);
    }
    if (ui::AskKey(p, "Davis or Ultimeter [U]") == "D") {
        devices::UseWeatherStation(p, ui::AskKey(p, "With Barometer(Y/N) [N]") == "Y"
                                          ? devices::kWxDavisBarometer
                                          : devices::kWxDavis);
    } else {
        devices::UseWeatherStation(p, devices::kWxUltimeter);
    }
}

// The second port of a dual-port station: which port, which device, its speed and rates.
void AskDeviceQuestions(Program& p) {
    auto& tnc = p.tnc;
    tnc.DevicePortName = "NONE";
    devices::ForgetSecondPortDevices(p);
    int port = AskPort(p, 0, "Which other COMM port will ZOLT use? (1,2,3,4 or 0)");
    if (port == 0) return;
    tnc.DevicePortName = PortName(port);
    std::string kind =
        ui::AskKey(p, "Type of device on " + tnc.DevicePortName + " (Df, Gps, Loran, OutGGA, WX)");
    switch (core::CharAt(kind, 1)) {
        case 'W':
            tnc.DeviceBaud = 2400;
            tnc.GpsReadPeriod = 15;
            AskWeatherQuestions(p);
            RatesDialog(p, false);
            return;
        case 'D': {
            tnc.DeviceBaud = 2400;
            tnc.GpsReadPeriod = 10;
            p.transmit.DeviceXmtPeriod = 20;
            std::string unit = ui::AskKey(p, "Doppler Systems (D), DFjr (J), or Q3ZAX [N]");
            if (unit == "D") {
                devices::UseDfUnit(p, devices::kDfDopplerSystems);
                tnc.DeviceBaud = 300;
            } else if (unit == "J") {
                devices::UseDfUnit(p, devices::kDfDfjr);
                tnc.DeviceBaud = 4800;
            } else {
                devices::UseDfUnit(p, devices::kDfQ3zax);
            }
            break;
        }
        case 'G':
        case 'L':
            devices::UseGps(p);
            p.transmit.DeviceXmtPeriod = 180;
            break;
        case 'O':
            devices::UseNmeaOutput(p, true);
            p.transmit.DeviceXmtPeriod = 20;
            break;
        default:
            tnc.DevicePortName = "NONE";
            return;
    }
    ui::AskNumber(p, tnc.DeviceBaud, "Device baudrate");
    RatesDialog(p, false);
}

}  // namespace

bool PortsConflict(int tncPort, int devicePort) {
    // No port is no conflict; COM1 and COM3 share an interrupt, as do COM2 and COM4.
    if (tncPort == 0 || devicePort == 0) return false;
    int product = tncPort * devicePort;
    return tncPort == devicePort || product == 3 || product == 8;
}

void PortSetupDialog(Program& p) {
    auto& tnc = p.tnc;
    if (tnc.ModemState > kModemIdle) ModemHangUp(p);
    for (int port = 1; port <= platform::SerialPorts::kPortCount; ++port) {
        p.platform.serial.Close(port);
    }
    for (;;) {
        // Each attempt starts from no TNC and no modem, so a refused answer leaves nothing.
        tnc.ModemRemote = false;
        tnc.TncPresent = false;
        p.transmit.XmtEnabled = false;
        devices::UseNmeaOutput(p, false);

        std::string how = ui::AskKey(p, "Operating Dual-ports, Modem-remote, or Single-port [S]");
        int tncPort = 0;
        if (how == "M") {
            tnc.TncBaud = 9600;
            tncPort = AskPort(p, 2, "Modem MUST be COM1/2 (or 3 with IRQ4 or 4 with IRQ3)");
            if (tncPort != 0) tnc.ModemRemote = true;
        } else {
            ShowWiring(p);
            tncPort = AskPort(p, 1, "Enter TNC COM port (1,2,3,4 or 0 for none)");
            if (tncPort != 0) {
                tnc.TncPresent = true;
                p.transmit.XmtEnabled = true;
                AskTncQuestions(p);
                if (PortIsEmulatedTnc(p, tncPort)) WorkAsPlainTnc(p, tncPort);
            }
        }
        if (how == "D") AskDeviceQuestions(p);

        if (!PortsConflict(tncPort, DevicePort(p))) {
            tnc.TncPortName = PortName(tncPort);
            return;
        }
        ui::ShowPromptLine(p, "*** PORT CONFLICT ***", Colour::Yellow);
        SoundCue(p, 12);
    }
}

void RatesDialog(Program& p, bool fromSetupMenu) {
    auto& d = p.devices;
    auto& tnc = p.tnc;
    auto& t = p.transmit;
    bool askRefresh = fromSetupMenu
                          ? !(d.SinglePortMode != devices::kSinglePortOff && tnc.HspMode == kHspOff)
                          : (!d.GpsEnabled || tnc.HspMode != kHspOff);
    if (askRefresh) {
        ui::AskNumber(p, tnc.GpsReadPeriod, "Enter GPS/LORAN/WX/DF screen refresh rate in secs");
        float least = 0;
        if (d.DfUnitKind != devices::kDfNone) least = 1;
        if (d.WxStationKind != devices::kWxNone || d.GpsEnabled ||
            (fromSetupMenu && d.StreetsMode)) {
            least = 5;
        }
        tnc.GpsReadPeriod = std::max(tnc.GpsReadPeriod, least);
    }
    ui::AskNumber(p, t.DeviceXmtPeriod, "Enter transmit rate for GPS/WX/DF packets in secs");
    t.NextPositionTime = p.Now();
    // The half-interval is taken from the answer as typed; only then is a short rate raised.
    t.PositionInterval = std::trunc(t.DeviceXmtPeriod / 2);
    if (t.DeviceXmtPeriod < 10) t.DeviceXmtPeriod = 10;
}

void SendDeviceReportsEvery(Program& p, float seconds) {
    p.transmit.DeviceXmtPeriod = seconds;
}

}  // namespace transmit
