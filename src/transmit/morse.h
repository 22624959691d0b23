#pragma once
// Audible cues: texts sounded in Morse code and the numbered short tone patterns.
#include <string_view>

struct Program;

namespace transmit {

// Sounds a text in Morse code at CwSpeed and returns when the last tone has ended.
void SendMorse(Program& p, std::string_view text);
// The dots ("*"), dashes ("-") and blanks a character sounds as; empty when it has none.
std::string_view MorsePattern(char c);
void SoundCue(Program& p, int cue);
// CW on or off: whether heard DX spots, grid reports and queries are sounded in Morse.
void UseCw(Program& p, bool on);
// The Morse speed in words per minute (below 5 is sounded at 5).
void UseCwSpeed(Program& p, float wordsPerMinute);
// The beeps off or on again (with beeps off only the click of cue 1 is heard).
void ToggleBeeps(Program& p);

}  // namespace transmit
