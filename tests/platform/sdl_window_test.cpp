// The window: where the 4:3 picture lies in a window of any size and how pointer positions map
// onto the screen and back; and, on SDL's dummy video driver, events as keys and mouse.
#include "platform/linux/sdl_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "key_printing.h"

namespace platform {
namespace {

TEST(SdlWindowGeometry, PictureIsTheLargestCentred4To3Rectangle) {
    const struct {
        int width, height;
        PictureRect expected;
    } cases[] = {
        {960, 720, {0, 0, 960, 720}},     // the default window
        {1280, 720, {160, 0, 960, 720}},  // wide: bars left and right
        {800, 800, {0, 100, 800, 600}},   // tall: bars above and below
        {641, 480, {0, 0, 640, 480}},
        {0, 0, {0, 0, 1, 1}},  // a vanishing window does not divide by zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const PictureRect got = FitPicture(c.width, c.height);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST(SdlWindowGeometry, PointerPositionsMapOntoTheScreenAndClampAtItsEdges) {
    const PictureRect wide = FitPicture(1280, 720);  // picture at x 160..1119
    const struct {
        const char* legend;
        int windowX, windowY, screenHeight, x, y;
    } cases[] = {
        {"top left", 160, 0, 350, 0, 0},
        {"bottom right", 1119, 719, 350, 639, 349},
        {"centre", 640, 360, 350, 320, 175},
        {"centre, 200 lines", 640, 360, 200, 320, 100},
        {"left bar", 20, 300, 350, 0, 145},
        {"right bar", 1270, 300, 350, 639, 145},
        {"outside below, 200 lines", 600, 900, 200, 293, 199},
        {"outside above", 600, -5, 350, 293, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        const MouseState got = WindowToScreen(wide, c.windowX, c.windowY, c.screenHeight);
        EXPECT_EQ(got.x, c.x);
        EXPECT_EQ(got.y, c.y);
    }
}

TEST(SdlWindowGeometry, PuttingThePointerAtAPixelReadsBackThatPixel) {
    for (const PictureRect picture :
         {FitPicture(960, 720), FitPicture(1920, 1080), FitPicture(643, 700)}) {
        for (const int height : {350, 200}) {
            SCOPED_TRACE(std::to_string(picture.width) + " wide, " + std::to_string(height));
            for (int x = 0; x < 640; ++x) {
                for (int y = 0; y < height; y += 7) {
                    int wx = 0, wy = 0;
                    ScreenToWindow(picture, x, y, height, wx, wy);
                    const MouseState back = WindowToScreen(picture, wx, wy, height);
                    ASSERT_EQ(back.x, x) << y;
                    ASSERT_EQ(back.y, y) << x;
                }
            }
        }
    }
}

void PushKey(SDL_Keycode sym, int modifiers, const char* text) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = sym;
    down.key.keysym.mod = static_cast<Uint16>(modifiers);
    SDL_PushEvent(&down);
    if (text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::strncpy(typed.text.text, text, sizeof typed.text.text - 1);
        SDL_PushEvent(&typed);
    }
}

void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

TEST(SdlWindow, TurnsWindowEventsIntoKeysMouseAndClose) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(error);
    if (!window) GTEST_SKIP() << "no dummy video: " << error;
    auto screen = std::make_unique<ega::EgaScreen>();
    window->Present(*screen);
    EXPECT_TRUE(window->Reset());

    PushKey(SDLK_x, KMOD_LALT, "x");
    PushKey(SDLK_a, KMOD_NONE, "a");
    PushKey(SDLK_F8, KMOD_NONE, nullptr);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0);  // a quick click, both halves
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 959, 719);
    window->PumpEvents();

    EXPECT_EQ(window->PollKey(), Key::Extended(45));
    EXPECT_EQ(window->PollKey(), Key::Char('a'));
    EXPECT_EQ(window->PollKey(), Key::Extended(66));
    EXPECT_EQ(window->PollKey(), std::nullopt);
    const MouseState clicked = window->Read();
    EXPECT_EQ(clicked.buttons, 2) << "a click between two reads is seen once";
    EXPECT_EQ(clicked.x, 639);
    EXPECT_EQ(clicked.y, 349);
    EXPECT_EQ(window->Read().buttons, 0);
    EXPECT_FALSE(window->CloseRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents();
    EXPECT_TRUE(window->CloseRequested());
    window.reset();
    SDL_Quit();
}

}  // namespace
}  // namespace platform
