// Console-font parsing: both PSF versions, gzip wrapping, malformed files, and the mending of
// the three code points in which the shipped console fonts differ from the PC set.
#include "platform/ega/psf_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/linux/console_fonts.h"

namespace platform::ega {
namespace {

// A PSF1 font of the given height whose glyph g has row r = (g + r) & 0xFF, so any shift of
// glyphs or rows shows.
std::string Psf1(int height, int mode = 0) {
    // The four header bytes are two of magic, the mode and the glyph height. Height is not checked
    // here, so that the tests can build fonts with forbidden heights.
    std::string b = {0x36, 0x04, static_cast<char>(mode), static_cast<char>(height)};
    // Bit 0 of the mode doubles the glyph count. Mode 3 also sets the flag for a Unicode table,
    // which the caller has to append itself.
    const int glyphs = (mode & 1) != 0 ? 512 : 256;
    for (int g = 0; g < glyphs; ++g) {
        // The pattern wraps at a byte: glyph 255 has 255 in row 0 and 0 in row 1.
        for (int r = 0; r < height; ++r) b.push_back(static_cast<char>((g + r) & 0xFF));
    }
    return b;
}

void PutLe32(std::string& b, std::uint32_t v) {
    // Lowest byte first, whatever the byte order of the host: 256 becomes 00 01 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A PSF2 font with the same glyph pattern; headerSize above 32 leaves a gap before the glyphs.
std::string Psf2(int height, int width = 8, int glyphs = 256, int headerSize = 32) {
    // After the magic come seven 32-bit fields: version, header size, flags, glyph count, bytes
    // per glyph, height and width. Together they make 32 bytes, and their order is fixed by the
    // format.
    std::string b = {'\x72', '\xb5', '\x4a', '\x86'};
    PutLe32(b, 0);
    PutLe32(b, static_cast<std::uint32_t>(headerSize));
    PutLe32(b, 0);
    PutLe32(b, static_cast<std::uint32_t>(glyphs));
    // Rows are padded to whole bytes: 8 pixels take one byte, 9 take two. A font 9 pixels wide is
    // thus consistent in itself, and its width is the only reason left to refuse it.
    const int rowBytes = (width + 7) / 8;
    PutLe32(b, static_cast<std::uint32_t>(height * rowBytes));
    PutLe32(b, static_cast<std::uint32_t>(height));
    PutLe32(b, static_cast<std::uint32_t>(width));
    // A header of 40 bytes gets 8 filler bytes here. A parser that took the glyphs from offset 32
    // would read the filler and miss the pattern. Sizes below 32 would cut off fields already
    // written.
    b.resize(static_cast<std::size_t>(headerSize), '\x55');
    for (int g = 0; g < glyphs; ++g) {
        for (int r = 0; r < height * rowBytes; ++r) b.push_back(static_cast<char>((g + r) & 0xFF));
    }
    return b;
}

std::string Gzip(const std::string& plain) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The spare 1024 bytes cover the gzip framing and data that does not shrink, so a single
    // deflate call can finish the stream.
    std::string out(plain.size() + 1024, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // avail_out is the room left over, so the difference is the compressed length.
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the remaining cases
// still run.
void ExpectPattern(const PsfFont& f, int height) {
    ASSERT_EQ(f.height, height);
    for (int g : {0, 1, 65, 155, 255}) {
        for (int r = 0; r < height; ++r) {
            ASSERT_EQ(f.glyphs[g][r], (g + r) & 0xFF) << "glyph " << g << " row " << r;
        }
        // Rows below the font's height must be zero, or stale ink would show up in a taller cell.
        for (int r = height; r < PsfFont::kMaxHeight; ++r) ASSERT_EQ(f.glyphs[g][r], 0);
    }
}

TEST(PsfFont, ReadsBothVersionsPlainAndCompressed) {
    struct Case {
        const char* legend;
        std::string bytes;
        int height;
    };
    const Case cases[] = {
        {"psf1 8", Psf1(8), 8},
        {"psf1 14", Psf1(14), 14},
        {"psf1 512 glyphs with table flag", Psf1(16, 3) + "unicode table", 16},
        {"psf2 8", Psf2(8), 8},
        {"psf2 14 with padded header", Psf2(14, 8, 256, 40), 14},
        {"psf2 512 glyphs", Psf2(16, 8, 512), 16},
        {"gzip psf1", Gzip(Psf1(14)), 14},
        {"gzip psf2", Gzip(Psf2(8)), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        PsfFont f;
        // ParsePsf reports success as an empty text and otherwise gives the reason.
        EXPECT_EQ(ParsePsf(c.bytes, f), "");
        ExpectPattern(f, c.height);
    }
}

TEST(PsfFont, RefusesMalformedFontsWithATextAndWithoutReadingPastTheEnd) {
    std::string badGzip = Gzip(Psf1(8));
    // The flipped bits lie in the middle, so the gzip magic at the front is intact and the damage
    // can be found only while unpacking.
    badGzip[badGzip.size() / 2] ^= 0x5A;
    struct Case {
        const char* legend;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"unknown magic", "BM" + std::string(3000, '\0')},
        {"psf1 header only", Psf1(8).substr(0, 4)},
        {"psf1 one byte short", Psf1(8).substr(0, 4 + 256 * 8 - 1)},
        {"psf1 height 0", Psf1(0)},
        {"psf1 height 17", Psf1(17)},
        {"psf2 short header", Psf2(8).substr(0, 20)},
        {"psf2 9 pixels wide", Psf2(8, 9)},
        {"psf2 128 glyphs", Psf2(8, 8, 128)},
        {"psf2 header size beyond file",
         [] {
             // Bytes 8 and 9 are the low half of the header size. The field becomes 0x7F7F, or
             // 32639, while the whole file has 32 + 256 * 8 = 2080 bytes.
             std::string b = Psf2(8);
             b[8] = '\x7f';
             b[9] = '\x7f';
             return b;
         }()},
        {"damaged gzip", badGzip},
        {"gzip cut short", Gzip(Psf1(8)).substr(0, 40)},
        {"gzip of garbage", Gzip("not a font at all")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        PsfFont f;
        EXPECT_NE(ParsePsf(c.bytes, f), "");
    }
    // Every prefix of a good file is either refused or, at full length, read.
    const std::string good = Psf2(8);
    for (std::size_t n = 0; n < good.size(); ++n) {
        PsfFont f;
        // The view is a prefix of a complete font in memory. A parser that looked beyond n would
        // find the missing glyphs there and accept the font, which this check would catch.
        ASSERT_NE(ParsePsf(std::string_view(good).substr(0, n), f), "") << n;
    }
}

TEST(PsfFont, MendingTakesTheDonorsGlyphsAtTheirPlaces) {
    PsfFont font, donor;
    ASSERT_EQ(ParsePsf(Psf1(8), font), "");
    donor.height = 8;
    // Each donor glyph is flat with a value of its own: 189 is all 66, 190 all 65 and 175 all 80.
    // The font's glyphs rise from row to row, so a glyph from the wrong place or from the wrong
    // font cannot pass.
    for (int g = 0; g < 256; ++g) donor.glyphs[g].fill(static_cast<std::uint8_t>(255 - g));
    const PsfFont before = font;
    MendCodePage(font, donor);
    // Two glyphs change their place on the way, from 189 to 155 and from 190 to 157; 175 keeps its
    // number.
    EXPECT_EQ(font.glyphs[155], donor.glyphs[189]);
    EXPECT_EQ(font.glyphs[157], donor.glyphs[190]);
    EXPECT_EQ(font.glyphs[175], donor.glyphs[175]);
    for (int g = 0; g < 256; ++g) {
        if (g == 155 || g == 157 || g == 175) continue;
        ASSERT_EQ(font.glyphs[g], before.glyphs[g]) << g;
    }
    // A donor of another height would give glyphs of the wrong shape: nothing changes.
    PsfFont tall = donor;
    // Only the height differs from the donor that worked above, so the height alone must stop the
    // mending.
    tall.height = 14;
    PsfFont untouched = before;
    MendCodePage(untouched, tall);
    EXPECT_EQ(untouched.glyphs, before.glyphs);
}

class ConsoleFonts : public ::testing::Test {
protected:
    void SetUp() override {
        // LoadConsoleFont returns an empty text on success. A skip in SetUp also keeps the test
        // body from running, so the bodies may rely on both fonts being loaded.
        if (!LoadConsoleFont(paths.font8, paths.donor8, font8).empty() ||
            !LoadConsoleFont(paths.font14, paths.donor14, font14).empty()) {
            GTEST_SKIP() << "console fonts not installed in /usr/share/consolefonts";
        }
    }
    ConsoleFontPaths paths;
    PsfFont font8, font14;
};

TEST_F(ConsoleFonts, BothCellHeightsHoldThePcShapes) {
    for (const PsfFont* f : {&font8, &font14}) {
        SCOPED_TRACE(f->height);
        auto rowsInk = [&](int code) {
            int n = 0;
            // Counts the rows with at least one lit pixel; the comparison adds 1 or 0.
            for (int r = 0; r < f->height; ++r) n += f->glyphs[code][r] != 0;
            return n;
        };
        // At least 4 inked rows of 8, or 7 of 14, are enough to tell a letter from a blank or
        // broken glyph without fixing its exact shape.
        EXPECT_GE(rowsInk('A'), f->height / 2);
        EXPECT_EQ(rowsInk(' '), 0);
        // The full block of the PC set is ink on every row.
        for (int r = 0; r < f->height; ++r) EXPECT_EQ(f->glyphs[219][r], 0xFF) << r;
    }
    EXPECT_EQ(font8.height, 8);
    EXPECT_EQ(font14.height, 14);
}

TEST_F(ConsoleFonts, TheThreeNordicCodePointsAreMendedToThePcSet) {
    // The unmended fonts hold o-slash, O-slash and the currency sign there.
    for (const auto& [path, mended] :
         {std::pair{paths.font8, &font8}, std::pair{paths.font14, &font14}}) {
        SCOPED_TRACE(path);
        // Read straight from the file, without the donor, to have the glyphs as they were before
        // mending.
        PsfFont raw;
        ASSERT_EQ(ReadPsfFile(path, raw), "");
        for (int code = 0; code < 256; ++code) {
            const bool mendedHere = code == 155 || code == 157 || code == 175;
            // Checks both directions at once: the three mended codes must differ from the file,
            // and the other 253 must be equal to it.
            EXPECT_EQ(raw.glyphs[code] != mended->glyphs[code], mendedHere) << code;
        }
    }
}

TEST(ConsoleFontFiles, AMissingFileIsNamedInTheError) {
    ConsoleFontPaths paths;
    // The other paths keep their defaults, so the error has to name the one file that was changed
    // here.
    paths.donor14 = "/nonexistent/cp850-8x14.psf.gz";
    auto screen = std::make_unique<EgaScreen>();
    const std::string error = LoadConsoleFonts(paths, *screen);
    EXPECT_NE(error.find("/nonexistent/cp850-8x14.psf.gz"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::ega
