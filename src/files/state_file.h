#pragma once
// State files: the received data saved on exit, on demand, at midnight and over a network
// directory, and read back at start-up.
#include <string_view>

struct Program;

namespace files {

void SaveState(Program& p, std::string_view name);
void LoadState(Program& p, std::string_view name, bool merge);
void ClearState(Program& p);
// Takes one record as a line of a state file would be taken (the dial-up service sends its data
// this way); true when the record ends the exchange.
bool LoadStateRecord(Program& p, std::string_view line);
// The master/slave exchange of the duty cycle.
void NetworkExchange(Program& p);
// The midnight save, when the operator asked for it.
void MidnightSave(Program& p);

}  // namespace files
