#pragma once
// Start-up: the screen mode, row count and page fall-backs, the mouse, the defaults, the
// configuration (or the first-run questions), the map list, the saved state, the ports, the
// first map drawing.

struct Program;

namespace core {

void StartUp(Program& p);
// The screen geometry for the current ScreenMode and TextRows (also used by F7).
void ApplyScreenGeometry(Program& p);

}  // namespace core
