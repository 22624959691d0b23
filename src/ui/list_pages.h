#pragma once
// The list pages: stations, texts, heard counts, paths and the VIEW buffer.

struct Program;

namespace ui {

// Reorders the station table by latest report (oldest first).
void SortByLatestReport(Program& p);
void ShowPositionList(Program& p);

}  // namespace ui
