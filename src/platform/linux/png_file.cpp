// Writes the screen's rendered picture to a PNG file with libpng's simplified writer, which
// reports failures as text instead of jumping out of the caller.
#include "platform/linux/png_file.h"

#include <png.h>

#include <vector>

namespace platform {

bool SavePng(const ega::EgaScreen& screen, const std::string& hostPath, std::string& error) {
    std::vector<ega::Rgb> picture;
    screen.RenderShown(picture);
    std::vector<png_byte> bytes;
    bytes.reserve(picture.size() * 3);
    for (const ega::Rgb& p : picture) {
        bytes.push_back(p.r);
        bytes.push_back(p.g);
        bytes.push_back(p.b);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = ega::EgaScreen::kWidth;
    image.height = ega::EgaScreen::kMaxHeight;
    image.format = PNG_FORMAT_RGB;
    const bool ok =
        png_image_write_to_file(&image, hostPath.c_str(), 0, bytes.data(), 0, nullptr) != 0;
    if (!ok) error = "cannot write " + hostPath + ": " + image.message;
    png_image_free(&image);
    return ok;
}

}  // namespace platform
