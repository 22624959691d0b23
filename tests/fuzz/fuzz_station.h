#pragma once
// The main-loop run shared by the fuzz targets that feed a whole station through its devices:
// passes for a stretch of program time, trapping as soon as a reader holds more than it may.
#include <cstddef>

#include "core/main_loop.h"
#include "core/program.h"
#include "core/waiting.h"

namespace fuzzing {

// What the TNC's line reader may hold between passes: at most one long line after the lines
// still to be taken.
constexpr std::size_t kMostAccumulated = 16384;

// Runs main-loop passes for `seconds` of program time; `overfull(p)` says whether a reader holds
// more than it may, and traps the run when it does.
template <typename Overfull>
void RunPasses(Program& p, double seconds, Overfull overfull) {
    double end = core::RunSeconds(p) + seconds;
    p.options.lookAtSeconds = end;
    // A wait that outlasts the run by far waits for an operator who is not there (the red error
    // report, a question): the input has had its say.
    p.options.runForSeconds = end + 60;
    while (core::RunSeconds(p) < end) {
        core::MainLoopPass(p);
        if (p.tnc.Accumulator.size() > kMostAccumulated || overfull(p)) __builtin_trap();
    }
    p.options.lookAtSeconds = -1;
}

}  // namespace fuzzing
