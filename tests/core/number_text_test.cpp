// The text and number conversions every record passes through.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace core {
namespace {

// Positions count from 1, and a request is cut down to the part that overlaps the text. Mid(s, 0,
// 2) asks for positions 0 and 1, of which only 1 exists, so the result is "A" and not "AB".
TEST(NumberText, SubstringsNeverFail) {
    struct Case {
        const char* legend;
        std::string_view got;
        std::string_view want;
    };
    const std::string s = "ABCDEF";
    const Case cases[] = {
        {"middle", Mid(s, 2, 3), "BCD"},
        {"runs past the end", Mid(s, 5, 10), "EF"},
        {"starts past the end", Mid(s, 7, 2), ""},
        {"start 0 eats into the length", Mid(s, 0, 2), "A"},
        {"negative length", Mid(s, 2, -1), ""},
        {"to the end", Mid(s, 4), "DEF"},
        {"left longer than s", Left(s, 9), "ABCDEF"},
        {"right", Right(s, 2), "EF"},
        {"right of nothing", Right(s, 0), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(NumberText, InStrCountsFromOne) {
    EXPECT_EQ(InStr("ABCABC", "B"), 2);
    // The start position comes first. From 3 the B at position 2 is skipped, but the result still
    // counts from the beginning of the text, giving 5.
    EXPECT_EQ(InStr(3, "ABCABC", "B"), 5);
    EXPECT_EQ(InStr(7, "ABCABC", "B"), 0);
    // A start below 1 searches from the beginning, while one past the end finds nothing.
    EXPECT_EQ(InStr(-4, "ABC", "C"), 3);
    EXPECT_EQ(InStr("ABC", "X"), 0);
    // The result is a character position even in a table of two-digit fields: 5 is the start of
    // the third pair.
    EXPECT_EQ(InStr("04060911", "09"), 5);
    EXPECT_EQ(CharAt("AB", 3), '\0');
    EXPECT_EQ(CharAt("AB", 0), '\0');
    EXPECT_TRUE(StartsWith("DX de ", "DX"));
    EXPECT_TRUE(StartsWith("DX", ""));
    EXPECT_FALSE(StartsWith("D", "DX"));
    EXPECT_FALSE(StartsWith("DY de", "DX"));
}

// Blanks between digits are skipped, D serves as an exponent letter like E, and an exponent
// without digits is ignored. Hexadecimal is read as a signed 16-bit value, so &HFFFF is -1, and a
// number too large for a double gives 0.
TEST(NumberText, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double want;
    };
    const Case cases[] = {
        {"42", 42},     {"  -7.5xyz", -7.5}, {"1 2 3", 123}, {"abc", 0},  {"", 0},
        {".5", 0.5},    {"1E3", 1000},       {"2D2", 200},   {"12E", 12}, {"&HFF", 255},
        {"&HFFFF", -1}, {"&O17", 15},        {"+3", 3},      {"-", 0},    {"4800 baud", 4800},
        {"1.2.3", 1.2}, {"1e999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(c.text), c.want);
    }
}

// Str keeps a leading blank where a minus sign would stand, and NumberText drops it. Seven
// significant digits are kept, so 12345678 is rounded and takes an exponent.
TEST(NumberText, NumbersPrintAsTheStationPrintsThem) {
    struct Case {
        double value;
        const char* str;
        const char* plain;
    };
    // clang-format off
    const Case cases[] = {
        {0, " 0", "0"},          {1800, " 1800", "1800"},   {-5, "-5", "-5"},
        {0.5, " .5", ".5"},      {-0.25, "-.25", "-.25"},   {1234567, " 1234567", "1234567"},
        {12345678, " 1.234568E+07", "1.234568E+07"},        {0.00001, " 1E-05", "1E-05"},
        {49.0583, " 49.0583", "49.0583"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Str(c.value), c.str);
        EXPECT_EQ(NumberText(c.value), c.plain);
    }
}

TEST(NumberText, ZeroPaddedKeepsTheLastDigits) {
    EXPECT_EQ(ZeroPadded(7, 2), "07");
    EXPECT_EQ(ZeroPadded(123, 2), "23");
    EXPECT_EQ(ZeroPadded(2.5f, 3), "002");  // halves go to the even neighbour
    EXPECT_EQ(ZeroPadded(3.5f, 3), "004");
    EXPECT_EQ(ZeroPadded(-12, 4), "-012");
    EXPECT_EQ(ZeroPadded(99999, 5), "32000");
    // ZeroPaddedKeep writes the clamped number back through its argument, so it needs a variable
    // whose value may change.
    float kept = 40000;
    EXPECT_EQ(ZeroPaddedKeep(kept, 5), "32000");
    EXPECT_EQ(kept, 32000);
    // The minus sign uses one of the five places: -32000 after clamping leaves room for its last
    // four digits, 2000.
    EXPECT_EQ(ZeroPadded(-1e9f, 5), "-2000");  // clamped, never an overflow
    EXPECT_EQ(ZeroPadded(std::nanf(""), 3), "000");
    // Beyond five places only the digits after the five zeros are there to keep.
    EXPECT_EQ(ZeroPadded(1234, 6), "001234");
    // Five zeros and one digit make six characters, so a width of 7 is not reached.
    EXPECT_EQ(ZeroPadded(5, 7), "000005");
    EXPECT_EQ(ZeroPadded(-3, 8), "-00003");
    EXPECT_EQ(ZeroPadded(5, 0), "");
}

}  // namespace
}  // namespace core
