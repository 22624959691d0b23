#pragma once
// The station's single polling loop and its duty cycle. One pass looks, in a fixed order, at the
// clock-driven duties, a pending GPS fix, the TNC port, the mouse, the keyboard and the second
// serial port, then gives the rest of its time back to the host.

struct Program;

namespace core {

// Runs passes until the program is to end; returns the exit code.
int MainLoop(Program& p);
// One pass of the loop (the loop's body; tests drive the program pass by pass).
void MainLoopPass(Program& p);
// The duty cycle, every 4.5 to 5.5 s.
void PeriodicDuties(Program& p);

}  // namespace core
