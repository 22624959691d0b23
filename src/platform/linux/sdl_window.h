#pragma once
// The station's window: shows the screen's shown page at 4:3 with crisp pixels (letterboxed in
// whatever size the operator gives the window), and is the keyboard and the mouse. The picture
// is scaled on the CPU into the window's own surface and only the rows that changed are handed
// to the window system: no GPU renderer, no rendering threads. Events are taken only in
// PumpEvents, which never waits; keys wait in a ring until polled. A wait sleeps on the window
// system's connection. The window draws again only when the screen changed or the window
// system asks for it.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/linux/key_table.h"
#include "platform/linux/window_picture.h"
#include "platform/mouse.h"

namespace platform {

class ScreenShots;

// A window point as a screen pixel (640 wide, screenHeight high), clamped onto the screen.
MouseState WindowToScreen(const PictureRect& picture, int windowX, int windowY, int screenHeight);
// A window point inside a screen pixel (the first one), which WindowToScreen maps back to it
// whenever the picture is at least as large as the screen.
void ScreenToWindow(const PictureRect& picture, int x, int y, int screenHeight, int& windowX,
                    int& windowY);

// Ends the use of SDL altogether (after the window and the speaker are gone).
void ShutdownSdl();

class SdlWindow : public Display, public Keyboard, public Mouse {
public:
    // Opens the window; nothing (and the reason in error) when there is no window system.
    // With shots, the due screen shots of a key script are taken whenever the screen is shown.
    static std::unique_ptr<SdlWindow> Open(std::string& error, ScreenShots* shots = nullptr);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool AcceptsMode(ega::VideoMode mode) override;
    bool AcceptsRows(int rows) override;
    bool AcceptsTwoPages() override;
    void Present(const ega::EgaScreen& screen) override;
    void PumpEvents() override;
    bool CloseRequested() override { return closeRequested_; }
    void ForgetCloseRequest() override { closeRequested_ = false; }
    // As display and as keyboard: a wait ends for new window events (the window system's
    // connection is watched) and for a key that has come.
    void PrepareWait(WakeSet& wake) override;

    std::optional<Key> PollKey() override { return keys_.Pop(); }

    bool Reset() override;
    MouseState Read() override;
    void SetPosition(int x, int y) override;

private:
    SdlWindow(SDL_Window* window, ScreenShots* shots);
    void HandleEvent(const SDL_Event& event);
    PictureRect PictureInWindow() const;
    void Draw(const ega::EgaScreen& screen);

    SDL_Window* window_;
    ScreenShots* shots_;
    int connection_ = -1;  // the window system's descriptor, -1 when unknown

    WindowPicture picture_;
    SDL_Surface* surface_ = nullptr;  // the window's surface last drawn into
    SDL_Surface* between_ = nullptr;  // a 32-bit copy for a surface of another depth
    std::vector<RowSpan> drawn_;
    std::vector<SDL_Rect> rects_;
    const ega::EgaScreen* shownScreen_ = nullptr;
    std::uint64_t shownGeneration_ = 0;
    bool repaint_ = true;
    bool closeRequested_ = false;

    KeyRing keys_;
    KeyEventMerger merger_{keys_};

    int screenHeight_ = ega::EgaScreen::kMaxHeight;
    int pointerX_ = 0, pointerY_ = 0;  // window coordinates
    int buttonsHeld_ = 0;
    int buttonsPressed_ = 0;  // pressed since the last Read, so a quick click is not missed
};

}  // namespace platform
