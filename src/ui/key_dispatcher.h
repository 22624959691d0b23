#pragma once
// The key dispatcher: once per main-loop pass it takes at most one key (a queued one first) and
// runs that key's command from the key tables.
#include <string_view>

struct Program;

namespace ui {

// Handles one key; false when no key was waiting.
bool KeyDispatcher(Program& p);
// Runs the command of a key given as its one- or two-character text.
void RunKey(Program& p, std::string_view key);
// Whether the key tables give the key (one character, or a zero and a scan code) a command.
bool KeyIsBound(std::string_view key);
// The quit dialog (key Q).
void QuitDialog(Program& p);

}  // namespace ui
