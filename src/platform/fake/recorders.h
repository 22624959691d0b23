#pragma once
// A printer and a shell that only remember what the station asked of them, for tests: the
// printed lines in order, and how often the shell was run. Either can be told to fail.
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform {

class RecordingPrinter : public Printer {
public:
    Fault PrintLine(std::string_view text) override;
    // Every later line fails with this fault and is not printed (Fault::None prints again).
    void SetFault(Fault fault);
    const std::vector<std::string>& Lines() const;

private:
    std::vector<std::string> lines_;
    Fault fault_ = Fault::None;
};

class RecordingShell : public Shell {
public:
    bool Run() override;
    // What Run answers (true: a shell ran and the operator left it).
    void SetStarts(bool starts);
    int Runs() const;

private:
    int runs_ = 0;
    bool starts_ = true;
};

}  // namespace platform
