// The faces a font library keeps between runs, and when it may not use them.
#include "engine/sdl/font_face_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/font_library.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Holds three faces of different shapes and a folder of the paths they depend on, so each test can
// store them, disturb one thing and load again.
class FontFaceCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { makeFolder(); }

    // A new folder of what the faces depend on, and the faces; the last one is removed.
    void makeFolder() {
        temp_.emplace("klondike-font-cache");
        dir_ = temp_->path();
        fs::create_directories(dir_ / "conf.d");
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before a cache looks at the file.
        std::ofstream(dir_ / "fonts.conf") << "<fontconfig/>";
        std::ofstream(dir_ / "face.ttf") << "glyphs";
        // One dependency of each sort: a file, a folder, the face file, and a path that does not
        // exist yet and counts as changed once it appears.
        dependencies_ = {(dir_ / "fonts.conf").string(), (dir_ / "conf.d").string(),
                         (dir_ / "face.ttf").string(), (dir_ / "not-yet.conf").string()};

        CachedFace fallback;
        fallback.fallback = true;
        fallback.installed = true;
        fallback.face = {(dir_ / "face.ttf").string(), 2, "Stand In Gothic"};
        fallback.coverageKnown = true;
        // Inclusive character ranges in ascending order: printable ASCII, hiragana and the main
        // block of CJK ideographs.
        fallback.coverage = {{0x20, 0x7e}, {0x3041, 0x3096}, {0x4e00, 0x9fff}};
        CachedFace missing;
        // A family that was looked up and not found: installed stays false and no face is set. The
        // miss itself is worth storing, as it saves asking again.
        missing.request = "HiraKakuProN-W6";
        CachedFace generic;
        generic.request = "";
        generic.installed = true;
        generic.face = {(dir_ / "face.ttf").string(), 0, "Stand In Sans"};
        faces_ = {fallback, missing, generic};
    }

    // makeFolder does not create the cache folder, so store has to.
    std::string file() const { return (dir_ / "cache" / "fonts").string(); }

    std::optional<klondike::testing::TempDir> temp_;
    fs::path dir_;
    std::vector<std::string> dependencies_;
    std::vector<CachedFace> faces_;
};

TEST_F(FontFaceCacheTest, GivesBackTheFacesWhileNothingTheyDependOnChanged) {
    FontFaceCache cache(file());
    std::vector<CachedFace> read;
    EXPECT_FALSE(cache.load(read)) << "nothing stored yet";
    ASSERT_TRUE(cache.store(faces_, dependencies_));
    ASSERT_TRUE(cache.load(read));
    // A fatal check, because the loop indexes faces_ by the size of what was read.
    ASSERT_EQ(read.size(), faces_.size());
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].fallback, faces_[i].fallback);
        EXPECT_EQ(read[i].request, faces_[i].request);
        EXPECT_EQ(read[i].installed, faces_[i].installed);
        EXPECT_EQ(read[i].face.file, faces_[i].face.file);
        EXPECT_EQ(read[i].face.index, faces_[i].face.index);
        EXPECT_EQ(read[i].face.family, faces_[i].face.family);
        EXPECT_EQ(read[i].coverageKnown, faces_[i].coverageKnown);
        EXPECT_EQ(read[i].coverage, faces_[i].coverage);
    }
    EXPECT_FALSE(FontFaceCache().load(read)) << "no file, no faces";
}

TEST_F(FontFaceCacheTest, AnyChangeToWhatTheFacesDependOnMakesTheFileStale) {
    struct Change {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and reach the files only through
        // dir.
        void (*apply)(const fs::path& dir);
        bool stale;
    };
    // The first entry changes nothing and must still load; without it, a cache that refused every
    // file would pass.
    const Change changes[] = {
        {"nothing", [](const fs::path&) {}, false},
        {"a configuration file rewritten",
         [](const fs::path& dir) {
             // The new text is longer, 25 bytes against 13, so the rewrite shows in the size even
             // where file times are too coarse to tell the two writes apart.
             std::ofstream(dir / "fonts.conf") << "<fontconfig></fontconfig>";
         },
         true},
        {"a file added to a configuration folder",
         [](const fs::path& dir) {
             std::ofstream(dir / "conf.d" / "99-new.conf") << "<fontconfig/>";
         },
         true},
        {"the face file removed", [](const fs::path& dir) { fs::remove(dir / "face.ttf"); }, true},
        {"a file that was missing created",
         [](const fs::path& dir) { std::ofstream(dir / "not-yet.conf") << "<fontconfig/>"; }, true},
        {"the language fontconfig prefers", [](const fs::path&) { setenv("FC_LANG", "ja", 1); },
         true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Every case starts from a fresh folder so that changes do not add up. The cache is made
        // afterwards because file() depends on dir_.
        makeFolder();
        FontFaceCache cache(file());
        ASSERT_TRUE(cache.store(faces_, dependencies_));
        change.apply(dir_);
        std::vector<CachedFace> read;
        EXPECT_EQ(cache.load(read), !change.stale);
        // The variable belongs to the whole process and would make the cache files of later tests
        // look stale.
        unsetenv("FC_LANG");
    }
}

TEST_F(FontFaceCacheTest, AFileCutShortOrTamperedWithIsNotUsed) {
    FontFaceCache cache(file());
    ASSERT_TRUE(cache.store(faces_, dependencies_));
    std::ifstream in(file());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Drops everything from the last end marker on, as if writing had stopped just before it.
    const std::string cut = text.substr(0, text.rfind("end\t"));
    std::string backwards = text;  // ranges out of order
    // The replacement has the same nine characters in length, so only the order is wrong:
    // 0100:0200 now follows 3041:3096.
    backwards.replace(backwards.find("4e00:9fff"), 9, "0100:0200");
    std::string header = text;
    // Replaces the first line up to its line break and leaves the rest of the file whole.
    header.replace(0, header.find('\n'), "klondike-font-faces 0");
    for (const std::string& damaged : {cut, backwards, header}) {
        std::ofstream(file(), std::ios::trunc) << damaged;
        std::vector<CachedFace> read;
        EXPECT_FALSE(cache.load(read)) << damaged.substr(0, 60);
    }
    // The undamaged text, written back in the same way, must load; so the refusals above come from
    // the damage and not from the rewriting.
    std::ofstream(file(), std::ios::trunc) << text;
    std::vector<CachedFace> read;
    EXPECT_TRUE(cache.load(read)) << "the file as written";
}

// The library answers from the file exactly as it answered from fontconfig.
TEST_F(FontFaceCacheTest, ALibraryWithTheFileFindsTheSameFacesWithoutFontconfig) {
    // Pairs of family and text: installed families with and without the needed characters,
    // families that may be absent, an empty name, a generic name and card suits.
    const std::vector<std::pair<std::string, std::string>> asks = {
        {"DejaVu Sans", "Hello"},      {"DejaVu Sans", "Hello 日本"},
        {"HiraKakuProN-W6", "日本語"}, {"HiraKakuProN-W6", "Time 0:01"},
        {"NoSuchFamily", "Hello"},     {"", "Score"},
        {"sans-serif", "♠♥♣♦"},
    };
    std::vector<FontFace> first;
    {
        // The inner block destroys this library before the next one is made, as between two runs
        // of the program.
        FontLibrary fonts;
        fonts.setCacheFile(file());
        fonts.prepare();
        EXPECT_TRUE(fonts.usedFontconfig());
        for (const auto& [family, text] : asks) {
            first.push_back(fonts.faceFor(family, text));
        }
    }
    FontLibrary again;
    again.setCacheFile(file());
    again.prepare();
    for (size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(asks[i].first + " / " + asks[i].second);
        FontFace face = again.faceFor(asks[i].first, asks[i].second);
        EXPECT_EQ(face.file, first[i].file);
        EXPECT_EQ(face.index, first[i].index);
        EXPECT_EQ(face.family, first[i].family);
    }
    // Checked before the new family is asked for, since that lookup turns the flag on.
    EXPECT_FALSE(again.usedFontconfig()) << "every face came from the file";
    EXPECT_NE(again.fontFor("HiraKakuProN-W6", "日本語", 24), nullptr);
    FontFace unknown = again.faceFor("DejaVu Serif", "Hello");
    EXPECT_TRUE(again.usedFontconfig()) << "a family the file lacks is looked up";
    FontLibrary third;
    // The second library is still alive here, so the face it looked up must have reached the file
    // at the lookup and not on destruction. This one also answers without a call to prepare.
    third.setCacheFile(file());
    EXPECT_EQ(third.faceFor("DejaVu Serif", "Hello").file, unknown.file);
    EXPECT_FALSE(third.usedFontconfig()) << "and kept for the next run";
}

}  // namespace
}  // namespace engine
