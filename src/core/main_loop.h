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
// The program ends after this pass (EndRequested); the second form also gives the exit code.
void EndAfterPass(Program& p);
void EndAfterPass(Program& p, int exitCode);
// A key was taken at `when`: the screen saver and the idle re-sort count from here.
void KeyTakenAt(Program& p, float when);
// The net control minimised the channel: from `when` on the duty cycle turns XMT back on after
// about 400 s. ForgetNetMinimize: the operator turned XMT on himself, nothing is turned back.
void NetMinimizedAt(Program& p, float when);
void ForgetNetMinimize(Program& p);

}  // namespace core
