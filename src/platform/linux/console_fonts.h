#pragma once
// The station's character sets come from the host's console fonts: a PC-set font for 8-pixel
// and one for 14-pixel cells, each mended from a second font of the same family (see
// MendCodePage). This reads those files and hands the fonts to the screen.
#include <string>

#include "platform/ega/ega_screen.h"
#include "platform/ega/psf_font.h"

namespace platform {

struct ConsoleFontPaths {
    std::string font8 = "/usr/share/consolefonts/cp865-8x8.psf.gz";
    std::string donor8 = "/usr/share/consolefonts/cp850-8x8.psf.gz";
    std::string font14 = "/usr/share/consolefonts/cp865-8x14.psf.gz";
    std::string donor14 = "/usr/share/consolefonts/cp850-8x14.psf.gz";
};

// Reads one font file as it is (plain or gzip PSF). An empty result means success.
std::string ReadPsfFile(const std::string& path, ega::PsfFont& out);

// Reads one font and its donor and mends the font. An empty result means success; otherwise
// the text names the file and what is wrong with it.
std::string LoadConsoleFont(const std::string& path, const std::string& donorPath,
                            ega::PsfFont& out);

// Reads both fonts and gives them to the screen; on an error the screen is left as it was.
std::string LoadConsoleFonts(const ConsoleFontPaths& paths, ega::EgaScreen& screen);

}  // namespace platform
