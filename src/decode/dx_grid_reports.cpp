// DX spots and grid squares. Not decoded yet: a locator gives no position (label "c"), a
// grid-square report is left to the text entry, and a spot is taken without effect.
#include "decode/dx_grid_reports.h"

namespace decode {

GridSquare DecodeGridSquare(Program& p, std::string_view text, int start, std::string_view call) {
    (void)p;
    (void)text;
    (void)start;
    (void)call;
    return GridSquare{{}, "c"};
}

bool GridSquareReport(Program& p, std::string& line, int s, int c) {
    (void)p;
    (void)line;
    (void)s;
    (void)c;
    return false;
}

void DecodeDxSpot(Program& p, std::string& line, int c) {
    (void)p;
    (void)line;
    (void)c;
}

}  // namespace decode
