// DrawSymbol: a two-character symbol code becomes a picture at a pixel. The order matters and is
// kept in one function: the primary symbols drawn as numbered circles and lettered boxes, the
// overlay base shapes with their glyph, the gateway diamond, the picture rows of the symbol
// table, the decorations drawn over some rows, and the ring of the weather symbols. Area objects
// take their shape from the colour argument. Writes the screen and the glyph pen only.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/program.h"
#include "display/glyph_language.h"
#include "display/symbol_table.h"

namespace display {

namespace {

using platform::ega::BoxStyle;

constexpr double kPi = 3.14159265358979;
constexpr float kFarPixel = 16000;
// How far a symbol's picture reaches from its centre, every way. A fill of the symbol stays
// within that square: where a station drawn over another has broken an outline (or put the
// fill's seed on another colour), the fill would otherwise run out over the whole map.
constexpr int kSymbolReach = 24;

// A fill of a symbol centred on (cx, cy).
void PaintSymbol(Program& p, int cx, int cy, int x, int y, int colour, int border) {
    p.screen.PaintWithin(x, y, colour, border, cx - kSymbolReach, cy - kSymbolReach,
                         cx + kSymbolReach, cy + kSymbolReach);
}

// Overlay base shapes, each drawn from the symbol's centre.
constexpr const char* kShipShape = "bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2";
constexpr const char* kAircraftShape = "bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6";
constexpr const char* kVanShape = "d3l2g2lh2l1u7r12f4d3l1g2lh2l4";
constexpr const char* kTruckShape = "d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5";
constexpr const char* kBoxShape = "d3l4u7r9d7l4";
constexpr const char* kTriangleShape = "bd3l9e9f9l9";
constexpr const char* kDiamondShape = "bl6E7F7G7H7br8";
constexpr const char* kBlueBox = "c1bd5l7u10r14d10l7bu5";

constexpr const char* kBoxedAsOverlay = "0123456789BDFIJ";
constexpr int kGatewayOverlay = 17;  // "G", the overlay of the primary gateway
constexpr int kCrossOverlay = 34;    // "X", the picture of the primary "."

// The colours of one drawing: the station colour and the fixed colours as the station colour
// leaves them (all grey for a faded station; white turns yellow on a yellow one).
struct Inks {
    int station, white, yellow, red;
};

Inks MakeInks(int colour) {
    Inks k{colour & 15, colour == Colour::Yellow ? 14 : 15, 14, 12};
    if (colour == Colour::DarkGrey) k.white = k.yellow = k.red = 8;
    return k;
}

int Pixel(float v) {
    return static_cast<int>(std::floor(v + 0.5f));
}

// One symbol being drawn: its centre, rotation and colours.
class Painter {
public:
    Painter(Program& p, int x, int y, int rotation, const Inks& inks)
        : p_(p), x_(x), y_(y), rotation_(rotation), inks_(inks) {
        if (rotation != 0) {
            double a = rotation * kPi / 180.0;
            cos_ = std::cos(a);
            sin_ = std::sin(a);
        }
    }

    int Colour(Ink ink) const {
        switch (ink) {
            case Ink::Station:
                return inks_.station;
            case Ink::White:
                return inks_.white;
            case Ink::Yellow:
                return inks_.yellow;
            case Ink::Red:
                return inks_.red;
            case Ink::Black:
                return 0;
            case Ink::Blue:
                return 1;
        }
        return inks_.station;
    }

    // A glyph string from the centre (or from (x + dx, y)) in a colour.
    void Glyph(std::string_view glyphs, int colour, bool turned, int dx = 0,
               bool blindFirst = false) {
        GlyphPen& pen = p_.display.pen;
        pen.x = static_cast<float>(x_ + dx);
        pen.y = static_cast<float>(y_);
        pen.colour = colour;
        RunGlyphs(p_.screen, pen, glyphs, GlyphStart{turned ? rotation_ : 0, blindFirst});
    }

    // Fills from (x + dx, y + dy); a seed on a pixel of the fill colour already is moved one
    // pixel up, which is where the symbol's centre point would otherwise stop the fill.
    void FillFrom(int dx, int dy, int colour, int border) {
        int sx = x_ + dx, sy = y_ + dy;
        if (p_.screen.Point(sx, sy) == colour) --sy;
        PaintSymbol(p_, x_, y_, sx, sy, colour, border);
    }

    void Run(const PictureStep& s) {
        int colour = Colour(s.ink);
        int dx = s.a, dy = s.b;
        if (s.turned) Turn(dx, dy);
        auto& screen = p_.screen;
        switch (s.op) {
            case StepOp::End:
                break;
            case StepOp::Glyph:
                Glyph(s.glyph, colour, s.turned);
                break;
            case StepOp::Circle:
                screen.Circle(x_ + dx, y_ + dy, s.c, colour);
                p_.display.pen.colour = colour;
                break;
            case StepOp::Arc:
                screen.Circle(x_ + dx, y_ + dy, s.c, colour, Radians(s.d), Radians(s.e),
                              s.f > 0 ? s.f / 100.0 : -1);
                p_.display.pen.colour = colour;
                break;
            case StepOp::Disc:
                screen.Circle(x_ + dx, y_ + dy, s.c, colour);
                FillFrom(dx, dy, colour, colour);
                p_.display.pen.colour = colour;
                break;
            case StepOp::Fill:
                FillFrom(dx, dy, colour, Colour(s.border));
                break;
            case StepOp::Box:
            case StepOp::FilledBox:
                screen.Box(x_ + s.a, y_ + s.b, x_ + s.c, y_ + s.d, colour,
                           s.op == StepOp::Box ? BoxStyle::Outline : BoxStyle::Filled);
                break;
        }
    }

    void RunAll(const std::array<PictureStep, kMaxPictureSteps>& steps) {
        for (const PictureStep& s : steps) {
            if (s.op == StepOp::End) break;
            Run(s);
        }
    }

    int X() const { return x_; }
    int Y() const { return y_; }
    const Inks& inks() const { return inks_; }

private:
    Program& p_;
    int x_, y_;
    int rotation_;
    Inks inks_;
    double cos_ = 1, sin_ = 0;

    static double Radians(int degrees) {
        int d = degrees % 360;
        if (d < 0) d += 360;
        return d * kPi / 180.0;
    }
    // Turns an offset as the glyph strings turn: counter-clockwise on the screen.
    void Turn(int& dx, int& dy) const {
        double tx = dx * cos_ + dy * sin_;
        double ty = -dx * sin_ + dy * cos_;
        dx = static_cast<int>(std::lround(tx));
        dy = static_cast<int>(std::lround(ty));
    }
};

// clang-format off
// Decorations drawn over the rows of some weather symbols.
constexpr PictureStep kCloud[] = {
    {StepOp::Arc, Ink::White, Ink::White, false, "", -8, 3, 5, 50, 180, 100},
    {StepOp::Arc, Ink::White, Ink::White, false, "", -1, 1, 7, 25, 160, 100},
    {StepOp::Arc, Ink::White, Ink::White, false, "", 8, 1, 5, 0, 125, 100},
    {StepOp::Glyph, Ink::White, Ink::White, false, "bm-9,+1br8l4r19bd2bl28r19"},
};
constexpr PictureStep kDish[] = {
    {StepOp::Arc, Ink::Station, Ink::Station, false, "", 0, 0, 7, 180, 360},
    {StepOp::Glyph, Ink::Station, Ink::Station, false, "bm-7,+0r14"},
    {StepOp::Fill, Ink::Station, Ink::Station, false, "", 0, 2},
    {StepOp::Glyph, Ink::White, Ink::White, false, "bm-4,+0m+4,-5m+4,+5bm-4,-5u1"},
    {StepOp::Glyph, Ink::Station, Ink::Station, false, "bm+0,+5d2bm-3,+0r6"},
};
constexpr PictureStep kSunRays[] = {
    {StepOp::Glyph, Ink::Yellow, Ink::Yellow, false, "bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7"},
    {StepOp::Arc, Ink::Yellow, Ink::Yellow, false, "", 0, 0, 9, 0, 180},
};
// The sun of partly cloudy stands above the cloud, to the right.
constexpr PictureStep kSunRaysHigh[] = {
    {StepOp::Glyph, Ink::Yellow, Ink::Yellow, false,
     "bm+6,-5bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7"},
    {StepOp::Arc, Ink::Yellow, Ink::Yellow, false, "", 6, -5, 7, 0, 180},
};
constexpr PictureStep kRainStrokes[] = {
    {StepOp::Glyph, Ink::Station, Ink::Station, false, "bm-7,+5g2bm+7,-2g2bm+7,-2g2bm+7,-2g2"},
};
constexpr PictureStep kSecondStrokes[] = {
    {StepOp::Glyph, Ink::Station, Ink::Station, false, "bm-4,+9g2bm+7,-2g2bm+7,-2g2"},
};
constexpr PictureStep kLightning[] = {
    {StepOp::Glyph, Ink::White, Ink::White, false, "bm+1,+2m-3,+5r2m-2,+5m+5,-7l2m+2,-3l2"},
    {StepOp::Fill, Ink::Station, Ink::White, false, "", 1, 4},
};
// clang-format on

template <std::size_t N>
void RunSteps(Painter& painter, const PictureStep (&steps)[N]) {
    for (const PictureStep& s : steps) painter.Run(s);
}

bool Among(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// The overlay base shapes. False when the symbol character has none.
bool DrawBaseShape(Program& p, Painter& painter, char sym) {
    const Inks& k = painter.inks();
    auto& screen = p.screen;
    int x = painter.X(), y = painter.Y();
    switch (sym) {
        case '0':
            screen.Circle(x, y, 5, k.station, 0, 2 * kPi, 0.75 / p.core.vertFactor);
            break;
        case 'A':
        case 'i':
            painter.Glyph(kBoxShape, k.station, false);
            break;
        case '>':
            painter.Glyph(kCarOutline, k.station, true);
            break;
        case 's':
            painter.Glyph(kShipShape, k.station, true);
            break;
        case '^':
            painter.Glyph(kAircraftShape, k.station, true);
            break;
        case '#':
            painter.Glyph(kStarOutline, k.station, false);
            break;
        case 'v':
            painter.Glyph(kVanShape, k.station, false);
            break;
        case 'u':
            painter.Glyph(kTruckShape, k.station, false);
            break;
        case 'n':
            painter.Glyph(kTriangleShape, k.station, true);
            break;
        case 'W':
        case '_':
            screen.Circle(x, y, 6, k.station);
            break;
        case 'a':
            screen.Circle(x, y, 10, k.red);
            PaintSymbol(p, x, y, x, y - 1, k.station, k.red);
            painter.Glyph(kDiamondShape, 1, false);
            break;
        case 'c':
            screen.Circle(x, y, 11, Colour::Blue);
            PaintSymbol(p, x, y, x, y - 1, 1, 1);
            painter.Glyph("bd4l9e9f9l9", k.station, false);
            break;
        default:
            return false;
    }
    return true;
}

void DrawOverlayGlyph(Program& p, Painter& painter, int index, int colour) {
    if (index < 0 || index >= kOverlayGlyphCount) return;
    painter.Glyph(p.display.overlayGlyphs[static_cast<std::size_t>(index)], colour, false, 1, true);
}

void WeatherRing(Program& p, Painter& painter, char sym) {
    if (sym == 'W') p.screen.Circle(painter.X(), painter.Y(), 9, painter.inks().station);
}

// Area objects: the colour argument carries the type and the colour digit; (x2, y2) is the
// second corner and width the corridor's half width.
void DrawAreaObject(Program& p, float x, float y, float x2, float y2, int code, float width) {
    auto& screen = p.screen;
    if (code < 0) code = -code;
    int type = code % 10;
    int colour = (code / 10) & 15;
    int ix = Pixel(x), iy = Pixel(y), ix2 = Pixel(x2), iy2 = Pixel(y2);
    switch (type) {
        case 0:
        case 5: {
            int r = std::abs(ix2 - ix);
            screen.Circle(ix, iy, r, colour);
            // A filled circle fills its own box at most (see kSymbolReach).
            if (type == 5 && r >= 3) {
                screen.PaintWithin(ix, iy - 1, colour, colour, ix - r, iy - r, ix + r, iy + r);
            }
            break;
        }
        case 1:
        case 6:
            screen.Line(ix2, iy2, ix, iy, colour);
            break;
        case 3:
        case 8: {
            int mx = 2 * ix - ix2;
            screen.Line(ix2, iy2, ix, iy, colour);
            screen.Line(ix2, iy2, mx, iy2, colour);
            screen.Line(mx, iy2, ix, iy, colour);
            // The fill starts at the centroid; a triangle too thin to hold it is left hollow.
            if (type == 8 && std::abs(ix2 - ix) >= 4 && std::abs(iy2 - iy) >= 4) {
                screen.PaintWithin(ix, (iy + 2 * iy2) / 3, colour, colour, std::min(ix2, mx),
                                   std::min(iy, iy2), std::max(ix2, mx), std::max(iy, iy2));
            }
            break;
        }
        case 4:
            screen.Box(ix2, iy2, ix, iy, colour);
            break;
        case 9:
            screen.Box(ix2, iy2, ix, iy, colour, BoxStyle::Filled);
            break;
        default:
            break;
    }
    bool lineType = type == 1 || type == 6;
    if (!lineType || !(width > 0) || (ix2 == ix && iy2 == iy)) return;
    double theta =
        ix2 != ix ? std::atan(1.219 * (y2 - y) / (x2 - x)) : (iy2 > iy ? kPi / 2 : -kPi / 2);
    double dx = std::sin(theta) * width * 1.219;
    double dy = std::cos(theta) * width / 1.219;
    for (int sx : {1, -1}) {
        for (int sy : {1, -1}) {
            screen.Line(Pixel(static_cast<float>(x2 + sx * dx)),
                        Pixel(static_cast<float>(y2 + sy * dy)),
                        Pixel(static_cast<float>(x + sx * dx)),
                        Pixel(static_cast<float>(y + sy * dy)), colour, 0x00FF);
        }
    }
}

}  // namespace

void DrawSymbol(Program& p, std::string_view code, float angle, float secondX, float x, float y,
                int colour, float width) {
    if (!(std::fabs(x) < kFarPixel && std::fabs(y) < kFarPixel)) return;
    char table = !code.empty() ? code[0] : ' ';
    char sym = code.size() > 1 ? code[1] : ' ';
    bool area = table == '\\' && sym == 'l';
    bool primaryGateway = table == '/' && sym == '&';
    if (table == '/' && sym == 'T') sym = 'V';

    char overlayChar = table;
    if (table == '/' && Among(sym, kBoxedAsOverlay)) {
        overlayChar = sym;
        sym = sym <= '8' && sym >= '0' ? '0' : 'A';
    }
    bool alternate = table == '\\';

    int rotation = 0;
    if (std::isfinite(angle) && std::fabs(angle) < 1e6f) rotation = static_cast<int>(-angle);
    if (rotation > 0 || rotation < -360) rotation = 0;

    int overlay = primaryGateway ? kGatewayOverlay : OverlayIndex(overlayChar);

    Inks inks = MakeInks(colour);
    int cx = Pixel(x), cy = Pixel(y);
    int pointColour = area ? ((colour < 0 ? -colour : colour) / 10) & 15 : colour & 15;
    p.screen.Pset(cx, cy, pointColour);
    p.display.pen = GlyphPen{x, y, pointColour};
    Painter painter(p, cx, cy, rotation, inks);

    if (overlay != -1 && DrawBaseShape(p, painter, sym)) {
        // The red-ringed diamond has filled its ring already; filling it again to the station
        // colour, which does not outline it, could only run past the ring when that first
        // fill found its seed on another station's red.
        if (sym != 'a') painter.FillFrom(0, -1, inks.station, inks.station);
        int glyphColour = Colour::Black;
        if (p.core.ScreenMode != 2) {
            if ((sym == 'W' || sym == '_') && colour == Colour::LightBlue)
                glyphColour = Colour::White;
            if (sym == 'a') glyphColour = Colour::White;
            if (sym == 'c') glyphColour = Colour::Red;
        }
        DrawOverlayGlyph(p, painter, overlay, glyphColour);
        WeatherRing(p, painter, sym);
        return;
    }

    if (sym == '&') {
        painter.Glyph(kDiamondShape, inks.station, false);
        painter.FillFrom(0, -1, inks.station, inks.station);
        DrawOverlayGlyph(p, painter, overlay, 0);
        return;
    }

    if (area) {
        DrawAreaObject(p, x, y, secondX, angle, colour, width);
        return;
    }
    if (table == '/' && sym == '.') {
        DrawOverlayGlyph(p, painter, kCrossOverlay, inks.station);
    } else {
        if (HasBlueBox(table, sym)) {
            painter.Glyph(kBlueBox, 1, false);
            p.screen.Box(cx - 6, cy - 4, cx + 6, cy + 4, Colour::Blue, BoxStyle::Filled);
        }
        if (const SymbolRow* row = FindSymbolRow(alternate, sym)) painter.RunAll(row->steps);
    }

    if (alternate && Among(sym, "`pT(")) RunSteps(painter, kCloud);
    if (table == '/' && sym == '`') RunSteps(painter, kDish);
    if (alternate && sym == 'U') RunSteps(painter, kSunRays);
    if (alternate && sym == 'p') RunSteps(painter, kSunRaysHigh);
    if (alternate && Among(sym, "`eT")) {
        if (sym == 'e') RunSteps(painter, kSecondStrokes);
        RunSteps(painter, kRainStrokes);
    }
    if (alternate && sym == 'T') RunSteps(painter, kLightning);
    WeatherRing(p, painter, sym);
}

}  // namespace display
