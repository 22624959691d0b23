// The replayed GPS receiver: a byte count that grows with the clock from the opening of the port.
#include "platform/sim/simulated_gps.h"

#include <algorithm>
#include <cstring>

namespace platform::sim {

SimulatedGps::SimulatedGps(Clock& clock, std::string_view recording, double baud)
    : clock_(clock), recording_(recording), bytesPerSecond_(baud / 10) {}

// Seconds on a running count, so that a replay goes on across midnight.
double SimulatedGps::Seconds() {
    return RunningSeconds(clock_.Now());
}

Fault SimulatedGps::Open(int /*baud*/) {
    if (!open_) openedAt_ = Seconds() - static_cast<double>(given_) / bytesPerSecond_;
    open_ = true;
    return Fault::None;
}

void SimulatedGps::Close() {
    open_ = false;
}

std::size_t SimulatedGps::Receive(char* buf, std::size_t max) {
    if (!open_ || max == 0) return 0;
    double due = (Seconds() - openedAt_) * bytesPerSecond_;
    std::size_t upTo = due <= 0 ? 0 : static_cast<std::size_t>(std::min(due, 1e12));
    upTo = std::min(upTo, recording_.size());
    if (upTo <= given_) return 0;
    std::size_t n = std::min(max, upTo - given_);
    std::memcpy(buf, recording_.data() + given_, n);
    given_ += n;
    return n;
}

Fault SimulatedGps::Send(std::string_view bytes) {
    if (!open_) return Fault::BadFileNumber;
    received_.append(bytes);
    return Fault::None;
}

}  // namespace platform::sim
