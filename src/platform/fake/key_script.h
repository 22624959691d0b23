#pragma once
// Key scripts: what an operator would type, written down, for headless runs and for driving
// the window unattended. A script is a text with one item a line:
//   text CHARACTERS   types everything after the first blank, as it stands (UTF-8 allowed
//                     for the PC characters above 127)
//   key NAME          presses one named key (see key_names.h), e.g. "key Alt-X"
//   wait SECONDS      lets that much program time pass before the items after it
//   shot FILE         saves the shown page as a picture file at that moment
//   textshot FILE     saves the text cells of the shown page as a UTF-8 text file, one screen
//                     row a line, trailing blanks removed
// Lines starting with "#" are comments; blank lines are skipped. Item words ignore case.
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace platform {

enum class ScriptAction { Keys, Wait, Shot };
// What a shot saves: the picture (PNG) or the text cells.
enum class ShotKind { Picture, Text };

struct ScriptItem {
    ScriptAction action = ScriptAction::Keys;
    std::vector<Key> keys;  // Keys: typed in this order
    double seconds = 0;     // Wait
    std::string file;       // Shot: host path of the picture or text
    ShotKind shot = ShotKind::Picture;
    int line = 0;  // 1-based line of the script
};

struct ParsedScript {
    std::vector<ScriptItem> items;
    std::string error;  // empty when the whole script was understood
};

// Parses a whole script. At the first line that is not understood it stops with an error that
// names that line and nothing else is taken.
ParsedScript ParseKeyScript(std::string_view text);

}  // namespace platform
