#pragma once
// The LOG files and the track-history files, and the choice of a file to replay. A history file
// holds the track store's lines, a LOG file the LOG's lines, oldest first; both are named by
// the local day, hour and minute of the save and written only while logging is on or during an
// explicit save under a new name.
#include <string>

#include "files/file_writes.h"

struct Program;

namespace files {

// Who asks for a history save: a state save, or the track store being full.
enum class HistoryCall { Save, StoreFull };

// "HSTS\TK" + day, hour and minute + ".HST"; "LOGS\BL" + the same + ".LOG".
std::string HistoryFileName(const Program& p);
std::string LogFileName(const Program& p);

// Writes the track store to the history file and empties it, while logging is on or histories
// are asked for; a second save within the same minute adds to the file of that name. With
// neither, a full store loses its oldest ten points instead. False when a wanted file could not
// be written (the store is then unchanged).
bool SaveHistoryFile(Program& p, HistoryCall call, OnFailure onFailure);
// Writes the LOG to the LOG file, while logging is on or histories are asked for, and marks the
// line the save ended with. A second save within the same minute adds only the lines the file
// does not end with already. False when a wanted file could not be written.
bool SaveLogFile(Program& p, OnFailure onFailure);
// Logging on or off (CONTROLS Log): while it is on the LOG and the track store go to files.
void ToggleLogging(Program& p);
// The full LOG is to be saved (LogSaveRequested): the duty cycle saves it on its next pass.
void RequestLogSave(Program& p);
// The duty cycle's step: a LOG save asked for is taken and done, a failure shown.
void SaveRequestedLog(Program& p);
// FILE Replay: lists the history files, asks for one (or a state file from BAKS) and hands it to
// the replay.
void ChooseReplayFile(Program& p);

}  // namespace files
