#pragma once
// Audible cues: texts sounded in Morse code, and the numbered short tone patterns.
#include <string_view>

struct Program;

namespace transmit {

void SendMorse(Program& p, std::string_view text);
void SoundCue(Program& p, int cue);

}  // namespace transmit
