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
// The end asked for by the operating system (a signal): as the quit dialog's X once the saved
// state is in place, at once before that (there is nothing of this run to keep yet, and saving
// would overwrite the backup). Sets EndRequested.
void EndOnSignal(Program& p, int signalNumber);

}  // namespace core
