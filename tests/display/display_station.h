#pragma once
// A station on fakes for the drawing tests: the 640x350 screen with 43 rows, the map window set
// up as start-up does, and the bundled SYSTEM files (overlay glyphs, symbol names) copied into
// its in-memory data tree. Pictures are read back as text: '.' for colour 0, otherwise the
// colour's hex digit, one line per pixel row.
#include <string>

#include "core/startup.h"
#include "display/glyph_language.h"
#include "maps/map_view.h"
#include "platform/linux/host_files.h"
#include "support/test_program.h"

namespace display_test {

class DisplayStation : public testing_support::TestStation {
public:
    DisplayStation() {
        Program& p = program();
        core::ApplyScreenGeometry(p);
        maps::SetUpMapWindow(p);
        platform::HostFiles bundled(std::string(ZOLT_SOURCE_DIR) + "/data");
        for (const char* name : {"SYSTEM\\CHARS.SYS", "SYSTEM\\SYMBOLS.145"}) {
            platform::FileRead r = bundled.Read(name);
            if (r.fault == platform::Fault::None) files().AddFile(name, r.bytes);
        }
        display::LoadOverlayGlyphs(p);
        p.screen.Clear();
    }
};

// The inclusive rectangle of the draw page.
inline std::string Pixels(const platform::ega::EgaScreen& s, int x1, int y1, int x2, int y2) {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            int c = s.Point(x, y);
            out += c < 0 ? '?' : c == 0 ? '.' : "0123456789ABCDEF"[c];
        }
        out += '\n';
    }
    return out;
}

inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* r : rows) out += std::string(r) + '\n';
    return out;
}

// Pixels of a colour other than 0 outside the inclusive rectangle.
inline int LitOutside(const platform::ega::EgaScreen& s, int x1, int y1, int x2, int y2) {
    const std::uint8_t* page = s.PagePixels(s.DrawPage());
    int n = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < platform::ega::EgaScreen::kWidth; ++x) {
            bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            if (!inside && page[y * platform::ega::EgaScreen::kWidth + x] != 0) ++n;
        }
    }
    return n;
}

}  // namespace display_test
