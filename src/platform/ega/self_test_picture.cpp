// Draws the self-test picture: a fixed layout on the 640x350 screen with 8x8 text cells. The
// left half holds the graphics primitives, the right half the two character sets and the
// exclusive-or demonstration, the top the sixteen palette colours. Only the public drawing
// operations are used, so the picture shows what the station itself can draw.
#include "platform/ega/self_test_picture.h"

#include <cstdio>
#include <string>

namespace platform::ega {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kHeading = 11;
constexpr int kLabel = 7;

std::string Hex2(int v) {
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
    return buf;
}

std::string Number(int v) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%d", v);
    return buf;
}

void Swatches(EgaScreen& s) {
    for (int c = 0; c < 16; ++c) {
        const int x = c * 40;
        s.Box(x + 1, 9, x + 38, 38, c, BoxStyle::Filled);
        s.Box(x + 1, 9, x + 38, 38, 8);
        // Dark colours get a white label, light ones a black label.
        const int ink = (c == 0 || (c >= 1 && c <= 6) || c == 8) ? 15 : 0;
        const std::string n = Number(c);
        const int column = c * 5 + (n.size() == 1 ? 3 : 2);
        s.Print(3, column, n, ink, c);
        const std::string ega = Number(s.Palette(c));
        s.Print(4, c * 5 + (ega.size() == 1 ? 3 : 2), ega, ink == 15 ? 7 : 8, c);
    }
}

void LineStyles(EgaScreen& s) {
    s.Print(7, 2, "Line styles", kHeading);
    struct Style {
        std::uint16_t bits;
        const char* name;
        int colour;
    };
    const Style styles[] = {
        {0xFFFF, "FFFF", 15}, {0xF0F0, "F0F0", 14}, {0xAAAA, "AAAA", 10}, {0xFF00, "FF00", 12}};
    int row = 8;
    for (const Style& st : styles) {
        s.Print(row, 2, st.name, kLabel);
        const int y = (row - 1) * 8 + 3;
        s.Line(48, y, 240, y, st.colour, st.bits);
        ++row;
    }
    // Slanted and steep lines in the same styles show that the pattern follows the line.
    s.Line(252, 90, 308, 58, 13, 0xF0F0);
    s.Line(262, 58, 276, 90, 9, 0xAAAA);
    s.Line(296, 90, 300, 58, 15, 0xFF00);
}

void Boxes(EgaScreen& s) {
    s.Print(13, 2, "Boxes: outline, filled, styled, both", kHeading);
    s.Box(8, 108, 68, 146, 14);
    s.Box(80, 108, 140, 146, 12, BoxStyle::Filled);
    s.Box(152, 108, 212, 146, 10, BoxStyle::Outline, 0xF0F0);
    s.Box(224, 108, 296, 146, 1, BoxStyle::Filled);
    s.Box(224, 108, 296, 146, 15);
    s.Box(236, 118, 284, 136, 11, BoxStyle::Outline, 0xAAAA);
}

void Circles(EgaScreen& s) {
    s.Print(20, 2, "Circles r=24 by aspect", kHeading);
    struct Round {
        double aspect;
        const char* name;
        int colour;
    };
    const Round rounds[] = {
        {-1, "default", 15}, {1.0, "1.0", 14}, {0.5, "0.5", 10}, {2.0, "2.0", 12}};
    int x = 40;
    for (const Round& r : rounds) {
        s.Circle(x, 191, 24, r.colour, 0, 2 * kPi, r.aspect);
        s.Pset(x, 191, r.colour);
        const int len = static_cast<int>(std::string(r.name).size());
        s.Print(29, x / 8 + 1 - len / 2, r.name, kLabel);
        x += 76;
    }
}

void Arcs(EgaScreen& s) {
    s.Print(31, 2, "Arcs", kHeading);
    // A quarter arc, a pie with both radius lines, a wrap-around arc through east, and an arc
    // with a radius line at its start only.
    s.Circle(34, 290, 30, 14, 0, kPi / 2);
    s.Circle(100, 290, 30, 10, -kPi / 4, -7 * kPi / 4);
    s.Circle(166, 290, 30, 11, 3 * kPi / 2, kPi / 2);
    s.Circle(232, 290, 30, 13, -kPi / 2, 3 * kPi / 2 - 0.3);
    s.Print(42, 2, "0..90", kLabel);
    s.Print(42, 11, "pie", kLabel);
    s.Print(42, 18, "270..90", kLabel);
    s.Print(42, 27, "-90..", kLabel);
}

void Fill(EgaScreen& s) {
    s.Print(31, 34, "Fill", kHeading);
    // A concave comb: the fill has to run down every tooth from one seed.
    const int left = 264, top = 256, right = 312, bottom = 316;
    s.Line(left, top, right, top, 15);
    s.Line(right, top, right, bottom, 15);
    for (int x = right; x > left; x -= 12) {
        s.Line(x, bottom, x - 6, bottom, 15);
        s.Line(x - 6, bottom, x - 6, top + 20, 15);
        s.Line(x - 6, top + 20, x - 12, top + 20, 15);
        s.Line(x - 12, top + 20, x - 12, bottom, 15);
    }
    s.Line(left, bottom, left, top, 15);
    s.Paint(right - 2, top + 2, 4, 15);
}

void FontGrid(EgaScreen& s, int top, int cellHeight, const char* title, int titleRow) {
    s.Print(titleRow, 42, title, kHeading);
    const int left = 352;
    for (int code = 0; code < 256; ++code) {
        const int col = code % 32, line = code / 32;
        s.DrawGlyphAt(left + col * 8, top + line * cellHeight, static_cast<std::uint8_t>(code),
                      cellHeight, 15, 0);
    }
    for (int line = 0; line < 8; ++line) {
        const int y = top + line * cellHeight + (cellHeight - 8) / 2;
        const std::string label = Hex2(line * 32);
        s.DrawGlyphAt(328, y, static_cast<std::uint8_t>(label[0]), 8, kLabel);
        s.DrawGlyphAt(336, y, static_cast<std::uint8_t>(label[1]), 8, kLabel);
    }
    s.Box(left - 2, top - 2, left + 256 + 1, top + 8 * cellHeight + 1, 8);
}

void XorDemo(EgaScreen& s) {
    s.Print(33, 42, "XOR put: image, once, twice", kHeading);
    const int y = 272;
    // The image: a ring with a cross, captured from where it is drawn.
    s.Circle(348, y + 11, 10, 14, 0, 2 * kPi, 1.0);
    s.Line(338, y + 11, 358, y + 11, 12);
    s.Line(348, y + 1, 348, y + 21, 12);
    Image image;
    s.GetImage(336, y, 359, y + 23, image);
    s.Box(400, y - 4, 447, y + 27, 1, BoxStyle::Filled);
    s.Box(480, y - 4, 527, y + 27, 1, BoxStyle::Filled);
    s.PutXor(412, y, image);
    s.PutXor(492, y, image);
    s.PutXor(492, y, image);
    s.Print(39, 43, "image", kLabel);
    s.Print(39, 52, "once", kLabel);
    s.Print(39, 61, "twice", kLabel);
}

}  // namespace

void DrawSelfTestPicture(EgaScreen& s) {
    s.SetMode(VideoMode::Colour640x350, 43);
    s.Print(1, 2, "EGA screen self-test   640x350, 16 colours, 43 rows of 8x8 cells", 15);
    Swatches(s);
    LineStyles(s);
    Boxes(s);
    Circles(s);
    Arcs(s);
    Fill(s);
    FontGrid(s, 60, 8, "8x8 font", 7);
    FontGrid(s, 140, 14, "8x14 font", 17);
    XorDemo(s);
    s.Print(43, 59, "row 43, column 80 ->", 8);
    s.Print(43, 80, "\xdb", 14);
}

}  // namespace platform::ega
