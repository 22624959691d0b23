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
struct ConfigDamage;

// Reads the configuration file; false when it is missing or damaged (the caller runs
// NewUserSetup). A damaged file is not read at all: the settings keep their defaults, and
// damage (when given) tells the line that could not be read.
bool LoadConfiguration(Program& p, ConfigDamage* damage = nullptr);
// Tells the operator (on the screen and the console) which line of the configuration file
// could not be read, and moves the file aside to the same name with the extension "BAD" (or
// "BA1".."BA9" when that is taken), so that nothing of it is lost and the first-run questions
// start a new one.
void SetAsideDamagedConfiguration(Program& p, const ConfigDamage& damage);
void SaveConfiguration(Program& p);
// Whether the own position or a setting differs from the configuration file (always, when there
// is none). What the station changes by itself does not count: the time stamp of the own line,
// the own position while a GPS gives it, the map view (the saved state keeps it) and the hourly
// path-limit step.
bool SettingsChangedSinceSave(Program& p);
void NewUserSetup(Program& p);

}  // namespace files
