// The recording printer and shell.
#include "platform/fake/recorders.h"

namespace platform {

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

bool RecordingShell::Run() {
    ++runs_;
    return starts_;
}

void RecordingShell::SetStarts(bool starts) {
    starts_ = starts;
}

int RecordingShell::Runs() const {
    return runs_;
}

}  // namespace platform
