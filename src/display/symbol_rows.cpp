// The pictures of the symbol table, one row per symbol character (and per table where the two
// tables show different things). Every picture is centred on the symbol's pixel and drawn in
// the station colour with fixed-colour details; vehicles point north and turn with the course.
// Pixels are 0.73 times as wide as they are high on the 350-line screen, so shapes meant to
// look square are about 1.4 times wider than high. The table is read-only data.
#include <array>
#include <cstring>

#include "display/symbol_table.h"

namespace display {

namespace {

// Inks as single letters, to keep the rows short. S is the station colour, the other four are
// fixed. In a row such as Alt('S', {Block(S, ...)}) the quoted S is the symbol character and the
// bare one is the ink.
constexpr Ink S = Ink::Station;
constexpr Ink W = Ink::White;
constexpr Ink Y = Ink::Yellow;
constexpr Ink R = Ink::Red;
// Black serves for windows, doors and other details on a filled body. The rows place such strokes
// after the Fill of that body, because a fill drawn later would cover them.
constexpr Ink K = Ink::Black;

// A pen path in the glyph language, with offsets counted from the symbol's pixel. The ink is given
// twice because the second slot is the border, which matters to fills. The step stays upright
// whatever the course is.
constexpr PictureStep G(Ink k, const char* g) {
    return {StepOp::Glyph, k, k, false, g};
}
// The same pen path as G, but marked to turn with the course. The rows below are made of turned
// steps throughout or upright steps throughout; mixing the two would pull a picture apart on
// courses other than north.
constexpr PictureStep T(Ink k, const char* g) {
    return {StepOp::Glyph, k, k, true, g};
}
// A fill that starts at (dx, dy) and spreads until it meets the border ink. The outline must come
// earlier in the row, be closed, and contain the start point, or the colour runs out into the map.
// In the coast guard ring, Fill(R, 5, 0, W) starts between the white circles of radius 3 and 7, so
// the red stays between them.
constexpr PictureStep Fill(Ink k, int dx, int dy, Ink border) {
    return {StepOp::Fill,
            k,
            border,
            false,
            "",
            static_cast<std::int16_t>(dx),
            static_cast<std::int16_t>(dy)};
}
// For a body whose outline has the same ink as its inside. If the outline was drawn in another
// ink, the four-argument form is needed, since this one would not stop there.
constexpr PictureStep Fill(Ink k, int dx, int dy) {
    return Fill(k, dx, dy, k);
}
// The start point has to turn along with the outline it belongs to. The cab of the truck and
// trailer is filled from (0, -8); when the truck heads east the cab lies to the right of the
// centre, and an unturned start point would fall outside the body, which then reaches only about 4
// pixels above the centre.
constexpr PictureStep TFill(Ink k, int dx, int dy, Ink border) {
    PictureStep s = Fill(k, dx, dy, border);
    s.turned = true;
    return s;
}
// For turned bodies outlined in their own fill ink. The ambulance and the fire truck use the
// longer form instead, as they put white or red inside an outline of the station colour.
constexpr PictureStep TFill(Ink k, int dx, int dy) {
    return TFill(k, dx, dy, k);
}
// Common maker of the steps given by numbers alone. The meaning of a to e depends on op: circles
// and discs pass a centre and a radius, arcs add two angles, boxes pass two corners. Numbers not
// used stay 0. The casts are needed because braces refuse an int that might not fit; they do no
// range check, so offsets must stay within 16 bits. The result is upright, and callers that need
// more set it afterwards.
constexpr PictureStep Shape(StepOp op, Ink k, int a, int b, int c, int d = 0, int e = 0) {
    return {op,
            k,
            k,
            false,
            "",
            static_cast<std::int16_t>(a),
            static_cast<std::int16_t>(b),
            static_cast<std::int16_t>(c),
            static_cast<std::int16_t>(d),
            static_cast<std::int16_t>(e)};
}
// Draws the line only, so whatever lies inside stays visible. The centre comes first and the
// radius last: the EOC symbol is two of these, of radius 6 and 3, on the same centre.
constexpr PictureStep Circ(Ink k, int dx, int dy, int r) {
    return Shape(StepOp::Circle, k, dx, dy, r);
}
// The filled counterpart of Circ. It needs no start point or border, and details meant to show on
// it must follow it in the row, as the W on the weather service site does.
constexpr PictureStep Disc(Ink k, int dx, int dy, int r) {
    return Shape(StepOp::Disc, k, dx, dy, r);
}
// A disc looks the same from every side, so turning matters for its centre. The jeep's TDisc(S, 0,
// 8, 2) sits 8 pixels below the centre when heading north and must stay at the tail on other
// courses.
constexpr PictureStep TDisc(Ink k, int dx, int dy, int r) {
    PictureStep s = Disc(k, dx, dy, r);
    s.turned = true;
    return s;
}
// The angles are degrees that run counterclockwise from the right: 0 to 180 is the upper half, as
// in the cloud bumps, and 180 to 360 the lower half, as under the microphone. An arc may pass
// through 0, so 315 to 45 is the quarter facing right on the repeater tower.
constexpr PictureStep Arc(Ink k, int dx, int dy, int r, int from, int to, int aspect100 = 0) {
    PictureStep s = Shape(StepOp::Arc, k, dx, dy, r, from, to);
    // Shape has no parameter for this sixth number, so it is set here. It stays 0 unless the row
    // gives one, as the smoke picture does with 100.
    s.f = static_cast<std::int16_t>(aspect100);
    return s;
}
// Takes two opposite corners relative to the centre, not a width and a height: Frame(S, -5, -3, 5,
// 3) reaches 5 pixels to either side and 3 up and down.
constexpr PictureStep Frame(Ink k, int x1, int y1, int x2, int y2) {
    return Shape(StepOp::Box, k, x1, y1, x2, y2);
}
// Takes corners as Frame does, but fills the area. Later steps cover earlier ones, so the red
// cross first lays its white ground and then the two red bars.
constexpr PictureStep Block(Ink k, int x1, int y1, int x2, int y2) {
    return Shape(StepOp::FilledBox, k, x1, y1, x2, y2);
}

// Outlines used by more than one picture.
constexpr const char* kVan = "bm-3,-7r6fd13l8u13e";
// Two closed shapes: walls from (-5, 0) to (5, 6), and a roof with its base from -6 to 6 at height
// 0 and its peak at (0, -6). The roof's base separates them, so each row that fills the house
// needs two fills, one started at (0, 3) and one at (0, -2).
constexpr const char* kHouse = "bm-5,+6u6r10d6l10bm-1,-6e6f6l12";
// Starts with the dot, three pixels wide at 4 below the centre, then draws the hook as two strokes
// side by side so that it looks thicker. It is a line figure and is not filled.
constexpr const char* kQuestion = "bd4lr2bu2e3uh3l2g3re2r2f2dg3";
// A closed path from the peak (0, -6) to (7, 5), across to (-7, 5) and back. Since it ends where
// it began, the emergency sign can fill it, while the DF triangle leaves it open and adds a dot.
constexpr const char* kTriangle = "bm+0,-6m+7,+11l14m+7,-11";
// Just the flat base, from -7 to 7 at the height of the centre. The rows that use it add the two
// bumps with arcs of radius 4 and 5, and leave the space below for the rain, snow or hail.
constexpr const char* kSmallCloud = "bm-7,+0r14";

// A row from its table, its character and its steps.
constexpr SymbolRow Row(RowTable table, char symbol, std::initializer_list<PictureStep> steps) {
    // The empty braces put every step in its default state, so the slots past the end of a short
    // list hold defined values. A row with no steps at all, such as the area object, is valid and
    // consists of defaults alone.
    SymbolRow row{table, symbol, {}};
    std::size_t i = 0;
    // Copies the steps in order, which is also the order of painting. Steps beyond the capacity of
    // row.steps are left out without a compile error, so a row that grows too long loses its last
    // details; raise the capacity first.
    for (const PictureStep& s : steps) {
        if (i < row.steps.size()) row.steps[i++] = s;
    }
    return row;
}
// A picture for the alternate table alone. The same character may have another row for the primary
// table: K is a radio rig here and a school there.
constexpr SymbolRow Alt(char c, std::initializer_list<PictureStep> steps) {
    return Row(RowTable::Alternate, c, steps);
}
// A picture for the primary table alone. Without an Alt or Both row for the same character, a
// search in the alternate table finds nothing, as happens with the car's '>'.
constexpr SymbolRow Pri(char c, std::initializer_list<PictureStep> steps) {
    return Row(RowTable::Primary, c, steps);
}
// One picture that serves both tables. An Alt or Pri row for the same character would take
// precedence in its own table, wherever it stands in the list.
constexpr SymbolRow Both(char c, std::initializer_list<PictureStep> steps) {
    return Row(RowTable::Both, c, steps);
}

// clang-format off
constexpr SymbolRow kRows[] =
    {
        // Alternate table: weather, areas and signs.
        Alt('<', {G(S, "bm-3,+7u14"), G(R, "bm-2,-7r8m-8,+5u5"), Fill(R, 0, -5)}),  // advisory flag
        Alt('g', {G(S, "bm-4,+7u14"), G(R, "bm-3,-7r7m-7,+3u3"), Fill(R, -1, -6),
                  G(R, "bm-3,-2r7m-7,+3u3"), Fill(R, -1, -1)}),  // gale flags
        Alt('B', {G(W, "bm-4,-4d6bm-3,-3r6bm-5,-2f4bm+0,-4g4"),
                  G(S, "bm+2,-2r6bm-5,+3r7bm-6,+3r5")}),  // blowing snow
        Alt('C', {Circ(W, 0, 0, 7), Circ(W, 0, 0, 3), Fill(R, 5, 0, W),
                  G(W, "bm-7,+0r3bm+8,+0r3bm-7,-5d2bm+0,+6d2")}),  // coast guard ring
        Alt('D', {G(W, kSmallCloud), Arc(W, -3, 0, 4, 0, 180), Arc(W, 3, 0, 5, 0, 180),
                  G(S, "bm-5,+3d1bm+4,+1d1bm+4,-1d1bm-6,+3d1bm+4,+0d1")}),  // drizzle
        Alt('b', {G(S, "bm-7,-3r4e1r4f1r4bm-15,+4r5e1r4f1r3bm-11,+4r4e1r6"),
                  G(W, "bm-5,-1d0bm+6,+2d0bm+5,-1d0bm-9,+4d0")}),  // blowing dust
        Alt('E', {Block(S, -3, 3, 0, 8), Arc(W, -1, 0, 3, 270, 90, 100),
                  Arc(W, 1, -5, 3, 90, 270, 100), Arc(W, 3, -9, 2, 270, 90, 100)}),  // smoke
        Alt('F', {G(W, kSmallCloud), Arc(W, -3, 0, 4, 0, 180), Arc(W, 3, 0, 5, 0, 180),
                  G(S, "bm-4,+2g1d1bm+5,-2g1d1bm+5,-2g1d1"), G(W, "bm-7,+6r14")}),  // freezing rain
        Alt('G', {G(W, kSmallCloud), Arc(W, -3, 0, 4, 0, 180), Arc(W, 3, 0, 5, 0, 180),
                  G(S, "bm-4,+3r2bm-1,-1d2bm+4,-1r2bm-1,-1d2"),
                  G(S, "bm-1,+6r2bm-1,-1d2")}),  // snow shower
        Alt('H', {G(S, "bm-6,+0e2r1f2f2r1e2h2l1g2g2l1h2"), G(S, "bm-7,+4r14bm-14,-8r14")}),  // haze
        Alt('I', {G(W, kSmallCloud), Arc(W, -3, 0, 4, 0, 180), Arc(W, 3, 0, 5, 0, 180),
                  G(S, "bm-5,+2g2bm+6,-2g2bm+6,-2g2bm-9,+3g1bm+6,-1g1")}),          // rain shower
        Alt('J', {G(Y, "bm+1,-7m-4,+7r3m-2,+7m+6,-9l3m+2,-5l2"), Fill(Y, 0, -3)}),  // lightning
        Alt(':', {G(W, kSmallCloud), Arc(W, -3, 0, 4, 0, 180), Arc(W, 3, 0, 5, 0, 180),
                  Circ(S, -4, 4, 1), Circ(S, 1, 5, 1), Circ(S, 5, 3, 1)}),  // hail
        Alt(';', {Disc(S, -2, -4, 5), G(S, "bm-2,-2d8"),
                  G(W, "bm+1,+2r7bm-6,+0g3bm+5,-3f3")}),  // park, picnic table
        Alt('[', {G(W, "bm-9,-2r18"), Arc(W, -4, -2, 5, 0, 180), Arc(W, 4, -2, 5, 0, 180),
                  G(S, "bm-4,-1d4r8u4l8"), Fill(S, 0, 1)}),  // wall cloud
        Alt('t', {G(S, "bm-6,-5r12bm-11,+2r10bm-8,+2r7bm-5,+2r4bm-3,+2r2bm-1,+2r1")}),  // tornado
        Alt('f', {G(W, "bm-9,-4r18"), Arc(W, -4, -4, 5, 0, 180), Arc(W, 4, -4, 5, 0, 180),
                  G(S, "bm-3,-3r6bm-5,+2r4bm-3,+2r2bm-1,+2r1bm-1,+2d0")}),  // funnel cloud
        Alt('w', {G(
                     S, "bm-8,-3e2f2e2f2e2f2e2f2bm-16,+4e2f2e2f2e2f2e2f2bm-16,+"
                        "4e2f2e2f2e2f2e2f2")}),  // flooding
        Alt('l', {}),                            // area objects: drawn from the colour argument
        Alt('m', {G(S, "bm-6,-7r12d6l12u6"), Fill(S, 0, -5), G(S, "bm+0,-1d8")}),     // signpost
        Alt('d', {Circ(S, 0, 0, 7), G(W, "bm-5,-2d4r1e1u2h1l1bm+4,+0f4bm+0,-4g4")}),  // DX spot
        Alt('"', {G(S, "bm-3,-5g2dfr2euh2"), Fill(S, -3, -3), G(S, "bm+3,-2g2dfr2euh2"),
                  Fill(S, 3, 0)}),  // rain drops

        // Alternate forms of the characters both tables use.
        Alt('9', {G(W, "bm-4,-4r4d8l4u8"), Fill(W, -2, -2), G(K, "bm-3,-3r2"),
                  G(W, "bm+0,-2r2d5bm+0,-5e1")}),  // gas station
        Alt('.', {G(S, kQuestion)}),               // position unknown
        Alt('(', {}),                              // cloudy: the cloud alone
        Alt('h', {G(S, "bm-5,+5u6r10d6l10"), Fill(S, 0, 3), G(K, "bm-3,+5u2r2d2"),
                  G(R, "bm-6,-2r12"), G(W, "bm+3,-3u6bm-2,+1r4bm-3,+2r2")}),  // ham store
        Alt('r', {G(W, "bm-4,-4r1d0bm-1,+2d4bm+0,-3r2bm-2,+0l0"),
                  G(W, "bm-5,-3r3d3l3u3bm+0,+4d3bm+2,-3d3"), G(W, "bm+0,-4d8"),
                  G(W, "bm+3,-4r2d2l2u2bm-1,+3r4m-1,+3l2m-1,-3bm+1,+3d2bm+2,-2d2")}),  // restrooms
        Alt('$', {G(S, "bm+3,-4hl4gd1f1r4f1d1gl4h"), G(S, "bm+4,-4hl4gd1f1r4f1d1gl4h"),
                  G(S, "bm+1,-6d12")}),  // bank
        Alt('-', {G(S, kHouse), Fill(S, 0, 3), Fill(S, 0, -2), G(K, "bm-1,+5u2r1d2"),
                  G(W, "bm+4,-3u7bm-11,+8m+11,-8")}),  // house with an HF wire
        Alt('y', {G(Y, "bm-7,+0m+7,-6m+7,+6m-7,+6m-7,-6"), Fill(Y, 0, -2),
                  G(K, "bm-3,-2r6bm-5,+2r4bm-2,+2r1")}),  // skywarn
        Alt('+', {G(S, "bm-4,+5u5e4f4d5l8"), Fill(S, 0, 2), G(K, "bm+0,+5u2"),
                  G(W, "bm+0,-4u5bm-2,+2r4")}),                                // church
        Alt('P', {G(W, "bm-2,+4u8r3f1d2g1l3"), G(W, "bm-1,+4u8r2f1d2g1l2")}),  // parking
        Alt('K', {G(S, "bm-7,-3r14d6l14u6"), Fill(S, 0, -1), G(K, "bm-5,-1r4d2l4u2"),
                  Circ(K, 4, 0, 2)}),  // radio rig
        Alt('R', {G(W, "bm-4,-4d3f1r1e1u3bm-1,+0d3bm+0,+1d4"),
                  G(W, "bm+3,-4d8bm+1,-8f1d2g1")}),                 // restaurant
        Alt('X', {G(W, "bm-4,+4u8r3f1d1g1l3bm+2,+1f4bm+0,-3g3")}),  // pharmacy
        Alt('Y', {G(S, "bm-2,-3r4d9l4u9"), Fill(S, 0, -1), G(S, "bm+1,-3u5"),
                  G(K, "bm-1,+2r2bd2l2"), G(W, "bm-1,-2r2")}),  // radios and devices
        Alt('S', {Block(S, -2, -3, 2, 3), Frame(W, -9, -2, -4, 2), Frame(W, 4, -2, 9, 2),
                  G(W, "bm-9,+0r5bm+8,+0r5"), G(S, "bm+0,-3u3")}),  // satellite
        Alt('%', {G(S, "bm-7,+6u5r3u4r2d4r2u6r2d11l9"), Fill(S, 0, 4),
                  G(Y, "bm+3,-7g2r2g2")}),                                 // power plant
        Alt('U', {Disc(Y, 0, 0, 6), G(Y, "bu11u6bm-11,+8h5bm+21,+0e5")}),  // sunny
        Alt('M', {Circ(R, 0, 0, 7), G(W, "bm-3,+2u4f2e2d4")}),             // MARS
        Alt('L', {G(S, "bm-2,-4r4m+1,+10l6m+1,-10"), Fill(S, 0, 1), G(R, "bm-2,+0r4bm-5,+3r6"),
                  G(Y, "bm-1,-6r2d1l2"), G(Y, "bm-4,-7l4bm+12,+0r4")}),  // lighthouse
        Alt('N', {G(S, "bm-4,+5r8m-2,-5l4m-2,+5"), Fill(S, 0, 3), G(S, "bm+0,+0u6"),
                  G(R, "bm+0,-6r3g3")}),  // navigation buoy
        Alt('V', {G(S, "bm-3,-4r6m+3,+4m-3,+4l6m-3,-4m+3,-4"), Fill(S, 0, -2),
                  G(K, "bm+0,-1d2")}),                                       // VORTAC
        Alt('!', {G(R, kTriangle), Fill(R, 0, 2), G(W, "bm+0,-3d4bd2d0")}),  // emergency
        Alt('x', {G(R, "bm-5,-4m+10,+8bm-9,-8m+10,+8bm+0,-8m-10,+8bm-1,-8m-10,+8"),
                  G(S, "bm-7,+6r14")}),  // wreck
        Alt('e', {}),                    // sleet: the strokes alone
        Alt('p', {Disc(Y, 6, -5, 4)}),   // partly cloudy: sun behind the cloud
        Alt('O', {T(S, "bm+0,-8f2d8f2d2l2h1l2g1l2u2e2u8e2"), TFill(S, 0, -1),
                  T(R, "bm-1,+7d2bm+2,-2d2")}),  // rocket

        // Both tables (primary meaning first where they differ in name only).
        Pri('A', {G(W, "bdl5u3r4u3r3d3r4d3l4d3l3u3")}),  // aid station, cross on blue
        Pri('H',
            {G(W, "bm-5,-3d6bm+0,-2r10d2"), G(W, "bm-4,-1r1"), G(W, "bm-2,+0r6")}),  // hotel bed
        Both('?', {G(W, kQuestion)}),                                                // information
        Pri('w', {G(W, "bm+0,-4g2d2f1r2e1u2h2"), Fill(W, 0, -1)}),  // water station drop
        Pri('t', {G(W, "bm-6,+2u5r7d5l7"), Fill(W, -3, 0), G(W, "bm+2,+2u3r2f1d2l3"),
                  G(K, "bm-4,+2d0bm+7,+0d0")}),  // truck stop
        Pri('(', {Block(W, -6, -1, -3, 1), Block(W, 3, -1, 6, 1), Block(W, -1, -2, 1, 2),
                  G(W, "bm-2,+0r4"), G(W, "bm+0,-3u1")}),  // mobile satellite station
        Pri('h', {G(W, "bm-4,-3d6bm+1,+0u6bm+6,+0d6bm+1,+0u6bm-6,+3r4")}),  // hospital
        Pri('r', {G(S, "bm-4,+7m+4,-14m+4,+14bm-7,-3r6bm-5,-3r4bm-3,-4r2"),
                  Arc(W, 0, -6, 5, 315, 45), Arc(W, 0, -6, 5, 135, 225), Arc(W, 0, -6, 8, 330, 30),
                  Arc(W, 0, -6, 8, 150, 210)}),  // repeater tower
        Pri('$', {G(W, "bm-5,-1u1er8fd1bm-2,+0r2bm-8,+0r2"), G(W, "bm-2,+0r4f1d2l6u2e1"),
                  Fill(W, 0, 2)}),  // telephone
        Pri('-', {G(S, kHouse), Fill(S, 0, 3), Fill(S, 0, -2), G(K, "bm-1,+5u2r1d2"),
                  G(K, "bm+2,+2r1")}),  // house
        Pri('y', {G(S, kHouse), Fill(S, 0, 3), Fill(S, 0, -2), G(K, "bm-1,+5u2r1d2"),
                  G(W, "bm+0,-6u5bm-4,+0r8bm-6,-1d2bm+2,-2d2bm+2,-2d2")}),  // house with a yagi
        Pri('+', {Block(W, -6, -4, 6, 4), Frame(S, -6, -4, 6, 4), Block(R, -4, -1, 4, 1),
                  Block(R, -1, -3, 1, 3)}),                                       // red cross
        Both('*', {G(S, "bl2l8r4u3d6u3e2g4e2h2f4h2br4r8l4u3d6u3e2g4e2h2f4h2")}),  // snow
        Pri('C', {T(S, "bm+0,-8f2d12g2h2u12e2"), TFill(S, 0, -1),
                  T(W, "bm-6,-1r12bm-12,-1d2bm+12,-2d2")}),        // canoe
        Pri('_', {Disc(S, 0, 0, 6), G(W, "bm-3,+0r6bm-3,-3d6")}),  // weather station
        Pri('W', {Disc(S, 0, 0, 6), G(W, "bm-2,-2d3feubdfeu3")}),  // weather service site
        Pri('#', {G(W, kStarOutline), Fill(S, 0, -1, W)}),         // digipeater
        Pri('b', {T(S, "bm+0,-9d4"), T(S, "bm-4,-4u1r8d1"), T(S, "bm+0,+2d6"),
                  T(S, "bm-4,-3m+2,+3r4m+2,-3"), T(W, "bm-1,-2r2dl2dr2")}),  // bicycle
        Pri('<', {T(S, "bm-1,-9d3br1u3br1d3"), T(S, "bm-4,-5u1r8d1"), T(S, "bm-2,-4r4d9l4u9"),
                  TFill(S, 0, -1), T(S, "bm-1,+6d3br1u3br1d3"), T(W, "bm-1,-3r2dl2dr2"),
                  T(K, "bm-1,+2r2")}),  // motorcycle
        // car
        Pri('>', {T(S, kCarOutline), TFill(S, 0, -1), T(K, "bm-3,-3r6d6l6u6"), T(K, "bm-2,-2r4")}),
        Pri('P', {T(S, kCarOutline), TFill(S, 0, -1), T(K, "bm-3,-3r6d6l6u6"), T(K, "bm-2,-2r4"),
                  T(R, "bm-2,+0r1bm+0,+1l1"), T(W, "bm+1,+0r1bm+0,+1l1")}),  // police car
        Both('k', {T(S, "bm-3,-8r6fd14gl6hu14e"), TFill(S, 0, -1), T(K, "bm-3,-4r6"),
                   T(K, "bm-3,+0r6d6l6u6")}),  // pickup truck
        Pri('v', {T(S, kVan), TFill(S, 0, -1), T(K, "bm-3,-5r6bm-6,+1r6"),
                  T(K, "bm-3,+0d2bm+6,+0u2")}),  // van
        Pri('a', {T(S, kVan), TFill(W, 0, -1, S), T(R, "bm-2,+2r4bm-2,-2d4"),
                  T(K, "bm-3,-5r6")}),  // ambulance
        Both('=', {G(S, "bm-7,+2u4r9d4l9"), Fill(S, -3, 0), G(S, "bm+2,+2u7r5d7l5"), Fill(S, 4, -2),
                   G(K, "bm+3,-4r2"), G(S, "bm-6,-2u3bm-1,+0r3"), G(S, "bm-7,+2g2r2"),
                   Disc(S, -4, 4, 2), Disc(S, 0, 4, 2), Disc(S, 5, 4, 2)}),  // locomotive
        Both('j', {T(S, "bm-4,-6r8d12l8u12"), TFill(S, 0, -1),
                   T(S, "bm-5,-5d2bm+10,-2d2bm+0,+6d2bm-10,-2d2"), T(K, "bm-3,-3r6"),
                   TDisc(S, 0, 8, 2)}),  // jeep
        Pri('u', {T(S, "bm-3,-10r6fd3l8u3e"), TFill(S, 0, -8), T(S, "bm-4,-4r8d14l8u14"),
                  TFill(S, 0, 1), T(K, "bm-2,-8r4")}),  // truck and trailer
        Pri('f', {T(S, "bm-4,-9r8d18l8u18"), TFill(R, 0, -1, S), T(K, "bm-3,-7r6"),
                  T(W, "bm-2,-4d12bm+4,-12d12"), T(W, "bm-1,-1r2bd3l2bd3r2bd3l2")}),  // fire truck
        Pri('[', {G(S, "bm+0,-4d5g3d2bm+3,-5f2d2r1"), G(S, "bm-3,+0e3e2r1"),
                  G(S, "bm-1,-8r2dl2dr2")}),                                         // jogger
        Both(']', {G(S, "bm-6,-4r12d8l12u8"), Fill(S, 0, 2), G(K, "bm-5,-3f5e5")}),  // mail
        Both('}', {Frame(S, -5, -3, 5, 3), G(S, "bm-2,+0r4bm-2,-1d2")}),             // reserved
        Pri('x', {G(S, "bm-6,-5r12d9l12u9"), G(S, "bm-5,-4f8bm-8,+0e8")}),           // workstation
        Pri(';', {G(S, "bm-7,+4m+7,-9m+7,+9l14"), Fill(S, 0, 2), G(K, "bm+0,-3m-2,+7bm+4,+0m-2,-7"),
                  Fill(K, 0, 2)}),                                         // tent
        Both('/', {Disc(S, 0, 0, 3)}),                                     // dot
        Pri('G', {G(S, "bm-6,-2r12bm-12,+4r12bm-8,-6d8bm+4,-8d8")}),       // grid square
        Both('q', {Frame(S, -6, -4, 6, 4), G(S, "bm-6,+0r12bm-6,-4d8")}),  // grid square
        Pri('^',
            {T(S, "bm+0,-9f1d5m+8,+5d1m-8,-2d5m+3,+2d1m-4,-1m-4,+1u1m+3,-2u5m-8,+2u1m+8,-5u5e1"),
             TFill(S, 0, -1)}),  // aircraft
        Pri('O', {Disc(S, 0, -3, 6), G(S, "bm-4,+0f4bm+4,-4g4"), G(S, "bm-1,+4r2d2l2u2"),
                  G(W, "bm-3,-5r1")}),  // balloon
        Pri('X', {T(S, "bm-2,-6r4f2d4g2l4h2u4e2"), TFill(S, 0, -3), T(S, "bm+0,+2d8bm-2,+0r4"),
                  T(W, "bm-5,-7f10bm+0,-10g10")}),  // helicopter
        Pri('Y', {G(S, "bm-6,+3r12g2l8h2"), Fill(S, 0, 4), G(S, "bm+0,+2u10"),
                  G(W, "bm+0,-7m-5,+8r5u8"), Fill(W, -1, 0), G(W, "bm+1,-6m+4,+7l4")}),  // yacht
        Pri('s', {T(S, "bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2"), TFill(S, 0, -1),
                  T(W, "bm-2,-1r4d3l4u3")}),                                 // ship
        Both('o', {Circ(S, 0, 0, 6), Circ(S, 0, 0, 3), G(W, "bm+0,+0r0")}),  // small circle, EOC
        Pri('m', {G(S, "bm-2,-7r4d5l4u5"), Fill(S, 0, -5), Arc(S, 0, -3, 5, 180, 360),
                  G(S, "bm+0,+1d5bm-3,+0r6")}),  // microphone
        Pri('e',
            {G(S, "bm-4,-1r8d3l8u3"), Fill(S, 1, 1), G(S, "bm-4,+2d4bm+2,-4d4bm+4,-4d4bm+2,-4d4"),
             G(S, "bm+3,-1e3bm+1,+3e3bm-1,-4r2f1"), G(S, "bm+6,-5u1bm-10,+5g2d2")}),  // horse
        Pri('p', {G(S, "bm-4,-1r7d2l7u2"), G(S, "bm-4,+1d3bm+2,-3d3bm+3,-3d3bm+2,-3d3"),
                  G(S, "bm+3,-1e2r2d1l1bm-1,-1u2bm-8,+2h2u1")}),  // dog
        Pri('i', {G(S, "bm-7,+5e3r8f3l14"), Fill(S, 0, 4), G(W, "bm+0,+3u8"),
                  G(W, "bm-4,-3e2r4f2bm-4,-2g1")}),  // island
        Pri('!',
            {G(S, "bm-5,-5r10d5g5h5u5"), Fill(S, 0, -1), G(W, "bm+0,-3d4bm-2,-2r4")}),  // police
        Both(',', {G(S, "bm+0,-6g2d3f2e2u3h2"), Fill(S, 0, -3), G(S, "bm-5,-3d3f2bm+8,+0e2u3"),
                   G(S, "bm-4,+1r8bm-4,+0d5")}),  // scouts
        Pri(':',
            {G(R, "bm+0,-7m-3,+4m-1,+3m+1,+3m+2,+2r2m+2,-2m+1,-3m-1,-3m-2,-2m-1,+2m+0,-4"),
             Fill(R, 0, 2), G(Y, "bm+0,-1m-2,+3m+1,+2r2m+1,-2m-2,-3"), Fill(Y, 0, 2)}),  // fire
        Pri('S',
            {T(S, "bm+0,-9f2d5f5d2l14u2e5u5e2"), TFill(S, 0, -1), T(K, "bm-1,-6r2")}),  // shuttle
        Pri('%', {Circ(S, 0, 0, 7), Arc(S, 0, 0, 7, 0, 0), G(S, "bm-7,+0r14bm-7,-5d10"),
                  Arc(S, -5, 0, 5, 300, 60), Arc(S, 5, 0, 5, 120, 240)}),  // DX cluster globe
        Both('Z', {G(S, "bm-6,-5r12d8l12u8"), G(W, "bm-5,-4r10d6l10u6"), Fill(W, 0, -1),
                   G(S, "bm-1,+3d2bm-3,+1r8")}),                                 // computer
        Both('{', {G(S, "bm-7,-4r5br3r6bm-14,+4r3br2r4br2r4bm-13,+4r6br2r5")}),  // fog
        Both('Q', {G(S, "bm-9,+0r3e3f3f3e6f3r3"), G(S, "bm-9,+5r18")}),          // quake
        Pri('U', {T(S, "bm-4,-9r8d18l8u18"), TFill(S, 0, -1), T(K, "bm-3,-7r6"),
                  T(K, "bm-3,-4d2bd2d2bd2d2bm+6,-8d2bd2d2bd2d2")}),  // bus
        Pri('R', {T(S, "bm-3,-9r6fd17l8u17e"), TFill(S, 0, -1), T(K, "bm-3,-7r6"),
                  T(W, "bm+0,-4d10")}),  // recreational vehicle
        Pri('E', {G(S, "bm-7,+0e3r8f3g3l8h3"), Fill(W, 0, -2, S), Disc(S, 0, 0, 2),
                  G(K, "bm+0,-1r0")}),  // eyeball
        Pri('M', {G(S, "bm-4,-6r8d12l8u12"), Fill(S, 0, 4), G(W, "bm-3,-5r6d5l6u5"),
                  G(K, "bm-2,+4r2")}),                     // classic computer
        Both('\\', {G(S, kTriangle), G(S, "bm+0,+1d0")}),  // DF triangle
        Pri('d', {G(S, "bm-6,+5u6r12d6l12bm+0,-6e6f6"), Fill(S, 0, 3), Fill(S, 0, -2),
                  G(R, "bm+0,-1g2d2f1r1e1u2h1")}),  // fire department
        Pri('K', {G(S, kHouse), Fill(S, 0, 3), Fill(S, 0, -2), G(K, "bm-1,+5u2r1d2"),
                  G(S, "bm+0,-6u3r3d1l3"), G(W, "bm-3,+2r1bm+4,+0r1")}),  // school
        Pri('V', {G(S, "bm-6,-2r12d8l12u8"), Fill(S, 0, 2), G(K, "bm-4,+0r7d4l7u4"), Fill(K, 0, 2),
                  G(S, "bm-1,-2m-3,-5bm+4,+5m+3,-5")}),                 // television
        Pri('g', {T(S, "bm+0,-6d13bm-9,-8r18bm-17,+1r16bm-11,+6r6")}),  // glider
        Both('@', {Disc(S, 0, 0, 3), Arc(S, 5, -2, 6, 90, 180), Arc(S, 5, -2, 5, 90, 180),
                   Arc(S, -5, 2, 6, 270, 360), Arc(S, -5, 2, 5, 270, 360)}),  // hurricane
        Pri('L', {G(S, "bm-5,-5r10d6l10u6"), Fill(S, 0, -2), G(K, "bm-4,-4r8d4l8u4"),
                  G(S, "bm-6,+2r12m+2,+3l16m+2,-3"), Fill(S, 0, 3)}),  // laptop
        Pri('N', {G(S, "bm-4,-6r6f2d10l8u12"), Fill(S, 0, 0),
                  G(K, "bm-2,-3r4bm-4,+2r4bm-4,+2r4")}),  // traffic
};
// clang-format on

// Codes drawn over a blue filled box.
constexpr const char* kBlueBoxCodes[] = {"/(", "/A",  "/H",  "/h",  "/?",  "/w",  "/t",
                                         "/$", "\\9", "\\P", "\\R", "\\r", "\\?", "\\X"};

// The row of every character for each table, found once when the program is compiled: the
// table's own row first, else the row both tables share; -1 for none.
struct RowIndex {
    // One slot for each seven-bit character, holding a position in kRows. The braces give the
    // arrays a value from the start, which a variable in a constexpr function needed before C++20.
    std::array<std::int16_t, 128> primary{};
    std::array<std::int16_t, 128> alternate{};
};

// Goes over the rows twice. The first pass enters shared rows for both tables, and the second
// writes each table's own rows over them. With a single pass the winner would depend on where the
// rows stand in kRows.
constexpr RowIndex MakeRowIndex() {
    RowIndex index;
    // Position 0 is a real row, the advisory flag, so the zeros from the initialisers cannot stand
    // for "no picture". Without this, every character lacking a row would show that flag.
    index.primary.fill(-1);
    index.alternate.fill(-1);
    // Counted from the array itself, so adding or removing a row needs no other change.
    constexpr int n = static_cast<int>(sizeof kRows / sizeof kRows[0]);
    for (int pass = 0; pass < 2; ++pass) {
        // Runs from the last row to the first, so that if a character is listed twice for one
        // table, the later write comes from the earlier row and the first one listed wins.
        for (int i = n - 1; i >= 0; --i) {
            const SymbolRow& row = kRows[i];
            // Keeps the index inside the 128 slots. For the plain ASCII characters used in the
            // rows it changes nothing: '<' is 60 before and after.
            auto c = static_cast<unsigned char>(row.symbol) & 127;
            bool shared = row.table == RowTable::Both;
            // A shared row goes into both arrays, so the question mark leads to the same row from
            // either table and the search needs no second attempt.
            if (pass == 0 && shared) {
                index.primary[c] = static_cast<std::int16_t>(i);
                index.alternate[c] = static_cast<std::int16_t>(i);
            }
            // Replaces the shared entry, if there is one, for the primary table only; the
            // alternate entry keeps what the first pass gave it.
            if (pass == 1 && row.table == RowTable::Primary)
                index.primary[c] = static_cast<std::int16_t>(i);
            // The same for the alternate table, which leaves the primary entry alone.
            if (pass == 1 && row.table == RowTable::Alternate)
                index.alternate[c] = static_cast<std::int16_t>(i);
        }
    }
    return index;
}

// Being constexpr, it is computed by the compiler and costs nothing at start. It must stand after
// kRows, and since it is derived from that array, the rows can be moved about without updating any
// positions.
constexpr RowIndex kRowIndex = MakeRowIndex();

}  // namespace

// Returns a pointer into the constant table, which lasts as long as the program and must not be
// freed. A null result means that the table has no row for the character. That differs from a row
// without steps, such as the alternate '(', which is found and has its picture completed
// elsewhere.
const SymbolRow* FindSymbolRow(bool alternate, char symbol) {
    // Where char is signed, a character above 127 would be a negative index; the cast turns it
    // into a number from 128 to 255, which the next test catches.
    auto c = static_cast<unsigned char>(symbol);
    // Refuses the upper half instead of masking it as the index builder does. With a mask,
    // character 193 would become 65 and be shown as the aid station of 'A'.
    if (c >= 128) return nullptr;
    // The choice between a table's own row and a shared one was already made when the index was
    // built, so a single read is enough.
    int i = alternate ? kRowIndex.alternate[c] : kRowIndex.primary[c];
    return i < 0 ? nullptr : &kRows[i];
}

// Here the table is given as its code character, a slash or a backslash, not as the bool that
// FindSymbolRow takes. Any other character, such as an overlay digit, matches no entry and gives
// false.
bool HasBlueBox(char table, char symbol) {
    for (const char* c : kBlueBoxCodes) {
        // Both characters must agree, since a box belongs to a whole code and not to a letter:
        // parking, \P, has one, and the police car, /P, does not. The question mark is listed once
        // for each table for the same reason.
        if (c[0] == table && c[1] == symbol) return true;
    }
    return false;
}

}  // namespace display
