// The node tree drawn offscreen through the software renderer: pixels checked where they matter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/context.h"
#include "engine/decoded_picture_store.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/label_cache.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/picture_file.h"
#include "engine/sdl/sdl_font_backend.h"
#include "engine/sdl/sdl_picture_decoder.h"
#include "engine/software/software_renderer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/view.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr Color3 kRed(255, 0, 0);
constexpr Color3 kBlue(0, 0, 255);
constexpr Color3 kWhite(255, 255, 255);
constexpr Color3 kBlack(0, 0, 0);

// A software renderer with pictures and labels of its own.
struct SoftwareDrawing {
    explicit SoftwareDrawing(FontLibrary& fonts) : labels(fonts) {}
    DecodedPictureStore pictures{SdlPictureDecoder::get()};
    LabelCache labels;
    SoftwareRenderer renderer{pictures, labels};
};

Picture solid(int w, int h, uint32_t argb) {
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(w * h, argb);
    return p;
}

// A phone frame of 720 x 1280 pixels showing 320 x 568.9 design units, pictures at content
// scale 2 (so a 40-pixel picture is 20 units, drawn 45 pixels wide), with pictures written for
// the test into a fresh asset folder.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Context::Config config;
        config.assetRoot = root_.string();
        context_ = std::make_unique<Context>(config);
        context_->setView(std::make_unique<View>("test", Size(720, 1280)));
        context_->view()->setContentScaleFactor(2.0f);
        context_->view()->setDesignResolutionSize(320, 1280 * 320 / 720.0f);
        fonts_ = std::make_unique<FontLibrary>();
        backend_ = std::make_unique<SdlFontBackend>(*fonts_);
        context_->setFontBackend(backend_.get());
        target_ = std::make_unique<OffscreenTarget>(*fonts_, 720, 1280);
        scene_ = Scene::create();
        context_->stage().runWithScene(scene_);
        context_->stage().step(1.0f / 60);
    }

    void TearDown() override {
        target_.reset();
        context_.reset();
    }

    void write(const std::string& name, const Picture& picture) {
        ASSERT_TRUE(savePicturePng(picture, (root_ / name).string()));
    }

    // A sprite of a 40 x 40 pixel picture in one colour, placed at x, y.
    Sprite* square(const std::string& name, uint32_t argb, float x, float y, int z = 0) {
        if (!fs::exists(root_ / name)) {
            write(name, solid(40, 40, argb));
        }
        Sprite* sprite = Sprite::create(name);
        sprite->setPosition(x, y);
        scene_->addChild(sprite, z);
        return sprite;
    }

    Color3 at(float x, float y) {
        target_->render(context_->stage());
        Vec2 p = context_->view()->designToPixel(Vec2(x, y));
        return target_->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Pixels in the design rectangle brighter than threshold on every channel.
    int brightPixels(const Rect& area, int threshold = 128) {
        target_->render(context_->stage());
        Vec2 a = context_->view()->designToPixel(Vec2(area.minX(), area.maxY()));
        Vec2 b = context_->view()->designToPixel(Vec2(area.maxX(), area.minY()));
        int count = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
                Color3 c = target_->pixel(x, y);
                count += c.r > threshold && c.g > threshold && c.b > threshold;
            }
        }
        return count;
    }

    const klondike::testing::TempDir temp_{"klondike-render"};
    const fs::path root_ = temp_.path();
    std::unique_ptr<Context> context_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlFontBackend> backend_;
    std::unique_ptr<OffscreenTarget> target_;
    Scene* scene_ = nullptr;
};

TEST_F(RenderTest, SpriteShowsItsColourAtItsPlaceAndNowhereElse) {
    Sprite* red = square("red.png", 0xffff0000, 100, 200);
    EXPECT_EQ(red->getContentSize(), Size(20, 20));
    EXPECT_EQ(at(100, 200), kRed);
    EXPECT_EQ(at(91, 209), kRed) << "inside the 20-unit square";
    EXPECT_EQ(at(111, 200), kBlack) << "right of it";
    EXPECT_EQ(at(100, 189), kBlack) << "below it";
}

TEST_F(RenderTest, TintAndOpacityCascadeDownTheTree) {
    Node* parent = Node::create();
    parent->setColor(Color3(255, 0, 0));
    parent->setOpacity(128);
    scene_->addChild(parent);
    write("white.png", solid(40, 40, 0xffffffff));
    Sprite* white = Sprite::create("white.png");
    white->setPosition(160, 300);
    parent->addChild(white);
    Color3 c = at(160, 300);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    EXPECT_NEAR(c.r, 128, 1) << "half opaque red over black";

    white->setColor(Color3(128, 128, 128));
    parent->setOpacity(255);
    EXPECT_NEAR(at(160, 300).r, 128, 1) << "the child's own tint multiplies the parent's";
}

TEST_F(RenderTest, LaterAndHigherZOrderDrawOnTop) {
    Sprite* red = square("red.png", 0xffff0000, 100, 100, 1);
    Sprite* blue = square("blue.png", 0xff0000ff, 105, 100, 0);
    EXPECT_EQ(at(103, 100), kRed);
    blue->setLocalZOrder(2);
    EXPECT_EQ(at(103, 100), kBlue);
    red->setLocalZOrder(2);  // equal z: the latest arrival goes on top
    EXPECT_EQ(at(103, 100), kRed);
}

TEST_F(RenderTest, RotatedSpriteTurnsClockwise) {
    // Left half red, right half blue; a quarter turn clockwise puts the red half on top.
    Picture halves = solid(40, 40, 0xff0000ff);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 20; ++x) {
            halves.pixels[y * 40 + x] = 0xffff0000;
        }
    }
    write("halves.png", halves);
    Sprite* sprite = Sprite::create("halves.png");
    sprite->setPosition(160, 300);
    scene_->addChild(sprite);
    EXPECT_EQ(at(155, 300), kRed);
    EXPECT_EQ(at(165, 300), kBlue);
    sprite->setRotation(90);
    EXPECT_EQ(at(160, 305), kRed);
    EXPECT_EQ(at(160, 295), kBlue);
    sprite->setRotation(45);
    EXPECT_EQ(at(160, 316), kBlack) << "above the top corner (14.1 units up)";
    EXPECT_EQ(at(160, 313), kRed) << "just below the top corner";
    EXPECT_EQ(at(160, 306), kRed);
}

TEST_F(RenderTest, TurnSqueezesAboutTheAnchorAndMirrorsPastZero) {
    Picture halves = solid(40, 40, 0xff0000ff);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 20; ++x) {
            halves.pixels[y * 40 + x] = 0xffff0000;
        }
    }
    write("halves.png", halves);
    Sprite* card = Sprite::create("halves.png");
    card->setPosition(160, 300);
    scene_->addChild(card);
    card->setTurn(0.5f);  // 10 units wide now
    EXPECT_EQ(at(157, 300), kRed);
    EXPECT_EQ(at(163, 300), kBlue);
    EXPECT_EQ(at(153, 300), kBlack) << "outside the squeezed width";
    card->setTurn(-0.5f);  // the back half of the turn: mirrored
    EXPECT_EQ(at(157, 300), kBlue);
    EXPECT_EQ(at(163, 300), kRed);
    card->setTurn(0.0f);
    EXPECT_EQ(at(160, 300), kBlack) << "edge on: nothing";
}

TEST_F(RenderTest, RotatedSheetFrameShowsUpright) {
    // The sheet holds the frame turned a quarter clockwise: the picture's top (red) lies along
    // the sheet's right side.
    Picture sheet = solid(40, 20, 0xff0000ff);
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x) {
            sheet.pixels[y * 40 + x] = 0xffff0000;
        }
    }
    write("sheet.png", sheet);
    const char* plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>tall.png</key><dict>
<key>frame</key><string>{{0,0},{20,40}}</string>
<key>offset</key><string>{0,0}</string>
<key>rotated</key><true/>
<key>sourceSize</key><string>{20,40}</string>
</dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)";
    ASSERT_TRUE(context_->frames().addFramesFromText(plist, "sheet.png"));
    Sprite* tall = Sprite::createWithFrameName("tall.png");
    ASSERT_EQ(tall->getContentSize(), Size(10, 20));
    tall->setPosition(160, 300);
    scene_->addChild(tall);
    EXPECT_EQ(at(160, 305), kRed) << "the top half is the picture's top";
    EXPECT_EQ(at(160, 295), kBlue);
}

TEST_F(RenderTest, UntexturedRectAndMissingPicture) {
    Sprite* rect = Sprite::createRect(Size(30, 10), Color3(0, 255, 0));
    rect->setPosition(100, 100);
    scene_->addChild(rect);
    Sprite* missing = Sprite::create("nowhere.png");
    missing->setPosition(200, 100);
    scene_->addChild(missing);
    EXPECT_EQ(at(112, 103), Color3(0, 255, 0));
    EXPECT_EQ(at(200, 100), kBlack);
}

TEST_F(RenderTest, ScrollViewClipsItsContent) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 50));
    view->setInnerContainerSize(Size(100, 200));
    view->setPosition(50, 300);
    scene_->addChild(view);
    Sprite* tall = Sprite::createRect(Size(100, 200), kWhite);
    tall->setAnchorPoint(Vec2::ZERO);
    view->addChild(tall);
    EXPECT_EQ(at(100, 325), kWhite) << "inside the window";
    EXPECT_EQ(at(100, 355), kBlack) << "above the window: clipped";
    EXPECT_EQ(at(100, 295), kBlack) << "below the window: clipped";
}

TEST_F(RenderTest, JapaneseLabelShowsGlyphsInTheFallbackFont) {
    Label* label = Label::create("日本語のテキスト", "HiraKakuProN-W6", 20);
    label->setPosition(160, 300);
    scene_->addChild(label);
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 100);
    EXPECT_LT(size.width, 200) << "eight full-width characters of 20 units";
    Rect box(160 - size.width / 2, 300 - size.height / 2, size.width, size.height);
    int lit = brightPixels(box);
    // Real glyphs: many strokes, but far from a filled box.
    EXPECT_GT(lit, 2000);
    EXPECT_LT(lit, box.size.width * box.size.height * 2.25f * 2.25f * 0.6f);

    FontFace face = fonts_->faceFor("HiraKakuProN-W6", "日本語");
    EXPECT_NE(face.file.find("fonts"), std::string::npos);
    EXPECT_EQ(face.family, fonts_->faceFor("NoSuchFamily", "Hello").family)
        << "a missing family gives way to the fallback";
}

TEST_F(RenderTest, InstalledFamilyIsKeptUnlessItLacksACharacter) {
    FontFace latin = fonts_->faceFor("DejaVu Sans", "Hello");
    EXPECT_EQ(latin.family, "DejaVu Sans");
    FontFace mixed = fonts_->faceFor("DejaVu Sans", "Hello 日本");
    EXPECT_NE(mixed.family, "DejaVu Sans") << "DejaVu has no kanji";
    FontFace fallback = fonts_->faceFor("NoSuchFamily", "日本");
    EXPECT_EQ(mixed.file, fallback.file);
}

TEST_F(RenderTest, LabelTakesTheNodeColour) {
    Label* label = Label::create("MMMM", "DejaVu Sans", 24);
    label->setColor(Color3(0, 255, 0));
    label->setPosition(160, 300);
    scene_->addChild(label);
    target_->render(context_->stage());
    Size size = label->getContentSize();
    Vec2 a = context_->view()->designToPixel(Vec2(160 - size.width / 2, 300 + size.height / 2));
    Vec2 b = context_->view()->designToPixel(Vec2(160 + size.width / 2, 300 - size.height / 2));
    int green = 0, other = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            Color3 c = target_->pixel(x, y);
            green += c.g > 200 && c.r == 0 && c.b == 0;
            other += c.r > 0 || c.b > 0;
        }
    }
    EXPECT_GT(green, 500);
    EXPECT_EQ(other, 0);
}

TEST_F(RenderTest, SameSceneGivesTheSameBytesAndPng) {
    square("red.png", 0x80ff0000, 100, 200);
    Sprite* turned = square("blue.png", 0xff0000ff, 110, 205);
    turned->setRotation(30);
    Label* label = Label::create("Klondike クロンダイク", "HiraKakuProN-W6", 18);
    label->setPosition(160, 400);
    scene_->addChild(label);
    target_->render(context_->stage());
    std::vector<uint32_t> first = target_->pixels();
    ASSERT_TRUE(target_->savePng((root_ / "a.png").string()));
    OffscreenTarget again(*fonts_, 720, 1280);
    again.render(context_->stage());
    EXPECT_EQ(first, again.pixels());
    ASSERT_TRUE(again.savePng((root_ / "b.png").string()));
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(root_ / "a.png"), bytes(root_ / "b.png"));
}

TEST_F(RenderTest, IncrementalFramesMatchWholeFrames) {
    // One renderer redraws only what changed, into a buffer it keeps; the other draws every
    // frame whole. After each change the two must agree on every pixel.
    std::vector<uint32_t> kept(720 * 1280), whole(720 * 1280);
    SoftwareDrawing incrementalDrawing(*fonts_), fullDrawing(*fonts_);
    SoftwareRenderer& incremental = incrementalDrawing.renderer;
    SoftwareRenderer& full = fullDrawing.renderer;
    incremental.setIncremental(true);
    incremental.setTarget(kept.data(), 720, 1280, 720);
    full.setTarget(whole.data(), 720, 1280, 720);

    Sprite* red = square("red.png", 0xffff0000, 100, 200);
    Sprite* blue = square("blue.png", 0x800000ff, 110, 205, 1);
    Label* clock = Label::create("00:00", "DejaVu Sans", 14);
    clock->setPosition(280, 20);
    scene_->addChild(clock);
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 50));
    view->setInnerContainerSize(Size(100, 200));
    view->setPosition(50, 400);
    scene_->addChild(view);
    Sprite* inside = Sprite::createRect(Size(60, 180), kWhite);
    inside->setAnchorPoint(Vec2::ZERO);
    view->addChild(inside);

    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { clock->setString("00:01"); },
        [&] { red->setPosition(140, 260); },
        [&] { red->setLocalZOrder(3); },  // raised above blue: only red's place changes
        [&] { blue->setOpacity(40); },
        [] {},
        [&] { inside->setPositionY(-60); },
        [&] { blue->removeFromParent(); },
        [&] { square("green.png", 0xff00ff00, 20, 20, 5); },
        [&] { clock->setString("10:59"); },
    };
    for (size_t step = 0; step < changes.size(); ++step) {
        changes[step]();
        context_->stage().draw(incremental);
        context_->stage().draw(full);
        ASSERT_EQ(kept, whole) << "after change " << step;
        if (step == 5) {
            EXPECT_TRUE(incremental.lastDamage().empty()) << "nothing changed, nothing drawn";
        }
        if (step == 1) {
            const PixelRect& d = incremental.lastDamage();
            EXPECT_LT((d.x1 - d.x0) * (d.y1 - d.y0), 720 * 1280 / 20) << "only around the label";
        }
    }
}

// A picture that grows gets its larger copies from the file decoded when it first showed, kept
// for a while after its last use (so the file is not decoded again on the way up), then let go.
TEST_F(RenderTest, AGrowingPictureIsResampledFromTheFileDecodedForItsFirstSize) {
    Sprite* red = square("grow.png", 0xffff0000, 160, 300);
    red->setScale(0.2f);
    EXPECT_EQ(at(160, 300), kRed);
    fs::remove(root_ / "grow.png");
    red->setScale(1.0f);  // five times the size: a new copy
    EXPECT_EQ(at(160, 300), kRed);
    EXPECT_EQ(at(169, 309), kRed) << "the corner of the full-size square";

    red->setVisible(false);
    for (int frame = 0; frame < 61; ++frame) {
        target_->render(context_->stage());
    }
    red->setVisible(true);
    red->setScale(2.0f);  // another new copy, long after the file was decoded
    EXPECT_EQ(at(160, 300), kBlack) << "the decoded file was let go, and the file is gone";
}

// Two renderers of one scene: one making pictures on helper threads and drawing only what
// changed, one making every copy at once and drawing every frame whole.
class BackgroundPicturesTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        background_ = std::make_unique<SoftwareDrawing>(*fonts_);
        background_->renderer.setIncremental(true);
        background_->pictures.setBackground(true);
        background_->renderer.setTarget(kept_.data(), 720, 1280, 720);
        exact_ = std::make_unique<SoftwareDrawing>(*fonts_);
        exact_->renderer.setTarget(whole_.data(), 720, 1280, 720);
    }
    void TearDown() override {
        background_.reset();
        exact_.reset();
        RenderTest::TearDown();
    }

    void drawBoth() {
        context_->stage().draw(background_->renderer);
        context_->stage().draw(exact_->renderer);
    }

    // A sprite of a 40 x 40 picture of red and blue columns (nothing alike at two sizes).
    Sprite* stripes(float scale) {
        Picture picture = solid(40, 40, 0xffff0000);
        for (int y = 0; y < 40; ++y) {
            for (int x = 1; x < 40; x += 2) {
                picture.pixels[y * 40 + x] = 0xff0000ff;
            }
        }
        write("stripes.png", picture);
        Sprite* sprite = Sprite::create("stripes.png");
        sprite->setPosition(160, 300);
        sprite->setScale(scale);
        scene_->addChild(sprite);
        return sprite;
    }

    std::vector<uint32_t> kept_ = std::vector<uint32_t>(720 * 1280);
    std::vector<uint32_t> whole_ = std::vector<uint32_t>(720 * 1280);
    std::unique_ptr<SoftwareDrawing> background_;
    std::unique_ptr<SoftwareDrawing> exact_;
};

// The first frame is drawn complete; a picture first shown later appears once a helper has
// decoded it, drawn then though nothing moved, exactly as the other renderer draws it.
TEST_F(BackgroundPicturesTest, APictureFirstShownLaterAppearsOnceDecoded) {
    Sprite* first = square("red.png", 0xffff0000, 60, 100);
    drawBoth();
    EXPECT_EQ(kept_, whole_);
    EXPECT_FALSE(background_->pictures.isPreparing());

    first->setPosition(70, 100);
    stripes(0.5f);
    drawBoth();
    EXPECT_TRUE(background_->pictures.isPreparing());
    EXPECT_NE(kept_, whole_) << "not drawn before it is decoded";

    background_->pictures.finish();
    EXPECT_FALSE(background_->pictures.isPreparing());
    drawBoth();
    EXPECT_FALSE(background_->renderer.lastDamage().empty());
    EXPECT_EQ(kept_, whole_);
    drawBoth();
    EXPECT_TRUE(background_->renderer.lastDamage().empty());
}

// A picture grown past its copies is drawn from its largest copy until the helper's new copy is
// in, then drawn again though nothing moved.
TEST_F(BackgroundPicturesTest, AGrownPictureShowsItsHelperMadeCopyInALaterFrame) {
    Sprite* sprite = stripes(0.25f);
    drawBoth();
    EXPECT_EQ(kept_, whole_) << "the pictures of the first frame are made at once";

    sprite->setScale(2.0f);  // eight times the first size
    drawBoth();
    EXPECT_TRUE(background_->pictures.isPreparing());
    EXPECT_NE(kept_, whole_) << "drawn from the small copy meanwhile";

    background_->pictures.finish();
    drawBoth();
    EXPECT_FALSE(background_->renderer.lastDamage().empty())
        << "the new copy is drawn though nothing moved";
    EXPECT_EQ(kept_, whole_);
}

TEST_F(BackgroundPicturesTest, AnUnreadablePictureIsLoggedOnceAndDrawsNothing) {
    drawBoth();
    // A PNG whose header is whole (the size is known) but whose pixel data is cut off.
    write("whole.png", solid(40, 40, 0xffff0000));
    std::ifstream in(root_ / "whole.png", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::ofstream(root_ / "broken.png", std::ios::binary) << bytes.substr(0, 40);
    Sprite* broken = Sprite::create("broken.png");
    broken->setPosition(160, 300);
    scene_->addChild(broken);
    context_->log().take();
    for (int frame = 0; frame < 3; ++frame) {
        context_->stage().draw(background_->renderer);
        background_->pictures.finish();
    }
    const std::vector<std::string> lines = context_->log().take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot decode picture: broken.png"), std::string::npos) << lines[0];
    EXPECT_FALSE(background_->pictures.isPreparing());
}

// A picture that goes while a helper works on it takes the helper's work with it.
TEST_F(BackgroundPicturesTest, APictureRemovedWhileItsCopyIsMadeLeavesNothingBehind) {
    Sprite* red = square("red.png", 0xffff0000, 160, 300);
    red->setScale(0.2f);
    context_->stage().draw(background_->renderer);
    red->setScale(2.0f);
    context_->stage().draw(background_->renderer);
    ASSERT_TRUE(background_->pictures.isPreparing());

    red->removeFromParent();
    context_->stage().step(1.0f / 60);  // the sprite goes at the end of the frame
    context_->textures().clear();
    context_->stage().draw(background_->renderer);
    EXPECT_FALSE(background_->pictures.isPreparing());
}

}  // namespace
}  // namespace engine
