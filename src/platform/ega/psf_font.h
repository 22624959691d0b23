#pragma once
// PC character sets in the PSF console-font format (versions 1 and 2, optionally gzip
// compressed), as the Linux console fonts are shipped.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ega {

struct PsfFont {
    static constexpr int kMaxHeight = 16;
    int height = 0;  // 0: no font
    // Rows of each of the 256 glyphs, 8 pixels wide, bit 7 the leftmost pixel.
    std::array<std::array<std::uint8_t, kMaxHeight>, 256> glyphs{};
};

// Parses a font from file bytes (gzip or plain PSF). An empty error means success.
std::string ParsePsf(std::string_view bytes, PsfFont& out);
// The console fonts are the PC set except at three code points; this puts the PC glyphs
// 155, 157 and 175 in from a second font of the same family that holds them at 189, 190, 175.
void MendCodePage(PsfFont& font, const PsfFont& donor);

}  // namespace platform::ega
