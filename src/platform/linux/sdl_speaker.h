#pragma once
// The PC speaker through the sound card: tones are queued for the audio device's callback,
// which plays them as square waves. Without a sound device (a server, CI) the speaker is
// silent but keeps time as if it played, so waits for the end of a tune last as long.
#include <SDL.h>

#include <chrono>

#include "platform/linux/tone_synth.h"
#include "platform/speaker.h"

namespace platform {

class SdlSpeaker : public Speaker {
public:
    SdlSpeaker();
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void Tone(double hz, double ticks) override;
    double QueuedSeconds() override;
    // A sound device is playing the tones.
    bool Audible() const { return device_ != 0; }

private:
    static void Callback(void* speaker, Uint8* stream, int bytes);
    double HostSeconds() const;

    static constexpr int kSampleRate = 48000;
    SDL_AudioDeviceID device_ = 0;
    bool audioStarted_ = false;
    ToneSynth synth_{kSampleRate};  // shared with the callback: under the device lock

    // Silent mode: when the last queued tone ends, in seconds since start.
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
    double silentEnd_ = 0;
};

}  // namespace platform
