#pragma once
// The operator's file commands: FILE Load, Appnd, Save, New and Ethrnet, and the quit dialog
// with its saves. Each asks its questions, does its work through the state file, and shows what
// came of it.
#include <string>
#include <string_view>

#include "files/file_writes.h"
#include "ui/prompts.h"

struct Program;

namespace files {

// The name answered at a file prompt: a host path ("/...") exactly as typed, any other name as
// the prompt upper-cased it; blanks around it removed.
std::string TypedFileName(const ui::TextAnswer& answer);
// Lists the files matching a pattern by name, in columns from a row down, as many as fit.
void ShowFileListing(Program& p, std::string_view pattern, int firstRow);

// FILE Load: a saved state in place of the received data.
void FileLoad(Program& p);
// FILE Appnd: a saved state added to the received data.
void FileAppend(Program& p);
// FILE Save: the state under a proposed or typed name, with the history and LOG files.
void FileSave(Program& p);
// FILE New: empties the received data.
void FileNew(Program& p);
// FILE Ethrnet: the network role, directory and period.
void FileEthernet(Program& p);

// The quit dialog (Q): Q saves under a typed name, X as BACKUP, ESC ends without saving, any
// other key resumes. A save that fails ends nothing: the operator is told and asked again.
void QuitDialog(Program& p);
// The end with X, also the end asked for from outside (a signal): the TNC gets its own settings
// back, the state is saved to BAKS\BACKUP.BK and the program is to end. When the save fails it
// is reported and nothing ends: false.
bool ExitAndSave(Program& p, OnFailure onFailure = OnFailure::WaitForKey);

}  // namespace files
