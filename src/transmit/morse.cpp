// Audible cues: texts sounded in Morse code on the speaker and the numbered tone patterns. Both
// stay silent on the text-only screen; with beeps off only the click of cue 1 is heard.
#include "transmit/morse.h"

#include <array>
#include <string>
#include <string_view>

#include "core/program.h"
#include "core/waiting.h"
#include "platform/ascii.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace transmit {

namespace {

// Every character followed by its pattern, "*" a dot and "-" a dash. The four leading blanks
// make a blank in a text a word gap of three blank elements.
constexpr std::string_view kMorseTable =
    "    A*-B-***C-*-*D-**E*F**-*G--*H****I**J*---K-*-L*-**M--N-*O---P*--*Q--*-R*-*S***T-U**-"
    "V***-W*--X-**-Y-*--Z--**.*-*-*-,--**--=-***-/-**-*?**--**1*----2**---3***--4****-5*****6-****"
    "7--***8---**9----*0-----";

constexpr double kMorseHz = 800;

bool IsElement(char c) {
    return c == '*' || c == '-' || c == ' ';
}

using platform::Upper;

void WaitForSpeaker(Program& p) {
    while (p.platform.speaker.QueuedSeconds() > 0) {
        core::IdleFor(p, p.platform.speaker.QueuedSeconds());
    }
}

}  // namespace

std::string_view MorsePattern(char c) {
    c = Upper(c);
    // Only the table's keys are looked up: a dot or dash of the text is no key, although the
    // same characters stand in the patterns.
    if (c == '*' || c == '-') return {};
    std::size_t at = kMorseTable.find(c);
    if (at == std::string_view::npos) return {};
    std::size_t end = at + 1;
    while (end < kMorseTable.size() && IsElement(kMorseTable[end])) ++end;
    return kMorseTable.substr(at + 1, end - at - 1);
}

void SendMorse(Program& p, std::string_view text) {
    if (p.core.TextScreenOn || p.morse.BeepsOff) return;
    if (text.size() > 3) ui::ShowNotice(p, "Paused - Sending CW", Colour::Yellow);
    float speed = p.morse.CwSpeed < 5 ? 5 : p.morse.CwSpeed;
    double d = 15.0 / speed;
    auto& speaker = p.platform.speaker;
    for (char c : text) {
        std::string_view pattern = MorsePattern(c);
        // A hyphen (as in "C-9") has no pattern of its own but keeps its character pause, so
        // that the two parts of a call with its SSID stay apart.
        if (pattern.empty() && c != ' ' && c != '-') continue;
        for (char e : pattern) {
            if (e == '*') {
                speaker.Tone(kMorseHz, d);
            } else if (e == '-') {
                speaker.Tone(kMorseHz, 3 * d);
            } else {
                speaker.Tone(platform::kSilentHz, 3 * d);
            }
            speaker.Tone(platform::kSilentHz, d);
        }
        speaker.Tone(platform::kSilentHz, 3 * d);
    }
    WaitForSpeaker(p);
}

void SoundCue(Program& p, int cue) {
    if (p.core.TextScreenOn) return;
    auto& speaker = p.platform.speaker;
    if (p.morse.BeepsOff) {
        if (cue == 1) speaker.Tone(700, 0.3);
        return;
    }
    auto tones = [&](std::initializer_list<double> hz, double ticks, int times = 1) {
        for (int i = 0; i < times; ++i) {
            for (double h : hz) speaker.Tone(h, ticks);
        }
    };
    switch (cue) {
        case 1:
        case 2:
            tones({700}, 1);
            break;
        case 7:
            tones({1000, 1500, 2250}, 1);
            break;
        case 8:
            tones({200, 700, 1500}, 3);
            break;
        case 9:
            tones({200, 700, 1500}, 3, 3);
            break;
        case 10:
            tones({800, 1600}, 3, 5);
            break;
        case 11:
            speaker.Tone(1200, 4);
            speaker.Tone(2200, 5);
            speaker.Tone(700, 4);
            break;
        case 12:
            tones({800, 1900, 500}, 2);
            break;
        case 13:
            tones({3000}, 1);
            break;
        case 14:
            for (int i = 0; i < 8; ++i) {
                speaker.Tone(2000, 1);
                WaitSeconds(p, 0.05f);
            }
            break;
        default:
            break;
    }
}

void UseCw(Program& p, bool on) {
    p.morse.CwEnabled = on;
}

void UseCwSpeed(Program& p, float wordsPerMinute) {
    p.morse.CwSpeed = wordsPerMinute;
}

void ToggleBeeps(Program& p) {
    p.morse.BeepsOff = !p.morse.BeepsOff;
}

}  // namespace transmit
