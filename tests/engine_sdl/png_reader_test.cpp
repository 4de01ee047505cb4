// PNG files read by libpng straight into a picture, against stb_image's reading of the same files
// (a decoder of its own): a file of each kind of PNG, every PNG of the asset pack, and files
// that are no PNG or a damaged one.
#include "engine/sdl/png_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/sdl/picture_file.h"
#include "engine/sdl/zlib_library.h"
#include "engine/stb/stb_picture_decoder.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(KLONDIKE_SOURCE_DIR) / "tests/engine_sdl/data";

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The first pixel where two pictures differ, or "" when they are the same.
std::string firstDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.at(x, y) != b.at(x, y)) {
                char text[80];
                std::snprintf(text, sizeof text, "(%d, %d): %08x against %08x", x, y, a.at(x, y),
                              b.at(x, y));
                return text;
            }
        }
    }
    return "";
}

// Read by libpng (through the desktop's picture loading) and by stb_image: the same pixels.
void expectReadAsStbReadsIt(const fs::path& file) {
    Picture straight;
    ASSERT_EQ(readPngFile(file.string(), straight), PngRead::Read) << file;
    Picture ours, theirs;
    ASSERT_TRUE(loadPicture(file.string(), ours)) << file;
    ASSERT_TRUE(StbPictureDecoder::get().decode(file.string(), theirs)) << file;
    EXPECT_EQ(firstDifference(ours, theirs), "") << file;
    EXPECT_FLOAT_EQ(ours.scale, 1.0f);
}

TEST(PngReaderTest, ReadsEveryKindOfPngAsAnotherDecoderDoes) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"a palette of 2 bits, partly transparent", "palette2.png"},
        {"grey of 4 bits", "grey4.png"},
        {"grey with alpha", "grey_alpha8.png"},
        {"RGBA of 16 bits a channel", "rgba16.png"},
        {"RGB, interlaced", "rgb_interlaced.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectReadAsStbReadsIt(kData / c.file);
    }
}

TEST(PngReaderTest, ReadsThePacksPicturesAsAnotherDecoderDoes) {
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(KLONDIKE_PACK_DIR)) {
        if (entry.path().extension() == ".png") {
            expectReadAsStbReadsIt(entry.path());
            ++read;
        }
    }
    EXPECT_GT(read, 20) << "the pack's pictures";
}

TEST(PngReaderTest, LeavesOtherFilesToAnotherDecoderAndRefusesDamagedOnes) {
    klondike::testing::TempDir dir;
    const std::string png = bytesOf(kData / "rgba16.png");
    // A header that claims 60000 x 60000 pixels (its checksum made right): refused before any
    // memory is taken for it.
    std::string huge = png;
    for (int i = 0; i < 2; ++i) {
        const char side[4] = {0, 0, static_cast<char>(0xea), 0x60};  // 60000
        huge.replace(16 + 4 * i, 4, side, 4);
    }
    const ZlibLibrary* zlib = ZlibLibrary::get();
    ASSERT_NE(zlib, nullptr);
    const auto crc =
        static_cast<uint32_t>(zlib->crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17));
    for (int i = 0; i < 4; ++i) {
        huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    const struct {
        const char* name;
        std::string bytes;  // none: no file
        PngRead expected;
    } cases[] = {
        {"text.png", "not a picture", PngRead::Elsewhere},
        {"none.png", "", PngRead::Elsewhere},
        {"cut.png", png.substr(0, png.size() / 2), PngRead::Damaged},
        {"huge.png", huge, PngRead::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir.path() / c.name;
        if (!c.bytes.empty()) {
            write(path, c.bytes);
        }
        Picture picture;
        EXPECT_EQ(readPngFile(path.string(), picture), c.expected);
        EXPECT_TRUE(picture.empty());
        EXPECT_FALSE(loadPicture(path.string(), picture)) << "nor does SDL_image read it";
    }
}

}  // namespace
}  // namespace engine
