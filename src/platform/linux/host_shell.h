#pragma once
// The operator's command shell ($SHELL, else /bin/sh). Started from a terminal, the station runs
// it in that terminal; started from a desktop without one, in a terminal window of its own
// (x-terminal-emulator, else xterm). The station does not wait for it: it polls, so that its
// window keeps drawing and answering the desktop while the operator works in the shell.
#include <sys/types.h>
#include <csignal>
#include <string>

#include "platform/printer.h"

namespace platform {

class HostShell : public Shell {
public:
    ~HostShell() override;
    bool Start(std::string& where, std::string& whyNot) override;
    bool Finished() override;

private:
    // The keyboard signals are ignored while a shell runs in the station's terminal; the
    // station's own handlers come back when it ends.
    void IgnoreKeyboardSignals();
    void RestoreKeyboardSignals();

    pid_t child_ = -1;
    bool inTerminal_ = false;
    struct sigaction oldInt_ {};
    struct sigaction oldQuit_ {};
};

}  // namespace platform
