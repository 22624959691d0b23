// Modem-remote operation: the first port carries a telephone modem instead of a TNC, used to
// fetch station data from a dial-up information service. Dialling, the log-on lines the service
// expects, the records it sends back (taken like lines of a state file) and hanging up. Writes
// ModemState, ModemTime and TelInfoText.
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "files/state_file.h"
#include "transmit/tnc_control.h"
#include "ui/help_print.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace transmit {

namespace {

// A number the way the service reads it: a leading blank (or "-") and a trailing blank.
std::string Printed(double value) {
    return core::Str(value) + " ";
}

void LogOn(Program& p) {
    ui::ShowBottomLine(p, " Logging on...", Colour::White);
    const auto& view = p.maps.view;
    std::string lines[] = {
        "v,ZOL844," + Printed(core::kStationCapacity) + ", 50",
        "c," + Printed(std::round(view.cursorLat * 10)) + "," +
            Printed(std::round(view.cursorLon * 10)) + "," + Printed(view.viewRange),
        "p," + p.stations.lines[0].Str(),
        "l," + p.stations.OtherList[0].Str(),
    };
    for (const std::string& line : lines) WriteTnc(p, line + "\r");
}

// The FILE items of a telephone modem, chosen on a station without one.
void NoModem(Program& p) {
    ui::ShowAfterCommand(p,
                         " FILE Get and HngUp need a telephone modem: Modem-remote at SETUP Ports",
                         Colour::Yellow);
}

}  // namespace

void ModemDial(Program& p) {
    auto& tnc = p.tnc;
    if (!tnc.ModemRemote) {
        NoModem(p);
        return;
    }
    int port = TncPort(p);
    if (port != 0) {
        p.platform.serial.SetDtr(port, true);
        p.platform.serial.SetRts(port, true);
    }
    WaitSeconds(p, 0.1f);
    SendTncCommand(p, "ATV1");
    ui::ShowTextFile(p, "ZOLTtel.sys", ui::kSystemDirectory);
    if (tnc.TelInfoText.empty()) tnc.TelInfoText = tnc.ServiceLabel;
    ui::TextAnswer answer = ui::AskText(p, tnc.TelInfoText, "Dial which Number");
    std::string number;
    if (answer.result == core::UpperCase(tnc.ServiceLabel)) {
        number = tnc.ServiceNumber;
    } else {
        number = answer.typed;
        tnc.TelInfoText = answer.typed;
    }
    SendTncCommand(p, "ATDT" + number);
    ui::ShowBottomLine(p, " Dialing..", Colour::Yellow);
    tnc.ModemTime = p.Now();
    tnc.ModemState = kModemDialling;
}

void ModemLineReceived(Program& p, std::string_view line) {
    auto& tnc = p.tnc;
    p.screen.Print(p.core.TextRows, 1, core::PadRight(core::Left(line, 78), 80),
                   p.ui.ForegroundColour);
    if (line.substr(0, 7) == "CONNECT") {
        LogOn(p);
        return;
    }
    bool end = files::LoadStateRecord(p, line);
    tnc.ModemTime = p.Now();
    if (tnc.ModemState == kModemDialling) tnc.ModemState = kModemLoggedOn;
    if (end) ModemHangUp(p);
}

void ModemHangUp(Program& p) {
    auto& tnc = p.tnc;
    if (!tnc.ModemRemote) {
        NoModem(p);
        return;
    }
    if (tnc.ModemState == kModemDialling) {
        // No answer seen yet: the service may still be listening, so it gets the log-on.
        LogOn(p);
    } else {
        ui::ShowNotice(p, "Hanging up Modem", Colour::Yellow);
        WaitSeconds(p, 1.1f);
        WriteTnc(p, "+++");
        WaitSeconds(p, 1.1f);
        SendTncCommand(p, "ATH");
        WaitSeconds(p, 0.1f);
        int port = TncPort(p);
        if (port != 0) p.platform.serial.SetDtr(port, false);
    }
    if (tnc.ModemState > kModemIdle) tnc.ModemState -= 1;
}

}  // namespace transmit
