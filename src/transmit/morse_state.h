#pragma once
// Settings of the audible cues.

namespace transmit {

struct MorseState {
    float CwSpeed = 20;
    bool CwEnabled = false;
    bool BeepsOff = false;
};

}  // namespace transmit
