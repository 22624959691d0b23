// Square waves from the tone queue. Each tone starts at the beginning of a cycle so that equal
// tones sound alike wherever they fall in the sample stream.
#include "platform/linux/tone_synth.h"

#include <cmath>

#include "platform/speaker.h"

namespace platform {

// Tones wait in a ring of fixed size, each held as cycles per sample and a length in samples, so
// playing needs no unit conversion. Queue adds at the tail, Fill consumes the head sample by
// sample, and QueuedSamples takes off what Fill has already played of the head. They share the
// ring and its counters without locking here, so calls from different threads must be serialised
// by the caller.
bool ToneSynth::Queue(double hz, double ticks) {
    if (count_ == kCapacity || !(ticks > 0) || !std::isfinite(ticks)) return false;
    const auto samples =
        static_cast<std::int64_t>(std::llround(ticks / kTicksPerSecond * sampleRate_));
    // A very short tone can round to 0 samples; once queued it would still play one, because Fill
    // counts a sample before it compares.
    if (samples <= 0) return false;
    const bool audible = std::isfinite(hz) && hz > 0 && hz < kSilentHz;
    tones_[(first_ + count_) % kCapacity] = Tone{audible ? hz / sampleRate_ : 0.0, samples};
    ++count_;
    return true;
}

void ToneSynth::Fill(std::int16_t* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (count_ == 0) {
            samples[i] = 0;
            continue;
        }
        const Tone& tone = tones_[first_];
        std::int16_t value = 0;
        if (tone.cyclesPerSample > 0) {
            // The phase comes from the sample's index, not a running sum, so rounding errors do
            // not pile up. At 8000 samples a second, 1000 Hz gives 0.125 a sample: four high, then
            // four low.
            const double phase =
                std::fmod(static_cast<double>(playedOfFirst_) * tone.cyclesPerSample, 1.0);
            value = phase < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        }
        samples[i] = value;
        if (++playedOfFirst_ >= tone.samples) {
            first_ = (first_ + 1) % kCapacity;
            --count_;
            playedOfFirst_ = 0;
        }
    }
}

std::int64_t ToneSynth::QueuedSamples() const {
    std::int64_t total = -playedOfFirst_;
    for (std::size_t i = 0; i < count_; ++i) total += tones_[(first_ + i) % kCapacity].samples;
    return total;
}

double ToneSynth::QueuedSeconds() const {
    return static_cast<double>(QueuedSamples()) / sampleRate_;
}

}  // namespace platform
