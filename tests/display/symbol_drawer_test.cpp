// The symbol drawer: numbered circles and lettered boxes of the primary table, overlay glyphs in
// the base shapes, turning with the course, the faded grey, the weather ring, area objects, and
// that no picture of either table spills its fill over the map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/display_station.h"
#include "display/glyph_language.h"
#include "display/symbol_table.h"

namespace display_test {
namespace {

using display::DrawSymbol;

class Symbols : public ::testing::Test {
protected:
    DisplayStation station;
    Program& p = station.program();
    platform::ega::EgaScreen& screen = p.screen;
};

// Pixels of the 61x49 neighbourhood of (320, 175), one line per row.
std::string Around(const platform::ega::EgaScreen& s) {
    return Pixels(s, 320 - 30, 175 - 24, 320 + 30, 175 + 24);
}

TEST_F(Symbols, PrimaryDigitsAndSomeLettersAreCirclesAndBoxesWithTheCharacterInside) {
    struct Case {
        const char* legend;
        const char* code;
        const char* same;  // the code drawn the same way
    } cases[] = {
        {"digit 3: the circle with overlay 3", "/3", "30"},
        {"digit 0", "/0", "00"},
        {"digit 8", "/8", "80"},
        {"digit 9: the box with overlay 9", "/9", "9A"},
        {"letter B", "/B", "BA"},
        {"letter J", "/J", "JA"},
        {"the primary gateway carries a G", "/&", "G&"},
        {"primary T is drawn as primary V", "/T", "/V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        screen.Clear();
        DrawSymbol(p, c.same, 0, 0, 320, 175, 12, 0);
        std::string expected = Around(screen);
        screen.Clear();
        DrawSymbol(p, c.code, 0, 0, 320, 175, 12, 0);
        EXPECT_EQ(Around(screen), expected);
    }

    // The circle is filled with the station colour and the glyph of "3" is black inside it.
    screen.Clear();
    DrawSymbol(p, "/3", 0, 0, 320, 175, 12, 0);
    EXPECT_EQ(screen.Point(320 - 4, 175), 12);
    EXPECT_EQ(screen.Point(320 + 4, 175), 12);
    int black = 0;
    for (int y = 175 - 2; y <= 175 + 2; ++y) {
        for (int x = 320 - 2; x <= 320 + 2; ++x) black += screen.Point(x, y) == 0;
    }
    EXPECT_GT(black, 4) << Around(screen);
}

// The lit pixels of the neighbourhood turned a quarter clockwise about (320, 175).
std::string TurnedQuarter(const platform::ega::EgaScreen& s) {
    std::string out;
    for (int dy = -24; dy <= 24; ++dy) {
        for (int dx = -30; dx <= 30; ++dx) {
            int c = s.Point(320 + dy, 175 - dx);  // the pixel that a quarter turn brings here
            out += c < 0 ? '?' : c == 0 ? '.' : "0123456789ABCDEF"[c];
        }
        out += '\n';
    }
    return out;
}

TEST_F(Symbols, HeadingsTurnTheVehiclesClockwiseFromNorth) {
    // Without overlay glyphs the alternate car is its outline alone, which turns exactly.
    for (auto& g : p.display.overlayGlyphs) g.clear();
    screen.Clear();
    DrawSymbol(p, "\\>", 0, 0, 320, 175, 12, 0);
    std::string north = Around(screen);
    std::string turned = TurnedQuarter(screen);
    EXPECT_NE(north.find('C'), std::string::npos);

    screen.Clear();
    DrawSymbol(p, "\\>", 90, 0, 320, 175, 12, 0);
    EXPECT_EQ(Around(screen), turned) << "course 90 points east";
    // The car is longer than wide: pointing east it reaches further sideways than up.
    EXPECT_EQ(screen.Point(320 + 6, 175), 12);
    EXPECT_EQ(screen.Point(320, 175 - 6), 0);

    struct Case {
        const char* legend;
        float course;
    } north_cases[] = {
        {"course 0", 0}, {"negative course", -30}, {"course 400", 400}, {"course 361", 361}};
    for (const auto& c : north_cases) {
        SCOPED_TRACE(c.legend);
        screen.Clear();
        DrawSymbol(p, "\\>", c.course, 0, 320, 175, 12, 0);
        EXPECT_EQ(Around(screen), north);
    }
}

TEST_F(Symbols, AnOverlayLetterPutsItsGlyphIntoTheBaseShape) {
    // The black pixels inside the car are exactly the glyph of "B" (index 12) drawn from one
    // pixel right of the centre, its first move blind.
    screen.Clear();
    DrawSymbol(p, "B>", 0, 0, 320, 175, 12, 0);
    std::string car = Pixels(screen, 316, 170, 324, 180);
    screen.Clear();
    display::GlyphPen pen{321, 175, 15};
    display::RunGlyphs(screen, pen, p.display.overlayGlyphs[12], display::GlyphStart{0, true});
    std::string glyph = Pixels(screen, 316, 170, 324, 180);
    ASSERT_EQ(car.size(), glyph.size());
    for (std::size_t i = 0; i < car.size(); ++i) {
        if (car[i] == '\n') continue;
        if (glyph[i] == 'F') {
            EXPECT_EQ(car[i], '.') << "glyph pixel " << i << "\n" << car;
        } else {
            EXPECT_EQ(car[i], 'C') << "car pixel " << i << "\n" << car;
        }
    }
    EXPECT_NE(p.display.overlayGlyphs[12], p.display.overlayGlyphs[11]);
}

TEST_F(Symbols, AFadedStationIsGreyThroughout) {
    const char* codes[] = {"/+", "\\!", "\\U", "/#", "/:", "\\T", "\\J", "/a", "\\C"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        screen.Clear();
        DrawSymbol(p, code, 0, 0, 320, 175, 12, 0);
        std::string normal = Around(screen);
        EXPECT_NE(normal.find_first_not_of(".C\n"), std::string::npos)
            << "drawn in colour 12 the picture has fixed colours\n"
            << normal;
        screen.Clear();
        DrawSymbol(p, code, 0, 0, 320, 175, 8, 0);
        std::string faded = Around(screen);
        EXPECT_EQ(faded.find_first_not_of(".8\n"), std::string::npos) << faded;
        EXPECT_NE(faded.find('8'), std::string::npos);
    }
    // On a yellow station white details turn yellow.
    screen.Clear();
    DrawSymbol(p, "/+", 0, 0, 320, 175, 14, 0);
    EXPECT_EQ(Around(screen).find('F'), std::string::npos);
}

TEST_F(Symbols, WeatherSymbolsOfEitherTableGetTheOuterRing) {
    struct Case {
        const char* code;
        bool ring;
    } cases[] = {{"/W", true}, {"\\W", true}, {"5W", true}, {"/_", false}, {"\\_", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        screen.Clear();
        DrawSymbol(p, c.code, 0, 0, 320, 175, 9, 0);
        EXPECT_EQ(screen.Point(320 - 9, 175) == 9 && screen.Point(320 + 9, 175) == 9, c.ring);
    }
}

TEST_F(Symbols, AreaObjectsTakeTheirShapeFromTheColourArgument) {
    struct Case {
        const char* legend;
        int colourArgument;  // type + 10 x colour
        float x2, y2;
        struct Probe {
            int x, y, colour;
        } probes[4];
    } cases[] = {
        {"0 circle through the second corner's x, hollow",
         20,
         340,
         200,
         {{340, 175, 2}, {300, 175, 2}, {326, 175, 0}, {320, 175, 2}}},
        {"5 filled circle",
         25,
         340,
         200,
         {{340, 175, 2}, {326, 175, 2}, {320, 170, 2}, {345, 175, 0}}},
        {"1 line to the second corner",
         21,
         340,
         185,
         {{330, 180, 2}, {340, 185, 2}, {330, 175, 0}, {0, 0, 0}}},
        {"6 line", 26, 340, 185, {{330, 180, 2}, {340, 185, 2}, {330, 185, 0}, {0, 0, 0}}},
        {"3 triangle, hollow",
         23,
         330,
         195,
         {{310, 195, 2}, {320, 195, 2}, {320, 188, 0}, {325, 185, 2}}},
        {"8 filled triangle",
         28,
         330,
         195,
         {{310, 195, 2}, {320, 188, 2}, {318, 190, 2}, {305, 190, 0}}},
        {"4 box, hollow",
         24,
         330,
         195,
         {{330, 195, 2}, {320, 185, 2}, {325, 185, 0}, {330, 175, 2}}},
        {"9 filled box", 29, 330, 195, {{325, 185, 2}, {329, 194, 2}, {331, 185, 0}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        screen.Clear();
        DrawSymbol(p, "\\l", c.y2, c.x2, 320, 175, c.colourArgument, 0);
        for (const auto& probe : c.probes) {
            if (probe.x == 0) continue;
            EXPECT_EQ(screen.Point(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
        }
    }
}

TEST_F(Symbols, ALineAreaWithAWidthGetsADottedCorridor) {
    // A line from (360, 175) to (320, 175) with width 6.095: the corridor lies 5 pixels above
    // and below, dotted eight on, eight off.
    screen.Clear();
    DrawSymbol(p, "\\l", 175, 360, 320, 175, 31, 6.095f);
    for (int y : {170, 180}) {
        SCOPED_TRACE(y);
        int lit = 0;
        for (int x = 320; x <= 360; ++x) lit += screen.Point(x, y) == 3;
        EXPECT_GE(lit, 16);
        EXPECT_LE(lit, 25);
    }
    for (int x = 320; x <= 360; ++x) EXPECT_EQ(screen.Point(x, 175), 3);
    EXPECT_EQ(LitOutside(screen, 318, 168, 362, 182), 0);

    screen.Clear();
    DrawSymbol(p, "\\l", 175, 360, 320, 175, 30, 6.095f);
    EXPECT_EQ(screen.Point(340, 180), 0) << "a circle has no corridor";
}

TEST_F(Symbols, EveryPictureStaysNearItsPixel) {
    // Area objects are drawn from their second corner and are left out here.
    const int courses[] = {0, 45, 200};
    const int colours[] = {12, 8, 9};
    for (int c = 32; c <= 126; ++c) {
        if (c == 'l') continue;
        for (const char table : {'/', '\\', '3', 'B'}) {
            std::string code{table, static_cast<char>(c)};
            for (int course : courses) {
                for (int colour : colours) {
                    screen.Clear();
                    DrawSymbol(p, code, static_cast<float>(course), 0, 320, 175, colour, 0);
                    int spilled = LitOutside(screen, 320 - 30, 175 - 24, 320 + 30, 175 + 24);
                    if (spilled != 0) {
                        ADD_FAILURE() << "code " << code << " course " << course << " colour "
                                      << colour << ": " << spilled << " pixels outside";
                        break;
                    }
                }
            }
        }
    }
}

// Found after a burst of traffic: a red-ringed diamond ("a" with an overlay) drawn where another
// station had left a red pixel at the seed of its ring's fill. The ring stayed unfilled, and the
// following fill to the station colour, which does not outline this shape, ran over the whole
// map and painted it white.
TEST_F(Symbols, ASymbolDrawnOverAnotherStationsColourDoesNotFloodTheMap) {
    screen.Line(0, 100, 639, 100, 3);  // a map line far from the symbol
    for (const char* code : {"Wa", "3a", "Wc", "/0", "\\_"}) {
        SCOPED_TRACE(code);
        screen.Clear();
        screen.Line(0, 100, 639, 100, 3);
        // Another station's pixels where this symbol's fills start, in each colour it uses.
        for (int colour : {12, 15, 1}) {
            screen.Clear();
            screen.Line(0, 100, 639, 100, 3);
            screen.Pset(320, 174, colour);
            screen.Pset(320, 173, colour);
            DrawSymbol(p, code, 0, 0, 320, 175, 15, 0);
            EXPECT_EQ(LitOutside(screen, 320 - 30, 175 - 24, 320 + 30, 175 + 24), 640)
                << "colour " << colour << ": only the map line outside the symbol";
            EXPECT_EQ(screen.Point(0, 100), 3);
        }
    }
}

}  // namespace
}  // namespace display_test
