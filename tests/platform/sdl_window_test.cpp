// The window: where the 4:3 picture lies in a window of any size and how pointer positions map
// onto the screen and back; the picture scaled into the window's buffer, changed rows only; and,
// on SDL's dummy video driver, events as keys and mouse.
#include "platform/linux/sdl_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "key_printing.h"

namespace platform {
namespace {

// The shorter side sets the scale and the spare room is halved. At 1280 x 720 the width is 720 * 4
// / 3 = 960, leaving bars of (1280 - 960) / 2 = 160. At 641 x 480 one column is spare, and its
// half rounds down to 0.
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

// A window buffer of 32-bit pixels in which colour number n is the value 100 + n.
struct Buffer {
    // The pixels start as 7, which is neither the black value 1 nor a colour from 100 to 115, so a
    // pixel that was not drawn can be recognised.
    Buffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 7) {
        for (std::uint32_t i = 0; i < 16; ++i) target.colours[i] = 100 + i;
        target.black = 1;
        // The target borrows the vector's storage. A copied Buffer would still draw into the
        // pixels of the original, so it is not to be copied.
        target.pixels = pixels.data();
        // The pitch counts bytes, not pixels: a row of 1280 pixels is 5120.
        target.pitchBytes = w * 4;
        target.width = w;
        target.height = h;
    }
    // There is no range check; x and y must lie inside the buffer.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int width, height;
    std::vector<std::uint32_t> pixels;
    WindowPicture::Target target;
};

TEST(WindowPicture, ScalesTheShownPageIntoTheBufferAndRedrawsOnlyWhatChanged) {
    auto screen = std::make_unique<ega::EgaScreen>();
    screen->SetMode(ega::VideoMode::Colour640x350, 43);
    screen->Pset(0, 0, 2);
    screen->Pset(639, 349, 3);
    Buffer b(1280, 720);  // the picture at x 160..1119, two buffer rows a page row or so
    WindowPicture picture;
    std::vector<RowSpan> drawn;
    picture.Update(*screen, b.target, false, drawn);
    ASSERT_EQ(drawn.size(), 1u) << "the first update draws everything";
    EXPECT_EQ(drawn[0].first, 0);
    EXPECT_EQ(drawn[0].count, 720);
    EXPECT_EQ(b.At(159, 0), 1u) << "the bar";
    EXPECT_EQ(b.At(160, 0), 102u);
    EXPECT_EQ(b.At(161, 1), 102u) << "one page pixel covers about 1.5 x 2 buffer pixels";
    // A page pixel is 960 / 640 = 1.5 buffer pixels wide. Column 162 is 2 into the picture, and 2
    // * 640 / 960 rounds down to page column 1, which is background.
    EXPECT_EQ(b.At(162, 0), 100u);
    // The last pixel must come from the last page pixel: 959 * 640 / 960 gives 639 and 719 * 350 /
    // 720 gives 349.
    EXPECT_EQ(b.At(1119, 719), 103u);
    EXPECT_EQ(b.At(1120, 719), 1u);

    picture.Update(*screen, b.target, false, drawn);
    EXPECT_TRUE(drawn.empty()) << "nothing changed";

    screen->Pset(320, 100, 14);
    picture.Update(*screen, b.target, false, drawn);
    ASSERT_EQ(drawn.size(), 1u);
    // 100 * 720 / 350 is 205, but row 205 still shows page row 99, as 205 * 350 / 720 is 99.65.
    // Rows 206 and 207 show page row 100, and 208 is already on 101.
    EXPECT_EQ(drawn[0].first, 100 * 720 / 350 + 1);  // the first row showing page row 100
    EXPECT_EQ(drawn[0].count, 2);
    // Page column 320 begins 320 * 1.5 = 480 pixels into the picture, which itself starts at 160.
    EXPECT_EQ(b.At(160 + 480, drawn[0].first), 114u);
    EXPECT_EQ(b.At(160 + 480, drawn[0].first + 1), 114u);

    b.target.colours[0] = 200;  // a palette change
    // No page pixel was touched, so the picture has to notice the new colour value itself. Any row
    // may hold that colour, and all 720 are drawn again.
    picture.Update(*screen, b.target, false, drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].count, 720);
    EXPECT_EQ(b.At(600, 600), 200u);
}

TEST(WindowPicture, TwoHundredLineModesAreStretchedAsTheScreenRendersThem) {
    auto screen = std::make_unique<ega::EgaScreen>();
    screen->SetMode(ega::VideoMode::Colour640x200, 25);
    screen->Pset(10, 199, 5);
    Buffer b(640, 480);  // the picture fills it
    WindowPicture picture;
    std::vector<RowSpan> drawn;
    picture.Update(*screen, b.target, false, drawn);
    std::vector<ega::Rgb> rendered;
    screen->RenderShown(rendered);
    for (int y = 460; y < 480; ++y) {
        SCOPED_TRACE(y);
        // The rendered picture has 350 rows even in a 200-line mode, so buffer rows map onto 350:
        // row 460 shows 335 and row 479 shows 349.
        const int pictureRow = y * 350 / 480;
        const bool lit = rendered[static_cast<std::size_t>(pictureRow * 640 + 10)].r != 0;
        EXPECT_EQ(b.At(10, y) == 105u, lit);
    }
    // The loop only compares two pictures and would also pass if both were dark. This makes sure
    // that the pixel was drawn at all.
    EXPECT_EQ(b.At(10, 479), 105u);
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
        // In the picture the mapping is a plain scale: window x 640 is 480 into the picture and
        // gives 480 * 640 / 960 = 320. Positions in the bars or outside the window are held at the
        // nearest edge, so the result is a valid pixel.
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
                    // Rounding down in both directions would fail here. In a picture 720 high,
                    // page row 100 would go to window row 205, which reads back as 99.
                    ScreenToWindow(picture, x, y, height, wx, wy);
                    const MouseState back = WindowToScreen(picture, wx, wy, height);
                    ASSERT_EQ(back.x, x) << y;
                    ASSERT_EQ(back.y, y) << x;
                }
            }
        }
    }
}

// Imitates what SDL sends for a key press: the key itself and, for keys that type something, a
// separate text event. A null text stands for a key such as F8 that types nothing.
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
        // The event starts as zeros and the last byte is left out of the copy, so the text stays
        // terminated even if it is cut.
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
    // The hint has to be set before the window is opened, because SDL picks its video driver when
    // video is initialised.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(error);
    if (!window) GTEST_SKIP() << "no dummy video: " << error;
    auto screen = std::make_unique<ega::EgaScreen>();
    window->Present(*screen);
    EXPECT_TRUE(window->Reset());

    // The text event that comes with Alt-X must not become a second key: the next key read after
    // the Extended one is the "a".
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
    // Press and release were both handled in one PumpEvents call, so the button is already up. The
    // press has to be remembered until a Read has reported it; the next Read then shows no button.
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
    // The window is destroyed first because SDL_Quit shuts down the library its destructor still
    // needs.
    window.reset();
    SDL_Quit();
}

}  // namespace
}  // namespace platform
