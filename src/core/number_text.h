#pragma once
// The text and number conversions the station's records are written with: 1-based substring
// helpers that never fail (out of range gives an empty text or 0), the number reader that
// takes the leading number of any text, the number writer with its leading blank, and
// ZeroPadded for fixed-width digit fields.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace core {

// These run many times for every monitor line, so they are written here to be inlined.

// Characters start..start+length-1 (1-based) of s; whatever lies outside s is left out.
inline std::string_view Mid(std::string_view s, int start, int length) {
    if (length <= 0) return {};
    if (start < 1) {
        length -= 1 - start;
        start = 1;
        if (length <= 0) return {};
    }
    auto first = static_cast<std::size_t>(start - 1);
    if (first >= s.size()) return {};
    return std::string_view(s.data() + first,
                            std::min(static_cast<std::size_t>(length), s.size() - first));
}
// Characters from start (1-based) to the end.
inline std::string_view Mid(std::string_view s, int start) {
    if (start < 1) start = 1;
    auto first = static_cast<std::size_t>(start - 1);
    if (first >= s.size()) return {};
    return std::string_view(s.data() + first, s.size() - first);
}
inline std::string_view Left(std::string_view s, int length) {
    if (length <= 0) return {};
    return std::string_view(s.data(), std::min(static_cast<std::size_t>(length), s.size()));
}
inline std::string_view Right(std::string_view s, int length) {
    if (length <= 0) return {};
    auto n = static_cast<std::size_t>(length);
    return n >= s.size() ? s : s.substr(s.size() - n);
}
// 1-based position of the first find at or after start, 0 when absent (or start past the end).
inline int InStr(int start, std::string_view s, std::string_view find) {
    if (start < 1) start = 1;
    auto first = static_cast<std::size_t>(start - 1);
    if (first > s.size()) return 0;
    if (find.empty()) return first < s.size() ? start : 0;
    if (find.size() == 1) {
        if (first == s.size()) return 0;  // also keeps an empty view's null data from memchr
        const void* hit = std::memchr(s.data() + first, find[0], s.size() - first);
        return hit == nullptr ? 0 : static_cast<int>(static_cast<const char*>(hit) - s.data()) + 1;
    }
    auto pos = s.find(find, first);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}
inline int InStr(std::string_view s, std::string_view find) {
    return InStr(1, s, find);
}
// Whether s begins with prefix. Character by character: the prefixes tested are a few characters
// long, and a library compare costs more than the test itself.
inline bool StartsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (s[i] != prefix[i]) return false;
    }
    return true;
}
// The character at a 1-based position; a zero character outside s. One unsigned compare tests
// both ends: a position of 0 or below wraps to a count larger than any text.
inline char CharAt(std::string_view s, int position) {
    std::size_t offset = static_cast<std::size_t>(position) - 1;
    return offset < s.size() ? s[offset] : '\0';
}

// s blank-padded or cut to n characters, written into out[0..n). A whole field is one copy of a
// known size: the time stamp goes into every decoded position this way.
inline void PadRightInto(std::string_view s, char* out, std::size_t n) {
    if (s.size() >= n) {
        std::memcpy(out, s.data(), n);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = i < s.size() ? s[i] : ' ';
}

// The number at the start of s: leading blanks, a sign, digits with a decimal point and an
// exponent ("E" or "D"), "&H" hexadecimal and "&O" octal; blanks between digits are skipped;
// reading stops at the first other character. No number gives 0.
double Val(std::string_view s);
// A number as the station prints it: a leading blank for values of 0 or above, "-" otherwise,
// at most seven significant digits, no leading zero before the decimal point (".5"), and
// exponent form ("1.234568E+07") for very large or very small values.
std::string Str(double value);
// The same without the leading blank (the form of comma-separated configuration fields).
std::string NumberText(double value);

// The last n characters of "00000" + the digits of the rounded |x|. An x above 32000 is first
// lowered to 32000, in the caller's variable too; a negative x puts "-" in the first character.
std::string ZeroPadded(float x, int n);
// The same for n of at most 5, written into out[0..n) (every decoded position passes here).
void ZeroPaddedInto(float x, int n, char* out);
// ZeroPadded that also lowers the caller's variable to 32000.
std::string ZeroPaddedKeep(float& x, int n);

// Whether a text is one decimal number as the station writes numbers ("12", "-.5", "1.5E+07"),
// blanks around it allowed; Val would read other texts too, as far as they go.
bool IsNumberText(std::string_view text);

std::string UpperCase(std::string_view s);
std::string_view TrimRight(std::string_view s);  // trailing blanks removed
// The length of text[0..n) without its trailing blanks.
std::size_t TrimmedLength(const char* text, std::size_t n);
std::string_view TrimLeft(std::string_view s);
std::string PadRight(std::string_view s, int width);  // blank-padded or cut to width

// Rounds halves to the even neighbour, as the integer conversions of the station do.
long RoundHalfEven(double x);

}  // namespace core
