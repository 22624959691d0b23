// The waiting primitive: events, serial pumping, paced presents and the one sleep of the
// program. Plain code over the device interfaces; the sleep itself is the clock's.
#include "platform/platform.h"

namespace platform {

namespace {

// Notes whether a key waits; true when one has just come (not one already seen waiting).
bool KeyCame(WaitState& state, bool waiting) {
    bool came = waiting && !state.keyWasWaiting;
    if (state.keyWasWaiting && !waiting) state.keyTaken = true;
    state.keyWasWaiting = waiting;
    return came;
}

// Shows the screen when it changed and its frame is due (or a key was just taken); an
// unchanged screen is presented too, which costs the display nothing and lets it take a due
// screen shot. A change held back makes the wait end when its frame is due.
void PresentPaced(Platform& p, WaitState& state, const ega::EgaScreen& screen, double now,
                  WakeSet& wake) {
    const bool changed =
        &screen != state.shownScreen || screen.Generation() != state.shownGeneration;
    const double frame = 1.0 / kFramesPerSecond;
    const double since = now - state.shownAt;
    // Running seconds are counted in the billions: a frame due within a tenth of a millisecond
    // is due now.
    if (changed && !state.keyTaken && since >= 0 && since < frame - 1e-4) {
        wake.DueIn(frame - since);
        return;
    }
    p.display.Present(screen);
    if (!changed) return;
    state.shownScreen = &screen;
    state.shownGeneration = screen.Generation();
    state.shownAt = now;
    state.keyTaken = false;
}

}  // namespace

void IdleStep(Platform& p, WaitState& state, const ega::EgaScreen& screen, double maxSeconds) {
    p.display.PumpEvents();
    WakeSet wake(maxSeconds);
    p.keyboard.PrepareWait(wake);
    if (KeyCame(state, wake.KeyIsWaiting())) wake.DueIn(0);
    PresentPaced(p, state, screen, RunningSeconds(p.clock.Now()), wake);
    p.serial.PrepareWait(wake);
    p.display.PrepareWait(wake);
    p.speaker.PrepareWait(wake);
    wake.AtLeast(kShortestSleepSeconds);
    if (wake.Seconds() <= 0) return;

    p.clock.Sleep(wake);
    // Woken: what came is taken in, and a change held back for its frame is shown now that
    // the frame is due, so the window never lags the screen by more than a frame.
    p.display.PumpEvents();
    WakeSet after(0);
    p.keyboard.PrepareWait(after);
    KeyCame(state, after.KeyIsWaiting());
    PresentPaced(p, state, screen, RunningSeconds(p.clock.Now()), after);
    p.serial.PrepareWait(after);
}

}  // namespace platform
