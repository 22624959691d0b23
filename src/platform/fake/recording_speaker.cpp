// Recording tones against the station's clock.
#include "platform/fake/recording_speaker.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"

namespace platform {
namespace {

// Keeps the tone queue as a single end time in running seconds. Tone moves it forward and
// QueuedSeconds measures what is left, while the record holds times of day.
constexpr double kSecondsPerDay = 86400;

double SecondOfDay(double runningSeconds) {
    return std::fmod(runningSeconds, kSecondsPerDay);
}

}  // namespace

void RecordingSpeaker::Tone(double hz, double ticks) {
    // Written as a negation so that NaN is turned away along with zero and negative lengths.
    if (!(ticks > 0)) return;
    const double now = RunningSeconds(clock_.Now());
    const double start = std::max(queueEnd_, now);
    queueEnd_ = start + ticks / kTicksPerSecond;
    if (tones_.size() < kCapacity) {
        tones_.push_back(RecordedTone{SecondOfDay(now), SecondOfDay(start), hz, ticks});
    } else {
        ++dropped_;
    }
}

double RecordingSpeaker::QueuedSeconds() {
    return std::max(0.0, queueEnd_ - RunningSeconds(clock_.Now()));
}

}  // namespace platform
