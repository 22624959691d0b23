// Picture files: the PNG written for the shown page holds exactly the rendered picture. The
// self-test picture is written into the build directory for people to look at.
#include "platform/linux/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ega/self_test_picture.h"
#include "platform/linux/console_fonts.h"

namespace platform {
namespace {

// Reads the file back with libpng and compares it pixel by pixel with a fresh rendering of the
// same screen, so the check does not depend on what the picture shows.
TEST(PngFile, HoldsTheRenderedPictureOfTheShownPage) {
    auto screen = std::make_unique<ega::EgaScreen>();
    // Kept for the message at the end rather than asserted, so the test also runs where the
    // console fonts cannot be loaded.
    const std::string fontError = LoadConsoleFonts(ConsoleFontPaths{}, *screen);
    ega::DrawSelfTestPicture(*screen);
    const std::string path = std::string(ZOLT_BINARY_DIR) + "/self_test_picture.png";
    std::string error;
    ASSERT_TRUE(SavePng(*screen, path, error)) << error;

    png_image image{};
    // The simplified libpng calls need a zeroed structure with the version filled in, or they
    // refuse it.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    // Set between the two read calls: the first fills in the file's own format, and PNG_IMAGE_SIZE
    // and the second go by this one. RGB makes it 640 x 350 x 3 = 672000 bytes.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 350u);
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr), 0) << image.message;
    std::vector<ega::Rgb> picture;
    screen->RenderShown(picture);
    // Must hold before the loop, which indexes both buffers by the picture's size.
    ASSERT_EQ(bytes.size(), picture.size() * 3);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        ASSERT_EQ(bytes[3 * i], picture[i].r) << i;
        ASSERT_EQ(bytes[3 * i + 1], picture[i].g) << i;
        ASSERT_EQ(bytes[3 * i + 2], picture[i].b) << i;
    }
    if (!fontError.empty()) std::printf("picture drawn without fonts: %s\n", fontError.c_str());
}

// The directory does not exist, so the file cannot be created. The message has to name the path.
TEST(PngFile, AnUnwritablePathIsReported) {
    auto screen = std::make_unique<ega::EgaScreen>();
    std::string error;
    EXPECT_FALSE(SavePng(*screen, "/nonexistent-dir/x.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
