#pragma once
// What the space modes go by: the station's own packet heard back digipeated, and a station of
// the watch list heard. The decoder marks them, the duty cycle's Autospace step acts on them,
// and the space-mode switches start the wait for the echo over.

struct Program;

namespace core {

// The own packet was heard digipeated at `when` (OwnDigipeated and its time).
void OwnPacketDigipeated(Program& p, float when);
// No echo counted any more: the wait for the own digipeated packet starts over.
void AwaitOwnDigipeat(Program& p);
// A station of the watch list was heard at `when`; Forget: that hearing has been acted on.
void WatchedStationHeardAt(Program& p, float when);
void ForgetWatchedStationHeard(Program& p);

}  // namespace core
