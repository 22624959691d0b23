// Monitor lines are taken from the TNC port and shown on the bottom row.
#include "decode/monitor_line.h"

#include "core/program.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace decode {

void TakeMonitorLine(Program& p) {
    std::string line = transmit::ReadTncLine(p, 1);
    ProcessMonitorLine(p, line);
}

void ProcessMonitorLine(Program& p, std::string line) {
    core::StationLine candidate;
    DecodeMonitorLine(p, line, candidate);
}

void DecodeMonitorLine(Program& p, std::string& line, core::StationLine& candidate) {
    (void)candidate;
    ShowPacketLine(p, 6, line);
}

void ShowPacketLine(Program& p, int column, std::string_view text) {
    p.screen.Print(p.core.TextRows, column, text, p.ui.ForegroundColour);
}

void ShowViewBuffer(Program& p) { (void)p; }

}  // namespace decode
