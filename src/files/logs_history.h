#pragma once
// The LOG file and the track-history files.

struct Program;

namespace files {

void SaveLog(Program& p);

}  // namespace files
