#pragma once
// The transmit scheduler: the decaying schedules of the own reports, the transmit steps of the
// duty cycle, and SendFrame, the one way a frame reaches the TNC.
#include <string_view>

struct Program;

namespace transmit {

// kind 1: plain frame, 2: own report, 3: reply or acknowledgement.
void SendFrame(Program& p, int kind, std::string_view text);
// Restarts every schedule from its interval when the clock has passed midnight.
void MidnightRebase(Program& p);
void TransmitPass(Program& p);
void SendObject(Program& p, int index);
// The duty cycle's display and check steps: the countdown, the pending query, the digipeat
// check.
void CountdownDisplay(Program& p);
void PendingQueryStep(Program& p);
void DigipeatCheck(Program& p);
// Every 15 s: the channel-load meter.
void ChannelLoadStep(Program& p);
void MeteorScatterBurst(Program& p);
// The vehicle beam heading expires after two hours (checked hourly).
void BeamHeadingTimeout(Program& p);

}  // namespace transmit
