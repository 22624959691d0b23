// The station's text and number conversions. Everything here is total: any input, however
// malformed, gives a defined result, since every radio line passes through these helpers.
#include "core/number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace core {

namespace {

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpaceForVal(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The sum is kept in a double, so a long run of digits cannot wrap an integer. Blanks between
// digits are passed over, and the first character that is no digit of the radix ends the number.
double ValRadix(std::string_view s, std::size_t i, int radix) {
    double v = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (radix == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (radix == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else if (IsSpaceForVal(c)) {
            continue;
        } else {
            break;
        }
        // An 8 or 9 gets this far in an octal text and ends it: "&O18" gives 1.
        if (d >= radix) break;
        v = v * radix + d;
    }
    // The integer forms are 16-bit values: &HFFFF reads as -1.
    if (v <= 65535 && v > 32767) v -= 65536;
    // Only 32768 to 65535 are folded to negative values: &H8000 gives -32768, while &H10000 stays
    // 65536.
    return v;
}

}  // namespace

// Stricter than Val: the whole text must fit the pattern, so "12E", "1 2" and "." fail although
// Val takes a number from the first two. At least one digit is needed before or after the point.
bool IsNumberText(std::string_view text) {
    text = core::TrimRight(core::TrimLeft(text));
    std::size_t i = 0;
    auto digitsFrom = [&] {
        std::size_t start = i;
        while (i < text.size() && IsDecimalDigit(text[i])) ++i;
        return i > start;
    };
    auto signAt = [&] {
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    };
    signAt();
    bool digits = digitsFrom();
    if (i < text.size() && text[i] == '.') {
        ++i;
        // digitsFrom must stand first: with digits already found, the short circuit would
        // otherwise leave those after the point unread and "1.5" would fail at the end.
        digits = digitsFrom() || digits;
    }
    if (!digits) return false;
    if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
        ++i;
        signAt();
        if (!digitsFrom()) return false;
    }
    return i == text.size();
}

// Copies the characters that belong to the number into a small buffer in a form strtod accepts, so
// the rules for blanks, "D" exponents and broken exponents are settled here and not by the
// library.
double Val(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsSpaceForVal(s[i])) ++i;
    if (i + 1 < s.size() && s[i] == '&') {
        char k = s[i + 1];
        if (k == 'h' || k == 'H') return ValRadix(s, i + 2, 16);
        if (k == 'o' || k == 'O') return ValRadix(s, i + 2, 8);
        // "&" directly before an octal digit is octal too; reading starts one character earlier,
        // as there is no letter to skip: "&17" gives 15.
        if (k >= '0' && k <= '7') return ValRadix(s, i + 1, 8);
    }
    // Gather the number's characters without blanks, then convert.
    char buf[64];
    std::size_t n = 0;
    bool digits = false, point = false, exponent = false, expDigits = false;
    auto skipBlanks = [&] {
        while (i < s.size() && IsSpaceForVal(s[i])) ++i;
    };
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        buf[n++] = s[i++];
    }
    // One pass adds at most two characters, the "e" and its sign. Starting a pass with at most 61
    // therefore leaves room for the closing zero in the 64.
    for (; i < s.size() && n < sizeof buf - 2; ++i) {
        char c = s[i];
        if (IsSpaceForVal(c)) {
            skipBlanks();
            // The loop's own ++i follows, so step back one to land on the character after the
            // blanks.
            --i;
            continue;
        }
        if (c >= '0' && c <= '9') {
            buf[n++] = c;
            if (exponent) {
                expDigits = true;
            } else {
                digits = true;
            }
        } else if (c == '.' && !point && !exponent) {
            buf[n++] = c;
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && !exponent) {
            exponent = true;
            // strtod does not know "D" as an exponent letter, so every form is written as "e".
            buf[n++] = 'e';
            if (i + 1 < s.size() && (s[i + 1] == '-' || s[i + 1] == '+')) buf[n++] = s[++i];
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (exponent && !expDigits) {
        // "12E" reads as 12: drop the incomplete exponent.
        while (n > 0 && (buf[n - 1] == 'e' || buf[n - 1] == '-' || buf[n - 1] == '+')) --n;
    }
    buf[n] = '\0';
    double v = std::strtod(buf, nullptr);
    // An exponent too large for a double, as in "1E999", comes back infinite and reads as 0.
    if (!std::isfinite(v)) return 0;
    return v;
}

// Goes through float first, so the seven digits are those of a single-precision value: 0.1 prints
// as ".1". The result is never empty, which Str relies on.
std::string NumberText(double value) {
    auto f = static_cast<float>(value);
    if (!std::isfinite(f)) f = 0;
    // Also catches negative zero, which the format would print as "-0".
    if (f == 0) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(f));
    std::string s = buf;
    // "0.5" -> ".5", "-0.5" -> "-.5"
    if (s.rfind("0.", 0) == 0) {
        s.erase(0, 1);
    } else if (s.rfind("-0.", 0) == 0) {
        s.erase(1, 1);
    }
    return s;
}

std::string Str(double value) {
    std::string s = NumberText(value);
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

// 2.5 gives 2 and 3.5 gives 4 in the default rounding mode. The limits of two thousand million
// keep the result inside a 32-bit long; infinities and NaN give 0.
long RoundHalfEven(double x) {
    if (!std::isfinite(x)) return 0;
    if (x > 2e9) return 2000000000L;
    if (x < -2e9) return -2000000000L;
    return std::lrint(std::nearbyint(x));
}

namespace {

// The number ZeroPadded writes: the rounded |x|, at most 32000.
long ZeroPaddedValue(float x) {
    if (x > 32000) x = 32000;
    float a = std::fabs(x);
    // Catches large negative values and NaN, which the test above lets through: -40000 becomes
    // 32000 here.
    if (!std::isfinite(a) || a > 32000) a = 32000;
    return RoundHalfEven(a);
}

}  // namespace

// Fills from the last digit backwards, so digits that do not fit are lost on the left: 123 in two
// characters gives "23". No closing zero is written.
void ZeroPaddedInto(float x, int n, char* out) {
    long value = ZeroPaddedValue(x);
    for (int i = n - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    // The sign replaces a digit and does not widen the field: -5 in three characters gives "-05",
    // and -12 in two gives "-2".
    if (x < 0 && n > 0) out[0] = '-';
}

std::string ZeroPadded(float x, int n) {
    // Up to five characters the "00000" reaches every position; a wider field gets only the
    // digits the number has after those five zeros.
    if (n <= 5) {
        std::string out(static_cast<std::size_t>(std::max(n, 0)), '0');
        ZeroPaddedInto(x, n, out.data());
        return out;
    }
    std::string digits = "00000" + std::to_string(ZeroPaddedValue(x));
    // For 42 and n of 8 the digits are "0000042", so the result has seven characters, not eight.
    std::string out(Right(digits, n));
    if (x < 0 && !out.empty()) out[0] = '-';
    return out;
}

std::string ZeroPaddedKeep(float& x, int n) {
    if (x > 32000) x = 32000;
    return ZeroPadded(x, n);
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Only a to z change, whatever the locale; bytes above 127 pass through as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::size_t TrimmedLength(const char* text, std::size_t n) {
    // Records end in long runs of blanks: eight at a time. In the first word that is not all
    // blanks, its last character that is not a blank is its highest byte that differs from one.
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    while (n >= 8) {
        std::uint64_t word;
        // Copied, not read through a cast pointer, because the text may start at any address.
        std::memcpy(&word, text + n - 8, sizeof word);
        std::uint64_t differs = word ^ kBlanks;
        if constexpr (std::endian::native == std::endian::little) {
            // The leading zero bytes are the trailing blanks. With n of 16 and a last word of "AB"
            // and six blanks, 49 zero bits divide down to 6, giving 10.
            if (differs != 0) return n - static_cast<std::size_t>(std::countl_zero(differs) / 8);
        } else {
            // In the other byte order the loop below finds the end within this word.
            if (differs != 0) break;
        }
        n -= 8;
    }
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

std::string_view TrimRight(std::string_view s) {
    return s.substr(0, TrimmedLength(s.data(), s.size()));
}

std::string_view TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

std::string PadRight(std::string_view s, int width) {
    if (width <= 0) return {};
    std::string out(Left(s, width));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

}  // namespace core
