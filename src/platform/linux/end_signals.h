#pragma once
// The operating system's requests to end the program: SIGTERM (the machine shuts down), SIGINT
// (Ctrl-C in the terminal) and SIGHUP (the terminal went away). While an EndSignals lives, each
// of them calls the handler main() gives, which only notes the signal, instead of killing the
// program; the station's waits see the note and end the run the orderly way (the TNC restored,
// the state saved).
#include <memory>

namespace platform {

class EndSignals {
public:
    explicit EndSignals(void (*handler)(int signalNumber));
    ~EndSignals();  // the dispositions from before come back
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace platform
