// The software screen: rasterising (lines and their styles, boxes, circles and arcs, flood
// fill, exclusive-or images), the text layer and its shadow, pages, modes, and the picture the
// window is given. Pixel checks read small rectangles as text: '.' for colour 0, otherwise the
// colour's hex digit.
#include "platform/ega/ega_screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/console_fonts.h"

namespace platform::ega {
namespace {

constexpr double kPi = 3.141592653589793;

// The inclusive rectangle of the draw page, one text line per pixel row.
std::string Pixels(const EgaScreen& s, int x1, int y1, int x2, int y2) {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            // Point gives -1 outside the screen. It shows as '?', so a rectangle that reaches too
            // far cannot pass for empty pixels.
            const int p = s.Point(x, y);
            out += p < 0 ? '?' : p == 0 ? '.' : "0123456789ABCDEF"[p];
        }
        out += '\n';
    }
    return out;
}

// Ends each row with a newline just as Pixels does, so the two texts can be compared whole.
std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* r : rows) out += std::string(r) + '\n';
    return out;
}

// Reads the page's bytes directly, one per pixel, so it works for either page whatever the draw
// page is. Only the rows of the current mode are counted.
int CountColour(const EgaScreen& s, int page, int colour) {
    const std::uint8_t* p = s.PagePixels(page);
    int n = 0;
    for (int i = 0; i < EgaScreen::kWidth * s.Height(); ++i) n += p[i] == colour;
    return n;
}

// Compares the two pages over the current height; a test draws one variant on each page and then
// asks whether they match.
bool PagesEqual(const EgaScreen& s) {
    return std::memcmp(s.PagePixels(0), s.PagePixels(1),
                       static_cast<std::size_t>(EgaScreen::kWidth) * s.Height()) == 0;
}

// Gives each test a new screen, held on the heap, with s as its short name. The pointer must stay
// declared before the reference, because members are initialised in that order.
class Screen : public ::testing::Test {
protected:
    std::unique_ptr<EgaScreen> screen = std::make_unique<EgaScreen>();
    EgaScreen& s = *screen;
};

TEST_F(Screen, LineStylesStartAtBit15AndRunOnAlongTheLine) {
    struct Case {
        const char* legend;
        int x1, y1, x2, y2;
        std::uint16_t style;
        std::string expected;  // rectangle (0,0)-(19,2)
    };
    // clang-format off
    const Case cases[] = {
        {"solid", 0, 1, 19, 1, 0xFFFF,
         Rows({"....................", "FFFFFFFFFFFFFFFFFFFF", "...................."})},
        {"dashed, the pattern repeats after 16 pixels", 0, 1, 19, 1, 0xF0F0,
         Rows({"....................", "FFFF....FFFF....FFFF", "...................."})},
        {"long dashes", 0, 1, 19, 1, 0xFF00,
         Rows({"....................", "FFFFFFFF........FFFF", "...................."})},
        {"dotted", 0, 1, 19, 1, 0xAAAA,
         Rows({"....................", "F.F.F.F.F.F.F.F.F.F.", "...................."})},
        {"drawn leftwards the style starts at the right end", 19, 1, 0, 1, 0xF000,
         Rows({"....................", "FFFF............FFFF", "...................."})},
        {"a shallow line steps through the style per pixel", 0, 0, 17, 2, 0xC000,
         Rows({"FF..................", "....................", "................FF.."})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        s.Clear();
        // The style is stepped once per pixel from the first end given. In the leftward case
        // pixels 0 to 3 are x 19 to 16, and the pattern starts again with pixel 16 at x 3. In the
        // shallow case 0xC000 lights pixels 0, 1, 16 and 17, the last two on row 2.
        s.Line(c.x1, c.y1, c.x2, c.y2, 15, c.style);
        EXPECT_EQ(Pixels(s, 0, 0, 19, 2), c.expected);
    }
}

TEST_F(Screen, LinesRasteriseInclusivelyAndTheSameEitherWay) {
    // Seven pixels with y = x / 3 rounded: x 0 and 1 give row 0, x 2 to 4 row 1, x 5 and 6 row 2.
    s.Line(0, 0, 6, 2, 9);
    EXPECT_EQ(Pixels(s, 0, 0, 7, 3), Rows({"99......", "..999...", ".....99.", "........"}));
    s.Clear();
    // The steep counterpart, which steps along y and rounds x instead: rows 2 to 4 fall on x 2.
    s.Line(1, 0, 3, 6, 9);
    EXPECT_EQ(Pixels(s, 0, 0, 4, 6),
              Rows({".9...", ".9...", "..9..", "..9..", "..9..", "...9.", "...9."}));

    struct Ends {
        int x1, y1, x2, y2;
    };
    const Ends lines[] = {{10, 10, 200, 17},   {10, 10, 17, 200},   {300, 5, 7, 340},
                          {639, 0, 0, 349},    {50, 60, 51, 62},    {20, 20, 120, 70},
                          {5, 100, 400, 100},  {123, 45, 123, 300}, {-40, -30, 700, 400},
                          {600, 340, 650, 100}};
    for (const Ends& e : lines) {
        SCOPED_TRACE(::testing::Message() << e.x1 << "," << e.y1 << " - " << e.x2 << "," << e.y2);
        // One direction goes on page 0 and the other on page 1. Clear acts on the draw page alone,
        // so each page is cleared after it is selected.
        s.SetDrawPage(0);
        s.Clear();
        s.Line(e.x1, e.y1, e.x2, e.y2, 7);
        s.SetDrawPage(1);
        s.Clear();
        s.Line(e.x2, e.y2, e.x1, e.y1, 7);
        EXPECT_TRUE(PagesEqual(s));
        const int count = CountColour(s, 1, 7);
        // The lines that leave the screen are compared only between directions, since their ends
        // cannot be read back and their pixel count depends on the clipping.
        if (e.x1 >= 0 && e.x2 < 640 && e.y1 >= 0 && e.y2 < 350) {
            EXPECT_EQ(s.Point(e.x1, e.y1), 7);
            EXPECT_EQ(s.Point(e.x2, e.y2), 7);
            // One pixel for each step along the longer axis, both ends included: (10,10) to
            // (200,17) gives 190 + 1 = 191.
            EXPECT_EQ(count, std::max(std::abs(e.x2 - e.x1), std::abs(e.y2 - e.y1)) + 1);
        }
    }
}

TEST_F(Screen, FarCoordinatesAreClippedWithoutHarm) {
    s.Line(-100000, 5, 100000, 5, 3);
    EXPECT_EQ(CountColour(s, 0, 3), 640);
    for (int x : {0, 320, 639}) EXPECT_EQ(s.Point(x, 5), 3);

    // The exact line, cut to the screen: the pixels where it crosses are those of the diagonal.
    s.Clear();
    // The difference of these coordinates is 2^32 - 1, which does not fit in an int, so the
    // clipping has to compute in something wider. x equals y all along, hence one pixel in each of
    // the 350 rows.
    s.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 4);
    EXPECT_EQ(CountColour(s, 0, 4), 350);
    EXPECT_EQ(s.Point(100, 100), 4);
    EXPECT_EQ(s.Point(349, 349), 4);

    s.Clear();
    // Each call from here to the last Paint misses the screen, some by a single pixel, and must
    // leave no trace. A clip that clamps coordinates to the edge instead of cutting would show up
    // as pixels of colour 4.
    s.Line(-1000, -5, -10, -5000, 4);
    s.Line(700, 0, 100000, 349, 4);
    s.Box(INT_MIN, INT_MIN, -1, INT_MAX, 4, BoxStyle::Filled);
    s.Circle(-5000, 175, 200, 4);
    s.Circle(320, 175, INT_MAX, 4);  // the screen lies inside it
    s.Pset(640, 0, 4);
    s.Pset(0, 350, 4);
    s.Pset(-1, -1, 4);
    s.Paint(-5, 10, 4, 4);
    s.Paint(10, 100000, 4, 4);
    EXPECT_EQ(CountColour(s, 0, 4), 0);
    // Reading outside gives -1, which cannot be mistaken for colour 0.
    EXPECT_EQ(s.Point(640, 0), -1);
    EXPECT_EQ(s.Point(0, -1), -1);

    // A huge circle whose top grazes the screen's middle row.
    s.Circle(320, 175 + 1000000, 1000000, 6, 0, 2 * kPi, 1.0);
    // The centre lies a million rows further down, so the top falls exactly on row 175. The rows
    // above and below must be empty at this x, which rules out rounding errors that grow with the
    // radius.
    EXPECT_EQ(s.Point(320, 175), 6);
    EXPECT_EQ(s.Point(320, 174), 0);
    EXPECT_EQ(s.Point(320, 176), 0);
    s.Box(-70000, -70000, 70000, 70000, 2, BoxStyle::Filled);
    EXPECT_EQ(CountColour(s, 0, 2), 640 * 350);
}

TEST_F(Screen, BoxOutlinesCarryTheStyleRoundTheCorners) {
    // clang-format off
    s.Box(1, 1, 6, 4, 12);
    EXPECT_EQ(Pixels(s, 0, 0, 7, 5),
              Rows({"........", ".CCCCCC.", ".C....C.", ".C....C.", ".CCCCCC.", "........"}));
    s.Clear();
    // The two corners are given bottom-right first, and the solid result shows that 0xAAAA had no
    // effect on the fill.
    s.Box(6, 4, 1, 1, 12, BoxStyle::Filled, 0xAAAA);  // corners in any order; fill ignores style
    EXPECT_EQ(Pixels(s, 0, 0, 7, 5),
              Rows({"........", ".CCCCCC.", ".CCCCCC.", ".CCCCCC.", ".CCCCCC.", "........"}));
    // Style pixels clockwise from the top-left: top 0..5, right 6..8, bottom 9..13, left 14..15.
    s.Clear();
    s.Box(1, 1, 6, 4, 12, BoxStyle::Outline, 0xAAAA);
    // 0xAAAA lights the even pixels. On the right side 6 and 8 fall on rows 2 and 4, on the bottom
    // 10 and 12 on x 4 and 2, and on the left 14 on row 3. Restarting the style at each corner
    // would give another picture.
    EXPECT_EQ(Pixels(s, 0, 0, 7, 5),
              Rows({"........", ".C.C.C..", "......C.", ".C......", "..C.C.C.", "........"}));
    // clang-format on
}

TEST_F(Screen, CirclesReachTheirRadiiByAspect) {
    struct Case {
        const char* legend;
        VideoMode mode;
        double aspect;
        int rx, ry;
    };
    const Case cases[] = {
        {"round", VideoMode::Colour640x350, 1.0, 20, 20},
        {"default on 350 lines: 4/3 * 350/640", VideoMode::Colour640x350, -1, 20, 15},
        {"default on 200 lines", VideoMode::Colour640x200, -1, 20, 8},
        {"flat", VideoMode::Colour640x350, 0.5, 20, 10},
        {"tall: the vertical radius is r", VideoMode::Colour640x350, 2.0, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // An accepted mode change empties the screen, so no Clear is needed between the rows.
        ASSERT_TRUE(s.SetMode(c.mode, 25));
        const int cx = 100, cy = 60;
        s.Circle(cx, cy, 20, 14, 0, 2 * kPi, c.aspect);
        EXPECT_EQ(s.Point(cx + c.rx, cy), 14);
        EXPECT_EQ(s.Point(cx - c.rx, cy), 14);
        EXPECT_EQ(s.Point(cx, cy - c.ry), 14);
        EXPECT_EQ(s.Point(cx, cy + c.ry), 14);
        // The four ends of the axes are lit; these checks look one pixel outside at the right and
        // top and one pixel inside at the left and bottom. Together they hold the outline to one
        // pixel there.
        EXPECT_EQ(s.Point(cx + c.rx + 1, cy), 0);
        EXPECT_EQ(s.Point(cx - c.rx + 1, cy), 0);
        EXPECT_EQ(s.Point(cx, cy - c.ry - 1), 0);
        EXPECT_EQ(s.Point(cx, cy + c.ry - 1), 0);
    }
}

TEST_F(Screen, FullCirclesAreClosed) {
    // Paint from inside may not leak out of a closed outline.
    for (int r : {3, 7, 20, 100, 170}) {
        for (double aspect : {-1.0, 1.0, 0.3, 2.5}) {
            SCOPED_TRACE(::testing::Message() << "r " << r << " aspect " << aspect);
            s.Clear();
            s.Circle(320, 175, r, 15, 0, 2 * kPi, aspect);
            s.Paint(320, 175, 2, 15);
            EXPECT_EQ(s.Point(320, 175), 2);
            // The corners lie outside even the largest circle, so a gap in the outline would let
            // the fill colour reach them.
            EXPECT_EQ(s.Point(0, 0), 0);
            EXPECT_EQ(s.Point(639, 349), 0);
        }
    }
    // Radii beyond the exact stepping are drawn as fine polygons; their top crosses the screen.
    for (double aspect : {1.0, 0.3, 2.5}) {
        SCOPED_TRACE(::testing::Message() << "r 9000 aspect " << aspect);
        const int r = 9000;
        // Above an aspect of 1 the radius given is already the vertical one; otherwise it is
        // scaled, so 0.3 gives 2700. The centre is then placed so that the top lands on row 75.
        const int ry = aspect > 1 ? r : static_cast<int>(std::lround(r * aspect));
        s.Clear();
        s.Circle(320, 75 + ry, r, 15, 0, 2 * kPi, aspect);
        EXPECT_EQ(s.Point(320, 75), 15);
        // Here the arc and the screen's edges together enclose the fill. A break in the arc would
        // let it escape to the points tested above the arc.
        s.Paint(320, 300, 2, 15);
        EXPECT_EQ(s.Point(320, 20), 0);
        EXPECT_EQ(s.Point(0, 0), 0);
    }
}

TEST_F(Screen, ArcsRunCounterClockwiseOnTheScreen) {
    const int cx = 100, cy = 100;
    // Looks at a 3 by 3 block, because points on the diagonals are rounded: 20 * cos 45 degrees is
    // 14.14, and the pixel drawn may be a neighbour of the one computed.
    auto anyNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (s.Point(x + dx, y + dy) != 0) return true;
            }
        }
        return false;
    };
    struct Probe {
        int x, y;
        bool drawn;
    };
    // Angles are in radians from east. Screen rows count downward, so north is cy - 20, and a
    // counter-clockwise quarter from 0 lies at the upper right. When the end is less than the
    // start, the arc goes on through angle 0.
    struct Case {
        const char* legend;
        double start, end;
        std::vector<Probe> probes;
    };
    const int d = 14;  // 20 * cos 45 degrees
    // clang-format off
    const Case cases[] = {
        {"east to north is the upper right quarter", 0, kPi / 2,
         {{cx + 20, cy, true}, {cx + d, cy - d, true}, {cx, cy - 20, true},
          {cx - d, cy - d, false}, {cx - 20, cy, false}, {cx + d, cy + d, false}}},
        {"north to south through west", kPi / 2, 3 * kPi / 2,
         {{cx - 20, cy, true}, {cx - d, cy + d, true}, {cx + 20, cy, false},
          {cx + d, cy - d, false}}},
        {"south to north wraps through east", 3 * kPi / 2, kPi / 2,
         {{cx + 20, cy, true}, {cx + d, cy + d, true}, {cx + d, cy - d, true},
          {cx - 20, cy, false}, {cx - d, cy + d, false}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        s.Clear();
        s.Circle(cx, cy, 20, 10, c.start, c.end, 1.0);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(anyNear(p.x, p.y), p.drawn) << p.x << "," << p.y;
        }
    }
}

TEST_F(Screen, NegativeAnglesAddRadiusLines) {
    const int cx = 100, cy = 100;
    // The sign of an angle only asks for a line from the centre to that end of the arc; the angle
    // used is its absolute value. -pi/2 therefore starts at north, as pi/2 does, and adds the
    // upward line.
    struct Case {
        const char* legend;
        double start, end;
        bool lineUp, lineLeft;
    };
    const Case cases[] = {
        {"plain arc", kPi / 2, kPi, false, false},
        {"negative start", -kPi / 2, kPi, true, false},
        {"negative end", kPi / 2, -kPi, false, true},
        {"both: a pie slice", -kPi / 2, -kPi, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        s.Clear();
        s.Circle(cx, cy, 20, 13, c.start, c.end, 1.0);
        // The middle of the arc, at 135 degrees, may round to any of these three pixels. Finding
        // it shows that a negative angle did not turn the arc elsewhere.
        EXPECT_TRUE(s.Point(cx - 14, cy - 14) != 0 || s.Point(cx - 15, cy - 14) != 0 ||
                    s.Point(cx - 14, cy - 15) != 0);  // the arc itself
        // From 2 to 17, which keeps clear of the centre and of the ring at 20, so only a radius
        // line can be met. The line to the right must be missing in each case.
        for (int i = 2; i < 18; ++i) {
            ASSERT_EQ(s.Point(cx, cy - i) == 13, c.lineUp) << i;
            ASSERT_EQ(s.Point(cx - i, cy) == 13, c.lineLeft) << i;
            ASSERT_EQ(s.Point(cx + i, cy), 0) << i;
        }
    }
}

// Flood fill by a plain breadth-first walk, to compare the screen's fill with.
void ReferenceFill(std::vector<std::uint8_t>& px, int w, int h, int x, int y, std::uint8_t fill,
                   std::uint8_t border) {
    // Both the border and the fill colour stop the walk. Stopping at the fill colour also keeps
    // pixels already done from being visited again.
    auto fillable = [&](int ax, int ay) {
        const std::uint8_t p = px[ay * w + ax];
        return p != fill && p != border;
    };
    if (!fillable(x, y)) return;
    std::deque<std::pair<int, int>> todo{{x, y}};
    // A pixel is coloured when it is queued and not when it is taken out, so it cannot enter the
    // queue twice.
    px[y * w + x] = fill;
    while (!todo.empty()) {
        auto [cx, cy] = todo.front();
        todo.pop_front();
        // Four neighbours and no diagonals: a wall whose pixels touch only at their corners still
        // holds the fill.
        const int nx[4] = {cx - 1, cx + 1, cx, cx};
        const int ny[4] = {cy, cy, cy - 1, cy + 1};
        for (int i = 0; i < 4; ++i) {
            // This must come before the colour test, which would otherwise index outside the page.
            if (nx[i] < 0 || nx[i] >= w || ny[i] < 0 || ny[i] >= h) continue;
            if (!fillable(nx[i], ny[i])) continue;
            px[ny[i] * w + nx[i]] = fill;
            todo.emplace_back(nx[i], ny[i]);
        }
    }
}

TEST_F(Screen, PaintStopsAtTheBorderAndReachesIntoConcaveShapes) {
    // A U-shaped room of border colour 15 holding a stray pixel of colour 3, inside a box of
    // colour 5 that the fill must not reach.
    s.Box(0, 0, 12, 8, 5);
    s.Box(2, 1, 10, 6, 15);
    // The inner wall ends at row 4, so the fill has to go down to row 5 and up again to reach the
    // right half.
    s.Line(6, 1, 6, 4, 15);
    // Colour 3 is neither fill nor border, so the fill runs over it; row 3 of the expected picture
    // has no 3 left.
    s.Pset(4, 3, 3);
    s.Paint(4, 2, 9, 15);
    // clang-format off
    EXPECT_EQ(Pixels(s, 0, 0, 12, 8), Rows({"5555555555555",
                                             "5.FFFFFFFFF.5",
                                             "5.F999F999F.5",
                                             "5.F999F999F.5",
                                             "5.F999F999F.5",
                                             "5.F9999999F.5",
                                             "5.FFFFFFFFF.5",
                                             "5...........5",
                                             "5555555555555"}));
    // clang-format on
}

TEST_F(Screen, PaintFillsExactlyTheConnectedRegion) {
    struct Case {
        const char* legend;
        int density;  // border pixels per 16
        int fill, border;
    };
    // Dense random walls and a comb of narrow gaps make very many spans; the fill must still
    // reach every pixel connected to the seed and nothing else.
    const Case cases[] = {{"sparse walls", 3, 4, 1},
                          {"dense walls", 6, 4, 1},
                          {"fill colour equals border", 5, 1, 1},
                          {"comb", -1, 12, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        s.Clear();
        // A fixed start makes the same picture on each run, so a failure can be repeated.
        std::uint32_t seed = 12345;
        for (int y = 0; y < 350; ++y) {
            for (int x = 0; x < 640; ++x) {
                // Unsigned arithmetic wraps modulo 2^32 by definition. The colours come from the
                // upper bits, because the low bits of such a generator repeat after short periods.
                seed = seed * 1664525u + 1013904223u;
                int colour = 0;
                if (c.density < 0) {
                    // Walls on odd rows with a gap at every other column, stray colour 7 dots.
                    colour = (y % 2 == 1 && x % 2 == 1) ? c.border : ((seed >> 28) == 0 ? 7 : 0);
                } else {
                    // The top four bits run from 0 to 15, so a density of 3 makes 3 pixels in 16
                    // walls. Of the others, about one in 16 already has the fill colour, which
                    // stops the fill just as a wall does.
                    colour = static_cast<int>(seed >> 28) < c.density ? c.border
                             : (seed >> 20 & 15) == 3                 ? c.fill
                                                                      : 0;
                }
                s.Pset(x, y, colour);
            }
        }
        // A fill started on a border or fill pixel does nothing and would prove nothing, so the
        // start moves right to an open pixel. Row 174 is even and therefore free of walls in the
        // comb.
        int sx = 320, sy = 174;
        while (s.Point(sx, sy) == c.border || s.Point(sx, sy) == c.fill) ++sx;
        // The copy has to be taken before Paint changes the page. Comparing the whole page
        // afterwards finds both missed pixels and ones filled by mistake.
        std::vector<std::uint8_t> expected(s.PagePixels(0), s.PagePixels(0) + 640 * 350);
        ReferenceFill(expected, 640, 350, sx, sy, static_cast<std::uint8_t>(c.fill),
                      static_cast<std::uint8_t>(c.border));
        s.Paint(sx, sy, c.fill, c.border);
        EXPECT_EQ(std::memcmp(expected.data(), s.PagePixels(0), expected.size()), 0);
    }
}

TEST_F(Screen, PaintWithinFillsNoFurtherThanItsBox) {
    // An outline with a gap: an unbounded fill would take the whole screen.
    s.Box(300, 150, 340, 200, 15);
    // Opens the left side of the outline at one pixel.
    s.Pset(300, 170, 0);
    s.PaintWithin(320, 175, 9, 15, 290, 140, 350, 210);
    EXPECT_EQ(s.Point(320, 175), 9);
    EXPECT_EQ(s.Point(295, 170), 9) << "out through the gap, as far as the box";
    EXPECT_EQ(s.Point(289, 170), 0);
    EXPECT_EQ(s.Point(320, 211), 0);
    // The limits are inclusive: 290 to 350 is 61 columns and 140 to 210 is 71 rows, 4331 pixels.
    // The outline keeps 180 - 1 = 179 of them in colour 15, and the fill takes the other 4152.
    EXPECT_EQ(CountColour(s, 0, 9), 61 * 71 - CountColour(s, 0, 15));
    // A seed outside its box fills nothing.
    s.PaintWithin(10, 10, 4, 15, 100, 100, 120, 120);
    EXPECT_EQ(CountColour(s, 0, 4), 0);
}

TEST_F(Screen, PaintOnTheBorderOrFillColourDoesNothing) {
    s.Box(10, 10, 20, 20, 15);
    s.Pset(15, 15, 9);
    // A fill that changes no pixel must not count as a change of the picture either.
    const std::uint64_t before = s.Generation();
    s.Paint(10, 10, 9, 15);
    s.Paint(15, 15, 9, 15);
    EXPECT_EQ(CountColour(s, 0, 9), 1);
    EXPECT_EQ(s.Generation(), before);
}

TEST_F(Screen, XorPutTwiceRestoresAndClipsAtTheEdges) {
    // With the default aspect the vertical radius is 3, so the ring just fits the 9 by 7 rectangle
    // captured below. Colour 1 in the corner marks the image's origin.
    s.Circle(4, 3, 4, 14, 0, 2 * kPi);
    s.Pset(0, 0, 1);
    Image image;
    // Both corners belong to the rectangle, hence 8 - 0 + 1 = 9 columns and 6 - 0 + 1 = 7 rows.
    s.GetImage(0, 0, 8, 6, image);
    ASSERT_EQ(image.width, 9);
    ASSERT_EQ(image.height, 7);
    // Scattered colours, so that the whole-page comparison also notices pixels shifted or changed
    // outside the image.
    for (int y = 20; y < 200; y += 37) {
        for (int x = 0; x < 640; x += 53) s.Pset(x, y, (x + y) % 16);
    }
    const std::vector<std::uint8_t> before(s.PagePixels(0), s.PagePixels(0) + 640 * 350);
    struct At {
        int x, y;
    };
    // Inside, across the top left corner, across the bottom right corner, and wholly outside. Both
    // puts must clip alike, or the second would not undo the first.
    for (const At& at : {At{100, 100}, At{-4, -3}, At{636, 346}, At{-100000, 50}}) {
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
        s.PutXor(at.x, at.y, image);
        s.PutXor(at.x, at.y, image);
        EXPECT_EQ(std::memcmp(before.data(), s.PagePixels(0), before.size()), 0);
    }
    s.Pset(104, 103, 8);
    s.PutXor(100, 100, image);
    EXPECT_EQ(s.Point(100, 100), 1);
    EXPECT_EQ(s.Point(104, 103), 8);   // the image's 0 in the ring's middle leaves it
    EXPECT_EQ(s.Point(104, 100), 14);  // top of the ring
    EXPECT_EQ(s.Point(108, 103), 14);  // right of the ring
    // The put image has to be taken off again before the background pixel is set, so that the next
    // put combines 14 with a plain 11: 1011 xor 1110 is 0101, colour 5.
    s.PutXor(100, 100, image);
    s.Pset(104, 100, 11);
    s.PutXor(100, 100, image);
    EXPECT_EQ(s.Point(104, 100), 11 ^ 14);

    // A capture reaching off the screen keeps its size; the outside reads as 0.
    s.Box(630, 340, 639, 349, 6, BoxStyle::Filled);
    Image edge;
    // The corners come in reverse and are put in order: columns 636 to 643 and rows 346 to 353.
    // Pixel (3,3) of the image is (639,349), the last on the screen, and the one to its right is
    // already outside.
    s.GetImage(643, 353, 636, 346, edge);
    EXPECT_EQ(edge.width, 8);
    EXPECT_EQ(edge.height, 8);
    EXPECT_EQ(edge.pixels[0], 6);
    EXPECT_EQ(edge.pixels[3 * 8 + 3], 6);
    EXPECT_EQ(edge.pixels[3 * 8 + 4], 0);
    EXPECT_EQ(edge.pixels[7 * 8 + 7], 0);
    Image big;
    // A request beyond the largest image is cut to kMaxSide in both directions.
    s.GetImage(0, 0, 1000, 1000, big);
    EXPECT_EQ(big.width, Image::kMaxSide);
    EXPECT_EQ(big.height, Image::kMaxSide);
}

// A small scene for the layers: a "map" line across, a picture in layer 1 over it.
TEST_F(Screen, ATakenOffLayerShowsWhatLayBeneathIt) {
    s.Line(0, 5, 19, 5, 3);  // the ground
    const std::string ground = Pixels(s, 0, 0, 19, 9);
    // What is drawn between BeginLayer and EndLayer belongs to that layer and can be taken off
    // later without redrawing the rest.
    s.BeginLayer(1);
    s.Box(4, 2, 9, 8, 15);
    s.Line(9, 5, 18, 5, 14);  // a course line drawn over the ground line
    s.EndLayer();
    s.BeginLayer(2);
    s.Box(12, 0, 14, 9, 10, BoxStyle::Filled);  // another station over part of the first
    s.EndLayer();
    s.Line(0, 8, 19, 8, 12);  // drawn later, outside any layer, across both
    // The result names the layers that the erased one had been drawn over. Layer 1 came first and
    // so covers none.
    EXPECT_TRUE(s.EraseLayer(1).none()) << "layer 1 covered no other layer";
    EXPECT_EQ(Pixels(s, 0, 0, 19, 9),
              Rows({"............AAA.....", "............AAA.....", "............AAA.....",
                    "............AAA.....", "............AAA.....", "333333333333AAA33333",
                    "............AAA.....", "............AAA.....", "CCCCCCCCCCCCCCCCCCCC",
                    "............AAA....."}))
        << "the ground line back, the other layer and the later line kept";
    // Layer 1 is already off but still named, since layer 2 was drawn across its course line.
    // Beneath layer 2 the ground's colour 3 must now appear, and not the 14 of the layer taken off
    // before.
    EgaScreen::LayerSet covered = s.EraseLayer(2);
    EXPECT_EQ(covered.count(), 1u);
    EXPECT_TRUE(covered.test(1)) << "layer 2 lay over part of layer 1";
    std::string expected = ground;
    // A text row is 20 characters and a newline, so row 8 starts at 8 * 21 = 168. The later line
    // was drawn outside the layers and has become part of the ground.
    for (int x = 0; x < 20; ++x) expected[static_cast<std::size_t>(8 * 21 + x)] = 'C';
    EXPECT_EQ(Pixels(s, 0, 0, 19, 9), expected);
}

TEST_F(Screen, LayersWorkForFillsTextAndTheXorCursor) {
    s.Box(0, 0, 30, 30, 6);  // ground
    const std::string ground = Pixels(s, 0, 0, 30, 30);
    Image cursor;
    s.BeginLayer(7);
    s.Circle(15, 15, 6, 15);
    s.Paint(15, 15, 4, 15);
    s.Print(1, 1, "AB", 11);
    s.EndLayer();
    // The cursor is put over the picture, the picture taken off, the cursor taken away.
    s.GetImage(10, 10, 20, 20, cursor);
    for (auto& px : cursor.pixels) px = 9;
    s.PutXor(10, 10, cursor);
    // The picture is removed while the cursor is still over it. Where the fill showed 4 xor 9, the
    // erase has to leave the ground's 0 xor 9, or taking the cursor away next would not bring back
    // the ground.
    s.EraseLayer(7);
    s.PutXor(10, 10, cursor);
    EXPECT_EQ(Pixels(s, 0, 0, 30, 30), ground);
    EXPECT_EQ(s.TextRow(1), std::string(80, ' ')) << "the label's text cells go too";

    s.BeginLayer(7);
    s.Print(1, 1, "AB", 11);
    s.EndLayer();
    // Once kept, the drawing can no longer be taken off, and the EraseLayer that follows must
    // change nothing.
    s.KeepLayer(7);
    s.EraseLayer(7);
    EXPECT_EQ(s.TextRow(1).substr(0, 2), "AB") << "a kept layer is part of the ground";
    s.Clear();
    EXPECT_FALSE(s.HasLayers());
}

TEST_F(Screen, PagesAreDrawnAndShownSeparately) {
    const std::uint64_t g0 = s.Generation();
    // Page 0 stays on show while page 1 is drawn on.
    s.SetDrawPage(1);
    s.Box(0, 0, 639, 349, 5, BoxStyle::Filled);
    s.Print(3, 1, "hidden", 14);
    s.Line(0, 0, 639, 349, 7);
    s.Clear();
    s.Print(4, 1, "page one", 14);
    // The generation tells whether the shown picture may have changed, so work on the hidden page
    // must leave it alone.
    EXPECT_EQ(s.Generation(), g0);
    // Page 0 must not have been touched by the box, the line, the texts or the Clear, which acts
    // on both the pixels and the text of the draw page.
    EXPECT_EQ(CountColour(s, 0, 0), 640 * 350);
    EXPECT_EQ(s.TextRowOfPage(0, 4), std::string(80, ' '));
    EXPECT_EQ(s.TextRowOfPage(1, 4).substr(0, 8), "page one");
    EXPECT_EQ(s.TextRowOfPage(1, 3), std::string(80, ' '));  // cleared with the page

    s.SetShownPage(1);
    const std::uint64_t g1 = s.Generation();
    EXPECT_GT(g1, g0);
    s.Pset(1, 1, 3);
    const std::uint64_t g2 = s.Generation();
    EXPECT_GT(g2, g1);
    // The roles are now reversed: page 1 is shown and page 0 is drawn on, and again the generation
    // must stand still.
    s.SetDrawPage(0);
    s.Pset(1, 1, 3);
    s.Print(1, 1, "x", 2);
    EXPECT_EQ(s.Generation(), g2);
    // No pixel changes here, but the colours on show do, so the generation must move.
    s.SetPalette(3, 63);
    EXPECT_GT(s.Generation(), g2);

    std::vector<Rgb> picture;
    s.RenderShown(picture);
    EXPECT_EQ(picture[1 * 640 + 1].r, 0xFF);  // page 1's pixel in palette entry 3, now white
}

TEST_F(Screen, ModesAcceptOnlyTheirRowCounts) {
    struct Case {
        VideoMode mode;
        int rows;
        bool accepted;
        int height, cell;
    };
    // clang-format off
    const Case cases[] = {
        {VideoMode::Colour640x350, 43, true,  350, 8},
        {VideoMode::Colour640x350, 25, true,  350, 14},
        {VideoMode::Colour640x200, 25, true,  200, 8},
        {VideoMode::Mono640x200,   25, true,  200, 8},
        {VideoMode::Text,          25, true,  350, 14},
        {VideoMode::Colour640x200, 43, false, 0, 0},
        {VideoMode::Mono640x200,   43, false, 0, 0},
        {VideoMode::Text,          43, false, 0, 0},
        {VideoMode::Colour640x350, 30, false, 0, 0},
        {VideoMode::Colour640x350, 0,  false, 0, 0},
        {static_cast<VideoMode>(1), 25, false, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " rows " << c.rows);
        // Each row starts from the same mode with some text on it. A refused mode must leave both
        // the settings and the text, while an accepted one must empty both, even when it is the
        // mode already set.
        ASSERT_TRUE(s.SetMode(VideoMode::Colour640x350, 43));
        s.Print(1, 1, "kept", 7);
        EXPECT_EQ(s.SetMode(c.mode, c.rows), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(s.Mode(), c.mode);
            EXPECT_EQ(s.TextRows(), c.rows);
            EXPECT_EQ(s.Height(), c.height);
            EXPECT_EQ(s.CellHeight(), c.cell);
            EXPECT_EQ(CountColour(s, 0, 0), 640 * c.height);
            EXPECT_EQ(s.TextRowOfPage(0, 1), std::string(80, ' '));
        } else {
            EXPECT_EQ(s.Mode(), VideoMode::Colour640x350);
            EXPECT_EQ(s.TextRows(), 43);
            EXPECT_EQ(s.TextRow(1).substr(0, 4), "kept");
        }
    }
}

TEST_F(Screen, TheTwoColourModeDrawsEveryColourAsOne) {
    ASSERT_TRUE(s.SetMode(VideoMode::Mono640x200, 25));
    s.Pset(0, 0, 12);
    s.Line(0, 2, 5, 2, 7);
    s.Box(0, 4, 5, 8, 9);
    // Border 14 and outline 9 are both held as 1 in this mode, so the fill stops at the outline
    // although the numbers differ.
    s.Paint(2, 6, 6, 14);
    s.Pset(1, 0, 0);
    // clang-format off
    EXPECT_EQ(Pixels(s, 0, 0, 6, 9),
              Rows({"1......", ".......", "111111.", ".......", "111111.", "111111.", "111111.",
                    "111111.", "111111.", "......."}));
    // clang-format on
    Image image;
    // The image holds a 1 and a 0. Put over two lit pixels, the first turns 1 xor 1 = 0 and the
    // second stays lit.
    s.GetImage(0, 0, 1, 0, image);
    s.PutXor(0, 2, image);
    EXPECT_EQ(s.Point(0, 2), 0);
    EXPECT_EQ(s.Point(1, 2), 1);

    s.SetPalette(1, 4);  // the palette does not colour this mode
    std::vector<Rgb> picture;
    s.RenderShown(picture);
    EXPECT_EQ(picture[0].r, 0xFF);
    EXPECT_EQ(picture[0].g, 0xFF);
    EXPECT_EQ(picture[0].b, 0xFF);
    EXPECT_EQ(picture[1].r, 0);
}

TEST(EgaColours, SixtyFourValuesFromTwoBitsPerPrimary) {
    struct Case {
        int value;
        Rgb rgb;
        const char* legend;
    };
    // Bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55 to the same three. 20
    // is 16 + 4, red at 0xAA with green at 0x55; 18 is 16 + 2, both green bits, which add up to
    // 0xFF.
    const Case cases[] = {
        {0, {0, 0, 0}, "black"},
        {1, {0, 0, 0xAA}, "blue"},
        {7, {0xAA, 0xAA, 0xAA}, "grey"},
        {20, {0xAA, 0x55, 0}, "brown"},
        {56, {0x55, 0x55, 0x55}, "dark grey"},
        {57, {0x55, 0x55, 0xFF}, "light blue"},
        {62, {0xFF, 0xFF, 0x55}, "yellow"},
        {63, {0xFF, 0xFF, 0xFF}, "white"},
        {32, {0x55, 0, 0}, "dim red alone"},
        {18, {0, 0xFF, 0}, "both greens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        const Rgb got = EgaRgb(c.value);
        EXPECT_EQ(got.r, c.rgb.r);
        EXPECT_EQ(got.g, c.rgb.g);
        EXPECT_EQ(got.b, c.rgb.b);
    }
}

TEST_F(Screen, TwoHundredLinesAreStretchedToThePicture) {
    ASSERT_TRUE(s.SetMode(VideoMode::Colour640x200, 25));
    s.Pset(0, 100, 15);
    s.Pset(1, 0, 15);
    s.Pset(2, 199, 15);
    std::vector<Rgb> picture;
    s.RenderShown(picture);
    ASSERT_EQ(picture.size(), 640u * 350u);
    auto lit = [&](int x, int y) { return picture[y * 640 + x].r == 0xFF; };
    for (int y = 0; y < 350; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(lit(0, y), y * 200 / 350 == 100);
        EXPECT_EQ(lit(1, y), y <= 1);
        EXPECT_EQ(lit(2, y), y >= 349);
    }
}

class Text : public Screen {
protected:
    // The loaders return an error text, empty on success. The fonts go into the screen and are
    // also loaded separately into font8 and font14, from which the tests build the cells they
    // expect.
    void SetUp() override {
        ConsoleFontPaths paths;
        haveFonts = LoadConsoleFonts(paths, s).empty() &&
                    LoadConsoleFont(paths.font8, paths.donor8, font8).empty() &&
                    LoadConsoleFont(paths.font14, paths.donor14, font14).empty();
    }
    void NeedFonts() {
        if (!haveFonts) GTEST_SKIP() << "console fonts not installed in /usr/share/consolefonts";
    }
    // The cell as it should look: glyph bits in ink, the rest in paper.
    static std::string Cell(const PsfFont& f, unsigned char code, int height, char ink,
                            char paper) {
        std::string out;
        for (int r = 0; r < height; ++r) {
            // One byte per glyph row, with the leftmost pixel in bit 7.
            for (int c = 0; c < 8; ++c) out += (f.glyphs[code][r] >> (7 - c) & 1) ? ink : paper;
            out += '\n';
        }
        return out;
    }
    bool haveFonts = false;
    PsfFont font8, font14;
};

TEST_F(Text, PrintKeepsTheShadowAndCutsAtColumn80) {
    // Columns 78 to 80 take ABC; the rest is dropped and does not wrap to the next row.
    s.Print(3, 78, "ABCDE", 14);
    // Columns count from 1, so x falls off the left edge while y and z still land in columns 1 and
    // 2.
    s.Print(5, 0, "xyz", 10);
    s.Print(0, 1, "row zero", 10);
    s.Print(44, 1, "row 44", 10);
    // At the ends of the int range, adding a character's index to the column must not overflow and
    // bring text onto the screen.
    s.Print(6, INT_MIN, "far left", 10);
    s.Print(6, INT_MAX, "far right", 10);
    EXPECT_EQ(s.TextRow(3), std::string(77, ' ') + "ABC");
    EXPECT_EQ(s.TextAt(3, 80), 'C');
    EXPECT_EQ(s.TextColourAt(3, 79), 14);
    EXPECT_EQ(s.TextRow(5).substr(0, 3), "yz ");
    EXPECT_EQ(s.TextRow(6), std::string(80, ' '));
    EXPECT_EQ(s.TextAt(0, 1), ' ');
    EXPECT_EQ(s.TextAt(44, 1), ' ');
    EXPECT_EQ(s.TextColourAt(44, 1), -1);
    EXPECT_EQ(s.TextRow(99), std::string(80, ' '));
}

TEST_F(Text, CellsAreRedrawnWholeInBothCellHeights) {
    NeedFonts();
    // A ground of colour 1 shows that a cell is redrawn whole: the paper comes out as 0 and not as
    // the colour that was there.
    s.Box(0, 0, 639, 349, 1, BoxStyle::Filled);
    s.Print(2, 3, "A", 14);
    // Column 3 begins at x = 2 * 8 = 16 and row 2 at y = 8.
    EXPECT_EQ(Pixels(s, 16, 8, 23, 15), Cell(font8, 'A', 8, 'E', '.'));
    s.Print(2, 4, "\x9b", 14, 4);  // PC cent sign on red
    EXPECT_EQ(Pixels(s, 24, 8, 31, 15), Cell(font8, 0x9b, 8, 'E', '4'));
    // The first pixel right of the printed cell must keep the ground colour.
    EXPECT_EQ(s.Point(32, 8), 1);

    ASSERT_TRUE(s.SetMode(VideoMode::Colour640x350, 25));
    s.Print(2, 1, "g", 11);
    EXPECT_EQ(Pixels(s, 0, 14, 7, 27), Cell(font14, 'g', 14, 'B', '.'));

    s.DrawGlyphAt(101, 203, 'Q', 14, 12, 2);
    EXPECT_EQ(Pixels(s, 101, 203, 108, 216), Cell(font14, 'Q', 14, 'C', '2'));
    EXPECT_EQ(s.TextAt(15, 13), ' ');
}

TEST_F(Text, WithoutFontsCellsTakeTheBackground) {
    // A separate screen that was given no fonts, since SetUp may have loaded them into the usual
    // one.
    auto bare = std::make_unique<EgaScreen>();
    bare->Print(1, 1, "AB", 14, 4);
    std::string expected;
    for (int y = 0; y < 8; ++y) expected += std::string(16, '4') + ".\n";
    expected += std::string(17, '.') + "\n";
    EXPECT_EQ(Pixels(*bare, 0, 0, 16, 8), expected);
}

TEST_F(Text, ScrollUpMovesRowsAndTheirPixels) {
    for (int row = 1; row <= 5; ++row) {
        s.Print(row, 1, std::string("row ") + static_cast<char>('0' + row), row + 8);
        s.Pset(600, (row - 1) * 8 + 2, row);
    }
    // Row 2 is lost, rows 3 and 4 move up, row 4 becomes blank, and rows 1 and 5 outside the range
    // stay.
    s.ScrollUp(2, 4);
    EXPECT_EQ(s.TextRow(1).substr(0, 5), "row 1");
    EXPECT_EQ(s.TextRow(2).substr(0, 5), "row 3");
    EXPECT_EQ(s.TextRow(3).substr(0, 5), "row 4");
    EXPECT_EQ(s.TextRow(4), std::string(80, ' '));
    EXPECT_EQ(s.TextRow(5).substr(0, 5), "row 5");
    // The colours travel with the text: row 3 was printed in 3 + 8 = 11.
    EXPECT_EQ(s.TextColourAt(2, 1), 11);
    for (int y = 0; y < 40; ++y) {
        const int expected = y == 2 ? 1 : y == 10 ? 3 : y == 18 ? 4 : y == 34 ? 5 : 0;
        EXPECT_EQ(s.Point(600, y), expected) << y;
    }
    s.ScrollUp(-5, 1000);  // cut to the rows: everything moves up one
    EXPECT_EQ(s.TextRow(1).substr(0, 5), "row 3");
    EXPECT_EQ(s.TextRow(43), std::string(80, ' '));
    // The first row lies after the last; the call only has to return.
    s.ScrollUp(30, 10);
}

TEST_F(Text, TheTextModeShowsFourteenLineCellsOnTheirBackground) {
    NeedFonts();
    ASSERT_TRUE(s.SetMode(VideoMode::Text, 25));
    s.Line(0, 0, 639, 349, 15);  // no graphics in the text mode
    // Point gives -1 here even on the screen, so the rest of the test reads the rendered picture
    // instead.
    EXPECT_EQ(s.Point(0, 0), -1);
    s.Print(2, 1, "H", 14, 1);
    std::vector<Rgb> picture;
    s.RenderShown(picture);
    std::string cell;
    for (int y = 14; y < 28; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Rgb p = picture[y * 640 + x];
            // Ink 14 shows as FF FF 55 and paper 1 as blue AA. A pixel that is neither becomes
            // '?', which cannot match the expected glyph.
            cell += p.r == 0xFF && p.g == 0xFF && p.b == 0x55 ? 'E' : p.b == 0xAA ? '1' : '?';
        }
        cell += '\n';
    }
    EXPECT_EQ(cell, Cell(font14, 'H', 14, 'E', '1'));
    EXPECT_EQ(picture[13 * 640].b, 0);
    EXPECT_EQ(s.TextRow(2).substr(0, 1), "H");
}

}  // namespace
}  // namespace platform::ega
