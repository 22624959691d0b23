// The glyph interpreter and the overlay glyph table. Glyph strings come from the program's own
// symbol rows and from SYSTEM\CHARS.SYS, which an operator may edit, so the reader takes any
// text: unknown characters are skipped, numbers are bounded, and nothing reads past the end.
// The pen lives in DisplayState and is the only state written here besides the glyph table.
#include "display/glyph_language.h"

#include <cctype>
#include <cmath>

#include "core/program.h"
#include "platform/file_system.h"

namespace display {

namespace {

constexpr int kNumberLimit = 9999;
constexpr float kPenLimit = 30000;

// Reads a glyph string left to right. Positions are kept as a base point plus a whole-pixel
// offset from it in the unturned frame, so a closed outline closes on the very pixel it started
// from whatever the rotation; the base moves whenever the rotation changes or an absolute move
// is made.
class GlyphReader {
public:
    GlyphReader(platform::ega::EgaScreen& screen, GlyphPen& pen, std::string_view text,
                GlyphStart start)
        : screen_(screen), pen_(pen), text_(text), blind_(start.blindFirst) {
        baseX_ = pen.x;
        baseY_ = pen.y;
        SetRotation(start.rotation);
    }

    void Run() {
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            switch (c) {
                case 'U':
                    Step(0, -1);
                    break;
                case 'D':
                    Step(0, 1);
                    break;
                case 'L':
                    Step(-1, 0);
                    break;
                case 'R':
                    Step(1, 0);
                    break;
                case 'E':
                    Step(1, -1);
                    break;
                case 'F':
                    Step(1, 1);
                    break;
                case 'G':
                    Step(-1, 1);
                    break;
                case 'H':
                    Step(-1, -1);
                    break;
                case 'M':
                    Move();
                    break;
                case 'B':
                    blind_ = true;
                    break;
                case 'N':
                    back_ = true;
                    break;
                case 'C':
                    Colour();
                    break;
                case 'T':
                    Turn();
                    break;
                default:
                    break;  // blanks, separators and anything unknown
            }
        }
        pen_.x = X();
        pen_.y = Y();
    }

private:
    platform::ega::EgaScreen& screen_;
    GlyphPen& pen_;
    std::string_view text_;
    std::size_t at_ = 0;
    bool blind_ = false;
    bool back_ = false;
    float baseX_ = 0, baseY_ = 0;
    long offsetX_ = 0, offsetY_ = 0;
    float cos_ = 1, sin_ = 0;

    float X() const { return XAt(offsetX_, offsetY_); }
    float Y() const { return YAt(offsetX_, offsetY_); }

    void SkipBlanks() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    bool Digit() const {
        return at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) != 0;
    }
    // Digits after optional blanks; fallback when there are none.
    long Unsigned(long fallback) {
        SkipBlanks();
        if (!Digit()) return fallback;
        long n = 0;
        while (Digit()) {
            n = n * 10 + (text_[at_++] - '0');
            if (n > kNumberLimit) n = kNumberLimit;
        }
        return n;
    }
    long Signed(bool& explicitSign) {
        SkipBlanks();
        explicitSign = false;
        int sign = 1;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            explicitSign = true;
            if (text_[at_] == '-') sign = -1;
            ++at_;
        }
        return sign * Unsigned(0);
    }

    void SetRotation(long degrees) {
        baseX_ = X();
        baseY_ = Y();
        offsetX_ = offsetY_ = 0;
        if (degrees == 0) {
            cos_ = 1;
            sin_ = 0;
            return;
        }
        double a = static_cast<double>(degrees) * 3.14159265358979 / 180.0;
        cos_ = static_cast<float>(std::cos(a));
        sin_ = static_cast<float>(std::sin(a));
        if (degrees % 90 == 0) {  // exact quarter turns keep whole pixels whole
            cos_ = std::round(cos_);
            sin_ = std::round(sin_);
        }
    }

    static int Pixel(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

    void DrawTo(float x, float y) {
        if (!blind_) {
            screen_.Line(Pixel(X()), Pixel(Y()), Pixel(x), Pixel(y), pen_.colour);
        }
    }

    float XAt(long ox, long oy) const {
        return baseX_ + cos_ * static_cast<float>(ox) + sin_ * static_cast<float>(oy);
    }
    float YAt(long ox, long oy) const {
        return baseY_ - sin_ * static_cast<float>(ox) + cos_ * static_cast<float>(oy);
    }

    // A movement by (dx, dy) in the unturned frame. A runaway string stops moving rather than
    // overflow.
    void Offset(long dx, long dy) {
        long nx = offsetX_ + dx, ny = offsetY_ + dy;
        float x = XAt(nx, ny), y = YAt(nx, ny);
        if (std::fabs(x) <= kPenLimit && std::fabs(y) <= kPenLimit) {
            DrawTo(x, y);
            if (!back_) {
                offsetX_ = nx;
                offsetY_ = ny;
            }
        }
        blind_ = back_ = false;
    }

    void Step(long ux, long uy) {
        long n = Unsigned(1);
        Offset(ux * n, uy * n);
    }

    void Move() {
        bool signX = false, signY = false;
        long x = Signed(signX);
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == ',') ++at_;
        long y = Signed(signY);
        if (signX) {
            Offset(x, y);
            return;
        }
        float tx = static_cast<float>(x), ty = static_cast<float>(y);
        DrawTo(tx, ty);
        if (!back_) {
            baseX_ = tx;
            baseY_ = ty;
            offsetX_ = offsetY_ = 0;
        }
        blind_ = back_ = false;
    }

    void Colour() {
        long n = Unsigned(-1);
        if (n >= 0 && n <= 15) pen_.colour = static_cast<int>(n);
    }

    void Turn() {
        if (at_ >= text_.size() || std::toupper(static_cast<unsigned char>(text_[at_])) != 'A') {
            return;
        }
        ++at_;
        bool sign = false;
        long n = Signed(sign);
        if (n < -360 || n > 360) return;
        SetRotation(n);
    }
};

}  // namespace

void RunGlyphs(platform::ega::EgaScreen& screen, GlyphPen& pen, std::string_view glyphs,
               GlyphStart start) {
    GlyphReader(screen, pen, glyphs, start).Run();
}

void DrawGlyphString(Program& p, float x, float y, std::string_view glyphs, int colour) {
    GlyphPen& pen = p.display.pen;
    p.screen.Pset(static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)),
                  colour);
    pen.x = x;
    pen.y = y;
    pen.colour = colour & 15;
    RunGlyphs(p.screen, pen, glyphs);
}

int OverlayIndex(char c) {
    if (c == '\\') return 0;
    if (c >= '1' && c <= '9') return c - '0';
    if (c == '0') return 10;
    if (c >= 'A' && c <= 'Z') return c - 54;
    return -1;
}

void LoadOverlayGlyphs(Program& p) {
    auto& glyphs = p.display.overlayGlyphs;
    for (auto& g : glyphs) g.clear();
    platform::FileRead file = p.platform.files.Read("SYSTEM\\CHARS.SYS");
    if (file.fault != platform::Fault::None) return;
    std::vector<std::string> lines = platform::SplitLines(file.bytes);
    for (std::size_t i = 0; i < lines.size() && i < glyphs.size(); ++i) glyphs[i] = lines[i];
}

}  // namespace display
