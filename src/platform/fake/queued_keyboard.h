#pragma once
// A keyboard for tests: keys are queued by the test and delivered one per poll, in order.
#include <deque>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

class QueuedKeyboard : public Keyboard {
public:
    void Push(const Key& key) { keys_.push_back(key); }
    // Queues each character as a typed key.
    void Type(std::string_view text) {
        for (char c : text) keys_.push_back(Key::Char(c));
    }
    std::optional<Key> PollKey() override {
        if (keys_.empty()) return std::nullopt;
        Key k = keys_.front();
        keys_.pop_front();
        return k;
    }
    void PrepareWait(WakeSet& wake) override {
        if (!keys_.empty()) wake.KeyWaiting();
    }
    std::size_t Pending() const { return keys_.size(); }
    void Clear() { keys_.clear(); }

private:
    std::deque<Key> keys_;
};

}  // namespace platform
