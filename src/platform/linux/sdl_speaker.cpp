// Opening the audio device (mono, 16-bit, 48 kHz, small buffers for prompt cues) and feeding
// it from the tone queue; the host clock stands in for the device when there is none.
#include "platform/linux/sdl_speaker.h"

#include <algorithm>
#include <cmath>

namespace platform {

SdlSpeaker::SdlSpeaker() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlSpeaker::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Callback(void* speaker, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlSpeaker*>(speaker);
    self->synth_.Fill(reinterpret_cast<std::int16_t*>(stream),
                      static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

double SdlSpeaker::HostSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void SdlSpeaker::Tone(double hz, double ticks) {
    if (device_ != 0) {
        SDL_LockAudioDevice(device_);
        synth_.Queue(hz, ticks);
        SDL_UnlockAudioDevice(device_);
        return;
    }
    if (!(ticks > 0) || !std::isfinite(ticks)) return;
    silentEnd_ = std::max(silentEnd_, HostSeconds()) + ticks / kTicksPerSecond;
}

double SdlSpeaker::QueuedSeconds() {
    if (device_ != 0) {
        SDL_LockAudioDevice(device_);
        const double seconds = synth_.QueuedSeconds();
        SDL_UnlockAudioDevice(device_);
        return seconds;
    }
    return std::max(0.0, silentEnd_ - HostSeconds());
}

}  // namespace platform
