// Speakers: the square-wave synthesiser behind the sound card, and the recording speaker whose
// queue drains with the station's clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/recording_speaker.h"
#include "platform/fake/simulated_clock.h"
#include "platform/linux/tone_synth.h"

namespace platform {
namespace {

// Checks that two speakers keep the same kind of queue, in which tones play one after another in
// the order given and lengths are counted in ticks of 1/18.2 s. The synthesiser tests queue tones,
// pull samples through Play and compare them one by one, so time passes only as samples are taken.
// The recording speaker makes no samples: its tests advance a simulated clock and compare the
// noted start times with sums worked out by hand.
constexpr int kRate = 8000;
constexpr std::int16_t kHigh = ToneSynth::kAmplitude;
constexpr std::int16_t kLow = -ToneSynth::kAmplitude;

// The buffer starts out as 123, which is neither silence nor either level of the wave, so a sample
// that Fill leaves unwritten fails the comparisons.
std::vector<std::int16_t> Play(ToneSynth& synth, std::size_t count) {
    std::vector<std::int16_t> samples(count, 123);
    synth.Fill(samples.data(), samples.size());
    return samples;
}

TEST(ToneSynth, PlaysSquareWavesOfTheirLengthInTicks) {
    ToneSynth synth(kRate);
    ASSERT_TRUE(synth.Queue(800, 1));    // 10-sample cycle, 8000 / 18.2 = 439.56 -> 440 samples
    ASSERT_TRUE(synth.Queue(400, 0.5));  // 20-sample cycle, 220 samples
    EXPECT_EQ(synth.QueuedSamples(), 660);
    EXPECT_NEAR(synth.QueuedSeconds(), 660.0 / kRate, 1e-12);

    const std::vector<std::int16_t> s = Play(synth, 700);
    for (int i = 0; i < 440; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(s[static_cast<std::size_t>(i)], (i % 10 < 5) ? kHigh : kLow);
    }
    for (int i = 0; i < 220; ++i) {
        SCOPED_TRACE(440 + i);
        ASSERT_EQ(s[static_cast<std::size_t>(440 + i)], (i % 20 < 10) ? kHigh : kLow)
            << "the second tone starts at the top of its own cycle";
    }
    for (std::size_t i = 660; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "silence after the queue";
    EXPECT_EQ(synth.QueuedSamples(), 0);
}

TEST(ToneSynth, InaudibleFrequenciesArePausesOfTheSameLength) {
    ToneSynth synth(kRate);
    // The length is rounded once for the whole tone: 2 * 8000 / 18.2 = 879.12 gives 879 samples,
    // not twice 440.
    ASSERT_TRUE(synth.Queue(20000, 2));
    ASSERT_TRUE(synth.Queue(800, 0.1));  // 44 samples
    EXPECT_EQ(synth.QueuedSamples(), 879 + 44);
    const std::vector<std::int16_t> s = Play(synth, 879 + 44);
    for (std::size_t i = 0; i < 879; ++i) ASSERT_EQ(s[i], 0) << i;
    EXPECT_EQ(s[879], kHigh);
}

TEST(ToneSynth, RefusesToneWithoutLengthAndToneBeyondItsQueue) {
    ToneSynth synth(kRate);
    EXPECT_FALSE(synth.Queue(800, 0));
    EXPECT_FALSE(synth.Queue(800, -3));
    // 0.0 / 0.0 is NaN, which compares false with everything, so a plain "ticks <= 0" test would
    // let it through.
    EXPECT_FALSE(synth.Queue(800, 0.0 / 0.0));
    EXPECT_EQ(synth.QueuedSamples(), 0);
    // The capacity counts tones, not samples.
    for (std::size_t i = 0; i < ToneSynth::kCapacity; ++i) ASSERT_TRUE(synth.Queue(700, 1));
    EXPECT_FALSE(synth.Queue(700, 1));
    Play(synth, 440);  // one tone done: room for one more
    EXPECT_TRUE(synth.Queue(700, 1));
    EXPECT_FALSE(synth.Queue(700, 1));
}

TEST(RecordingSpeaker, TonesFollowOneAnotherAndDrainWithTheClock) {
    SimulatedClock clock(DateTime{2024, 5, 10, 10, 0, 0, 0});
    RecordingSpeaker speaker(clock);
    // Times are seconds since midnight: 10:00 is 10 * 3600.
    const double t0 = 36000;
    speaker.Tone(800, 18.2);   // 1 s
    speaker.Tone(20000, 9.1);  // 0.5 s
    clock.Advance(0.25);
    speaker.Tone(1500, 3.64);  // 0.2 s, queued behind the others
    // 1 + 0.5 s queued, less 0.25 s played, plus 0.2 s.
    EXPECT_NEAR(speaker.QueuedSeconds(), 1.45, 1e-6);
    clock.Advance(1.45);
    EXPECT_NEAR(speaker.QueuedSeconds(), 0, 1e-6);
    clock.Advance(1);
    // The clock now stands at 0.25 + 1.45 + 1 = 2.7 s after t0.
    speaker.Tone(700, 1);  // the queue ran dry: starts at once

    const std::vector<RecordedTone>& tones = speaker.Tones();
    ASSERT_EQ(tones.size(), 4u);
    const struct {
        double queuedAt, startsAt, hz, ticks;
    } expected[] = {{t0, t0, 800, 18.2},
                    {t0, t0 + 1, 20000, 9.1},
                    {t0 + 0.25, t0 + 1.5, 1500, 3.64},
                    {t0 + 2.7, t0 + 2.7, 700, 1}};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(tones[i].queuedAt, expected[i].queuedAt, 1e-6);
        EXPECT_NEAR(tones[i].startsAt, expected[i].startsAt, 1e-6);
        EXPECT_EQ(tones[i].hz, expected[i].hz);
        EXPECT_EQ(tones[i].ticks, expected[i].ticks);
    }
}

TEST(RecordingSpeaker, KeepsTimeAcrossMidnight) {
    // A quarter of a second before midnight, so the first tone sounds across it and ends at 0.75 s
    // of the new day, where the second begins.
    SimulatedClock clock(DateTime{2024, 5, 10, 23, 59, 59, 0.75});
    RecordingSpeaker speaker(clock);
    speaker.Tone(800, 18.2);
    speaker.Tone(800, 18.2);
    clock.Advance(0.5);
    EXPECT_NEAR(speaker.QueuedSeconds(), 1.5, 1e-6);
    ASSERT_EQ(speaker.Tones().size(), 2u);
    EXPECT_NEAR(speaker.Tones()[1].startsAt, 0.75, 1e-6) << "seconds of the next day";
}

}  // namespace
}  // namespace platform
