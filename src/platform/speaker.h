#pragma once
// The PC speaker: square-wave tones of a frequency for a number of timer ticks (18.2 per
// second). Tones queue and play in order; the caller may wait until the queue is empty.
// Frequencies of 20000 Hz and above are inaudible pauses of the same length.
#include "platform/wake_set.h"

namespace platform {

constexpr double kTicksPerSecond = 18.2;
constexpr double kSilentHz = 20000;

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void Tone(double hz, double ticks) = 0;
    // Seconds of sound still queued.
    virtual double QueuedSeconds() = 0;
    // Called at every wait: what the speaker does while nothing plays (a sound device is let go
    // after a while), and when it next needs to.
    virtual void PrepareWait(WakeSet& /*wake*/) {}
};

}  // namespace platform
