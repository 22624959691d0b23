#pragma once
// Where the station's data tree lives on this computer, and filling a fresh one from the tree
// that comes with the program, so that a first start finds its maps, symbol tables and TNC
// files in place.
#include <string>

namespace platform {

// $XDG_DATA_HOME/zolt, or ~/.local/share/zolt.
std::string DefaultDataDirectory();

// When dir is missing or empty: creates it and copies the bundled tree into it (the copies are
// writable by the owner even when the bundled tree is not). A directory with anything in it is
// left alone. False when dir cannot be used; message then says why, and otherwise tells what
// was done (empty when nothing was).
bool PrepareDataDirectory(const std::string& dir, const std::string& bundledDir,
                          std::string& message);

}  // namespace platform
