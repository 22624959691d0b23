#pragma once
// The key dispatcher: once per main-loop pass it takes at most one key (a queued one first) and
// runs that key's command from the key tables.
#include <string>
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

// Queues a key (one character, or a zero and a scan code) that the next pass takes before the
// keyboard, as if the operator had typed it.
void QueueKey(Program& p, std::string key);
// The command now running counts as the XMT command: what it transmits goes out even when not due.
void TakeAsXmtCommand(Program& p);
// The command is over: no command key stands any more (nothing counts as forced or as typed).
void EndCommand(Program& p);

}  // namespace ui
