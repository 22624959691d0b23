// Reads PC character sets from PSF console-font bytes (version 1 or 2, plain or gzip) into the
// fixed 256-glyph table the screen draws from, and mends the three code points in which the
// shipped console fonts differ from the PC set. Works on bytes only; reading files is the
// caller's business.
#include "platform/ega/psf_font.h"

#include <zlib.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace platform::ega {

namespace {

// Larger than any 8-pixel-wide font with a Unicode table; a bigger stream is not a font.
constexpr std::size_t kMaxInflatedBytes = 1 << 20;
constexpr int kGlyphs = 256;

std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

bool StartsWith(std::string_view b, std::initializer_list<unsigned char> magic) {
    if (b.size() < magic.size()) return false;
    std::size_t i = 0;
    for (unsigned char m : magic) {
        if (static_cast<unsigned char>(b[i++]) != m) return false;
    }
    return true;
}

std::string Inflate(std::string_view in, std::vector<unsigned char>& out) {
    z_stream z{};
    // 16 + 15: a gzip wrapper around a deflate stream with the largest window.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return "cannot start decompression";
    out.resize(kMaxInflatedBytes);
    // zlib's input pointer is not const in older headers; it never writes through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        return rc == Z_BUF_ERROR && z.avail_out == 0 ? "compressed font is too large"
                                                     : "compressed font data is damaged";
    }
    out.resize(produced);
    return {};
}

std::string ParsePlain(std::string_view b, PsfFont& out) {
    std::size_t dataStart = 0, glyphCount = 0, height = 0, bytesPerGlyph = 0;
    if (StartsWith(b, {0x36, 0x04})) {
        if (b.size() < 4) return "font header is cut short";
        const unsigned mode = static_cast<unsigned char>(b[2]);
        height = static_cast<unsigned char>(b[3]);
        bytesPerGlyph = height;
        glyphCount = (mode & 1) != 0 ? 512 : 256;
        dataStart = 4;
    } else if (StartsWith(b, {0x72, 0xb5, 0x4a, 0x86})) {
        if (b.size() < 32) return "font header is cut short";
        const std::uint32_t headerSize = Le32(b, 8);
        const std::uint32_t length = Le32(b, 16);
        const std::uint32_t charSize = Le32(b, 20);
        const std::uint32_t h = Le32(b, 24);
        const std::uint32_t width = Le32(b, 28);
        if (width != 8) return "font is not 8 pixels wide";
        if (headerSize < 32 || headerSize > b.size()) return "font header size is wrong";
        if (h > 0 && h <= PsfFont::kMaxHeight && charSize != h) return "font glyph size is wrong";
        dataStart = headerSize;
        glyphCount = length;
        height = h;
        bytesPerGlyph = charSize;
    } else {
        return "not a PSF font";
    }
    if (height == 0 || height > PsfFont::kMaxHeight) return "font height is not 1 to 16";
    if (glyphCount < kGlyphs) return "font has fewer than 256 characters";
    if (b.size() - dataStart < kGlyphs * bytesPerGlyph) return "font data is cut short";
    out = PsfFont{};
    out.height = static_cast<int>(height);
    for (int g = 0; g < kGlyphs; ++g) {
        for (std::size_t row = 0; row < height; ++row) {
            const std::size_t at = dataStart + static_cast<std::size_t>(g) * bytesPerGlyph + row;
            out.glyphs[g][row] = static_cast<std::uint8_t>(b[at]);
        }
    }
    return {};
}

}  // namespace

std::string ParsePsf(std::string_view bytes, PsfFont& out) {
    if (StartsWith(bytes, {0x1f, 0x8b})) {
        std::vector<unsigned char> plain;
        std::string error = Inflate(bytes, plain);
        if (!error.empty()) return error;
        return ParsePlain(
            std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()), out);
    }
    return ParsePlain(bytes, out);
}

void MendCodePage(PsfFont& font, const PsfFont& donor) {
    if (font.height == 0 || donor.height != font.height) return;
    // clang-format off
    struct Move { int from, to; };
    constexpr Move kMoves[] = {{189, 155}, {190, 157}, {175, 175}};
    // clang-format on
    for (const Move& m : kMoves) font.glyphs[m.to] = donor.glyphs[m.from];
}

}  // namespace platform::ega
