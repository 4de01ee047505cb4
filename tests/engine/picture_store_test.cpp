// The picture store of every host: which copy of a picture is drawn at a scale, and the store
// itself with a decoder of its own (no codec: it counts the files it is asked for).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/decoded_picture_store.h"
#include "engine/picture.h"
#include "engine/picture_decoder.h"
#include "engine/picture_disk_cache.h"
#include "engine/picture_variant.h"
#include "engine/texture.h"
#include "tests/support/resident_memory.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

TEST(PictureVariantTest, ChoosesTheCopyToDrawOrAsksForANewOne) {
    struct Case {
        const char* name;
        // The scales of the copies already made, in any order; chosen is an index into this list.
        std::vector<float> scales;
        float scale;
        std::optional<size_t> chosen;  // nullopt: make a new copy
    };
    // The limits in numbers: a copy may be enlarged up to and including 1.5 times, so 1.0 serves
    // 1.5 but not 1.6. For 0.7 among 2.0, 1.0 and 0.5, the first two are large enough and 1.0 at
    // index 1 is the smaller. Three copies leave no room for a fourth, so 3.0 is drawn from the
    // largest, far beyond the limit.
    const Case cases[] = {
        {"no copy yet", {}, 1.0f, std::nullopt},
        {"the copy at that scale", {0.5f, 1.0f}, 1.0f, 1},
        {"float noise is the same scale", {0.5f}, 0.50002f, 0},
        {"smaller: the smallest copy at least as large", {2.0f, 1.0f, 0.5f}, 0.7f, 1},
        {"a little larger than the largest: the largest", {1.0f}, 1.4f, 0},
        {"up to the enlarge limit itself", {1.0f}, 1.5f, 0},
        {"much larger than the largest: a new copy", {1.0f}, 1.6f, std::nullopt},
        {"much larger with no room for another: the largest", {0.25f, 0.5f, 1.0f}, 3.0f, 2},
        {"much smaller: the smallest larger copy", {1.0f}, 0.1f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choosePictureVariant(c.scales, c.scale), c.chosen) << c.name;
    }
}

// Files of a 4 x 4 opaque picture each, counted as they are decoded; "missing" fails.
class CountingDecoder final : public PictureDecoder {
  public:
    bool decode(const std::string& path, Picture& out) const override {
        // Counted before the check for failure, so that failed tries show in the count as well.
        ++decoded[path];
        if (path == "missing") {
            return false;
        }
        out = Picture();
        out.width = 4;
        out.height = 4;
        out.pixels.assign(16, 0xff336699);
        return true;
    }
    mutable std::map<std::string, int> decoded;
};

// Gives the texture the same name and path, so the path is the key under which the decoder counts
// it.
Texture& texture(Texture& t, const std::string& path) {
    t.name = path;
    t.path = path;
    return t;
}

// The scales walk through the choice of a copy: 1.2 is within 1.5 times the copy at 1.0 and shares
// it, while 2.0 is beyond and gets a copy of its own, 4 * 2 = 8 pixels wide.
TEST(DecodedPictureStoreTest, DecodesAFileOnceForEveryScaleItsCopiesServe) {
    CountingDecoder decoder;
    DecodedPictureStore store(decoder);
    Texture card;
    texture(card, "card");
    const Picture* full = store.picture(card, 1.0f);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->width, 4);
    EXPECT_EQ(store.picture(card, 1.0f), full) << "the same copy again";
    EXPECT_EQ(store.picture(card, 1.2f), full) << "a little larger samples it";
    const Picture* large = store.picture(card, 2.0f);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, full);
    EXPECT_EQ(large->width, 8);
    EXPECT_FLOAT_EQ(large->scale, 2.0f);
    EXPECT_EQ(decoder.decoded["card"], 1) << "the larger copy is resampled from memory";
}

TEST(DecodedPictureStoreTest, AFileThatCannotBeDecodedIsTriedOnce) {
    CountingDecoder decoder;
    DecodedPictureStore store(decoder);
    Texture missing;
    texture(missing, "missing");
    EXPECT_EQ(store.picture(missing, 1.0f), nullptr);
    // Another scale would need the same file, so the failure has to be remembered for the file and
    // not for the scale.
    EXPECT_EQ(store.picture(missing, 2.0f), nullptr);
    EXPECT_EQ(decoder.decoded["missing"], 1);
}

// "later" cannot be decoded until it has arrived, and may arrive until the pack is complete.
class ArrivingDecoder final : public PictureDecoder {
  public:
    bool decode(const std::string& path, Picture& out) const override {
        ++tries;
        // While "later" is absent the inner decoder is not reached, so such a try shows in tries
        // but not in counting.decoded.
        return (path != "later" || arrived) && counting.decode(path, out);
    }
    bool mayArrive(const std::string&) const override { return !complete; }
    CountingDecoder counting;
    bool arrived = false;
    bool complete = false;
    mutable int tries = 0;
};

TEST(DecodedPictureStoreTest, AFileThatMayStillArriveIsTriedAgainUntilThePackIsComplete) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "decoded by helpers" : "decoded at once");
        // A new decoder for each round, since the flags are set along the way. The store refers to
        // it and sees those changes, so it is declared first and outlives the store.
        ArrivingDecoder decoder;
        DecodedPictureStore store(decoder);
        store.setBackground(background);
        Texture later, never;
        texture(later, "later");
        texture(never, "missing");
        store.endFrame();  // helpers decode only after the first frame
        // With helpers the first call only asks for the file; finish() waits for them and the
        // second call gets the copy, if there is one. Waiting here also means that no helper is
        // decoding when the test sets a flag or reads a count.
        auto draw = [&](Texture& t) {
            const Picture* p = store.picture(t, 1.0f);
            store.finish();
            return p != nullptr ? p : store.picture(t, 1.0f);
        };
        EXPECT_EQ(draw(later), nullptr) << "not there yet";
        EXPECT_EQ(draw(later), nullptr);
        EXPECT_EQ(draw(never), nullptr);
        decoder.arrived = true;
        EXPECT_NE(draw(later), nullptr) << "drawn once it has arrived";
        decoder.complete = true;
        EXPECT_EQ(draw(never), nullptr);
        // Read after one more draw, since that draw may still try the file once; from then on the
        // count must stand still.
        const int tries = decoder.tries;
        EXPECT_EQ(draw(never), nullptr);
        EXPECT_EQ(decoder.tries, tries) << "given up once the pack is complete";
    }
}

// Until the first endFrame() a picture is decoded within the call even with helpers on. After it,
// a call for a new picture returns null and leaves the work to a helper, and the caller learns
// from takeRefreshed() which textures to draw again.
TEST(DecodedPictureStoreTest, HelpersDecodeAfterTheFirstFrameAndTheCopyComesInOnCollect) {
    CountingDecoder decoder;
    DecodedPictureStore store(decoder);
    store.setBackground(true);
    Texture first, later;
    texture(first, "first");
    texture(later, "later");
    EXPECT_NE(store.picture(first, 1.0f), nullptr) << "the first frame is drawn whole";
    store.endFrame();
    EXPECT_EQ(store.picture(later, 1.0f), nullptr) << "a helper decodes it";
    EXPECT_TRUE(store.isPreparing());
    store.finish();
    EXPECT_FALSE(store.isPreparing());
    std::vector<const Texture*> refreshed;
    store.takeRefreshed(refreshed);
    // The picture decoded within the first frame is not listed, because its caller already had it.
    EXPECT_EQ(refreshed, std::vector<const Texture*>{&later});
    EXPECT_NE(store.picture(later, 1.0f), nullptr);
}

// A 2048 x 2048 picture (16 MiB of pixels), each pixel its own value.
class LargeDecoder final : public PictureDecoder {
  public:
    bool decode(const std::string&, Picture& out) const override {
        out = Picture();
        out.width = 2048;
        out.height = 2048;
        out.pixels.resize(2048 * 2048);
        for (size_t i = 0; i < out.pixels.size(); ++i) {
            // Setting the top byte makes the pixel opaque and leaves 24 bits to tell pixels apart.
            // That is enough: there are 2^22 indices, and an odd multiplier keeps them distinct
            // modulo 2^24.
            out.pixels[i] = static_cast<uint32_t>(i) * 2654435761u | 0xff000000u;
        }
        return true;
    }
};

TEST(DecodedPictureStoreTest, ACopyWrittenToTheDiskCacheIsDrawnFromItsMappingWhosePagesCanGo) {
    const klondike::testing::TempDir temp("klondike-picture-store");
    const std::string source = temp.str() + "/felt.png";
    // The disk cache needs a source that exists, since a missing one never hits, although the
    // decoder ignores the path.
    std::ofstream(source) << "stand-in bytes";
    PictureDiskCache cache(temp.str() + "/cache");
    LargeDecoder decoder;
    DecodedPictureStore store(decoder);
    store.setDiskCache(&cache);
    Texture felt;
    texture(felt, source);
    Picture expected;
    decoder.decode(source, expected);

    const Picture* drawn = store.picture(felt, 1.0f);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->mapped, nullptr) << "drawn from the disk cache, not a copy of its own";
    // Comparing all the pixels also reads every page in, without which the drop measured below
    // could not show.
    EXPECT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.end(), drawn->data()));
    const size_t before = klondike::testing::residentBytes();
    store.letGoOfPages();
    const size_t after = klondike::testing::residentBytes();
    EXPECT_GT(before, after + 12 * 1024 * 1024) << "16 MiB of pixels mapped";
    // The same pointer shows that letting go of the pages keeps the copy itself: nothing is
    // decoded or chosen anew.
    EXPECT_EQ(store.picture(felt, 1.0f), drawn);
    EXPECT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.end(), drawn->data()))
        << "read in again when drawn again";
}

}  // namespace
}  // namespace engine
