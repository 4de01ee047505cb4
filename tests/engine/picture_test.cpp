/*
 * Checks how pictures become sprites and what those sprites draw. A test creates a sprite from a
 * file, a rectangle or a sheet's frame, adds it to the fixture's scene and looks at the draw
 * command the stage builds for it. Sizes and positions are in design units, while source
 * rectangles and texture coordinates are in picture pixels, two to a unit here. Missing pictures
 * and frames are followed through the context's log as well. The last test reads the size from a
 * JPEG header and needs no context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/image_header.h"
#include "engine/image_view.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using engine::DrawCommand;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using Lines = std::vector<std::string>;

// A context whose asset root is tests/engine/data: picture.png (200 x 100 px), sheet.png
// (256 x 128 px) and sheet.plist (card_1.png, card_2.png rotated, particle_0.png trimmed).
class PictureTest : public ::testing::Test {
  protected:
    // A 640 x 960 view over a 320 x 480 design area gives two pixels to a unit, and the content
    // scale factor of 2 says the same of the pictures: 200 pixels make 100 units.
    PictureTest() : context_(config()) {
        auto view = std::make_unique<engine::View>("test", Size(640, 960));
        view->setDesignResolutionSize(320, 480);
        view->setContentScaleFactor(2.0f);
        context_.setView(std::move(view));
        scene_ = engine::Scene::create();
        context_.stage().runWithScene(scene_);
    }
    static engine::Context::Config config() {
        engine::Context::Config c;
        c.assetRoot = std::string(KLONDIKE_SOURCE_DIR) + "/tests/engine/data";
        return c;
    }
    // The one command that node drew.
    const DrawCommand& drawnBy(const engine::Node* node) {
        // The list is built anew on each call, so the node must be in the scene, with its position
        // and colour set, before this is called.
        const auto& commands = context_.stage().buildDrawList().commands();
        for (const DrawCommand& c : commands) {
            if (c.node == node) {
                return c;
            }
        }
        // The failure is recorded and an empty command returned, so the calling test goes on to
        // its other checks instead of using a null reference.
        ADD_FAILURE() << "nothing drawn";
        static DrawCommand none;
        return none;
    }

    engine::Context context_;
    engine::Scene* scene_ = nullptr;
};

// Corners are the result of float transforms, so they are compared with a tolerance and not for
// equality.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
}

TEST_F(PictureTest, APictureIsItsPixelSizeOverTheContentScale) {
    Sprite* sprite = Sprite::create("picture.png");
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->pixelWidth, 200);
    EXPECT_EQ(sprite->getTexture()->pixelHeight, 100);
    EXPECT_EQ(Sprite::create("picture.png")->getTexture(), sprite->getTexture()) << "shared";
    sprite->setPosition(160, 240);
    scene_->addChild(sprite);
    const DrawCommand& c = drawnBy(sprite);
    EXPECT_EQ(c.kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(c.source, Rect(0, 0, 200, 100));
    // Corner 0 is the bottom left and corner 2 the top right. The sprite is centred on (160, 240)
    // and measures 100 x 50, so they lie 50 and 25 units away on either side.
    expectNear(c.corners[0], {110, 215});
    expectNear(c.corners[2], {210, 265});
    // Texture coordinates count down from the picture's top, against the upward y of the design
    // area.
    EXPECT_EQ(c.texCoords[0], Vec2(0, 100)) << "bottom-left corner shows the picture's bottom";
}

TEST_F(PictureTest, ARectangleIsCutInDesignUnitsFromThePictureTop) {
    Sprite* sprite = Sprite::create("picture.png", Rect(10, 5, 50, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(50, 20));
    scene_->addChild(sprite);
    // Twice the design rectangle in every number: (10, 5, 50, 20) becomes (20, 10, 100, 40).
    EXPECT_EQ(drawnBy(sprite).source, Rect(20, 10, 100, 40));
}

TEST_F(PictureTest, AMissingPictureIsLoggedOnceAndLeavesAnEmptySprite) {
    Sprite* first = Sprite::create("missing/none.png");
    Sprite* second = Sprite::create("missing/none.png", Rect(0, 0, 10, 10));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isMissing());
    EXPECT_EQ(first->getContentSize(), Size::ZERO);
    EXPECT_EQ(second->getContentSize(), Size(10, 10)) << "the layout still gets its size";
    scene_->addChild(first);
    scene_->addChild(second);
    EXPECT_TRUE(context_.stage().buildDrawList().empty());
    // Two sprites asked for the same file, and still there is one line.
    EXPECT_EQ(context_.log().take(), Lines{"missing picture: missing/none.png"});
}

// The game names the sizes of the pictures its controls are made of: one that is missing keeps
// its size (and so its touch area), still draws nothing and is still logged once.
TEST_F(PictureTest, AMissingPictureKeepsTheSizeItIsExpectedToHave) {
    // Given in pixels like a real picture's size, so 640 x 80 becomes 320 x 40 units below.
    context_.textures().expectSize("missing/bar.png", 640, 80);
    context_.textures().expectSize("picture.png", 10, 10);  // a picture that is there wins
    Sprite* bar = Sprite::create("missing/bar.png");
    EXPECT_TRUE(bar->isMissing());
    EXPECT_EQ(bar->getContentSize(), Size(320, 40));
    EXPECT_EQ(Sprite::create("missing/other.png")->getContentSize(), Size::ZERO) << "not named";
    EXPECT_EQ(Sprite::create("picture.png")->getContentSize(), Size(100, 50));
    scene_->addChild(bar);
    EXPECT_TRUE(context_.stage().buildDrawList().empty());
    EXPECT_EQ(context_.log().take(),
              (Lines{"missing picture: missing/bar.png", "missing picture: missing/other.png"}));

    // A button of it can be pressed over its whole area.
    int pressed = 0;
    // Centred on (160, 100), an item of 320 x 40 covers x from 0 to 320 and y from 80 to 120. The
    // points (5, 85) and (315, 115) are near opposite corners, and (160, 125) is just above the
    // top edge.
    auto* item = engine::MenuItemImage::create("missing/bar.png", "missing/bar.png",
                                               [&](engine::MenuItem*) { ++pressed; });
    item->setPosition(Vec2(160, 100));
    auto* menu = engine::Menu::create({item});
    // With the menu at the origin, the item's position is also its place in the design area.
    menu->setPosition(Vec2::ZERO);
    scene_->addChild(menu);
    for (const Vec2 point : {Vec2(160, 100), Vec2(5, 85), Vec2(315, 115)}) {
        // Touches arrive in view pixels, so the design points are converted first.
        const Vec2 pixel = context_.view()->designToPixel(point);
        context_.events().touchBegan(pixel);
        context_.events().touchEnded(pixel);
    }
    EXPECT_EQ(pressed, 3);
    const Vec2 outside = context_.view()->designToPixel(Vec2(160, 125));
    context_.events().touchBegan(outside);
    context_.events().touchEnded(outside);
    EXPECT_EQ(pressed, 3) << "only over its area";
}

// Without a picture but with a size, a sprite draws a filled rectangle in its own colour, with its
// opacity as the alpha. This differs from a missing picture, which draws nothing even when it has
// a size.
TEST_F(PictureTest, AnEmptySpriteWithARectangleIsAPlainRectangle) {
    Sprite* dim = Sprite::create();
    dim->setTextureRect(Rect(0, 0, 320, 480));
    dim->setPosition(160, 240);
    dim->setColor(engine::Color3::BLACK);
    dim->setOpacity(128);
    scene_->addChild(dim);
    const DrawCommand& c = drawnBy(dim);
    EXPECT_EQ(c.kind, DrawCommand::Kind::FillRect);
    EXPECT_EQ(c.color, engine::Color4(0, 0, 0, 128));
    expectNear(c.corners[0], {0, 0});
    expectNear(c.corners[2], {320, 480});
    Sprite* rect = Sprite::createRect(Size(20, 10), engine::Color3(1, 2, 3));
    scene_->addChild(rect);
    EXPECT_EQ(drawnBy(rect).color, engine::Color4(1, 2, 3, 255));
}

TEST_F(PictureTest, FramesComeFromTheSheet) {
    ASSERT_TRUE(context_.frames().addFramesFromFile("sheet.plist"));
    EXPECT_EQ(context_.frames().size(), 3u);
    const engine::SpriteFrame* card = context_.frames().find("card_1.png");
    ASSERT_NE(card, nullptr);
    // The frame keeps the sheet's pixels; only the sprite made from it divides by the content
    // scale, 100 x 120 to 50 x 60.
    EXPECT_EQ(card->rect, Rect(0, 0, 100, 120));
    EXPECT_FALSE(card->rotated);
    EXPECT_EQ(card->textureFile, "sheet.png");
    ASSERT_NE(card->texture, nullptr);
    EXPECT_EQ(card->texture->pixelWidth, 256);
    Sprite* sprite = Sprite::createWithFrameName("card_1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(50, 60));
    EXPECT_EQ(sprite->pictureName(), "card_1.png");
    EXPECT_TRUE(context_.log().take().empty());
}

TEST_F(PictureTest, ARotatedFrameIsMappedBackUpright) {
    ASSERT_TRUE(context_.frames().addFramesFromFile("sheet.plist"));
    Sprite* sprite = Sprite::createWithFrameName("card_2.png");
    EXPECT_EQ(sprite->getContentSize(), Size(50, 60));
    // With the anchor and position at zero, the corners can be read as distances from the sprite's
    // own bottom left.
    sprite->setAnchorPoint(Vec2::ZERO);
    scene_->addChild(sprite);
    const DrawCommand& c = drawnBy(sprite);
    EXPECT_TRUE(c.rotated);
    EXPECT_EQ(c.source, Rect(100, 0, 120, 100)) << "the sheet holds it 120 wide, 100 high";
    expectNear(c.corners[2], {50, 60});
    // The picture was turned clockwise into the sheet: its left edge runs along the top.
    EXPECT_EQ(c.texCoords[0], Vec2(100, 0));
    // Up the left edge, 60 units of the sprite are 120 pixels to the right in the sheet (100 to
    // 220); along the bottom edge, 50 units are 100 pixels down (0 to 100).
    EXPECT_EQ(c.texCoords[3], Vec2(220, 0));
    EXPECT_EQ(c.texCoords[1], Vec2(100, 100));
}

TEST_F(PictureTest, ATrimmedFrameIsDrawnAtItsOffset) {
    ASSERT_TRUE(context_.frames().addFramesFromFile("sheet.plist"));
    Sprite* particle = Sprite::createWithFrameName("particle_0.png");
    EXPECT_EQ(particle->getContentSize(), Size(16, 16)) << "the untrimmed size";
    particle->setAnchorPoint(Vec2::ZERO);
    scene_->addChild(particle);
    const DrawCommand& c = drawnBy(particle);
    // The trimmed part is 10 x 8 units and its centre is (9, 7.5), while the full 16 x 16 frame
    // has its centre at (8, 8). The frame's offset is thus (1, -0.5) units, measured between
    // centres.
    expectNear(c.corners[0], {4.0f, 3.5f});
    expectNear(c.corners[2], {14.0f, 11.5f});
}

TEST_F(PictureTest, UnknownFramesAndMissingSheetsAreLoggedWithoutACrash) {
    EXPECT_FALSE(context_.frames().addFramesFromFile("nowhere.plist"));
    Sprite* a = Sprite::createWithFrameName("card_9.png");
    Sprite* b = Sprite::createWithFrameName("card_9.png");
    EXPECT_TRUE(a->isMissing());
    EXPECT_EQ(b->getContentSize(), Size::ZERO);
    scene_->addChild(a);
    EXPECT_TRUE(context_.stage().buildDrawList().empty());
    EXPECT_EQ(context_.log().take(),
              (Lines{"missing sprite sheet: nowhere.plist", "unknown frame: card_9.png"}));
    // Text that breaks off inside a key is refused as a whole and must not be read past its end.
    EXPECT_FALSE(context_.frames().addFramesFromText("<plist><dict><key>frames", "x.png"));
}

// A sheet may name its frame fields in this second way. The numbers are kept as written, in
// pixels, and the rectangle keeps its 30 x 40 even though the frame is rotated.
TEST_F(PictureTest, FormatThreeKeysAreRead) {
    const char* xml = R"(<plist><dict><key>frames</key><dict>
        <key>a.png</key><dict>
          <key>textureRect</key><string>{{4,8},{30,40}}</string>
          <key>textureRotated</key><true/>
          <key>spriteOffset</key><string>{1,2}</string>
          <key>spriteSourceSize</key><string>{32,44}</string>
        </dict></dict>
        <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
      </dict></plist>)";
    ASSERT_TRUE(context_.frames().addFramesFromText(xml, "ignored.png"));
    const engine::SpriteFrame* frame = context_.frames().find("a.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rect, Rect(4, 8, 30, 40));
    EXPECT_TRUE(frame->rotated);
    EXPECT_EQ(frame->offset, Vec2(1, 2));
    EXPECT_EQ(frame->sourceSize, Size(32, 44));
}

TEST_F(PictureTest, AnImageViewTakesThePictureSize) {
    engine::ImageView* image = engine::ImageView::create("picture.png");
    EXPECT_EQ(image->getContentSize(), Size(100, 50));
    EXPECT_STREQ(image->kindName(), "imageView");
}

// A segment's length counts its own two bytes, so 6 covers the four letters and the reader can
// step from segment to segment to the frame header. There the height comes before the width:
// 0x01E0 is 480 and 0x0140 is 320.
TEST(ImageHeaderTest, ReadsJpegFrameHeadersBehindOtherSegments) {
    const unsigned char jpeg[] = {0xFF, 0xD8,                                     // start of image
                                  0xFF, 0xE0, 0x00, 0x06, 'J',  'F',  'I',  'F',  // APP0, length 6
                                  0xFF, 0xDB, 0x00, 0x03, 0x00,  // quantisation table stub
                                  0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x01, 0xE0, 0x01,
                                  0x40,  // progressive frame 320 x 480
                                  0x01, 0x01, 0x11, 0x00};
    int w = 0, h = 0;
    ASSERT_TRUE(engine::ImageHeader::readSize(jpeg, sizeof jpeg, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 480);
    // The scan starts with no frame header before it, so there is no size to find.
    const unsigned char noFrame[] = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};
    EXPECT_FALSE(engine::ImageHeader::readSize(noFrame, sizeof noFrame, w, h));
    const unsigned char text[] = "not a picture at all, just text";
    EXPECT_FALSE(engine::ImageHeader::readSize(text, sizeof text, w, h));
}

}  // namespace
