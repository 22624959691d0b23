#pragma once
// State files: the received data saved on exit, on demand, at midnight and over a network
// directory, and read back at start-up or on demand.
#include <string>
#include <string_view>

#include "files/file_writes.h"
#include "platform/fault.h"

struct Program;

namespace files {

// A file name as the operator types it, completed: "B" is "BACKUP"; a name without a "." from
// its third character on gets "." + extension; a name with a drive, or beginning with "\",
// ".." or "/" (a host path), stays as typed; any other goes into directory.
std::string CompleteFileName(std::string_view name, std::string_view directory,
                             std::string_view extension);
// Whether a completed name is the exit's own file, BACKUP.BK (in any directory).
bool IsBackupName(std::string_view file);

// Saves under the name as given (a typed name is completed by the caller), then the track
// history and LOG files when they are asked for. False when a file could not be written: the
// failure was reported as asked, and the old file is unchanged.
bool SaveState(Program& p, std::string_view name, OnFailure onFailure = OnFailure::WaitForKey);
// Loads a file; the name is completed with "BAKS" and "BK". A missing file (or directory) loads
// nothing and says nothing; a file that cannot be read is reported. Replacing clears the tables
// only once the file has been read.
platform::Fault LoadState(Program& p, std::string_view name, bool merge,
                          OnFailure onFailure = OnFailure::WaitForKey);
// The same for a name taken as given; reports nothing.
platform::Fault LoadStateFile(Program& p, std::string_view file, bool merge);
void ClearState(Program& p);
// Takes one record as a line of a state file would be taken (the dial-up service sends its data
// this way); true when the record ends the exchange.
bool LoadStateRecord(Program& p, std::string_view line);
// The master/slave exchange of the duty cycle.
void NetworkExchange(Program& p);
// At start-up: a master's first exchange comes a full period from now.
void StartNetworkPeriod(Program& p);
// The midnight save, when the operator asked for it.
void MidnightSave(Program& p);
// The operator asks for the midnight save, or no longer.
void ToggleMidnightSave(Program& p);

}  // namespace files
