#pragma once
// The fixed text areas over the map where the station shows what it has to say: the top
// message, the notice and right note in the top corner, the course box, the prompt row and the
// bottom row. Each prints its text padded to its width and outlines its box in the colour that
// tells the message's kind (none for colour 0); all do nothing on the text-only screen.
#include <string_view>

struct Program;

namespace ui {

// The operator's colours (0-15): every text is printed in the foreground colour; the background
// colour is the shade shown by the screen's colour 0, which the caller puts into the palette.
void ChooseColours(Program& p, int background, int foreground);

void ShowTopMessage(Program& p, std::string_view text, int colour);
void ShowNotice(Program& p, std::string_view text, int colour);
void ShowRightNote(Program& p, std::string_view text, int colour);
void ShowCourseBox(Program& p, std::string_view text, int colour);
void ShowPromptLine(Program& p, std::string_view text, int colour);
void ShowBottomLine(Program& p, std::string_view text, int colour);
// A notice on the prompt row that stays there after the command that gave it: the command's own
// redraws of the status rows may cover it, so the key dispatcher shows it once more at the end.
void ShowAfterCommand(Program& p, std::string_view text, int colour);

// Outlines whole text rows first..last (1-based) across the screen in a colour.
void OutlineRows(Program& p, int firstRow, int lastRow, int colour);
// Pixel top of a text row (1-based) in the current geometry.
int RowTop(const Program& p, int row);
// The top edge of a box around text from this row on. The 8-pixel font's letters begin on the
// first pixel row of their cell and leave the last one blank, so with such cells the edge runs
// along the row above (a box on the cell's own first row would take the tops of the letters);
// taller fonts leave blank rows at the top of the cell, and the edge is that row's own.
int BoxTop(const Program& p, int row);

}  // namespace ui
