// Tests for the PNG writer: rows read back bottom-up come out top-down, the pixels survive a
// round trip, and bad input or an unwritable path fails with a log line instead of a file.
#include "platform/gl/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace platform {
namespace {

TEST(PngFileTest, BottomUpRowsComeOutTopDown) {
    // 2 x 2: bottom row red, green; top row blue, white (as glReadPixels delivers them).
    const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 255};
    const std::string png = EncodePng(2, 2, rgba);
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                              static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    const std::vector<std::uint8_t> topDown(px, px + 16);
    stbi_image_free(px);
    const std::vector<std::uint8_t> expected = {0,   0, 255, 255, 255, 255, 255, 255,
                                                255, 0, 0,   255, 0,   255, 0,   255};
    EXPECT_EQ(topDown, expected);
}

TEST(PngFileTest, TooFewPixelsEncodeNothing) {
    EXPECT_TRUE(EncodePng(4, 4, std::vector<std::uint8_t>(10)).empty());
    EXPECT_TRUE(EncodePng(0, 4, {}).empty());
}

TEST(PngFileTest, AnUnwritablePathFailsWithALogLine) {
    LogCapture capture;
    EXPECT_FALSE(WritePng("/nonexistent-folder/shot.png", 1, 1, {1, 2, 3, 255}));
    EXPECT_TRUE(capture.Contains("/nonexistent-folder/shot.png"));
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace platform
