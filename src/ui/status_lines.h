#pragma once
// The two status rows at the foot of the screen: the settings line (ports, devices, rates,
// aliases, alternate paths, map list) and the control line (the operator's switches and path).
#include <string>

struct Program;

namespace ui {

std::string StatusLineText(const Program& p);
std::string ControlLineText(Program& p);
// Prints the status line, then the control line, and boxes both rows in light red.
void ShowStatusLine(Program& p);
void ShowControlLine(Program& p);

}  // namespace ui
