#pragma once
// Help and text files on the screen, and printing lines to the printer as they arrive (the
// print mode's bits choose what is printed).
#include <string_view>

struct Program;

namespace ui {

// Where ShowTextFile looks for a name.
constexpr int kSystemDirectory = 0;
constexpr int kNameAsTyped = 99;
constexpr int kReadmeDirectory = 1;

// Shows a text file page by page: from "SYSTEM" (where 0), as typed (99) or from "README".
void ShowTextFile(Program& p, std::string_view name, int where);

// Prints a recorded station line when the print mode asks for its kind (positions, weather
// stations or objects).
void PrintStationLine(Program& p, std::string_view line);

}  // namespace ui
