// Audible cues. The Morse table and the tone patterns are not wired to the speaker yet: the
// calls are in place at every cue so that sounding them changes nothing else.
#include "transmit/morse.h"

#include "core/program.h"

namespace transmit {

void SendMorse(Program& p, std::string_view text) {
    (void)p;
    (void)text;
}

void SoundCue(Program& p, int cue) {
    (void)p;
    (void)cue;
}

}  // namespace transmit
