// Opening the audio device when a tone comes (mono, 16-bit, 48 kHz, small buffers for prompt
// cues), feeding it from the tone queue, and closing it again when it has been idle; the host
// clock stands in for the device when there is none.
#include "platform/linux/sdl_speaker.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// A sound server's socket or a sound card's PCM device: without either there is nothing to
// open, and trying would only fill the terminal with the sound library's complaints.
bool HostHasSound() {
    if (std::getenv("PULSE_SERVER") != nullptr) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        for (const char* socket : {"/pulse/native", "/pipewire-0"}) {
            if (::access((std::string(runtime) + socket).c_str(), F_OK) == 0) return true;
        }
    }
    DIR* dir = ::opendir("/dev/snd");
    if (dir == nullptr) return false;
    bool found = false;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, "pcm", 3) == 0) found = true;
    }
    ::closedir(dir);
    return found;
}

}  // namespace

SdlSpeaker::~SdlSpeaker() {
    Stop();
}

bool SdlSpeaker::Start() {
    if (device_ != 0) return true;
    if (noSound_) return false;
    if (!HostHasSound() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noSound_ = true;
        return false;
    }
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
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        noSound_ = true;
        return false;
    }
    idleSince_ = -1;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSpeaker::Stop() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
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
    if (Start()) {
        SDL_LockAudioDevice(device_);
        synth_.Queue(hz, ticks);
        SDL_UnlockAudioDevice(device_);
        idleSince_ = -1;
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

void SdlSpeaker::PrepareWait(WakeSet& wake) {
    if (device_ == 0) return;
    if (QueuedSeconds() > 0) {
        idleSince_ = -1;
        return;
    }
    double now = HostSeconds();
    if (idleSince_ < 0) idleSince_ = now;
    double left = kCloseAfterSeconds - (now - idleSince_);
    if (left <= 0) {
        Stop();
    } else {
        wake.DueIn(left);
    }
}

}  // namespace platform
