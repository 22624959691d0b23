#pragma once
// The operator's command shell ($SHELL, else /bin/sh), run in the terminal the station was
// started from. The station waits until the operator leaves the shell.
#include "platform/printer.h"

namespace platform {

class HostShell : public Shell {
public:
    // False when the station has no terminal (started from a desktop menu, say) or the shell
    // could not be started.
    bool Run() override;
};

}  // namespace platform
