#pragma once
// A speaker that sounds nothing and writes down every tone: when it was queued, when it starts
// (after the tones before it), its frequency and length. The queue drains as the station's
// clock moves on, so waiting for the end of a tune works on a simulated clock.
#include <cstddef>
#include <vector>

#include "platform/clock.h"
#include "platform/speaker.h"

namespace platform {

struct RecordedTone {
    double queuedAt;  // seconds of day when Tone was called
    double startsAt;  // seconds of day when it starts sounding
    double hz;
    double ticks;
};

class RecordingSpeaker : public Speaker {
public:
    // Tones beyond this many are counted as dropped but still take their time.
    static constexpr std::size_t kCapacity = 4096;

    explicit RecordingSpeaker(Clock& clock) : clock_(clock) {}

    void Tone(double hz, double ticks) override;
    double QueuedSeconds() override;

    const std::vector<RecordedTone>& Tones() const { return tones_; }
    std::size_t Dropped() const { return dropped_; }
    void ClearRecord() {
        tones_.clear();
        dropped_ = 0;
    }

private:
    Clock& clock_;
    std::vector<RecordedTone> tones_;
    std::size_t dropped_ = 0;
    double queueEnd_ = 0;  // running seconds when the last queued tone ends
};

}  // namespace platform
