#pragma once
// The station's character set is the PC's (code page 437): its screen fonts and its key codes
// above 127 are that set. Typed text arrives as UTF-8 (from the window system or from a key
// script); this turns it into PC character codes, and the screen's codes back into UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The PC character code showing a Unicode character: ASCII as itself, the rest through the
// code page's upper half; nothing for a character the PC set does not have.
std::optional<std::uint8_t> PcCodeOf(char32_t unicode);

// Appends the PC codes of UTF-8 text to out. Characters the PC set lacks and malformed UTF-8
// are skipped; the result tells whether everything could be taken.
bool AppendUtf8AsPc(std::string_view utf8, std::string& out);

// Appends PC character codes as UTF-8: the printable ASCII as itself, the control codes and the
// upper half as the pictures the PC's screen font shows for them, a zero as a blank.
void AppendPcAsUtf8(std::string_view codes, std::string& out);

}  // namespace platform
