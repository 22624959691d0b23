// Printing of arriving lines: the print mode's bits choose which kinds reach the printer.
#include "ui/help_print.h"

#include "core/program.h"
#include "core/station_table.h"

namespace ui {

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
