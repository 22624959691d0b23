// The SDL window: the picture scaled on the CPU into the window's surface (WindowPicture), the
// changed rows handed to the window system, black bars around the largest 4:3 rectangle. Holds
// the key ring and the mouse state that PumpEvents fills.
#include "platform/linux/sdl_window.h"

#include <algorithm>

#include "platform/fake/screen_shots.h"
#include "platform/linux/window_system.h"

namespace platform {
namespace {

constexpr int kPictureWidth = ega::EgaScreen::kWidth;
constexpr int kPictureHeight = ega::EgaScreen::kMaxHeight;
constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 720;

int ButtonBit(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

MouseState WindowToScreen(const PictureRect& picture, int windowX, int windowY, int screenHeight) {
    MouseState state;
    const long dx = windowX - picture.x, dy = windowY - picture.y;
    state.x = static_cast<int>(
        std::clamp(dx * kPictureWidth / picture.width, 0L, long{kPictureWidth - 1}));
    state.y = static_cast<int>(
        std::clamp(dy * screenHeight / picture.height, 0L, long{screenHeight - 1}));
    return state;
}

void ScreenToWindow(const PictureRect& picture, int x, int y, int screenHeight, int& windowX,
                    int& windowY) {
    x = std::clamp(x, 0, kPictureWidth - 1);
    y = std::clamp(y, 0, screenHeight - 1);
    // The first window point inside the pixel, so that reading the pointer there gives the
    // same pixel back (the station compares what it set with what it reads).
    windowX =
        picture.x + static_cast<int>((long{x} * picture.width + kPictureWidth - 1) / kPictureWidth);
    windowY =
        picture.y + static_cast<int>((long{y} * picture.height + screenHeight - 1) / screenHeight);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string& error, ScreenShots* shots) {
    // The window's own surface, drawn on the CPU: SDL is not to put a renderer (and with it
    // OpenGL and its threads) behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("ZOLT station", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kDefaultWidth, kDefaultHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
        error = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kPictureWidth / 2, kPictureHeight / 2);
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, shots));
}

SdlWindow::SdlWindow(SDL_Window* window, ScreenShots* shots)
    : window_(window), shots_(shots), connection_(WindowSystemDescriptor(window)) {
    SDL_GetWindowSize(window_, &pointerX_, &pointerY_);
    pointerX_ /= 2;
    pointerY_ /= 2;
}

SdlWindow::~SdlWindow() {
    if (between_) SDL_FreeSurface(between_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A real window can show every mode, row count and page arrangement.
bool SdlWindow::AcceptsMode(ega::VideoMode) {
    return true;
}
bool SdlWindow::AcceptsRows(int) {
    return true;
}
bool SdlWindow::AcceptsTwoPages() {
    return true;
}

void SdlWindow::Present(const ega::EgaScreen& screen) {
    screenHeight_ = screen.Height();
    if (repaint_ || &screen != shownScreen_ || screen.Generation() != shownGeneration_) {
        Draw(screen);
    }
    if (shots_) shots_->AtPresent(screen);
}

void SdlWindow::Draw(const ega::EgaScreen& screen) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    bool whole = repaint_ || surface != surface_;
    surface_ = surface;
    // A window surface of another depth than 32 bits is drawn through a 32-bit copy.
    SDL_Surface* target = surface;
    if (surface->format->BytesPerPixel != 4) {
        if (between_ == nullptr || between_->w != surface->w || between_->h != surface->h) {
            if (between_) SDL_FreeSurface(between_);
            between_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                      SDL_PIXELFORMAT_XRGB8888);
            whole = true;
        }
        if (between_ == nullptr) return;
        target = between_;
    }
    WindowPicture::Target t;
    t.width = target->w;
    t.height = target->h;
    t.pitchBytes = target->pitch;
    const std::array<ega::Rgb, 16> colours = screen.ShownColours();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        t.colours[i] = SDL_MapRGB(target->format, colours[i].r, colours[i].g, colours[i].b);
    }
    t.black = SDL_MapRGB(target->format, 0, 0, 0);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    t.pixels = static_cast<std::uint32_t*>(target->pixels);
    picture_.Update(screen, t, whole, drawn_);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

    rects_.clear();
    for (const RowSpan& span : drawn_)
        rects_.push_back(SDL_Rect{0, span.first, t.width, span.count});
    if (target != surface) {
        for (SDL_Rect& r : rects_) SDL_BlitSurface(between_, &r, surface, &r);
    }
    if (!rects_.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }
    shownScreen_ = &screen;
    shownGeneration_ = screen.Generation();
    repaint_ = false;
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    merger_.Flush();
}

void SdlWindow::PrepareWait(WakeSet& wake) {
    // Whatever the window system sent while the picture was handed over is taken into SDL's
    // queue first: once there, it would not wake a sleep on the connection.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) wake.DueIn(0);
    if (keys_.Size() > 0) wake.KeyWaiting();
    if (connection_ >= 0) {
        wake.Watch(connection_);
    } else {
        wake.DueIn(kPollSeconds);
    }
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        merger_.KeyDown(event.key.keysym.sym, event.key.keysym.mod);
        return;
    }
    if (event.type == SDL_TEXTINPUT) {
        merger_.Text(event.text.text);
        return;
    }
    merger_.Flush();
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    repaint_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            pointerX_ = event.motion.x;
            pointerY_ = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
            pointerX_ = event.button.x;
            pointerY_ = event.button.y;
            buttonsHeld_ |= ButtonBit(event.button.button);
            buttonsPressed_ |= ButtonBit(event.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            pointerX_ = event.button.x;
            pointerY_ = event.button.y;
            buttonsHeld_ &= ~ButtonBit(event.button.button);
            break;
        default:
            break;
    }
}

PictureRect SdlWindow::PictureInWindow() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return FitPicture(width, height);
}

bool SdlWindow::Reset() {
    buttonsHeld_ = 0;
    buttonsPressed_ = 0;
    SetPosition(kPictureWidth / 2, screenHeight_ / 2);
    return true;
}

MouseState SdlWindow::Read() {
    MouseState state = WindowToScreen(PictureInWindow(), pointerX_, pointerY_, screenHeight_);
    state.buttons = buttonsHeld_ | buttonsPressed_;
    buttonsPressed_ = 0;
    return state;
}

void SdlWindow::SetPosition(int x, int y) {
    ScreenToWindow(PictureInWindow(), x, y, screenHeight_, pointerX_, pointerY_);
    // The station puts the pointer back after every map redraw; an operator busy in another
    // window keeps the pointer there.
    if (SDL_GetMouseFocus() == window_) SDL_WarpMouseInWindow(window_, pointerX_, pointerY_);
}

void ShutdownSdl() {
    SDL_Quit();
}

}  // namespace platform

// The leak checker of a sanitizer build calls this for its built-in suppressions. Opening the
// window makes SDL load libdbus, which keeps its connection's buffers for the life of the
// process; only that system library is excused, so that every leak of ours is still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
