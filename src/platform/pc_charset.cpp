// UTF-8 text to PC character codes and back: a decoder that never reads past its input, the
// table of the code page's upper half (codes 128 to 255) as Unicode characters and the pictures
// the screen font shows for the control codes.
#include "platform/pc_charset.h"

#include <array>

namespace platform {
namespace {

// clang-format off
constexpr std::array<char32_t, 128> kUpperHalf{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};
// What the screen font shows for the codes 0 to 31 and 127 (0 shows nothing).
constexpr std::array<char32_t, 32> kControlPictures{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24
};
// Kept apart from the table above, which ends at code 31.
constexpr char32_t kHouse = 0x2302;  // code 127
// clang-format on

void AppendUtf8Of(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // Two bytes carry 5 + 6 bits: 0x00E9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Three bytes carry 4 + 6 + 6 bits: 0x2592 becomes E2 96 92. Values above 0xFFFF would not
        // fit; the callers pass entries of the tables above, which all lie below that.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[pos], moving pos past it. A malformed or cut-off sequence
// gives nothing and moves pos by one byte.
std::optional<char32_t> DecodeOne(std::string_view text, std::size_t& pos) {
    // The caller must ensure that pos is inside the text; the loop in AppendUtf8AsPc does so.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte's high bits give the length and its low bits the top of the value. For C3
        // A9 the value starts as 3, and the loop below makes it 3 * 64 + 0x29 = 0xE9.
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a byte from 0xF8 up, cannot begin a sequence.
        ++pos;
        return std::nullopt;
    }
    // Checked before the following bytes are read, so that a sequence cut off by the end of the
    // text is not followed past it.
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Just the lead byte is given up, so the byte that broke the sequence gets its own
            // turn: C3 41 loses the C3 but still yields "A".
            ++pos;
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(length);
    return value;
}

}  // namespace

// The control pictures are not searched: AppendPcAsUtf8 turns code 1 into 0x263A, but 0x263A gives
// nothing here. The two directions are therefore not exact inverses.
std::optional<std::uint8_t> PcCodeOf(char32_t unicode) {
    if (unicode < 0x80) return static_cast<std::uint8_t>(unicode);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        // The table begins at code 128: 0x00E9 stands at index 2 and gives 130.
        if (kUpperHalf[i] == unicode) return static_cast<std::uint8_t>(128 + i);
    }
    return std::nullopt;
}

// On a false result, out still holds the codes of the characters that could be taken, after
// whatever it held before.
bool AppendUtf8AsPc(std::string_view utf8, std::string& out) {
    bool all = true;
    std::size_t pos = 0;
    // DecodeOne moves pos by at least one byte even on malformed input, so the loop ends.
    while (pos < utf8.size()) {
        const std::optional<char32_t> unicode = DecodeOne(utf8, pos);
        // Malformed input and a character without a PC code both end up as an empty code and are
        // treated alike.
        const std::optional<std::uint8_t> code = unicode ? PcCodeOf(*unicode) : std::nullopt;
        if (code) {
            out.push_back(static_cast<char>(*code));
        } else {
            all = false;
        }
    }
    return all;
}

void AppendPcAsUtf8(std::string_view codes, std::string& out) {
    for (char ch : codes) {
        // A plain char may be signed; without the cast, codes from 128 up could turn negative and
        // be taken for control codes.
        const auto code = static_cast<unsigned char>(ch);
        if (code < 32) {
            AppendUtf8Of(kControlPictures[code], out);
        } else if (code == 127) {
            AppendUtf8Of(kHouse, out);
        } else if (code < 128) {
            out.push_back(ch);
        } else {
            AppendUtf8Of(kUpperHalf[code - 128], out);
        }
    }
}

}  // namespace platform
