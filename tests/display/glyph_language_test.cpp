// The glyph language: each pen command, the blind and return prefixes, absolute and relative
// moves, turning the rest of a string, the pen colour carried from one string to the next, and
// strings that are not glyphs at all. Pictures are 9x9 pixels around the start pixel (4, 4).
#include <gtest/gtest.h>

#include <string>

#include "display/display_station.h"
#include "display/glyph_language.h"

namespace display_test {
namespace {

// One string and the picture it must leave. The picture has nine rows of nine characters with a
// newline after each, exactly as Pixels writes them, so a missing or extra dot fails the
// comparison.
struct Case {
    const char* legend;
    const char* glyphs;
    std::string picture;
};

// The test framework builds a new fixture for each test, so no pen position or colour passes from
// one test to another. Within a test the pen lives on in p.display.pen, which Then relies on.
class Glyphs : public ::testing::Test {
protected:
    DisplayStation station;
    // Bound to the station above it, so it has to stay declared after it.
    Program& p = station.program();

    // Clears the screen, plots the start pixel in white and runs the string from it.
    std::string Draw(std::string_view glyphs) {
        // Without this, pixels of the case before would show up in the picture.
        p.screen.Clear();
        display::DrawGlyphString(p, 4, 4, glyphs, 15);
        // Both corners are included, so 0 to 8 gives nine pixels each way. Anything drawn further
        // out goes unnoticed here.
        return Pixels(p.screen, 0, 0, 8, 8);
    }
    // Runs a further string from where the pen is.
    std::string Then(std::string_view glyphs) {
        // Neither clears nor plots a start pixel: the picture holds both strings, and the position
        // and colour come from the run before.
        display::RunGlyphs(p.screen, p.display.pen, glyphs);
        return Pixels(p.screen, 0, 0, 8, 8);
    }
    // The order of the cases does not matter, because Draw starts each one on a clear screen at
    // (4, 4) in colour 15.
    void Check(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.legend);
            EXPECT_EQ(Draw(c.glyphs), c.picture);
        }
    }
};

// The number counts steps, not pixels: "u3" runs from (4, 4) to (4, 1) and lights four. In "e2f2"
// the pen climbs to (6, 2) and comes down to (8, 4), one pixel each way per step.
TEST_F(Glyphs, EachMovementDrawsFromThePen) {
    // clang-format off
    std::initializer_list<Case> cases = {
        {"up 3", "u3", Rows({".........", "....F....", "....F....", "....F....", "....F....",
                             ".........", ".........", ".........", "........."})},
        {"right 2 then down 2", "r2d2",
         Rows({".........", ".........", ".........", ".........", "....FFF..", "......F..",
               "......F..", ".........", "........."})},
        {"left and down without numbers draw one pixel", "ld",
         Rows({".........", ".........", ".........", ".........", "...FF....", "...F.....",
               ".........", ".........", "........."})},
        {"E up-right, F down-right", "e2f2",
         Rows({".........", ".........", "......F..", ".....F.F.", "....F...F", ".........",
               ".........", ".........", "........."})},
        {"G down-left, H up-left", "g2h2",
         Rows({".........", ".........", ".........", ".........", "F...F....", ".F.F.....",
               "..F......", ".........", "........."})},
        {"blanks between the letter and its number, any case", "U 2 r 1",
         Rows({".........", ".........", "....FF...", "....F....", "....F....", ".........",
               ".........", ".........", "........."})},
    };
    // clang-format on
    Check(cases);
}

// A line also lights the pixel it starts from. After "br2" the pen is at (6, 4), so "u2" lights
// (6, 4) to (6, 2) while (5, 4) stays dark. After "nr2" the pen is back at (4, 4), and "u2" rises
// from there.
TEST_F(Glyphs, BlindAndReturnPrefixesApplyToTheNextMovementOnly) {
    // clang-format off
    std::initializer_list<Case> cases = {
        {"B moves without drawing", "br2u2",
         Rows({".........", ".........", "......F..", "......F..", "....F.F..", ".........",
               ".........", ".........", "........."})},
        {"N draws and comes back", "nr2u2",
         Rows({".........", ".........", "....F....", "....F....", "....FFF..", ".........",
               ".........", ".........", "........."})},
        {"B before a move", "bm+0,+3r2",
         Rows({".........", ".........", ".........", ".........", "....F....", ".........",
               ".........", "....FFF..", "........."})},
    };
    // clang-format on
    Check(cases);
}

// A move draws a line unless B stands before it, and y grows downwards: "m-2,+2" ends at (2, 6).
// "m8,-0" ends at (8, 0); taken as relative it would run flat to the right instead.
TEST_F(Glyphs, MoveIsAbsoluteUnlessXCarriesASign) {
    // clang-format off
    std::initializer_list<Case> cases = {
        {"absolute", "m4,0r1",
         Rows({"....FF...", "....F....", "....F....", "....F....", "....F....", ".........",
               ".........", ".........", "........."})},
        {"relative with a plus", "m+2,+0u1",
         Rows({".........", ".........", ".........", "......F..", "....FFF..", ".........",
               ".........", ".........", "........."})},
        {"relative with a minus, y signed too", "m-2,+2",
         Rows({".........", ".........", ".........", ".........", "....F....", "...F.....",
               "..F......", ".........", "........."})},
        {"a sign on y alone keeps the move absolute", "m8,-0",
         Rows({"........F", ".......F.", "......F..", ".....F...", "....F....", ".........",
               ".........", ".........", "........."})},
    };
    // clang-format on
    Check(cases);
}

// Angles are in degrees. With "ta90" the relative move (+2, 0) ends at (4, 2), above the start,
// while "m8,4" still ends at (8, 4).
TEST_F(Glyphs, TurnRotatesTheRestOfTheStringCounterClockwise) {
    // clang-format off
    std::initializer_list<Case> cases = {
        {"a quarter turn makes up point left", "ta90u2",
         Rows({".........", ".........", ".........", ".........", "..FFF....", ".........",
               ".........", ".........", "........."})},
        {"minus a quarter turn makes up point right (a course of 90)", "ta-90u2",
         Rows({".........", ".........", ".........", ".........", "....FFF..", ".........",
               ".........", ".........", "........."})},
        {"relative moves turn too", "ta90m+2,+0",
         Rows({".........", ".........", "....F....", "....F....", "....F....", ".........",
               ".........", ".........", "........."})},
        {"absolute moves do not", "ta90m8,4",
         Rows({".........", ".........", ".........", ".........", "....FFFFF", ".........",
               ".........", ".........", "........."})},
        {"only what follows the turn", "u1ta-90u1",
         Rows({".........", ".........", ".........", "....FF...", "....F....", ".........",
               ".........", ".........", "........."})},
    };
    // clang-format on
    Check(cases);

    // This string draws no line, so the pen is still at (4, 4). A turn that lasted into the next
    // string would send "u2" left to (2, 4).
    Draw("ta90");
    EXPECT_EQ(Then("u2"), Rows({".........", ".........", "....F....", "....F....", "....F....",
                                ".........", ".........", ".........", "........."}))
        << "every string starts unturned";
}

// The steps add up to nothing: 7-3-2-2-2+2 across and 5-2+2-5 down. At 17 or -37 degrees the
// turned steps miss whole pixels, so rounding errors that built up from step to step would leave
// the pen beside (100, 100).
TEST_F(Glyphs, AClosedOutlineClosesOnItsStartWhateverTheTurn) {
    for (int turn : {0, 17, -37, 90, -135, 300}) {
        SCOPED_TRACE(turn);
        p.screen.Clear();
        display::DrawGlyphString(p, 100, 100, "ta" + std::to_string(turn) + "r7d5l3h2g2l2u5r2", 15);
        EXPECT_EQ(p.display.pen.x, 100);
        EXPECT_EQ(p.display.pen.y, 100);
    }
}

TEST_F(Glyphs, ThePenColourCarriesOverFromStringToString) {
    // The line covers its own first pixel, so (4, 4) ends up red as well and no F is left.
    EXPECT_EQ(Draw("c4r2"), Rows({".........", ".........", ".........", ".........", "....444..",
                                  ".........", ".........", ".........", "........."}))
        << "the start pixel is plotted white, the line after C 4 in red";
    EXPECT_EQ(Then("d2"), Rows({".........", ".........", ".........", ".........", "....444..",
                                "......4..", "......4..", ".........", "........."}))
        << "a string without C draws in the colour the last one left";
    // Draw passes colour 15 again, which replaces the 4 still in the pen.
    EXPECT_EQ(Draw("r1"), Rows({".........", ".........", ".........", ".........", "....FF...",
                                ".........", ".........", ".........", "........."}))
        << "the plotted point sets the colour again";
}

// Covers unknown letters, missing numbers, huge counts, colours outside 0 to 15, bytes that are
// not letters and the empty string. No picture is compared; what counts is that each run returns
// and leaves a usable pen.
TEST_F(Glyphs, AnyTextIsReadWithoutHarm) {
    const char* junk[] = {"q!@#;;",   "u99999999", "m",    "ta",       "c99r1", "m,,",
                          "tax",      "m+,",       "nnbb", "ta-400u2", "c-3",   "m-99999,+99999u1",
                          "\xff\x01", ""};
    for (const char* g : junk) {
        SCOPED_TRACE(g);
        p.screen.Clear();
        display::DrawGlyphString(p, 4, 4, g, 15);
        // "u99999999" asks for a y near minus a hundred million, so the pen cannot simply add up
        // what it is told.
        EXPECT_LE(std::abs(p.display.pen.x), 30000);
        EXPECT_LE(std::abs(p.display.pen.y), 30000);
        // "c99" and "c-3" are the cases aimed at this: neither number may stay in the pen, since
        // later strings draw in the colour they find there.
        EXPECT_GE(p.display.pen.colour, 0);
        EXPECT_LE(p.display.pen.colour, 15);
    }
}

}  // namespace
}  // namespace display_test
