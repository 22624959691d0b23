// The fixed message areas over the map. Each area prints its text padded to its width (so a
// short message wipes a longer earlier one) and outlines its box in the kind's colour.
#include "ui/message_areas.h"

#include <algorithm>
#include <string>

#include "core/number_text.h"
#include "core/program.h"

namespace ui {

namespace {

int TextColour(const Program& p) {
    return p.ui.ForegroundColour;
}

void BoxRow(Program& p, int row, int x1, int x2, int colour) {
    // Black means no outline: the text is still printed, but an outline already there is not
    // erased.
    if (colour == Colour::Black) return;
    int top = BoxTop(p, row);
    int bottom = RowTop(p, row + 1) - 1;
    p.screen.Box(x1, top, x2, bottom, colour);
}

// The row and column are 1-based text cells, while x1 and x2 are pixels, so the box can be wider
// than the text. On the text-only screen nothing is drawn.
void Area(Program& p, int row, int column, int width, std::string_view text, int colour, int x1,
          int x2) {
    if (p.core.TextScreenOn) return;
    p.screen.Print(row, column, core::PadRight(text, width), TextColour(p));
    BoxRow(p, row, x1, x2, colour);
}

}  // namespace

// Only stores the pair; text already on the screen keeps its colours until it is printed again.
void ChooseColours(Program& p, int background, int foreground) {
    p.ui.BackgroundColour = background;
    p.ui.ForegroundColour = foreground;
}

int RowTop(const Program& p, int row) {
    return (row - 1) * p.screen.CellHeight();
}

int BoxTop(const Program& p, int row) {
    int top = RowTop(p, row);
    // Cells of 8 pixels or less leave no room above the letters, so the edge moves up into the row
    // before: row 4 starts at 24 and its box at 23. Row 1 stays at 0.
    return row > 1 && p.screen.CellHeight() <= 8 ? top - 1 : top;
}

// Both rows are included. Unlike BoxRow, black is drawn here too.
void OutlineRows(Program& p, int firstRow, int lastRow, int colour) {
    if (p.core.TextScreenOn) return;
    int top = BoxTop(p, firstRow);
    int bottom = RowTop(p, lastRow + 1) - 1;
    p.screen.Box(0, top, 639, bottom, colour);
}

void ShowTopMessage(Program& p, std::string_view text, int colour) {
    Area(p, 1, 12, 43, text, colour, 85, 434);
}

void ShowNotice(Program& p, std::string_view text, int colour) {
    Area(p, 1, 61, 20, text, colour, 436, 639);
}

void ShowRightNote(Program& p, std::string_view text, int colour) {
    Area(p, 2, 54, 27, text, colour, 424, 639);
}

void ShowCourseBox(Program& p, std::string_view text, int colour) {
    if (p.core.TextScreenOn) return;
    // The box follows the text between 10 and 12 characters, so 11 characters give x 8 to 95.
    int width = std::max<int>(10, std::min<int>(12, static_cast<int>(text.size())));
    p.screen.Print(4, 2, core::PadRight(text, 12), TextColour(p));
    BoxRow(p, 4, 8, 8 + width * 8 - 1, colour);
}

void ShowPromptLine(Program& p, std::string_view text, int colour) {
    Area(p, p.core.TextRows - 1, 1, 80, text, colour, 0, 639);
}

void ShowBottomLine(Program& p, std::string_view text, int colour) {
    Area(p, p.core.TextRows, 1, 80, text, colour, 0, 639);
}

void ShowAfterCommand(Program& p, std::string_view text, int colour) {
    ShowPromptLine(p, text, colour);
    // Kept as a copy, even on the text-only screen where the line above draws nothing.
    p.ui.AfterCommandNotice = std::string(text);
    p.ui.AfterCommandColour = colour;
}

}  // namespace ui
