#pragma once
// The list pages: stations, texts, heard counts, paths and the VIEW buffer.

struct Program;

namespace ui {

// Reorders the station table by latest report (oldest first).
void SortByLatestReport(Program& p);
void ShowPositionList(Program& p);
// The menu hint on the last row; with a colour, also the list-cursor hint above it.
void ShowListHints(Program& p, int colour);

}  // namespace ui
