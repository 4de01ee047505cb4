// The page's and the phone's picture decoder on files written for the test.
#include "engine/stb/stb_picture_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/picture.h"
#include "tests/support/temp_dir.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {
namespace {

TEST(StbPictureDecoderTest, ReadsPngAndJpegIntoPremultipliedPixels) {
    klondike::testing::TempDir dir;
    // 2 x 1 RGBA: opaque red, and white at half opacity.
    const unsigned char rgba[] = {255, 0, 0, 255, 255, 255, 255, 128};
    const std::string png = (dir.path() / "two.png").string();
    // The row stride is 8 bytes, 2 pixels of 4 channels; the writer returns 0 on failure, so a bad
    // write stops the test before the decoder is blamed.
    ASSERT_NE(stbi_write_png(png.c_str(), 2, 1, 4, rgba, 8), 0);
    Picture picture;
    ASSERT_TRUE(StbPictureDecoder::get().decode(png, picture));
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 1);
    EXPECT_FLOAT_EQ(picture.scale, 1.0f);
    // The file stores bytes as R, G, B, A, while a decoded pixel is one word with alpha in the top
    // byte, then red, green and blue.
    EXPECT_EQ(picture.at(0, 0), 0xffff0000u);
    // Each colour channel becomes 255 * 128 / 255 = 128 = 0x80, equal to the alpha.
    EXPECT_EQ(picture.at(1, 0), 0x80808080u) << "white weighed by its opacity";

    // JPEG is lossy: a flat grey comes back within a step or two, opaque.
    unsigned char grey[8 * 8 * 3];
    std::fill(std::begin(grey), std::end(grey), 100);
    const std::string jpeg = (dir.path() / "grey.jpg").string();
    ASSERT_NE(stbi_write_jpg(jpeg.c_str(), 8, 8, 3, grey, 95), 0);
    // The same picture is passed again, so decoding must replace the 2 x 1 result with the new
    // size and pixels.
    ASSERT_TRUE(StbPictureDecoder::get().decode(jpeg, picture));
    EXPECT_EQ(picture.width, 8);
    EXPECT_EQ(picture.at(3, 3) >> 24, 0xffu);
    EXPECT_NEAR(static_cast<int>(picture.at(3, 3) & 0xff), 100, 2);
}

TEST(StbPictureDecoderTest, RefusesWhatIsNoPicture) {
    klondike::testing::TempDir dir;
    const std::string text = (dir.path() / "text.png").string();
    std::ofstream(text) << "not a picture";
    const std::string cut = (dir.path() / "cut.png").string();
    const unsigned char rgba[16 * 16 * 4] = {};
    const std::string whole = (dir.path() / "whole.png").string();
    ASSERT_NE(stbi_write_png(whole.c_str(), 16, 16, 4, rgba, 64), 0);
    {
        // The inner scope closes both streams, so the shortened file is fully on disk before it is
        // decoded.
        std::ifstream in(whole, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The first half keeps the PNG signature, so this case gets past a check of the leading
        // bytes, unlike the text file.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    for (const std::string& path : {text, cut, (dir.path() / "none.png").string()}) {
        Picture picture;
        EXPECT_FALSE(StbPictureDecoder::get().decode(path, picture)) << path;
    }
}

}  // namespace
}  // namespace engine
