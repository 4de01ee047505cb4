// The card sprite sheet: an Apple property list (format 2) naming 57 frames of its texture.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "tests/assets/pack_reader.h"

namespace assets_test {
namespace {

constexpr const char* kPlist = "SolitaireType-0001-default.plist";

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Frame {
    Rect rect;
    bool rotated = true;
    std::string offset;
    std::string sourceSize;
};

struct Sheet {
    int formatVersion = 0;
    std::string texture;
    std::string size;
    std::map<std::string, Frame> frames;
};

// The value node that follows <key>name</key> in a plist dict.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* key) {
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (std::string(node.name()) == "key" && std::string(node.text().get()) == key) {
            return node.next_sibling();
        }
    }
    // A null node can still be queried in pugixml: its text is empty and as_int gives 0. A missing
    // key thus reaches the tests as a wrong value.
    return {};
}

// sscanf returns how many numbers it stored, so anything but 4 means the text broke off or has
// another form. "{{2,4},{200,300}}" gives x 2, y 4, w 200, h 300.
bool parseRect(const std::string& text, Rect* rect) {
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &rect->x, &rect->y, &rect->w, &rect->h) ==
           4;
}

// Problems are reported with EXPECT, since ASSERT can only be used in functions that return void.
// After a failed load the sheet is returned with empty fields and no frames.
Sheet readSheet() {
    Sheet sheet;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(packPath(kPlist).c_str());
    EXPECT_TRUE(result) << result.description();
    const pugi::xml_node root = document.child("plist").child("dict");
    const pugi::xml_node metadata = valueOf(root, "metadata");
    sheet.formatVersion = valueOf(metadata, "format").text().as_int();
    sheet.texture = valueOf(metadata, "textureFileName").text().get();
    sheet.size = valueOf(metadata, "size").text().get();
    const pugi::xml_node frames = valueOf(root, "frames");
    // Keys and values alternate as siblings; asking for the next "key" steps over the dict in
    // between.
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node dict = key.next_sibling();
        Frame frame;
        EXPECT_TRUE(parseRect(valueOf(dict, "frame").text().get(), &frame.rect)) << key.text();
        // A plist boolean is an empty element, so its value is the element's name. A missing entry
        // has an empty name and counts as rotated, which the frame test then rejects.
        frame.rotated = std::string(valueOf(dict, "rotated").name()) != "false";
        frame.offset = valueOf(dict, "offset").text().get();
        frame.sourceSize = valueOf(dict, "sourceSize").text().get();
        sheet.frames[key.text().get()] = frame;
    }
    return sheet;
}

// 4 suits of 13 ranks, z01.png and 4 particles make 57 names. Ranks have two digits, from
// "s01.png" to "s13.png" for the first suit.
std::set<std::string> expectedNames() {
    std::set<std::string> names;
    for (const char suit : {'s', 'h', 'c', 'd'}) {
        for (int rank = 1; rank <= 13; ++rank) {
            char name[16];
            std::snprintf(name, sizeof name, "%c%02d.png", suit, rank);
            names.insert(name);
        }
    }
    names.insert("z01.png");
    for (int kind = 0; kind < 4; ++kind) {
        names.insert("particle_" + std::to_string(kind) + ".png");
    }
    return names;
}

class PackSpriteSheet : public ::testing::Test {
  protected:
    // Runs once for all tests of the suite, so the texture is decoded a single time. The sheet
    // must be read first because it names the texture. The tests share both objects and only read
    // them.
    static void SetUpTestSuite() {
        sheet_ = new Sheet(readSheet());
        texture_ = new std::optional<Picture>(loadPicture(sheet_->texture));
    }
    static void TearDownTestSuite() {
        delete sheet_;
        delete texture_;
    }
    static Sheet* sheet_;
    static std::optional<Picture>* texture_;
};

Sheet* PackSpriteSheet::sheet_ = nullptr;
std::optional<Picture>* PackSpriteSheet::texture_ = nullptr;

TEST_F(PackSpriteSheet, IsFormatTwoWithItsTexture) {
    EXPECT_EQ(sheet_->formatVersion, 2);
    EXPECT_EQ(sheet_->texture, "SolitaireType-0001-default.png");
    ASSERT_TRUE(texture_->has_value());
    const Picture& texture = **texture_;
    // The plist writes sizes without spaces, so a texture of 512 by 256 must read "{512,256}".
    EXPECT_EQ(sheet_->size,
              "{" + std::to_string(texture.width) + "," + std::to_string(texture.height) + "}");
}

TEST_F(PackSpriteSheet, HasExactlyTheFiftySevenFrames) {
    std::set<std::string> names;
    for (const auto& [name, frame] : sheet_->frames) {
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 57u);
    // Comparing whole sets catches a missing name as well as an extra one.
    EXPECT_EQ(names, expectedNames());
}

TEST_F(PackSpriteSheet, FramesHaveTheirSizesAndLieInsideTheTexture) {
    ASSERT_TRUE(texture_->has_value());
    const Picture& texture = **texture_;
    for (const auto& [name, frame] : sheet_->frames) {
        SCOPED_TRACE(name);
        const Rect& r = frame.rect;
        if (name.starts_with("particle_")) {
            EXPECT_EQ(r.w, r.h) << "particles turn with their ray";
            EXPECT_GE(r.w, 16);
        } else {
            // Cards are 100 x 150 units.
            EXPECT_EQ(r.w, 200);
            // Two pixels per unit: 150 units are 300 pixels.
            EXPECT_EQ(r.h, 300);
        }
        EXPECT_FALSE(frame.rotated);
        // With no offset and a source size equal to the rectangle, the frame was not trimmed when
        // it was packed.
        EXPECT_EQ(frame.offset, "{0,0}");
        EXPECT_EQ(frame.sourceSize, "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}");
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        // The right and bottom edges are exclusive, so a frame may end exactly at the texture's
        // border.
        EXPECT_LE(r.x + r.w, texture.width);
        EXPECT_LE(r.y + r.h, texture.height);
    }
}

TEST_F(PackSpriteSheet, FramesDoNotOverlap) {
    for (auto a = sheet_->frames.begin(); a != sheet_->frames.end(); ++a) {
        // Starting after a compares each pair once and no frame with itself: 57 frames make 57 *
        // 56 / 2 = 1596 pairs.
        for (auto b = std::next(a); b != sheet_->frames.end(); ++b) {
            const Rect& p = a->second.rect;
            const Rect& q = b->second.rect;
            // Two rectangles are apart if one ends before the other starts on either axis.
            // Touching is allowed: x 0 with width 200 and x 200 are apart.
            const bool apart =
                p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
            EXPECT_TRUE(apart) << a->first << " and " << b->first;
        }
    }
}

// No pixel passes both ink tests, as red needs r above 150 and black r below 80. The alpha limit
// leaves out mostly transparent edge pixels.
bool isRedInk(Pixel p) {
    return p.a > 200 && p.r > 150 && p.g < 90 && p.b < 90;
}
bool isBlackInk(Pixel p) {
    return p.a > 200 && p.r < 80 && p.g < 80 && p.b < 80;
}

// Overlapped cards show only their top 40 units (columns) or their left 40 units (the waste
// fan): the rank and suit must be there, in the suit's colour.
TEST_F(PackSpriteSheet, FacesShowRankAndSuitInTheVisibleCorner) {
    ASSERT_TRUE(texture_->has_value());
    const Picture& texture = **texture_;
    for (const auto& [name, frame] : sheet_->frames) {
        if (name.starts_with("particle_") || name == "z01.png") {
            continue;
        }
        SCOPED_TRACE(name);
        // The first letter of the name is the suit; h and d are the red ones.
        const bool red = name[0] == 'h' || name[0] == 'd';
        const Rect& r = frame.rect;
        const int corner = 80;  // 40 units
        // The corner has 80 * 80 = 6400 pixels, so more than 400 means that over 6 % of it is ink.
        const int inSuitColour =
            texture.count(r.x, r.y, corner, corner, red ? isRedInk : isBlackInk);
        // The other colour is searched in the whole frame, not just in the corner, and a single
        // pixel of it fails the test.
        const int inOtherColour = texture.count(r.x, r.y, r.w, r.h, red ? isBlackInk : isRedInk);
        EXPECT_GT(inSuitColour, 400);
        EXPECT_EQ(inOtherColour, 0);
        // The face is opaque in the middle; the rounded corner lets the table show through.
        EXPECT_EQ(texture.at(r.x + r.w / 2, r.y + r.h / 2).a, 255);
        EXPECT_LT(texture.at(r.x, r.y).a, 64);
    }
}

// Piles stand 45 units apart and cards are shown at scale 0.5: within a frame the card may
// cover at most the middle 90 of its 100 units, or neighbouring columns would overlap.
TEST_F(PackSpriteSheet, CardsLeaveRoomForTheirNeighbours) {
    ASSERT_TRUE(texture_->has_value());
    const Picture& texture = **texture_;
    // Even the faintest pixel counts here, unlike in the ink tests, so soft edges and shadows must
    // stay out of the margin too.
    const auto opaque = [](Pixel p) { return p.a > 0; };
    for (const auto& [name, frame] : sheet_->frames) {
        // Only particles are exempt; z01.png must keep the margins like the faces.
        if (name.starts_with("particle_")) {
            continue;
        }
        SCOPED_TRACE(name);
        const Rect& r = frame.rect;
        const int margin = 10;  // 5 units
        EXPECT_EQ(texture.count(r.x, r.y, margin, r.h, opaque), 0);
        // The right strip starts at r.x + 190 for a width of 200. Together the strips leave 180
        // pixels, or 90 units.
        EXPECT_EQ(texture.count(r.x + r.w - margin, r.y, margin, r.h, opaque), 0);
    }
}

TEST_F(PackSpriteSheet, EveryFrameHasItsOwnPicture) {
    ASSERT_TRUE(texture_->has_value());
    const Picture& texture = **texture_;
    // The key is the complete pixel data, so only frames that agree in every byte collide; the
    // value is the name of the first one seen.
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const auto& [name, frame] : sheet_->frames) {
        const Rect& r = frame.rect;
        std::vector<std::uint8_t> pixels;
        for (int y = r.y; y < r.y + r.h; ++y) {
            // Rows of the texture are wider than the frame, so each row of the frame is picked out
            // at its own offset.
            const auto* row =
                texture.rgba.data() +
                (static_cast<std::size_t>(y) * texture.width + static_cast<std::size_t>(r.x)) * 4;
            pixels.insert(pixels.end(), row, row + static_cast<std::size_t>(r.w) * 4);
        }
        // emplace leaves an existing entry alone, so on a collision the iterator points at the
        // earlier frame, whose name goes into the message.
        const auto [it, added] = seen.emplace(std::move(pixels), name);
        EXPECT_TRUE(added) << name << " looks exactly like " << it->second;
    }
}

}  // namespace
}  // namespace assets_test
