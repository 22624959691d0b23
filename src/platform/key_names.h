#pragma once
// Names of the keys the station reacts to ("Enter", "F8", "Ctrl-N", "Alt-X", "Shift-F1"), as
// key scripts write them and as test legends and diagnostics print them. One table maps each
// name to its key; the lookup ignores letter case.
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

// The key a name stands for: a name from the table in any letter case, or a single character
// taken as that character (case kept). Nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

// A readable name: the table's name of the key, the character itself for a printable one,
// else "Char-N" or "Ext-N" with the code.
std::string KeyName(const Key& key);

}  // namespace platform
