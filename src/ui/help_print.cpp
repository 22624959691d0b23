// Printing of arriving lines.
#include "ui/help_print.h"

#include "core/program.h"

namespace ui {

void PrintStationLine(Program& p, std::string_view line) {
    // Bit 8 of the print mode prints status and position lines.
    if ((p.ui.PrintMode & 8) == 0) return;
    p.platform.printer.PrintLine(line);
}

}  // namespace ui
