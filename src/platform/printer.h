#pragma once
// The printer ("LPT1") and the command shell.
#include <string>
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
    // Starts the operator's command shell: in the terminal the station was started from, or in
    // a terminal window of its own when the station has no terminal. Says where it runs, or why
    // none could be started (false).
    virtual bool Start(std::string& where, std::string& whyNot) = 0;
    // Whether the shell started last has ended (true when none runs). Never waits, so that the
    // station's window stays alive while the operator works in the shell.
    virtual bool Finished() = 0;
};

}  // namespace platform
