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
    bool Start(std::string& where, std::string& whyNot) override;
    bool Finished() override;
    // Whether Start succeeds, and for how many polls of Finished a started shell runs.
    void SetStarts(bool starts);
    void SetRunsFor(int polls);
    int Runs() const;

private:
    int runs_ = 0;
    bool starts_ = true;
    int runsFor_ = 0;
    int pollsLeft_ = 0;
};

}  // namespace platform
