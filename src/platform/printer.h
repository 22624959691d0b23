#pragma once
// The printer ("LPT1") and the command shell.
#include <string_view>

#include "platform/fault.h"

namespace platform {

class Printer {
public:
    virtual ~Printer() = default;
    // One line of text; the line end is added by the printer.
    virtual Fault PrintLine(std::string_view text) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Runs the operator's command shell in the terminal the station started from, and returns
    // when the operator leaves it. False when no shell could be started.
    virtual bool Run() = 0;
};

}  // namespace platform
