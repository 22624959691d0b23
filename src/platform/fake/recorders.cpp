// The recording printer and shell.
#include "platform/fake/recorders.h"

namespace platform {

// Stands in for a printer and a shell by recording calls. A fault set on the printer lasts until
// it is changed, and each successful Start reloads the countdown that Finished runs down.
Fault RecordingPrinter::PrintLine(std::string_view text) {
    if (fault_ != Fault::None) return fault_;
    lines_.emplace_back(text);
    return Fault::None;
}

void RecordingPrinter::SetFault(Fault fault) {
    fault_ = fault;
}

const std::vector<std::string>& RecordingPrinter::Lines() const {
    return lines_;
}

bool RecordingShell::Start(std::string& where, std::string& whyNot) {
    if (!starts_) {
        whyNot = "no shell in this run";
        return false;
    }
    ++runs_;
    pollsLeft_ = runsFor_;
    where = "in the test";
    return true;
}

bool RecordingShell::Finished() {
    // With SetRunsFor(2), Finished answers false, false, then true; with 0 it is true at once.
    if (pollsLeft_ <= 0) return true;
    --pollsLeft_;
    return false;
}

void RecordingShell::SetStarts(bool starts) {
    starts_ = starts;
}

void RecordingShell::SetRunsFor(int polls) {
    runsFor_ = polls;
}

int RecordingShell::Runs() const {
    return runs_;
}

}  // namespace platform
