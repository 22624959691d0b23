#pragma once
// EgaScreen: the station's screen as plain code. Two pages of 640x350 (or 640x200) pixels in
// 16 colours with a 16-entry palette, the drawing primitives, and an 80-column text layer
// printed over the graphics with 8x8 or 8x14 PC character cells. A shadow of every text cell
// is kept per page so that tests and the window title can read what rows show. Nothing here
// touches the host: windows and picture files only show what this holds.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ega/colour.h"
#include "platform/ega/psf_font.h"

namespace platform::ega {

// The screen modes the station knows, by their traditional numbers.
enum class VideoMode : int {
    Text = 0,           // 80-column text only (the F10 screen)
    Mono640x200 = 2,    // 640x200, two colours
    Colour640x200 = 8,  // 640x200, 16 colours
    Colour640x350 = 9,  // 640x350, 16 colours
};

enum class BoxStyle { Outline, Filled };

// A 16-bit line style: bit 15 is the first pixel drawn, then bit 14, ..., repeating.
constexpr std::uint16_t kSolid = 0xFFFF;

// A small rectangle of pixels taken from a page, row by row (width pixels to a row).
struct Image {
    static constexpr int kMaxSide = 64;
    int width = 0, height = 0;
    std::array<std::uint8_t, kMaxSide * kMaxSide> pixels{};
};

struct Rgb {
    std::uint8_t r, g, b;
};
// The colour of one of the 64 EGA palette values (bits: 5 r', 4 g', 3 b', 2 r, 1 g, 0 b).
Rgb EgaRgb(int egaValue);

class EgaScreen {
public:
    static constexpr int kWidth = 640;
    static constexpr int kMaxHeight = 350;
    static constexpr int kColumns = 80;
    static constexpr int kMaxRows = 43;
    static constexpr int kPages = 2;

    EgaScreen();

    // Fonts for 8-pixel and 14-pixel cells. Without a font (height 0) text still fills the text
    // shadow and paints the cells' background but draws no glyph shapes.
    void SetFonts(const PsfFont& font8, const PsfFont& font14);

    // Selects a mode and a text row count. The 350-line mode has 43 rows of 8-pixel cells or
    // 25 rows of 14-pixel cells; the 200-line modes have 25 rows of 8-pixel cells; the text mode
    // has 25 rows shown with 14-pixel cells. A combination outside these is refused (false) and
    // changes nothing. Otherwise both pages and their text are cleared, the palette is reset and
    // page 0 is drawn and shown.
    bool SetMode(VideoMode mode, int textRows);
    VideoMode Mode() const { return mode_; }
    int Height() const { return height_; }
    int TextRows() const { return rows_; }
    int CellHeight() const { return cellHeight_; }

    void SetDrawPage(int page);
    void SetShownPage(int page);
    int DrawPage() const { return drawPage_; }
    int ShownPage() const { return shownPage_; }

    // Palette entry index (0..15) shows EGA value egaValue (0..63).
    void SetPalette(int index, int egaValue);
    int Palette(int index) const { return palette_[index & 15]; }
    void ResetPalette();

    // Drawing, always on the draw page; coordinates outside the screen are clipped. In the
    // two-colour mode every colour other than 0 draws as 1. The text mode has no graphics:
    // there these draw nothing and Point reads -1.
    void Clear();  // all pixels to 0 and all text cells to blanks
    void Pset(int x, int y, int colour);
    int Point(int x, int y) const;  // -1 outside the screen
    void Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = kSolid);
    void Box(int x1, int y1, int x2, int y2, int colour, BoxStyle fill = BoxStyle::Outline,
             std::uint16_t style = kSolid);
    // A circle or arc around (cx, cy). Angles are radians from 0 to 2*pi counter-clockwise from
    // east (equal angles give the whole circle, an end below the start runs through east); a
    // negative angle draws a line from the centre to that end of the arc as well. With
    // aspect below 1 the horizontal radius is r and the vertical r * aspect; with aspect above
    // 1 the vertical radius is r and the horizontal r / aspect. A negative aspect means the
    // mode's default (4/3 * height / 640).
    void Circle(int cx, int cy, int r, int colour, double startAngle = 0,
                double endAngle = 6.283185307179586, double aspect = -1);
    // Fills from (x, y) outwards over every pixel that is neither the border colour nor already
    // the fill colour.
    void Paint(int x, int y, int fillColour, int borderColour);
    // The same fill kept within the inclusive rectangle: a shape whose outline was broken (by
    // another drawn over it) fills its own box at worst, never the screen.
    void PaintWithin(int x, int y, int fillColour, int borderColour, int left, int top, int right,
                     int bottom);
    // Captures the inclusive rectangle (at most Image::kMaxSide each way, counted from the
    // top-left corner); pixels outside the screen are taken as colour 0.
    void GetImage(int x1, int y1, int x2, int y2, Image& out) const;
    // Exclusive-or of an image onto the page with its top-left corner at (x, y); the part
    // outside the screen is dropped.
    void PutXor(int x, int y, const Image& image);

    // Text. Rows and columns count from 1. Each cell's pixels are redrawn whole: the glyph in
    // colour, the rest of the cell in background. Text beyond column 80 is cut; a row outside
    // the screen's rows prints nothing.
    void Print(int row, int column, std::string_view text, int colour, int background = 0);
    // One glyph of the 8-pixel (cellHeight 8) or 14-pixel font with its top-left corner at a
    // pixel, drawn like a text cell but clipped and without touching the text cells.
    void DrawGlyphAt(int x, int y, std::uint8_t code, int cellHeight, int colour,
                     int background = 0);
    // Moves text rows first+1..last up by one row (pixels and shadow) and blanks row last;
    // the range is cut to the screen's rows.
    void ScrollUp(int firstRow, int lastRow);
    // What a text cell shows (blank where nothing was printed or outside the rows), and whole
    // rows.
    char TextAt(int row, int column) const;  // draw page
    std::string TextRow(int row) const;      // draw page, 80 characters
    std::string TextRowOfPage(int page, int row) const;
    int TextColourAt(int row, int column) const;  // draw page; -1 outside the rows

    // Layers: pictures that can be taken off again, showing what they covered. Between
    // BeginLayer(tag) and EndLayer everything drawn on the draw page belongs to layer tag
    // (1..255); EraseLayer(tag) puts back, wherever that layer's pixels and text cells are still
    // on top, what lay beneath them, including what was drawn there later outside any layer
    // (a map line, a prompt row) but not another layer's picture. A page keeps its layers until
    // it is cleared or the mode changes; the first BeginLayer on a page takes what it shows as
    // the ground, and until then a page costs nothing extra. EraseLayer answers the layers whose
    // pictures the taken-off one had covered: they lost those pixels to the ground and want
    // drawing again.
    using LayerSet = std::bitset<256>;
    void BeginLayer(std::uint8_t tag);
    void EndLayer() { layer_ = 0; }
    LayerSet EraseLayer(std::uint8_t tag);
    // The layer's pixels stay as they are, as if drawn outside any layer.
    void KeepLayer(std::uint8_t tag);
    // Whether the draw page holds layers (false after it was cleared).
    bool HasLayers() const { return layers_[drawPage_].on; }

    // Pixels of a page as colour numbers (0..15), width kWidth, Height() rows.
    const std::uint8_t* PagePixels(int page) const { return pixels_[page & 1].data(); }
    // Rises by one whenever what the shown page looks like may have changed.
    std::uint64_t Generation() const { return generation_; }
    // The 640x350 picture the window shows, as RGB triples: 200-line modes are stretched to
    // 350 lines (picture row y shows page row y * 200 / 350), the two-colour mode is black and
    // white, the text mode is drawn with 8x14 cells.
    void RenderShown(std::vector<Rgb>& out) const;
    // The colours the shown page's colour numbers 0..15 have in that picture.
    std::array<Rgb, 16> ShownColours() const;
    // The page row (0-based) that picture row y (0..kMaxHeight-1) shows.
    int PageRowOfPictureRow(int y) const {
        return height_ == kMaxHeight ? y : y * height_ / kMaxHeight;
    }

private:
    struct Cell {
        char ch = ' ';
        std::uint8_t colour = 7;
        std::uint8_t background = 0;
    };
    // A seed of the flood fill: a pixel from which a span is grown.
    struct Seed {
        std::int16_t x, y;
    };
    static constexpr int kFillStack = 4096;
    static constexpr int kPixels = kWidth * kMaxHeight;

    static constexpr int kCells = kColumns * kMaxRows;
    // The rows a layer has drawn on, so that taking it off looks at those alone.
    struct Rows {
        int first = kMaxHeight, last = -1;
    };
    // What lies beneath the layers of a page and which layer each pixel and cell shows.
    struct Layers {
        bool on = false;
        std::array<std::uint8_t, kPixels> ground{};
        std::array<std::uint8_t, kPixels> owner{};
        std::array<Cell, kCells> groundCells{};
        std::array<std::uint8_t, kCells> cellOwner{};
        std::array<Rows, 256> rows{};
        // Per layer, the other layers it was drawn over.
        std::array<LayerSet, 256> covers{};
    };

    VideoMode mode_ = VideoMode::Colour640x350;
    int height_ = 350, rows_ = 43, cellHeight_ = 8;
    int drawPage_ = 0, shownPage_ = 0;
    std::array<int, 16> palette_{};
    std::array<std::array<std::uint8_t, kPixels>, kPages> pixels_{};
    std::array<std::array<Cell, kColumns * kMaxRows>, kPages> text_{};
    PsfFont font8_{}, font14_{};
    std::uint64_t generation_ = 0;
    // Flood-fill scratch, kept here so that filling allocates nothing.
    std::array<Seed, kFillStack> fillStack_{};
    struct FillBounds {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    FillBounds fillBounds_{};  // of the fill in progress
    std::array<std::uint64_t, (kPixels + 63) / 64> filled_{};
    std::array<Layers, kPages> layers_{};
    std::uint8_t layer_ = 0;  // the layer being drawn, 0 for none

    void Touch(int page) {
        if (page == shownPage_) ++generation_;
    }
    bool Graphics() const { return mode_ != VideoMode::Text; }
    int Ink(int colour) const;
    double DefaultAspect() const;
    std::uint8_t* Draw() { return pixels_[drawPage_].data(); }
    void PlotClipped(long long x, long long y, std::uint8_t ink) {
        if (x >= 0 && x < kWidth && y >= 0 && y < height_) {
            Draw()[y * kWidth + x] = ink;
            Wrote(drawPage_, static_cast<std::size_t>(y * kWidth + x), 1);
        }
    }
    // Keeps the layers of a page up to date after pixels [at, at + n) were written: drawn in a
    // layer they belong to it, drawn outside one they are the new ground.
    void Wrote(int page, std::size_t at, std::size_t n) {
        Layers& l = layers_[page];
        if (!l.on) return;
        if (layer_ == 0) {
            std::memcpy(l.ground.data() + at, pixels_[page].data() + at, n);
            std::memset(l.owner.data() + at, 0, n);
        } else {
            for (std::size_t i = at; i < at + n; ++i) {
                if (l.owner[i] != 0 && l.owner[i] != layer_) l.covers[layer_].set(l.owner[i]);
            }
            std::memset(l.owner.data() + at, layer_, n);
            Rows& r = l.rows[layer_];
            r.first = std::min(r.first, static_cast<int>(at / kWidth));
            r.last = std::max(r.last, static_cast<int>((at + n - 1) / kWidth));
        }
    }
    void WroteCell(int page, std::size_t cell) {
        Layers& l = layers_[page];
        if (!l.on) return;
        if (layer_ == 0) {
            l.groundCells[cell] = text_[page][cell];
            l.cellOwner[cell] = 0;
        } else {
            if (l.cellOwner[cell] != 0 && l.cellOwner[cell] != layer_) {
                l.covers[layer_].set(l.cellOwner[cell]);
            }
            l.cellOwner[cell] = layer_;
        }
    }
    // A line whose style starts at bit (15 - phase % 16); phase counts on for each pixel.
    void StyledLine(long long x1, long long y1, long long x2, long long y2, std::uint8_t ink,
                    std::uint16_t style, long long& phase);
    void HorizontalRun(int x1, int x2, int y, std::uint8_t ink);
    // Arcs run counter-clockwise from start over span radians (all of it when full).
    void Ellipse(int cx, int cy, long long rx, long long ry, std::uint8_t ink, bool full,
                 double start, double span);
    void BigEllipse(int cx, int cy, double rx, double ry, std::uint8_t ink, bool full, double start,
                    double span);
    void DrawCell(int page, int x, int y, std::uint8_t code, int cellHeight, std::uint8_t ink,
                  std::uint8_t paper);
    bool Fillable(int x, int y, std::uint8_t fill, std::uint8_t border) const;
    void FillFromSeeds(std::uint8_t fill, std::uint8_t border, int seeds, bool& overflow);
    const Cell* CellOf(int page, int row, int column) const;
};

}  // namespace platform::ega
