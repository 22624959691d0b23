#pragma once
// State files: the received data saved on exit, on demand, at midnight and over a network
// directory, and read back at start-up.
#include <string>
#include <string_view>

struct Program;

namespace files {

// A file name as the operator types it, completed: "B" is "BACKUP"; a name without a "." from
// its third character on gets "." + extension; a name with a drive, or beginning with "\" or
// "..", stays as typed; any other goes into directory.
std::string CompleteFileName(std::string_view name, std::string_view directory,
                             std::string_view extension);
// Saves under the name as given (a typed name is completed by the caller).
void SaveState(Program& p, std::string_view name);
// Loads a file; the name is completed with "BAKS" and "BK".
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
