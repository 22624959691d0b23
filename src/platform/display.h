#pragma once
// Where the screen is shown: a window, or nothing at all when the station runs headless. The
// display also says which screen modes, row counts and page arrangements the "adapter"
// accepts, so that the start-up fall-backs can be driven by a display that refuses them.
#include "platform/ega/ega_screen.h"
#include "platform/wake_set.h"

namespace platform {

class Display {
public:
    virtual ~Display() = default;
    virtual bool AcceptsMode(ega::VideoMode mode) = 0;
    virtual bool AcceptsRows(int rows) = 0;
    virtual bool AcceptsTwoPages() = 0;
    // Shows the screen's shown page; cheap when nothing changed since the last call.
    virtual void Present(const ega::EgaScreen& screen) = 0;
    // Takes what the window system has for us (keys, mouse, resizes, close).
    virtual void PumpEvents() = 0;
    // The operator closed the window.
    virtual bool CloseRequested() = 0;
    // The program has answered the close (with the quit dialog); a later close is a new one.
    virtual void ForgetCloseRequest() {}
    // Adds what ends a wait for window events (the window system's descriptor); a display
    // without events adds nothing.
    virtual void PrepareWait(WakeSet& /*wake*/) {}
};

}  // namespace platform
