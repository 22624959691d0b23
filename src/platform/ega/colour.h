#pragma once
// The 16 colours of the screen by name.

namespace platform::ega {

// The 16 colour numbers by name. Drawing and the message areas take colour numbers (a colour
// also comes from settings, files and arithmetic), so the names stand for their numbers:
// Colour::Yellow is 14 wherever a colour number is taken.
// clang-format off
enum Colour : int {
    Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
    DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12,
    LightMagenta = 13, Yellow = 14, White = 15,
};
// clang-format on

}  // namespace platform::ega

// Every subsystem that draws or shows a message names its colours.
using Colour = platform::ega::Colour;
