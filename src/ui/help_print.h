#pragma once
// Printing lines to the printer as they arrive (the print mode's bits choose what is printed).
#include <string_view>

struct Program;

namespace ui {

// Prints a recorded station line when the print mode asks for its kind (positions, weather
// stations or objects).
void PrintStationLine(Program& p, std::string_view line);

}  // namespace ui
