#pragma once
// The named digipeater paths and the alternates drawn by chance: choosing the path a frame
// takes, selecting a saved path by its two-letter name, the OPS Digipath and OPS Unproto
// dialogs and the saved-path list page. Writing a path into the TNC is the TNC link's
// ApplyUnprotoPath; this file decides which path that is.
#include <string>
#include <string_view>

struct Program;

namespace transmit {

enum class Alternates { Allowed, NotAllowed };

// Before a transmission. With alternates allowed, PendingPath starts from DigiPath and each
// alternate slot 1..3 is drawn in turn (the last one drawn wins, each is written to the TNC at
// once); either way PendingPath is then brought into the TNC when it differs from TncPath.
void ChoosePath(Program& p, Alternates alternates);
// Looks a two-letter name up in the path table; when found, PendingPath becomes that path and
// is applied at once. Returns whether the name was found.
bool ApplyNamedPath(Program& p, std::string_view name);

// The OPS Digipath prompt: the menu words and the names of entries 1..12.
std::string DigipathPrompt(const Program& p);
void DigipathMenu(Program& p);
// OPS Unproto: the TNC's own UNPROTO is read back, the operator enters a new path.
void EnterUnprotoPath(Program& p);
// The saved-path list page with the share of each alternate.
void ListPaths(Program& p);

}  // namespace transmit
