#pragma once
// The speaker's sound as samples: a fixed queue of tones turned into a square wave, one tone
// after the other, silence when the queue is empty. Frequencies of 20000 Hz and above (and 0)
// are pauses. Pure arithmetic; the audio device calls Fill from its own thread, under its lock.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class ToneSynth {
public:
    static constexpr std::size_t kCapacity = 256;
    static constexpr std::int16_t kAmplitude = 6000;

    explicit ToneSynth(int sampleRate) : sampleRate_(sampleRate) {}

    // Queues a tone of hz for ticks timer ticks; false (and nothing queued) when the queue is
    // full or the length is not positive.
    bool Queue(double hz, double ticks);
    // Writes count samples of what is to play next.
    void Fill(std::int16_t* samples, std::size_t count);
    // Samples still to play.
    std::int64_t QueuedSamples() const;
    double QueuedSeconds() const;

private:
    struct Tone {
        double cyclesPerSample;  // 0 for a pause
        std::int64_t samples;
    };
    int sampleRate_;
    std::array<Tone, kCapacity> tones_{};
    std::size_t first_ = 0, count_ = 0;
    std::int64_t playedOfFirst_ = 0;  // samples of the first tone already played
};

}  // namespace platform
