#pragma once
// The pointing device in the screen's own coordinates (640 wide, 350 or 200 high).

namespace platform {

struct MouseState {
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    int x = 0;
    int y = 0;
};

class Mouse {
public:
    virtual ~Mouse() = default;
    // Resets the pointer to the screen centre; true when a mouse is present.
    virtual bool Reset() = 0;
    virtual MouseState Read() = 0;
    virtual void SetPosition(int x, int y) = 0;
};

}  // namespace platform
