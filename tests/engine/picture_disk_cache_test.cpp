/*
 * Checks a cache that keeps pictures on disk, one entry for a source file and a scale. The fixture
 * writes a small source file and fills a 3 x 2 picture by hand; the tests store it, load it into
 * another Picture and compare sizes and pixels. Loaded pixels are mapped from the entry's file, so
 * one test deletes the entry under them and another lets their pages go. No image is decoded here:
 * the source matters only as a file that is there, has changed or is gone.
 */
#include "engine/picture_disk_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "tests/support/resident_memory.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Goes through data() rather than the pixels vector, because a loaded picture has its pixels in a
// mapping.
std::vector<uint32_t> pixelsOf(const Picture& picture) {
    return std::vector<uint32_t>(
        picture.data(), picture.data() + static_cast<size_t>(picture.width) * picture.height);
}

class PictureDiskCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        source_ = (dir_ / "card.png").string();
        std::ofstream(source_) << "stand-in bytes";
        picture_.width = 3;
        picture_.height = 2;
        picture_.scale = 0.5f;
        picture_.pixels = {1, 2, 3, 4, 5, 0xff000000};
    }

    // Declared before dir_, which is initialised from it.
    const klondike::testing::TempDir temp_{"klondike-picture-cache"};
    const fs::path dir_ = temp_.path();
    std::string source_;
    Picture picture_;
};

TEST_F(PictureDiskCacheTest, GivesBackWhatWasStoredForTheSameSourceAndScale) {
    PictureDiskCache cache((dir_ / "cache").string());
    Picture out;
    EXPECT_FALSE(cache.load(source_, 0.5f, out));
    ASSERT_TRUE(cache.store(source_, 0.5f, picture_));
    ASSERT_TRUE(cache.load(source_, 0.5f, out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_FLOAT_EQ(out.scale, 0.5f);
    EXPECT_EQ(pixelsOf(out), picture_.pixels);
    EXPECT_FALSE(cache.load(source_, 0.25f, out)) << "another scale is another entry";
}

TEST_F(PictureDiskCacheTest, MappedPixelsOutliveTheEntryAndThePictureTheyWereLoadedInto) {
    PictureDiskCache cache((dir_ / "cache").string());
    ASSERT_TRUE(cache.store(source_, 0.5f, picture_));
    Picture copy;
    {
        Picture out;
        ASSERT_TRUE(cache.load(source_, 0.5f, out));
        copy = out;
    }
    // The entry's file goes while copy still uses its mapping, so the pixels cannot come from
    // opening the path again. at(2, 1) is index 1 * 3 + 2 = 5, the last pixel.
    fs::remove_all(dir_ / "cache");
    EXPECT_EQ(pixelsOf(copy), picture_.pixels);
    EXPECT_EQ(copy.at(2, 1), 0xff000000u);
}

using klondike::testing::residentBytes;

// Once the GPU holds a copy, the mapped pixels leave the process's memory, and they read the
// same when used again (after a lost context).
TEST_F(PictureDiskCacheTest, MappedPixelsLetGoOfTheirPagesAndReadTheSameAfter) {
    Picture big;
    big.width = big.height = 2048;
    // The multiplier is odd, so no two indices give the same value modulo 2^32 and a page read
    // back in the wrong place would show.
    for (uint32_t i = 0; i < 2048u * 2048u; ++i) {
        big.pixels.push_back(i * 2654435761u);
    }
    PictureDiskCache cache((dir_ / "cache").string());
    ASSERT_TRUE(cache.store(source_, 1.0f, big));
    Picture out;
    ASSERT_TRUE(cache.load(source_, 1.0f, out));
    ASSERT_NE(out.mapped, nullptr);
    EXPECT_EQ(pixelsOf(out), big.pixels);  // every page read in
    const size_t before = residentBytes();
    releaseMappedPages(out);
    const size_t after = residentBytes();
    // 2048 * 2048 * 4 bytes are 16 MiB; asking for a drop of more than 12 leaves room for other
    // memory that changes between the readings.
    EXPECT_GT(before, after + 12 * 1024 * 1024) << "16 MiB of pixels mapped";
    EXPECT_EQ(pixelsOf(out), big.pixels);
}

TEST_F(PictureDiskCacheTest, AnEntryCutShortOrGrownMisses) {
    PictureDiskCache cache((dir_ / "cache").string());
    ASSERT_TRUE(cache.store(source_, 1.0f, picture_));
    fs::path entry = fs::directory_iterator(dir_ / "cache")->path();
    const auto size = fs::file_size(entry);
    // One byte short, short by what the six pixels take (6 * 4 = 24), and four bytes too long.
    // Storing again first brings the entry back to its full size.
    for (auto changed : {size - 1, size - 24, size + 4}) {
        ASSERT_TRUE(cache.store(source_, 1.0f, picture_));
        fs::resize_file(entry, changed);
        Picture out;
        EXPECT_FALSE(cache.load(source_, 1.0f, out)) << changed << " bytes of " << size;
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(PictureDiskCacheTest, AChangedSourceMisses) {
    PictureDiskCache cache((dir_ / "cache").string());
    ASSERT_TRUE(cache.store(source_, 1.0f, picture_));
    // The new text is 28 bytes against 14, so the size differs even if the file's time does not.
    std::ofstream(source_) << "other, longer stand-in bytes";
    Picture out;
    EXPECT_FALSE(cache.load(source_, 1.0f, out));
    EXPECT_TRUE(out.empty());
    fs::remove(source_);
    EXPECT_FALSE(cache.load(source_, 1.0f, out)) << "a missing source never hits";
}

TEST_F(PictureDiskCacheTest, KeepsAtMostSoManyEntries) {
    PictureDiskCache cache((dir_ / "cache").string());
    const size_t total = PictureDiskCache::kMaxEntries + 5;
    for (size_t i = 0; i < total; ++i) {
        // Steps of 1/16 are exact in a float, so 1, 1.0625, 1.125 and so on are different scales
        // and make different entries.
        ASSERT_TRUE(cache.store(source_, 1.0f + static_cast<float>(i) / 16, picture_));
    }
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / "cache")) {
        files += entry.path().extension() == ".px";
    }
    EXPECT_EQ(files, PictureDiskCache::kMaxEntries);
    Picture out;
    EXPECT_TRUE(cache.load(source_, 1.0f + static_cast<float>(total - 1) / 16, out))
        << "the newest entry stays";
}

}  // namespace
}  // namespace engine
