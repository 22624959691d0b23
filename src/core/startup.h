#pragma once
// Start-up: the screen mode, row count and page fall-backs, the mouse, the defaults, the
// configuration (or the first-run questions), the map list, the saved state, the ports, the
// first map drawing.

struct Program;

namespace core {

void StartUp(Program& p);
// The screen geometry for the current ScreenMode and TextRows (also used by F7).
void ApplyScreenGeometry(Program& p);
// The row count the screen was switched to (F7, the way back from the text-only screen); the
// geometry follows it.
void UseTextRows(Program& p, int rows);
// The 25-row text mode is on the screen (the text-only screen, the shell); the geometry stays
// as the graphics screen had it.
void UseTextModeRows(Program& p);
// The text-only screen, on which nothing is drawn for the map, begins (also for decoding without
// a screen) or ends.
void BeginTextScreen(Program& p);
void EndTextScreen(Program& p);

}  // namespace core
