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

}  // namespace
}  // namespace display_test
