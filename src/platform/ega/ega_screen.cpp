// The software screen: pages of colour numbers, the palette, the drawing primitives (points,
// styled lines, boxes, ellipse arcs, flood fill, exclusive-or images) and the text layer with
// its per-page shadow of characters and colours. All drawing is clipped exactly, so far-away
// coordinates cost nothing and never reach outside the page arrays; nothing here allocates
// after construction except RenderShown's first call and the text-row readers.
#include "platform/ega/ega_screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace platform::ega {

namespace {

// Drawing calls turn the caller's colour into a stored number with Ink and change the draw page,
// while RenderShown reads the shown page and turns the numbers into RGB, so one page can be built
// while another is seen. SetMode fixes the height, row count and cell size that clipping and text
// depend on, so it belongs before drawing. Box, Circle and Line meet in StyledLine, and both text
// calls meet in DrawCell. After BeginLayer a page also holds a ground copy and an owner for each
// pixel, from which EraseLayer takes a layer off again and KeepLayer makes it permanent.
constexpr double kTwoPi = 6.283185307179586;
// clang-format off
constexpr std::array<int, 16> kDefaultPalette = {0, 1, 2, 3, 4, 5, 20, 7,
                                                 56, 57, 58, 59, 60, 61, 62, 63};
// clang-format on

// Coordinates farther out than this are first cut in floating point, so that the exact integer
// stepping of lines cannot overflow.
constexpr long long kFar = 1LL << 22;
// Ellipses with a larger radius are drawn as fine polygons instead of by the exact stepping.
constexpr long long kBigRadius = 8192;

// For each glyph row byte, eight pixel bytes in memory order: 0xFF where the bit is ink. Bit 7
// is the leftmost pixel, the lowest address.
constexpr std::array<std::uint64_t, 256> MakeGlyphMasks() {
    std::array<std::uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits) {
        std::array<std::uint8_t, 8> bytes{};
        // Pixels are laid out as bytes and not shifted into the word, so DrawCell's memcpy puts
        // the leftmost pixel at the lowest address whatever the host's byte order. Row byte 0x80
        // gives 0xFF in bytes[0] and zero in the other seven.
        for (int col = 0; col < 8; ++col) bytes[col] = ((bits >> (7 - col)) & 1) != 0 ? 0xFF : 0;
        masks[bits] = std::bit_cast<std::uint64_t>(bytes);
    }
    return masks;
}
constexpr std::array<std::uint64_t, 256> kGlyphMasks = MakeGlyphMasks();

double WrapAngle(double a) {
    if (!(a >= 0)) return 0;  // also NaN
    // Exactly two pi stays as it is, so a circle asked for from 0 to two pi keeps a span of a
    // whole turn and counts as full.
    if (a > kTwoPi) a = std::fmod(a, kTwoPi);
    return a;
}

// Parametric angle of a point on an ellipse, counter-clockwise on the screen, in [0, 2*pi).
double AngleOf(long long dx, long long dy, double rx, double ry) {
    // Scaling each offset by the other radius undoes the flattening, so the result is the angle t
    // in (rx cos t, -ry sin t), not the angle seen from the centre. The minus is there because y
    // grows downwards: with both radii 10, the point (0, -10) gives a quarter turn.
    double t = std::atan2(-static_cast<double>(dy) * rx, static_cast<double>(dx) * ry);
    return t < 0 ? t + kTwoPi : t;
}

// Whether angle t lies on the arc from start running counter-clockwise over span.
bool OnArc(double t, double start, double span, double tolerance) {
    // An arc may run through zero. With start 6 and span 1, the angle 0.5 gives -5.5, which wraps
    // to about 0.78 and so lies on the arc.
    double d = t - start;
    if (d < 0) d += kTwoPi;
    // The second test accepts angles just before the start, which wrap to almost a whole turn, so
    // the tolerance works at both ends of the arc.
    return d <= span + tolerance || d >= kTwoPi - tolerance;
}

// Liang-Barsky cut of a segment to the square |x|, |y| <= kFar; false when nothing is left.
bool CutToFarSquare(double x1, double y1, double dx, double dy, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    // Each p is the speed towards one edge and each q the distance left to it. A negative p enters
    // the square there and can only raise t0; a positive p leaves it and can only lower t1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + kFar, kFar - x1, y1 + kFar, kFar - y1};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment lies wholly on one side of it, and dividing by p
        // would fail.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

Rgb EgaRgb(int egaValue) {
    // Bits 0 to 2 add 0xAA to blue, green and red, bits 3 to 5 add 0x55 in the same order. The
    // default entry 20 has bits 4 and 2 set, which gives red 0xAA, green 0x55 and blue 0: brown.
    const int v = egaValue & 63;
    auto level = [v](int strong, int weak) {
        return static_cast<std::uint8_t>(((v >> strong) & 1) * 0xAA + ((v >> weak) & 1) * 0x55);
    };
    return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

EgaScreen::EgaScreen() {
    palette_ = kDefaultPalette;
}

// Affects only glyphs drawn from now on; text already on the pages keeps its old shapes until it
// is printed again.
void EgaScreen::SetFonts(const PsfFont& font8, const PsfFont& font14) {
    font8_ = font8;
    font14_ = font14;
}

// The combination is checked in full before any member changes, so a refused mode leaves the
// screen, its pages and its palette as they were.
bool EgaScreen::SetMode(VideoMode mode, int textRows) {
    int height = 0, cell = 0;
    switch (mode) {
        case VideoMode::Colour640x350:
            if (textRows != 43 && textRows != 25) return false;
            height = 350;
            // 43 rows of 8 take 344 of the 350 lines and leave 6 below the text; 25 rows of 14
            // fill all 350.
            cell = textRows == 43 ? 8 : 14;
            break;
        case VideoMode::Colour640x200:
        case VideoMode::Mono640x200:
            if (textRows != 25) return false;
            height = 200;
            cell = 8;
            break;
        case VideoMode::Text:
            if (textRows != 25) return false;
            height = 350;
            cell = 14;
            break;
        default:
            return false;
    }
    mode_ = mode;
    height_ = height;
    rows_ = textRows;
    cellHeight_ = cell;
    for (auto& page : pixels_) page.fill(0);
    for (auto& page : text_) page.fill(Cell{});
    // The ground copies belong to the old pictures. Switching them off is enough, as BeginLayer
    // takes fresh copies before it uses them again.
    for (auto& l : layers_) l.on = false;
    layer_ = 0;
    palette_ = kDefaultPalette;
    drawPage_ = 0;
    shownPage_ = 0;
    // Setting the same mode again also clears the pages, so the generation moves on in that case
    // too.
    ++generation_;
    return true;
}

// A page out of range is ignored and drawing goes on where it was. The generation stays, since
// choosing where to draw changes nothing on view.
void EgaScreen::SetDrawPage(int page) {
    if (page >= 0 && page < kPages) drawPage_ = page;
}

void EgaScreen::SetShownPage(int page) {
    // Choosing the page already shown returns before the generation moves, so repeated calls do
    // not count as a new picture.
    if (page < 0 || page >= kPages || page == shownPage_) return;
    shownPage_ = page;
    ++generation_;
}

// Pixels hold colour numbers, so a new entry recolours everything already drawn in that number at
// the next render, with no redrawing. Only the low six bits of the value are kept.
void EgaScreen::SetPalette(int index, int egaValue) {
    if (index < 0 || index > 15) return;
    palette_[index] = egaValue & 63;
    ++generation_;
}

void EgaScreen::ResetPalette() {
    palette_ = kDefaultPalette;
    ++generation_;
}

int EgaScreen::Ink(int colour) const {
    // Any colour but 0 becomes 1 here, before the cut to four bits: colour 16 is ink in this mode
    // but wraps to 0 in the others.
    if (mode_ == VideoMode::Mono640x200) return colour != 0 ? 1 : 0;
    return colour & 15;
}

double EgaScreen::DefaultAspect() const {
    // The ratio that makes a circle look round when the page fills a 4:3 picture: about 0.729 for
    // 350 lines and 0.417 for 200.
    return 4.0 / 3.0 * height_ / kWidth;
}

void EgaScreen::Clear() {
    pixels_[drawPage_].fill(0);
    text_[drawPage_].fill(Cell{});
    // The ground copy would bring the old picture back at the next erase, so it is dropped
    // together with the page.
    layers_[drawPage_].on = false;
    Touch(drawPage_);
}

// Names the layer that later drawing belongs to. The first call on a page copies what is there as
// the ground; later calls only change the tag, so anything that should count as ground must be
// drawn before the first call.
void EgaScreen::BeginLayer(std::uint8_t tag) {
    Layers& l = layers_[drawPage_];
    if (!l.on) {
        l.ground = pixels_[drawPage_];
        l.owner.fill(0);
        l.groundCells = text_[drawPage_];
        l.cellOwner.fill(0);
        l.rows.fill(Rows{});
        for (LayerSet& covered : l.covers) covered.reset();
        l.on = true;
    }
    layer_ = tag;
}

// Takes a layer off the draw page by putting the ground back wherever the layer still owns the
// pixel. It does not put back other layers: where layer 2 was drawn over layer 1, erasing 2 leaves
// ground and so a hole in 1. The returned set tells the caller which layers to draw again.
EgaScreen::LayerSet EgaScreen::EraseLayer(std::uint8_t tag) {
    Layers& l = layers_[drawPage_];
    // Tag 0 in the owner arrays means that no layer owns the pixel, so it cannot be erased as one.
    if (tag == 0 || !l.on) return {};
    auto& page = pixels_[drawPage_];
    Rows& rows = l.rows[tag];
    if (rows.first <= rows.last) {
        const auto first = static_cast<std::size_t>(rows.first) * kWidth;
        const auto end = static_cast<std::size_t>(rows.last + 1) * kWidth;
        for (std::size_t i = first; i < end; ++i) {
            // A pixel since drawn over by another layer carries that layer's tag and is left
            // alone.
            if (l.owner[i] == tag) {
                page[i] = l.ground[i];
                l.owner[i] = 0;
            }
        }
    }
    rows = Rows{};
    auto& cells = text_[drawPage_];
    // The row range counts pixel rows and does not cover the text shadow, so all cells are looked
    // through.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (l.cellOwner[i] == tag) {
            cells[i] = l.groundCells[i];
            l.cellOwner[i] = 0;
        }
    }
    // Copied before the reset, which would otherwise empty the answer.
    LayerSet damaged = l.covers[tag];
    l.covers[tag].reset();
    Touch(drawPage_);
    return damaged;
}

// Turns a layer into ground on all pages, unlike EraseLayer, which works on the draw page alone.
// The pixels on view stay the same, so no page is touched. From then on, erasing a layer drawn
// over it later brings the kept picture back.
void EgaScreen::KeepLayer(std::uint8_t tag) {
    for (int p = 0; p < kPages; ++p) {
        Layers& l = layers_[p];
        if (tag == 0 || !l.on) continue;
        // A kept picture is ground now: nothing over it is a layer to draw again for it.
        l.covers[tag].reset();
        // The kept tag also leaves the sets of the other layers, so erasing one of them no longer
        // reports it as damaged.
        for (LayerSet& covered : l.covers) covered.reset(tag);
        // Only the rows the layer was drawn on can hold its pixels (as in EraseLayer): a whole
        // page looked through for every station drawn was most of a busy station's time.
        Rows& rows = l.rows[tag];
        if (rows.first <= rows.last) {
            const auto first = static_cast<std::size_t>(rows.first) * kWidth;
            const auto end = static_cast<std::size_t>(rows.last + 1) * kWidth;
            for (std::size_t i = first; i < end; ++i) {
                if (l.owner[i] == tag) {
                    l.ground[i] = pixels_[p][i];
                    l.owner[i] = 0;
                }
            }
        }
        rows = Rows{};
        for (std::size_t i = 0; i < l.cellOwner.size(); ++i) {
            if (l.cellOwner[i] == tag) {
                l.groundCells[i] = text_[p][i];
                l.cellOwner[i] = 0;
            }
        }
    }
}

void EgaScreen::Pset(int x, int y, int colour) {
    if (!Graphics()) return;
    PlotClipped(x, y, static_cast<std::uint8_t>(Ink(colour)));
    Touch(drawPage_);
}

// Reads the draw page, which need not be the one on view. The answer is the stored number, so in
// the mono mode it is 0 or 1 whatever colour was asked for; -1 means there is no such pixel.
int EgaScreen::Point(int x, int y) const {
    if (!Graphics() || x < 0 || x >= kWidth || y < 0 || y >= height_) return -1;
    return pixels_[drawPage_][static_cast<std::size_t>(y) * kWidth + x];
}

// Draws one line with both ends included and moves phase on by its full length, so a following
// line continues the dash pattern. The visible steps are worked out first and only those are
// walked, with the rounding state set as if the walk had begun at the true end, so clipping does
// not shift the pixels.
void EgaScreen::StyledLine(long long x1, long long y1, long long x2, long long y2, std::uint8_t ink,
                           std::uint16_t style, long long& phase) {
    const long long fullCount = std::max(std::llabs(x2 - x1), std::llabs(y2 - y1)) + 1;
    const long long phaseAfter = phase + fullCount;
    long long startPhase = phase;
    // Set before any early return: a line that is cut or wholly off the page uses up its share of
    // the pattern all the same.
    phase = phaseAfter;
    if (std::llabs(x1) > kFar || std::llabs(y1) > kFar || std::llabs(x2) > kFar ||
        std::llabs(y2) > kFar) {
        const double fx = static_cast<double>(x1), fy = static_cast<double>(y1);
        const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
        double t0 = 0, t1 = 1;
        if (!CutToFarSquare(fx, fy, dx, dy, t0, t1)) return;
        // The steps cut off at the front still count for the pattern, so the dashes stay where the
        // whole line would have had them.
        startPhase += std::llround(t0 * static_cast<double>(fullCount - 1));
        const long long nx1 = std::llround(fx + t0 * dx), ny1 = std::llround(fy + t0 * dy);
        x2 = std::llround(fx + t1 * dx);
        y2 = std::llround(fy + t1 * dy);
        x1 = nx1;
        y1 = ny1;
    }
    // Step along the major axis u; v is the minor axis. Lines are always walked from the lower
    // u so that both directions give the same pixels; the style index counts from the caller's
    // first end.
    const bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
    long long u1 = steep ? y1 : x1, v1 = steep ? x1 : y1;
    long long u2 = steep ? y2 : x2, v2 = steep ? x2 : y2;
    const bool reversed = u1 > u2;
    if (reversed) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const long long n = u2 - u1;
    const long long dv = std::llabs(v2 - v1);
    const long long sv = v2 >= v1 ? 1 : -1;
    const long long uMax = steep ? height_ - 1 : kWidth - 1;
    const long long vMax = steep ? kWidth - 1 : height_ - 1;

    auto drawn = [&](long long t) {
        // Steps count from the lower end, so for a swapped line the style index is mirrored: step
        // 0 is then the caller's last pixel.
        const long long k = reversed ? n - t : t;
        const long long bit = (startPhase + k) & 15;
        // The highest style bit belongs to the first pixel, so 0xF0F0 draws four pixels, skips
        // four and repeats.
        return ((style >> (15 - bit)) & 1) != 0;
    };
    // A single point. It has to leave here, as the code below divides by twice the length.
    if (n == 0) {
        if (u1 >= 0 && u1 <= uMax && v1 >= 0 && v1 <= vMax && drawn(0)) PlotClipped(x1, y1, ink);
        return;
    }
    // The steps whose major coordinate is on the page: a line starting at -5 begins with step 5.
    long long tLo = std::max(0LL, -u1), tHi = std::min(n, uMax - u1);
    if (tLo > tHi) return;
    // Minor offset at step t, rounded with halves going up.
    const long long twoN = 2 * n;
    // With n = 10 and dv = 3, step 5 gives (30 + 10) / 20 = 2, the rounded 1.5. The value never
    // falls as t grows, which the two binary searches below need. Ends within kFar keep n and dv
    // at or below 2^23, so the product stays near 2^47.
    auto q = [&](long long t) { return (2 * t * dv + n) / twoN; };
    // q counts away from v1 in the direction of sv, so the limits swap roles when the line runs
    // towards smaller v.
    const long long qLo = sv > 0 ? -v1 : v1 - vMax;
    const long long qHi = sv > 0 ? vMax - v1 : v1;
    if (q(tLo) < qLo) {  // first step with q >= qLo
        // One past the last step stands for "no such step"; the range then comes out empty and
        // nothing is drawn.
        long long lo = tLo, hi = tHi + 1;
        while (lo < hi) {
            const long long mid = lo + (hi - lo) / 2;
            if (q(mid) >= qLo) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        tLo = lo;
    }
    if (tLo > tHi) return;
    if (q(tHi) > qHi) {  // last step with q <= qHi
        long long lo = tLo - 1, hi = tHi;
        while (lo < hi) {
            // Rounded up, because lo = mid must make progress: with hi = lo + 1, rounding down
            // would repeat for ever.
            const long long mid = lo + (hi - lo + 1) / 2;
            if (q(mid) <= qHi) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        tHi = lo;
    }
    if (tLo > tHi) return;
    // Quotient and remainder at the first visible step are those the full walk would have reached
    // there, so a clipped line lies exactly on the unclipped one.
    long long num = 2 * tLo * dv + n;
    const long long qq = num / twoN;
    long long rem = num % twoN;
    // Walk by page offset: one step along u, and one along v whenever the remainder wraps.
    const long long uStep = steep ? kWidth : 1, vStep = (steep ? 1 : kWidth) * sv;
    const long long u = u1 + tLo, v = v1 + sv * qq;
    std::uint8_t* page = Draw();
    long long at = steep ? u * kWidth + v : v * kWidth + u;
    const long long twoDv = 2 * dv;
    if (dv == 0 && !steep && style == kSolid) {
        // A solid horizontal run: box edges and underlines, the most common lines drawn.
        std::memset(page + at, ink, static_cast<std::size_t>(tHi - tLo + 1));
        Wrote(drawPage_, static_cast<std::size_t>(at), static_cast<std::size_t>(tHi - tLo + 1));
        return;
    }
    if (layers_[drawPage_].on) {
        // The same walk, each pixel also given to the layers.
        for (long long t = tLo; t <= tHi; ++t) {
            if (style == kSolid || drawn(t)) {
                page[at] = ink;
                Wrote(drawPage_, static_cast<std::size_t>(at), 1);
            }
            at += uStep;
            rem += twoDv;
            // dv is at most n, so the remainder wraps at most once per step and one test is
            // enough.
            if (rem >= twoN) {
                rem -= twoN;
                at += vStep;
            }
        }
        return;
    }
    for (long long t = tLo; t <= tHi; ++t) {
        if (style == kSolid || drawn(t)) page[at] = ink;
        at += uStep;
        rem += twoDv;
        if (rem >= twoN) {
            rem -= twoN;
            at += vStep;
        }
    }
}

void EgaScreen::Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
    if (!Graphics()) return;
    long long phase = 0;
    StyledLine(x1, y1, x2, y2, static_cast<std::uint8_t>(Ink(colour)), style, phase);
    Touch(drawPage_);
}

// Expects x1 not to exceed x2: ends the wrong way round draw nothing, so Box sorts them first.
void EgaScreen::HorizontalRun(int x1, int x2, int y, std::uint8_t ink) {
    if (y < 0 || y >= height_) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kWidth - 1);
    if (x1 > x2) return;
    std::memset(Draw() + static_cast<std::size_t>(y) * kWidth + x1, ink,
                static_cast<std::size_t>(x2 - x1 + 1));
    Wrote(drawPage_, static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x1),
          static_cast<std::size_t>(x2 - x1 + 1));
}

void EgaScreen::Box(int x1, int y1, int x2, int y2, int colour, BoxStyle fill,
                    std::uint16_t style) {
    if (!Graphics()) return;
    const auto ink = static_cast<std::uint8_t>(Ink(colour));
    long long l = std::min(x1, x2), r = std::max(x1, x2);
    long long t = std::min(y1, y2), b = std::max(y1, y2);
    if (fill == BoxStyle::Filled) {
        // The rows are cut to the page before the loop, so a box of enormous height costs no more
        // than a full page. A filled box takes no notice of the style.
        const long long top = std::max(t, 0LL), bottom = std::min(b, height_ - 1LL);
        for (long long y = top; y <= bottom; ++y) {
            HorizontalRun(static_cast<int>(l), static_cast<int>(r), static_cast<int>(y), ink);
        }
    } else if (l == r || t == b) {
        // A box one pixel wide or high is a single line; going round it would draw pixels twice
        // and upset the pattern.
        long long phase = 0;
        StyledLine(l, t, r, b, ink, style, phase);
    } else {
        // Clockwise from the top-left corner, each corner once, the style running on.
        long long phase = 0;
        // For corners (0,0) and (3,2) the sides take 4, 2, 3 and 1 pixels, ten in all, and the
        // phase runs 0, 4, 6, 9, 10.
        StyledLine(l, t, r, t, ink, style, phase);
        StyledLine(r, t + 1, r, b, ink, style, phase);
        StyledLine(r - 1, b, l, b, ink, style, phase);
        // A box two rows high has no pixels left between the corners here, and without the test
        // the line would run back over both.
        if (b - 1 >= t + 1) StyledLine(l, b - 1, l, t + 1, ink, style, phase);
    }
    Touch(drawPage_);
}

void EgaScreen::Ellipse(int cx, int cy, long long rx, long long ry, std::uint8_t ink, bool full,
                        double start, double span) {
    // Half a pixel along the larger radius, as an angle, so that rounding does not lose the end
    // pixels of an arc.
    const double tolerance = 0.5 / static_cast<double>(std::max(rx, ry));
    const double frx = static_cast<double>(rx), fry = static_cast<double>(ry);
    // Mirrors one point into all four quarters. Each mirrored point is tested against the arc by
    // itself, since an arc may cover one quarter and not the next. Points on an axis are plotted
    // twice in the same ink.
    auto plot4 = [&](long long x, long long y) {
        const long long dxs[4] = {x, -x, -x, x};
        const long long dys[4] = {-y, -y, y, y};
        for (int i = 0; i < 4; ++i) {
            if (!full && !OnArc(AngleOf(dxs[i], dys[i], frx, fry), start, span, tolerance)) {
                continue;
            }
            PlotClipped(cx + dxs[i], cy + dys[i], ink);
        }
    };
    // One midpoint walk over a quarter from the top: x steps by one while the curve is flatter
    // than 45 degrees, then y does. Every step moves at most one pixel each way, so the outline
    // is closed. Decision values are kept four times over to stay in integers.
    const long long a2 = rx * rx, b2 = ry * ry;
    long long x = 0, y = ry;
    long long dx = 0, dy = 2 * a2 * y;
    // With both radii 5, d starts at 100 - 500 + 25 = -375. It becomes -75 and then 425, so y
    // first drops after x = 2, and this loop plots (0,5), (1,5), (2,5) and (3,4).
    long long d = 4 * b2 - 4 * a2 * ry + a2;
    while (dx < dy) {
        plot4(x, y);
        ++x;
        dx += 2 * b2;
        if (d < 0) {
            d += 4 * (dx + b2);
        } else {
            --y;
            dy -= 2 * a2;
            d += 4 * (dx - dy + b2);
        }
    }
    // The second half tests a different midpoint, half a pixel across and one row down, so the
    // value is worked out anew. In the radius 5 example it is 2025 + 400 - 2500 = -75 at (4,3),
    // and the walk goes on to (5,2), (5,1) and (5,0). At the limit of kBigRadius these products
    // are near 2^54 and still fit.
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        plot4(x, y);
        --y;
        dy -= 2 * a2;
        if (d > 0) {
            d += 4 * (a2 - dy);
        } else {
            ++x;
            dx += 2 * b2;
            d += 4 * (dx - dy + a2);
        }
    }
}

void EgaScreen::BigEllipse(int cx, int cy, double rx, double ry, std::uint8_t ink, bool full,
                           double start, double span) {
    // Chords short enough that they stay within half a pixel of the curve.
    const double r = std::max(rx, ry);
    // A chord over this angle leaves the curve by about r * step^2 / 8, which is half a pixel. For
    // radius 10000 the step is 0.02, giving 315 segments for a full turn.
    const double step = 2.0 * std::sqrt(1.0 / r);
    const double sweep = full ? kTwoPi : span;
    if (full) start = 0;
    long long segments = std::min(1LL << 17, static_cast<long long>(sweep / step) + 1);
    // A full ellipse gets its four extremes as corners, so its tips are exact.
    if (full) segments = (segments + 3) / 4 * 4;
    long long px = cx + std::llround(rx * std::cos(start));
    long long py = cy - std::llround(ry * std::sin(start));
    for (long long i = 1; i <= segments; ++i) {
        const double a = start + sweep * static_cast<double>(i) / static_cast<double>(segments);
        const long long nx = cx + std::llround(rx * std::cos(a));
        const long long ny = cy - std::llround(ry * std::sin(a));
        long long phase = 0;
        StyledLine(px, py, nx, ny, ink, kSolid, phase);
        px = nx;
        py = ny;
    }
}

// Angles are in radians, counter-clockwise from the right. The sign of an angle is only a request
// for a line from the centre to that end of the arc; its size gives the position, so an angle of 0
// cannot ask for the line.
void EgaScreen::Circle(int cx, int cy, int r, int colour, double startAngle, double endAngle,
                       double aspect) {
    if (!Graphics() || r < 0) return;
    const auto ink = static_cast<std::uint8_t>(Ink(colour));
    // Written this way round so that NaN, like a negative aspect, selects the mode's own ratio.
    if (!(aspect >= 0)) aspect = DefaultAspect();
    const double radius = r;
    // The given radius is the larger one. Radius 100 with aspect 0.729 gives 100 across and 73 up;
    // with aspect 2 it gives 50 across and 100 up.
    const double frx = aspect <= 1 ? radius : radius / aspect;
    const double fry = aspect <= 1 ? radius * aspect : radius;
    const long long rx = std::llround(std::min(frx, 4e9));
    const long long ry = std::llround(std::min(fry, 4e9));
    const double start = WrapAngle(std::fabs(startAngle));
    const double end = WrapAngle(std::fabs(endAngle));
    double span = end - start;
    // An arc from 5 to 1 passes through zero: -4 becomes about 2.28.
    if (span < 0) span += kTwoPi;
    const bool full = start == end || span >= kTwoPi;
    Touch(drawPage_);

    // Nothing to draw when the ellipse misses the screen or the screen lies wholly inside it.
    const double dcx = cx, dcy = cy;
    if (dcx + rx < 0 || dcx - rx >= kWidth || dcy + ry < 0 || dcy - ry >= height_) return;
    if (rx > 0 && ry > 0) {
        bool allInside = true;
        for (double x : {-2.0, kWidth + 1.0}) {
            for (double y : {-2.0, height_ + 1.0}) {
                const double nx = (x - dcx) / static_cast<double>(rx);
                const double ny = (y - dcy) / static_cast<double>(ry);
                if (nx * nx + ny * ny >= 0.98) allInside = false;
            }
        }
        if (allInside) return;
    }

    // A flat ellipse is a straight line, or a dot when both radii are 0. The curve code divides by
    // the radii and cannot take this case.
    if (rx == 0 || ry == 0) {
        long long phase = 0;
        StyledLine(cx - rx, cy - ry, cx + rx, cy + ry, ink, kSolid, phase);
    } else if (rx <= kBigRadius && ry <= kBigRadius) {
        Ellipse(cx, cy, rx, ry, ink, full, start, span);
    } else {
        BigEllipse(cx, cy, static_cast<double>(rx), static_cast<double>(ry), ink, full, start,
                   span);
    }
    auto radiusLine = [&](double a) {
        long long phase = 0;
        StyledLine(cx, cy, cx + std::llround(static_cast<double>(rx) * std::cos(a)),
                   cy - std::llround(static_cast<double>(ry) * std::sin(a)), ink, kSolid, phase);
    };
    if (startAngle < 0) radiusLine(start);
    if (endAngle < 0) radiusLine(end);
}

// Does not check the coordinates, so callers must stay within the page. The fill colour stops the
// fill as the border does; this is what keeps filled pixels from being visited again and lets the
// fill end.
bool EgaScreen::Fillable(int x, int y, std::uint8_t fill, std::uint8_t border) const {
    const std::uint8_t p = pixels_[drawPage_][static_cast<std::size_t>(y) * kWidth + x];
    return p != fill && p != border;
}

// Works through the first seeds entries of fillStack_: each one is widened to a whole horizontal
// run, the run is filled, and the rows above and below supply new seeds. Pixels filled are also
// marked in filled_, which PaintWithin needs when the stack runs full.
void EgaScreen::FillFromSeeds(std::uint8_t fill, std::uint8_t border, int seeds, bool& overflow) {
    std::uint8_t* page = Draw();
    auto push = [&](int x, int y) {
        // The seed is dropped, not the fill: the flag makes PaintWithin look for the places left
        // over.
        if (seeds == kFillStack) {
            overflow = true;
            return;
        }
        fillStack_[seeds++] = Seed{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
    const FillBounds& b = fillBounds_;
    while (seeds > 0) {
        const Seed s = fillStack_[--seeds];
        const int y = s.y;
        // A seed may have been filled by another run since it was pushed.
        if (!Fillable(s.x, y, fill, border)) continue;
        int left = s.x, right = s.x;
        while (left > b.left && Fillable(left - 1, y, fill, border)) --left;
        while (right < b.right && Fillable(right + 1, y, fill, border)) ++right;
        for (int x = left; x <= right; ++x) {
            const int at = y * kWidth + x;
            page[at] = fill;
            Wrote(drawPage_, static_cast<std::size_t>(at), 1);
            // One bit per pixel: offset 130 is bit 2 of word 2.
            filled_[at >> 6] |= std::uint64_t{1} << (at & 63);
        }
        for (int ny : {y - 1, y + 1}) {
            if (ny < b.top || ny > b.bottom) continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                if (Fillable(x, ny, fill, border)) {
                    // One seed for each unbroken stretch is enough, since widening finds the rest;
                    // this keeps the stack small.
                    if (!inRun) push(x, ny);
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }
}

void EgaScreen::Paint(int x, int y, int fillColour, int borderColour) {
    PaintWithin(x, y, fillColour, borderColour, 0, 0, kWidth - 1, height_ - 1);
}

void EgaScreen::PaintWithin(int x, int y, int fillColour, int borderColour, int left, int top,
                            int right, int bottom) {
    // The corners may come in any order. They are sorted and cut to the page, and the fill relies
    // on this because Fillable itself checks nothing.
    fillBounds_ = FillBounds{std::max(0, std::min(left, right)), std::max(0, std::min(top, bottom)),
                             std::min(kWidth - 1, std::max(left, right)),
                             std::min(height_ - 1, std::max(top, bottom))};
    const FillBounds& b = fillBounds_;
    if (!Graphics() || x < b.left || x > b.right || y < b.top || y > b.bottom) return;
    const auto fill = static_cast<std::uint8_t>(Ink(fillColour));
    const auto border = static_cast<std::uint8_t>(Ink(borderColour));
    // A start on the border or on the fill colour changes nothing, and the page is not touched.
    if (!Fillable(x, y, fill, border)) return;
    Touch(drawPage_);
    // Only the rows the fill may reach are cleared: a symbol's fill touches a few hundred bytes.
    std::fill(filled_.begin() + (b.top * kWidth) / 64,
              filled_.begin() + ((b.bottom + 1) * kWidth + 63) / 64, std::uint64_t{0});
    fillStack_[0] = Seed{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    bool overflow = false;
    FillFromSeeds(fill, border, 1, overflow);
    // Seeds dropped for want of stack space are found again as fillable pixels next to pixels
    // this fill has reached; each round fills at least one more pixel.
    auto reached = [&](int px, int py) {
        // The marks are needed because colour alone does not tell: a pixel may have had the fill
        // colour before, in an area this fill never reached.
        const int at = py * kWidth + px;
        return ((filled_[at >> 6] >> (at & 63)) & 1) != 0;
    };
    while (overflow) {
        overflow = false;
        int seeds = 0;
        for (int py = b.top; py <= b.bottom && seeds < kFillStack; ++py) {
            for (int px = b.left; px <= b.right && seeds < kFillStack; ++px) {
                if (!Fillable(px, py, fill, border)) continue;
                if ((px > b.left && reached(px - 1, py)) || (px < b.right && reached(px + 1, py)) ||
                    (py > b.top && reached(px, py - 1)) || (py < b.bottom && reached(px, py + 1))) {
                    fillStack_[seeds++] =
                        Seed{static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)};
                }
            }
        }
        // The dropped places were filled from another side after all.
        if (seeds == 0) break;
        FillFromSeeds(fill, border, seeds, overflow);
        // The search stopped at a full stack and may not have seen the whole area, so another
        // round is due even if this one dropped nothing.
        if (seeds == kFillStack) overflow = true;
    }
}

// Copies the rectangle between two corners given in any order. Each side is cut to kMaxSide,
// counted from the top left, and places off the page read as 0. Rows are packed at the cut width,
// which is how PutXor steps through them.
void EgaScreen::GetImage(int x1, int y1, int x2, int y2, Image& out) const {
    const long long l = std::min(x1, x2), t = std::min(y1, y2);
    const long long w =
        std::min<long long>(std::llabs(static_cast<long long>(x2) - x1) + 1, Image::kMaxSide);
    const long long h =
        std::min<long long>(std::llabs(static_cast<long long>(y2) - y1) + 1, Image::kMaxSide);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    const auto& page = pixels_[drawPage_];
    for (long long y = 0; y < h; ++y) {
        for (long long x = 0; x < w; ++x) {
            const long long px = l + x, py = t + y;
            const bool inside = px >= 0 && px < kWidth && py >= 0 && py < height_;
            out.pixels[y * w + x] = inside ? page[py * kWidth + px] : 0;
        }
    }
}

void EgaScreen::PutXor(int x, int y, const Image& image) {
    if (!Graphics()) return;
    const int w = std::clamp(image.width, 0, Image::kMaxSide);
    const int h = std::clamp(image.height, 0, Image::kMaxSide);
    // Keeps mono pixels at 0 or 1 even when the image holds higher colour numbers.
    const std::uint8_t mask = mode_ == VideoMode::Mono640x200 ? 1 : 15;
    std::uint8_t* page = Draw();
    // The ground takes the same exclusive-or, so that a second put takes the image off again
    // whether a layer was taken off in between or not.
    Layers& l = layers_[drawPage_];
    for (int iy = 0; iy < h; ++iy) {
        const long long py = static_cast<long long>(y) + iy;
        if (py < 0 || py >= height_) continue;
        for (int ix = 0; ix < w; ++ix) {
            const long long px = static_cast<long long>(x) + ix;
            if (px < 0 || px >= kWidth) continue;
            const std::uint8_t bits = image.pixels[iy * w + ix] & mask;
            // Colour 5 under image colour 3 becomes 6, and a second put gives 5 again. Image
            // pixels of 0 leave the page as it is.
            page[py * kWidth + px] ^= bits;
            if (l.on) l.ground[static_cast<std::size_t>(py * kWidth + px)] ^= bits;
        }
    }
    Touch(drawPage_);
}

void EgaScreen::DrawCell(int page, int x, int y, std::uint8_t code, int cellHeight,
                         std::uint8_t ink, std::uint8_t paper) {
    const PsfFont& font = cellHeight >= 14 ? font14_ : font8_;
    const auto& glyph = font.glyphs[code];
    std::uint8_t* pixels = pixels_[page].data();
    if (x >= 0 && x + 8 <= kWidth && y >= 0 && y + cellHeight <= height_) {
        // Whole cells, the usual case: no clipping per pixel.
        std::uint8_t* line = pixels + static_cast<std::size_t>(y) * kWidth + x;
        // The multiplication repeats the colour in all eight bytes: 14 becomes 0x0E0E0E0E0E0E0E0E.
        // Glyph pixels are then chosen from ink and paper eight at a time.
        const std::uint64_t inks = 0x0101010101010101ULL * ink;
        const std::uint64_t papers = 0x0101010101010101ULL * paper;
        std::uint8_t* first = line;
        for (int row = 0; row < cellHeight; ++row, line += kWidth) {
            // Rows below the end of a shorter font are plain paper, so the whole cell is covered
            // and old text does not show through.
            const std::uint64_t mask = kGlyphMasks[row < font.height ? glyph[row] : 0];
            const std::uint64_t eight = (mask & inks) | (~mask & papers);
            std::memcpy(line, &eight, sizeof eight);
        }
        if (layers_[page].on) {
            for (int row = 0; row < cellHeight; ++row) {
                Wrote(page, static_cast<std::size_t>(first - pixels + row * kWidth), 8);
            }
        }
        return;
    }
    // Cells that cross an edge go pixel by pixel, each one checked, so the visible part is still
    // drawn.
    for (int row = 0; row < cellHeight; ++row) {
        const int py = y + row;
        if (py < 0 || py >= height_) continue;
        const std::uint8_t bits = row < font.height ? glyph[row] : 0;
        std::uint8_t* line = pixels + static_cast<std::size_t>(py) * kWidth;
        for (int col = 0; col < 8; ++col) {
            const int px = x + col;
            if (px < 0 || px >= kWidth) continue;
            line[px] = ((bits >> (7 - col)) & 1) != 0 ? ink : paper;
            Wrote(page, static_cast<std::size_t>(line + px - pixels), 1);
        }
    }
}

// Rows and columns count from 1. Text beyond the last column is cut, not wrapped, and characters
// left of column 1 are skipped while the rest keep their places.
void EgaScreen::Print(int row, int column, std::string_view text, int colour, int background) {
    if (row < 1 || row > rows_) return;
    const auto ink = static_cast<std::uint8_t>(Ink(colour));
    const auto paper = static_cast<std::uint8_t>(Ink(background));
    auto& cells = text_[drawPage_];
    const bool layered = layers_[drawPage_].on;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long long col = static_cast<long long>(column) + static_cast<long long>(i);
        if (col > kColumns) break;
        if (col < 1) continue;
        const auto cell = static_cast<std::size_t>((row - 1) * kColumns + (col - 1));
        // The shadow keeps the colour asked for, not the ink, so TextColourAt still tells colours
        // apart in the mono mode.
        cells[cell] = Cell{text[i], static_cast<std::uint8_t>(colour & 15),
                           static_cast<std::uint8_t>(background & 15)};
        if (layered) WroteCell(drawPage_, cell);
        DrawCell(drawPage_, static_cast<int>(col - 1) * 8, (row - 1) * cellHeight_,
                 static_cast<std::uint8_t>(text[i]), cellHeight_, ink, paper);
    }
    Touch(drawPage_);
}

// Takes pixel coordinates and leaves the text shadow alone, so TextAt and TextRow do not see what
// is drawn here.
void EgaScreen::DrawGlyphAt(int x, int y, std::uint8_t code, int cellHeight, int colour,
                            int background) {
    DrawCell(drawPage_, x, y, code, std::clamp(cellHeight, 0, PsfFont::kMaxHeight),
             static_cast<std::uint8_t>(Ink(colour)), static_cast<std::uint8_t>(Ink(background)));
    Touch(drawPage_);
}

// Moves a range of text rows up by one, shadow and pixels together, and blanks the last. For rows
// 1 to 3, row 2 goes to 1, row 3 to 2, and row 3 is emptied; a range of one row is just blanked.
void EgaScreen::ScrollUp(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rows_);
    if (firstRow > lastRow) return;
    auto& cells = text_[drawPage_];
    const auto firstCell = cells.begin() + (firstRow - 1) * kColumns;
    std::copy(firstCell + kColumns, cells.begin() + lastRow * kColumns, firstCell);
    std::fill(cells.begin() + (lastRow - 1) * kColumns, cells.begin() + lastRow * kColumns, Cell{});
    const std::size_t rowBytes = static_cast<std::size_t>(cellHeight_) * kWidth;
    std::uint8_t* top = Draw() + static_cast<std::size_t>(firstRow - 1) * rowBytes;
    // Source and target overlap whenever more than two rows take part, so this has to be memmove.
    std::memmove(top, top + rowBytes, static_cast<std::size_t>(lastRow - firstRow) * rowBytes);
    std::memset(Draw() + static_cast<std::size_t>(lastRow - 1) * rowBytes, 0, rowBytes);
    // Scrolled rows become ground: what moved is no longer where its layer was drawn.
    const std::size_t firstByte = static_cast<std::size_t>(firstRow - 1) * rowBytes;
    Wrote(drawPage_, firstByte, static_cast<std::size_t>(lastRow - firstRow + 1) * rowBytes);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            WroteCell(drawPage_, static_cast<std::size_t>((row - 1) * kColumns + col));
        }
    }
    Touch(drawPage_);
}

// The one range check for the text readers; each of them turns the null into its own answer for
// "not on the page".
const EgaScreen::Cell* EgaScreen::CellOf(int page, int row, int column) const {
    if (page < 0 || page >= kPages || row < 1 || row > rows_ || column < 1 || column > kColumns) {
        return nullptr;
    }
    return &text_[page][(row - 1) * kColumns + (column - 1)];
}

char EgaScreen::TextAt(int row, int column) const {
    const Cell* c = CellOf(drawPage_, row, column);
    return c != nullptr ? c->ch : ' ';
}

std::string EgaScreen::TextRow(int row) const {
    return TextRowOfPage(drawPage_, row);
}

// The result is kColumns characters long in every case; a page or row that does not exist reads as
// blanks.
std::string EgaScreen::TextRowOfPage(int page, int row) const {
    std::string out(kColumns, ' ');
    for (int col = 1; col <= kColumns; ++col) {
        if (const Cell* c = CellOf(page, row, col)) out[col - 1] = c->ch;
    }
    return out;
}

int EgaScreen::TextColourAt(int row, int column) const {
    const Cell* c = CellOf(drawPage_, row, column);
    return c != nullptr ? c->colour : -1;
}

std::array<Rgb, 16> EgaScreen::ShownColours() const {
    std::array<Rgb, 16> colours{};
    if (mode_ == VideoMode::Mono640x200) {
        // The mono mode takes no notice of the palette: 0 is black and anything else full white.
        colours.fill(EgaRgb(63));
        colours[0] = EgaRgb(0);
    } else {
        for (int i = 0; i < 16; ++i) colours[i] = EgaRgb(palette_[i]);
    }
    return colours;
}

void EgaScreen::RenderShown(std::vector<Rgb>& out) const {
    // The picture has kMaxHeight rows in every mode, so the size stays the same and later calls
    // with the same vector need no new memory.
    out.resize(static_cast<std::size_t>(kWidth) * kMaxHeight);
    const std::array<Rgb, 16> colours = ShownColours();
    const auto& page = pixels_[shownPage_];
    for (int y = 0; y < kMaxHeight; ++y) {
        // Each picture row asks which page row it shows, so modes of different height share this
        // one loop.
        const int source = PageRowOfPictureRow(y);
        const std::uint8_t* in = page.data() + static_cast<std::size_t>(source) * kWidth;
        Rgb* dst = out.data() + static_cast<std::size_t>(y) * kWidth;
        for (int x = 0; x < kWidth; ++x) dst[x] = colours[in[x] & 15];
    }
}

}  // namespace platform::ega
