// The SDL window: one streaming texture of the 640x350 picture, scaled with nearest-neighbour
// sampling into the largest 4:3 rectangle of the window, black bars around it. Holds the key
// ring and the mouse state that PumpEvents fills.
#include "platform/linux/sdl_window.h"

#include <algorithm>

#include "platform/fake/screen_shots.h"

namespace platform {
namespace {

constexpr int kPictureWidth = ega::EgaScreen::kWidth;
constexpr int kPictureHeight = ega::EgaScreen::kMaxHeight;
constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 720;

static_assert(sizeof(ega::Rgb) == 3, "the picture is uploaded as packed RGB triples");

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

PictureRect FitPicture(int areaWidth, int areaHeight) {
    PictureRect rect;
    rect.width = std::max(1, std::min(areaWidth, areaHeight * 4 / 3));
    rect.height = std::max(1, rect.width * 3 / 4);
    rect.x = (areaWidth - rect.width) / 2;
    rect.y = (areaHeight - rect.height) / 2;
    return rect;
}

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Window* window =
        SDL_CreateWindow("ZOLT station", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kDefaultWidth, kDefaultHeight, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     kPictureWidth, kPictureHeight)
                 : nullptr;
    if (!texture) {
        error = SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kPictureWidth / 2, kPictureHeight / 2);
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, texture, shots));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                     ScreenShots* shots)
    : window_(window), renderer_(renderer), texture_(texture), shots_(shots) {
    SDL_GetWindowSize(window_, &pointerX_, &pointerY_);
    pointerX_ /= 2;
    pointerY_ /= 2;
}

SdlWindow::~SdlWindow() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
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
    if (&screen != shownScreen_ || screen.Generation() != shownGeneration_) {
        screen.RenderShown(picture_);
        if (picture_.size() >= static_cast<std::size_t>(kPictureWidth * kPictureHeight)) {
            SDL_UpdateTexture(texture_, nullptr, picture_.data(), kPictureWidth * 3);
        }
        shownScreen_ = &screen;
        shownGeneration_ = screen.Generation();
        repaint_ = true;
    }
    if (repaint_) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const PictureRect fit = FitPicture(width, height);
        const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
        SDL_RenderPresent(renderer_);
        repaint_ = false;
    }
    if (shots_) shots_->AtPresent(screen);
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    merger_.Flush();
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

PictureRect SdlWindow::WindowPicture() const {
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
    MouseState state = WindowToScreen(WindowPicture(), pointerX_, pointerY_, screenHeight_);
    state.buttons = buttonsHeld_ | buttonsPressed_;
    buttonsPressed_ = 0;
    return state;
}

void SdlWindow::SetPosition(int x, int y) {
    ScreenToWindow(WindowPicture(), x, y, screenHeight_, pointerX_, pointerY_);
    // The station puts the pointer back after every map redraw; an operator busy in another
    // window keeps the pointer there.
    if (SDL_GetMouseFocus() == window_) SDL_WarpMouseInWindow(window_, pointerX_, pointerY_);
}

void ShutdownSdl() { SDL_Quit(); }

}  // namespace platform
