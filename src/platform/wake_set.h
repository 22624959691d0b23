#pragma once
// What one wait of the program may sleep on. Before the waiting primitive sleeps, every device
// adds to the set what would end the sleep: a host descriptor that turns readable when input
// arrives (a serial line, a socket, the window system's connection), or the time within which
// it has something by itself (a key script's next key, a simulated peer's next line, a frame
// still to be shown). The clock then sleeps until the first of them.
#include <algorithm>
#include <array>

namespace platform {

// How often a device that can neither name a descriptor nor tell when it will have input is
// looked at while the program waits (20 times a second).
constexpr double kPollSeconds = 0.05;

class WakeSet {
public:
    static constexpr int kMostDescriptors = 16;

    // The wait lasts at most maxSeconds.
    explicit WakeSet(double maxSeconds) : seconds_(std::max(0.0, maxSeconds)) {}

    // Ends the sleep when the descriptor turns readable (or hangs up).
    void Watch(int descriptor) { Add(descriptor, false); }
    // Ends the sleep when the descriptor turns writable or fails: a network connection on its
    // way is made or refused.
    void WatchWritable(int descriptor) { Add(descriptor, true); }
    // Something is due within this many seconds (0 or less: now).
    void DueIn(double seconds) { seconds_ = std::clamp(seconds, 0.0, seconds_); }
    // A key waits to be taken. A key that has just come ends the wait at once, and what it
    // changes on the screen is shown at once; one the program leaves waiting (it is busy with
    // something else) does not keep waking it.
    void KeyWaiting() { keyWaiting_ = true; }

    // A sleep that is to last at all lasts at least this long: times worked out in running
    // seconds (counted in the billions) can be due a fraction of a nanosecond from now, which
    // a clock counting whole nanoseconds would never reach.
    void AtLeast(double shortest) {
        if (seconds_ > 0 && seconds_ < shortest) seconds_ = shortest;
    }

    double Seconds() const { return seconds_; }
    bool KeyIsWaiting() const { return keyWaiting_; }
    int Count() const { return count_; }
    int Descriptor(int i) const { return descriptors_[static_cast<std::size_t>(i)]; }
    // Whether the descriptor is watched for turning writable rather than readable.
    bool ForWriting(int i) const { return forWriting_[static_cast<std::size_t>(i)]; }

private:
    void Add(int descriptor, bool forWriting) {
        if (descriptor < 0) return;
        if (count_ < kMostDescriptors) {
            forWriting_[static_cast<std::size_t>(count_)] = forWriting;
            descriptors_[static_cast<std::size_t>(count_++)] = descriptor;
        } else {
            DueIn(kPollSeconds);  // more than we watch at once: looked at regularly instead
        }
    }
    std::array<int, kMostDescriptors> descriptors_{};
    std::array<bool, kMostDescriptors> forWriting_{};
    int count_ = 0;
    double seconds_;
    bool keyWaiting_ = false;
};

}  // namespace platform
