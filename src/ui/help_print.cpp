// Text files on the screen and printing of arriving lines: the print mode's bits choose which
// kinds reach the printer. The text viewer shows the first page of the file and returns; paging
// through it with the keys comes with the help menu.
#include "ui/help_print.h"

#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"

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
    int mode = p.ui.PrintMode;
    char sym = line.size() >= core::SymCodeColumn ? line[core::SymCodeColumn - 1] : ' ';
    char type = line.size() >= core::ReportTypeColumn ? line[core::ReportTypeColumn - 1] : ' ';
    bool print = false;
    if (mode & 64) {
        print = true;
    } else if (mode & 32) {
        print = sym == '_';
    } else if (mode & 4) {
        print = type == '*';
    }
    if (print) p.platform.printer.PrintLine(line);
}

}  // namespace ui
