// The transmit scheduler. Frames are written to the TNC as they are asked for; the decaying
// schedules of the own reports are not run yet, so the duty cycle's transmit steps do nothing.
#include "transmit/transmit_scheduler.h"

#include <string>

#include "core/program.h"
#include "transmit/tnc_control.h"

namespace transmit {

void SendFrame(Program& p, int kind, std::string_view text) {
    (void)kind;
    if (!p.tnc.TncPresent) return;
    WriteTnc(p, std::string(text) + "\r");
    p.tnc.LastTransmitTime = p.Now();
}

void MidnightRebase(Program& p) { (void)p; }
void TransmitPass(Program& p) { (void)p; }
void SendObject(Program& p, int index) {
    (void)p;
    (void)index;
}
void CountdownDisplay(Program& p) { (void)p; }
void PendingQueryStep(Program& p) { (void)p; }
void DigipeatCheck(Program& p) { (void)p; }
void ChannelLoadStep(Program& p) { (void)p; }
void MeteorScatterBurst(Program& p) { (void)p; }
void BeamHeadingTimeout(Program& p) { (void)p; }

}  // namespace transmit
