#pragma once
// The list pages: stations, texts, heard counts, paths and the VIEW buffer.
#include <string_view>

struct Program;

namespace ui {

// Reorders the station table by latest report (oldest first).
void SortByLatestReport(Program& p);
void ShowPositionList(Program& p);
// The digipeater-path page ("POD").
void ShowDigiPathPage(Program& p);
// The frame every list page starts with: the screen cleared, the page's name as DisplayMode
// (an empty name keeps it) and the two-colour title box over the first rows.
void OpenListPage(Program& p, std::string_view name, int outerColour, int innerColour);
// The menu hint on the last row; with a colour, also the list-cursor hint above it.
void ShowListHints(Program& p, int colour);

}  // namespace ui
