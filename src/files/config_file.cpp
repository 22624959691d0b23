// The configuration file. (Reading and writing its lines comes with the settings table.)
#include "files/config_file.h"

#include "core/program.h"

namespace files {

void ApplyCommandLine(Program& p, std::string_view commandLine) {
    (void)p;
    (void)commandLine;
}

void ApplyDefaults(Program& p) { (void)p; }

bool LoadConfiguration(Program& p) {
    (void)p;
    return false;
}

void SaveConfiguration(Program& p) { (void)p; }

void NewUserSetup(Program& p) { (void)p; }

}  // namespace files
