#pragma once
// How the station writes its own files (state, track-history and LOG files) and tells the
// operator when one cannot be written. Every write replaces the file whole through the file
// layer's temporary file and rename, so a failed or interrupted save leaves the old file as it
// was; the failure is named on the prompt row with its reason. Start-up sweeps what a crash left.
#include <string>
#include <string_view>

#include "platform/fault.h"

struct Program;

namespace files {

// What a failure does: an operator's save waits for a key so that it is read; a save the
// station makes by itself (network, midnight, a full track memory) must not hold the station
// and only shows it; a failure already told is not told again.
enum class OnFailure { WaitForKey, ShowOnly, Quiet };

// Shows " SAVE FAILED (reason): name" (or another verb) on the prompt row in red; with
// WaitForKey, waits for a key; with Quiet, does nothing.
void ReportFileFailure(Program& p, std::string_view verb, std::string_view name,
                       platform::Fault fault, OnFailure onFailure);
// Replaces the file with the bytes; false (reported, old file unchanged) when it cannot.
bool WriteStationFile(Program& p, std::string_view name, std::string_view bytes,
                      OnFailure onFailure);
// Adds the bytes at the end of the file, which is made when missing; the whole file is replaced
// in one step, so a failure leaves what was there.
bool AppendStationFile(Program& p, std::string_view name, std::string_view bytes,
                       OnFailure onFailure);
// Removes the temporary files an interrupted save left in the directories the station writes.
void RemoveCrashLeftovers(Program& p);

}  // namespace files
