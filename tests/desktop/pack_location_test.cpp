// Where the program finds its asset pack when --assets names none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/pack_location.h"
#include "tests/support/temp_dir.h"

namespace klondike::desktop {
namespace {

namespace fs = std::filesystem;

// Both places are relative to the program's folder, and their order is the order of preference.
const PackPlaces kPlaces{"../share/klondike/pack", "../pack"};

TEST(PackLocation, CandidatesLieBesideTheProgramInstalledFirst) {
    // The program's name is dropped and the ".." resolved: /opt/games/bin with ../pack gives
    // /opt/games/pack. Nothing has to exist for this.
    auto candidates = packCandidates("/opt/games/bin/klondike", kPlaces);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], fs::path("/opt/games/share/klondike/pack"));
    EXPECT_EQ(candidates[1], fs::path("/opt/games/pack"));
    EXPECT_EQ(packCandidates("/b/desktop/klondike", {"", "../pack"}),
              std::vector<fs::path>{fs::path("/b/pack")})
        << "an empty place is no candidate";
}

// A scratch prefix holding some of the places, as an install or a build tree would.
class PackFolders : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(root_ / "bin"); }

    const klondike::testing::TempDir temp_{"klondike-pack-location"};
    // Must stay declared after temp_, since members are initialized in declaration order and this
    // one reads it.
    const fs::path root_ = temp_.path();
};

TEST_F(PackFolders, TheFirstFolderThatExistsIsTaken) {
    struct Case {
        const char* name;
        std::vector<const char*> made;  // folders made under the prefix
        const char* found;              // under the prefix; nullptr: none
    };
    const Case cases[] = {
        {"installed", {"share/klondike/pack"}, "share/klondike/pack"},
        {"build tree", {"pack"}, "pack"},
        {"both: the installed one wins", {"pack", "share/klondike/pack"}, "share/klondike/pack"},
        {"neither", {}, nullptr},
        {"a file is no pack", {}, nullptr},
    };
    for (const Case& c : cases) {
        // The rows share one prefix, so what the row before made is removed first; otherwise its
        // folder could be found again.
        fs::remove_all(root_ / "share");
        fs::remove_all(root_ / "pack");
        for (const char* folder : c.made) {
            fs::create_directories(root_ / folder);
        }
        // This row makes no folder, so the name "pack" is free for a plain file, which must not be
        // accepted although the path exists.
        if (std::string(c.name) == "a file is no pack") {
            // The temporary stream is closed at the end of this statement, so the file is on disk
            // before the search.
            std::ofstream(root_ / "pack") << "not a folder";
        }
        auto found = firstPackFolder(packCandidates(root_ / "bin" / "klondike", kPlaces));
        if (c.found == nullptr) {
            EXPECT_FALSE(found.has_value()) << c.name << ": " << found.value_or("");
        } else {
            // The expected path is normalized because the comparison goes by the path's elements,
            // not by the folder it leads to.
            EXPECT_EQ(found.value_or(""), (root_ / c.found).lexically_normal()) << c.name;
        }
    }
}

TEST(PackLocation, TheProgramFileIsTheRunningOne) {
    // The argument names no real program, so a right answer cannot have come from it.
    auto self = programFile("ignored");
    ASSERT_TRUE(self.has_value());
    EXPECT_TRUE(self->is_absolute());
    // This is the file name of the test executable itself; renaming that executable means changing
    // it here.
    EXPECT_EQ(self->filename(), "desktop_tests");
}

}  // namespace
}  // namespace klondike::desktop
