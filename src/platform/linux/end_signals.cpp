// Catching the end signals with sigaction. Interrupted reads and writes are restarted
// (SA_RESTART), so that a signal arriving in the middle of a serial transfer is not taken for a
// device fault; the sleeps of a wait end early, which is what lets the note be seen at once.
#include "platform/linux/end_signals.h"

#include <csignal>

namespace platform {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kCount = sizeof kEndSignals / sizeof kEndSignals[0];

}  // namespace

struct EndSignals::Saved {
    struct sigaction before[kCount];
};

EndSignals::EndSignals(void (*handler)(int)) : saved_(std::make_unique<Saved>()) {
    struct sigaction catcher {};
    catcher.sa_handler = handler;
    sigemptyset(&catcher.sa_mask);
    for (int s : kEndSignals) sigaddset(&catcher.sa_mask, s);
    catcher.sa_flags = SA_RESTART;
    for (int i = 0; i < kCount; ++i) ::sigaction(kEndSignals[i], &catcher, &saved_->before[i]);
}

EndSignals::~EndSignals() {
    for (int i = 0; i < kCount; ++i) ::sigaction(kEndSignals[i], &saved_->before[i], nullptr);
}

}  // namespace platform
