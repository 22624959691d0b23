#pragma once
// The PC speaker through the sound card: tones are queued for the audio device's callback,
// which plays them as square waves. The device is opened when a tone is played and let go again
// a few seconds after the last one has ended, so that an idle station holds no sound device and
// no audio threads. On a host without a sound device (a server, CI) nothing is opened at all:
// the speaker is silent but keeps time as if it played, so waits for the end of a tune last as
// long.
#include <SDL.h>

#include <chrono>

#include "platform/linux/tone_synth.h"
#include "platform/speaker.h"

namespace platform {

class SdlSpeaker : public Speaker {
public:
    // Seconds after the last tone ended at which the sound device is closed.
    static constexpr double kCloseAfterSeconds = 5;

    SdlSpeaker() = default;
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void Tone(double hz, double ticks) override;
    double QueuedSeconds() override;
    void PrepareWait(WakeSet& wake) override;
    // A sound device is playing the tones.
    bool Audible() const { return device_ != 0; }

private:
    static void Callback(void* speaker, Uint8* stream, int bytes);
    double HostSeconds() const;
    bool Start();
    void Stop();

    static constexpr int kSampleRate = 48000;
    SDL_AudioDeviceID device_ = 0;
    bool noSound_ = false;   // the host has no sound device, or it would not open
    double idleSince_ = -1;  // host seconds since when the open device has had nothing to play
    ToneSynth synth_{kSampleRate};  // shared with the callback: under the device lock

    // Silent mode: when the last queued tone ends, in seconds since start.
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
    double silentEnd_ = 0;
};

}  // namespace platform
