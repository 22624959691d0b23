#pragma once
// The named digipeater paths the operator keeps, and the alternate paths drawn by chance.
#include <array>
#include <string>

#include "core/fixed_text.h"

namespace transmit {

struct AlternatePath {
    std::string name;
    float share = 0;  // percent of transmissions that take this path
};

struct DigiPathState {
    std::array<core::FixedText<64>, 13> PathTable;  // entries 1..12 used
    std::array<AlternatePath, 4> Alternates;        // entries 0..3
};

}  // namespace transmit
