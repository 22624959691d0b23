// Reads the console-font files named by ConsoleFontPaths from the host, parses and mends them
// and installs them in an EgaScreen. Only the file reading is host work; the font format is
// handled by platform/ega/psf_font.
#include "platform/linux/console_fonts.h"

#include <fstream>

namespace platform {

namespace {

// Console fonts are a few kilobytes; anything this large is not one.
constexpr std::streamoff kMaxFontFileBytes = 1 << 22;

std::string ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "cannot open font file " + path +
               " (the console fonts come with the console-data package)";
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFontFileBytes) return "font file " + path + " has no usable size";
    in.seekg(0, std::ios::beg);
    bytes.assign(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return "cannot read font file " + path;
    return {};
}

}  // namespace

std::string ReadPsfFile(const std::string& path, ega::PsfFont& out) {
    std::string bytes;
    std::string error = ReadWholeFile(path, bytes);
    if (!error.empty()) return error;
    error = ega::ParsePsf(bytes, out);
    if (!error.empty()) return "font file " + path + ": " + error;
    return {};
}

std::string LoadConsoleFont(const std::string& path, const std::string& donorPath,
                            ega::PsfFont& out) {
    ega::PsfFont font, donor;
    std::string error = ReadPsfFile(path, font);
    if (error.empty()) error = ReadPsfFile(donorPath, donor);
    if (!error.empty()) return error;
    if (donor.height != font.height) {
        return "font file " + donorPath + " has other cell heights than " + path;
    }
    ega::MendCodePage(font, donor);
    out = font;
    return {};
}

std::string LoadConsoleFonts(const ConsoleFontPaths& paths, ega::EgaScreen& screen) {
    ega::PsfFont font8, font14;
    std::string error = LoadConsoleFont(paths.font8, paths.donor8, font8);
    if (error.empty()) error = LoadConsoleFont(paths.font14, paths.donor14, font14);
    if (!error.empty()) return error;
    screen.SetFonts(font8, font14);
    return {};
}

}  // namespace platform
