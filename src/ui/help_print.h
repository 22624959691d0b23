#pragma once
// Help and text files on the screen, the HELP and PRINT menus' commands, printing of arriving
// lines (the print mode's bits choose what is printed), the text-only screen and the shell
// escape to the operating system.
#include <string_view>

struct Program;

namespace ui {

// Where ShowTextFile looks for a name.
constexpr int kSystemDirectory = 0;
constexpr int kNameAsTyped = 99;
constexpr int kReadmeDirectory = 1;

// The print mode's bits: what reaches the printer as it arrives.
// clang-format off
constexpr int kPrintBulletins = 1;
constexpr int kPrintMessages  = 2;
constexpr int kPrintObjects   = 4;
constexpr int kPrintStatus    = 8;
constexpr int kPrintTraffic   = 16;
constexpr int kPrintWeather   = 32;
constexpr int kPrintPositions = 64;
// clang-format on

// Clears the screen for a page of text (help, a listing, a form). With two video pages the text
// takes the first, as the lists do: the map keeps the second, where stations heard meanwhile
// are drawn, and never over the text.
void ClearTextPage(Program& p);

// Shows a text file page by page: from "SYSTEM" (where 0), as typed (99) or from "README".
// PgDn, ENTER or space start a new page, Down one more line, Q (or 80 s without a key) ends.
void ShowTextFile(Program& p, std::string_view name, int where);

// The HELP menu (? and F1) and its items.
void HelpMenu(Program& p);
void HelpDigipaths(Program& p);
void HelpKeys(Program& p);
void HelpCdMap(Program& p);
void HelpSummary(Program& p);
void HelpSymbols(Program& p);
void HelpFiles(Program& p);

// The PRINT menu (FILE Print) and its items.
void PrintMenu(Program& p);
void PrintAll(Program& p);
void PrintNone(Program& p);
void TogglePrintBit(Program& p, int bit);
template <int kBit>
void PrintToggle(Program& p) {
    TogglePrintBit(p, kBit);
}

// Prints a recorded station line when the print mode asks for its kind (positions, weather
// stations or objects).
void PrintStationLine(Program& p, std::string_view line);
// Prints a line added to the LOG when the print mode asks for its kind (messages, status texts
// and timed positions).
void PrintLogLine(Program& p, std::string_view line);

// F10: the text-only screen on (nothing is drawn or sounded while it is on) or, when it is on,
// back to the map.
void TextScreenKey(Program& p);
// Leaves the text-only screen: the graphics come back (the caller redraws what it shows).
void LeaveTextScreen(Program& p);

// The graphics screen with 25 or 43 text rows, and the geometry that follows from the cell
// height (F7, and the way back from the shell and the text-only screen).
void SetScreenRows(Program& p, int rows);

// FILE DOS: the operator's shell, then the station's screen again with 25 rows.
void DosShell(Program& p);

}  // namespace ui
