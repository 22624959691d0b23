#pragma once
// The configuration file "\CFIG843." + extension: the operator's settings and the own station's
// identity, read once at start-up and written by SETUP SAVE; the first-run questions when it is
// missing; the command-line rules that choose it.
#include <string_view>

struct Program;

namespace files {

// "/XXX" chooses the extension; a command line ending in "/N" keeps "ZOL" and skips the state.
void ApplyCommandLine(Program& p, std::string_view commandLine);
// Gives every persisted setting its default.
void ApplyDefaults(Program& p);
// Reads the configuration file; false when it is missing (the caller runs NewUserSetup).
bool LoadConfiguration(Program& p);
void SaveConfiguration(Program& p);
void NewUserSetup(Program& p);

}  // namespace files
