// Text files on the screen and printing of arriving lines. The text viewer shows the first page
// of the file and returns; paging through it with the keys comes with the help menu.
#include "ui/help_print.h"

#include <string>

#include "core/number_text.h"
#include "core/program.h"

namespace ui {

void ShowTextFile(Program& p, std::string_view name, int where) {
    std::string full(name);
    if (core::InStr(std::string(core::Right(full, 4)), ".") == 0) full += ".TXT";
    if (where != kNameAsTyped) full = (where == kSystemDirectory ? "SYSTEM\\" : "README\\") + full;
    int pageRows = p.core.TextRows - (where == kSystemDirectory ? 2 : 3);
    p.screen.Clear();
    p.screen.Print(1, 1, "Loading " + full + "...", p.ui.ForegroundColour);
    platform::FileRead file = p.platform.files.Read(full);
    if (file.fault != platform::Fault::None) return;
    int row = 1;
    for (const std::string& line : platform::SplitLines(file.bytes)) {
        if (row > pageRows) break;
        p.screen.Print(row++, 1, core::PadRight(line, 80), p.ui.ForegroundColour);
    }
}

void PrintStationLine(Program& p, std::string_view line) {
    // Bit 8 of the print mode prints status and position lines.
    if ((p.ui.PrintMode & 8) == 0) return;
    p.platform.printer.PrintLine(line);
}

}  // namespace ui
