// State files are not written or read yet.
#include "files/state_file.h"

#include "core/program.h"

namespace files {

void SaveState(Program& p, std::string_view name) {
    (void)p;
    (void)name;
}

void LoadState(Program& p, std::string_view name, bool merge) {
    (void)p;
    (void)name;
    (void)merge;
}

void ClearState(Program& p) { (void)p; }

bool LoadStateRecord(Program& p, std::string_view line) {
    (void)p;
    return line.substr(0, 2) == "e,";
}

void NetworkExchange(Program& p) { (void)p; }

void MidnightSave(Program& p) { (void)p; }

}  // namespace files
