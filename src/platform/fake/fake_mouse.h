#pragma once
// A mouse for tests: present or absent, its buttons and position set by the test, and the
// positions the program puts the pointer at remembered.
#include <optional>

#include "platform/mouse.h"

namespace platform {

enum class MousePresence { Present, Absent };

class FakeMouse : public Mouse {
public:
    explicit FakeMouse(MousePresence presence = MousePresence::Present, int screenHeight = 350)
        : present_(presence == MousePresence::Present), screenHeight_(screenHeight) {}

    // What the next Read answers (the operator moved or clicked).
    void Set(const MouseState& state) { state_ = state; }

    bool Reset() override {
        ++resets_;
        state_ = MouseState{0, 320, screenHeight_ / 2};
        return present_;
    }
    MouseState Read() override { return state_; }
    void SetPosition(int x, int y) override {
        state_.x = x;
        state_.y = y;
        lastSetPosition_ = MouseState{state_.buttons, x, y};
    }

    int Resets() const { return resets_; }
    // Where the program last put the pointer, if it did.
    const std::optional<MouseState>& LastSetPosition() const { return lastSetPosition_; }

private:
    bool present_;
    int screenHeight_;
    MouseState state_{};
    int resets_ = 0;
    std::optional<MouseState> lastSetPosition_;
};

}  // namespace platform
