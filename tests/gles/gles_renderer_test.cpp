// The GPU renderer in a real OpenGL ES 2.0 context (Mesa's llvmpipe, no display needed), drawn
// beside the software renderer: the same pixels, batches, texture limits and lifetimes, and a
// lost context.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/color_layer.h"
#include "engine/context.h"
#include "engine/gles/gles_renderer.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/gpu_offscreen_target.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/picture_file.h"
#include "engine/sdl/sdl_font_backend.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "tests/gles/frame_comparison.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// As the screens comparison allows: the rounding of the two renderers, and a few texels chosen
// one over at the edges of scaled or turned pictures.
constexpr int kTolerance = 3;
// Of the 921600 pixels in a 720 x 1280 frame, at most 921 may lie beyond the tolerance.
constexpr double kMaxShareBeyond = 0.001;

// A picture with a gradient and an alpha edge, so that a texel taken one over shows.
Picture gradient(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The outermost ring of texels is half transparent and the inside opaque, so a sample
            // that slips over the edge changes the blend.
            uint32_t a = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 128 : 255;
            // The colours are already multiplied by alpha: at x = 45 of 90, red is 127 inside and
            // 127 * 128 / 255 = 63 on the border. Blue is an exclusive-or pattern that changes
            // from texel to texel; masking it with alpha keeps it no larger than alpha, as such
            // pixels require.
            uint32_t r = x * 255 / w * a / 255, g = y * 255 / h * a / 255, b = (x ^ y) & a;
            p.pixels.push_back((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    return p;
}

// A phone frame of 720 x 1280 pixels (320 x 568.9 design units, pictures at content scale 2)
// drawn by both renderers.
class GlesRendererTest : public ::testing::Test {
  protected:
    // Builds one context that both targets draw. The directory comes first because the context's
    // asset root is its path, and the view is installed before its scale and design size are set.
    void SetUp() override {
        dir_ = std::make_unique<klondike::testing::TempDir>("klondike-gles");
        root_ = dir_->path();
        Context::Config config;
        config.assetRoot = root_.string();
        context_ = std::make_unique<Context>(config);
        context_->setView(std::make_unique<View>("test", Size(720, 1280)));
        context_->view()->setContentScaleFactor(2.0f);
        context_->view()->setDesignResolutionSize(320, 1280 * 320 / 720.0f);
        fonts_ = std::make_unique<FontLibrary>();
        backend_ = std::make_unique<SdlFontBackend>(*fonts_);
        context_->setFontBackend(backend_.get());
        software_ = std::make_unique<OffscreenTarget>(*fonts_, 720, 1280);
        std::string error;
        gpu_ = GpuOffscreenTarget::open(*fonts_, 720, 1280, error);
        // A fatal failure in SetUp skips the test's body but not TearDown, so the members not yet
        // made are simply null there.
        ASSERT_NE(gpu_, nullptr) << "no OpenGL ES 2.0 context: " << error;
        scene_ = Scene::create();
        context_->stage().runWithScene(scene_);
        context_->stage().step(1.0f / 60);
        // Written into the asset root, where Sprite::create finds them by bare file name.
        ASSERT_TRUE(savePicturePng(gradient(90, 130), (root_ / "card.png").string()));
        ASSERT_TRUE(savePicturePng(gradient(40, 40), (root_ / "small.png").string()));
    }

    // The targets go before the context they drew. The context goes before the font backend, to
    // which it was given a plain pointer; backend and fonts are left to the member destructors.
    void TearDown() override {
        gpu_.reset();
        software_.reset();
        context_.reset();
        dir_.reset();
    }

  public:
    // Public because the scene cases are lambdas outside the class. The position is in design
    // units, and the returned pointer is borrowed: the sprite lives as a child of the scene.
    Sprite* sprite(const std::string& file, float x, float y) {
        Sprite* s = Sprite::create(file);
        s->setPosition(x, y);
        scene_->addChild(s);
        return s;
    }

  protected:
    // The size is fixed to that of both targets, so pixels must hold 720 * 1280 values, row after
    // row.
    static Picture asPicture(const std::vector<uint32_t>& pixels) {
        Picture p;
        p.width = 720;
        p.height = 1280;
        p.pixels = pixels;
        return p;
    }

    // Both renderers' frame of the stage now.
    klondike::tests::FrameDifference compareBoth(int tolerance = kTolerance) {
        // The stage is not stepped between the two renders, so both draw the same moment.
        software_->render(context_->stage());
        gpu_->render(context_->stage());
        return klondike::tests::compareFrames(asPicture(software_->pixels()),
                                              asPicture(gpu_->pixels()), tolerance);
    }

    // Renders afresh, then reads the pixel under a design point: x = 200 becomes 200 * 720 / 320 =
    // 450. The point must lie inside the frame, because the index is not checked.
    uint32_t gpuPixel(float x, float y) {
        gpu_->render(context_->stage());
        Vec2 p = context_->view()->designToPixel(Vec2(x, y));
        return gpu_->pixels()[static_cast<size_t>(p.y) * 720 + static_cast<size_t>(p.x)];
    }

    int logLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : context_->log().take()) {
            // Adds 0 or 1, so a line that holds the text twice still counts once.
            n += line.find(text) != std::string::npos;
        }
        return n;
    }

    std::unique_ptr<klondike::testing::TempDir> dir_;
    fs::path root_;
    std::unique_ptr<Context> context_;
    // Declared before the backend and both targets, which are built on it, so that it is destroyed
    // after them.
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlFontBackend> backend_;
    std::unique_ptr<OffscreenTarget> software_;
    std::unique_ptr<GpuOffscreenTarget> gpu_;
    // Borrowed from the stage that runs it; it must not be used once the context is gone.
    Scene* scene_ = nullptr;
};

// A scene to compare: build fills the empty scene, through the fixture's sprite() or directly. A
// std::function lets the cases be written as lambdas in the table.
struct SceneCase {
    const char* name;
    std::function<void(GlesRendererTest&, Scene*)> build;
};

class GlesSceneTest : public GlesRendererTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GlesSceneTest, DrawsWhatTheSoftwareRendererDraws) {
    GetParam().build(*this, scene_);
    const auto d = compareBoth();
    // Two blank frames would match perfectly, so the case must first show more than 500 pixels
    // that are not zero.
    size_t lit = 0;
    for (uint32_t p : software_->pixels()) {
        lit += p != 0;
    }
    ASSERT_GT(lit, 500u) << GetParam().name << ": the scene shows something";
    // A second comparison with no tolerance, used only in the failure message: it tells a few
    // strong differences from many faint ones.
    const auto any = compareBoth(0);
    EXPECT_LE(d.beyondShare(), kMaxShareBeyond)
        << GetParam().name << ": " << d.beyond << " pixels beyond " << kTolerance << ", "
        << any.beyond << " differ, largest " << d.largest;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GlesSceneTest,
    ::testing::Values(
        SceneCase{"unscaled at a half-pixel place",
                  [](GlesRendererTest& t, Scene*) { t.sprite("card.png", 100.2f, 200.5f); }},
        SceneCase{"scaled up and down, squeezed as in a card turn",
                  [](GlesRendererTest& t, Scene*) {
                      t.sprite("card.png", 60, 300)->setScale(1.37f);
                      t.sprite("card.png", 160, 300)->setScale(0.61f);
                      // Narrowed in x alone, as a card is midway through turning over: many texels
                      // fall on each pixel across, but not down.
                      t.sprite("card.png", 250, 300)->setScaleX(0.23f);
                  }},
        SceneCase{"turned by several angles",
                  [](GlesRendererTest& t, Scene*) {
                      // A quarter turn keeps the edges along the pixel grid; the other two angles
                      // make slanting edges, where the renderers must agree on which pixels are
                      // covered.
                      t.sprite("card.png", 80, 150)->setRotation(90);
                      t.sprite("card.png", 200, 150)->setRotation(33);
                      t.sprite("small.png", 280, 400)->setRotation(-140);
                  }},
        SceneCase{"tinted and half transparent, over a colour layer",
                  [](GlesRendererTest& t, Scene* scene) {
                      // The z order decides what covers what, not the order of adding: -1 puts
                      // this layer beneath the sprite, and 5 puts the last one over it.
                      scene->addChild(ColorLayer::create(Color4(30, 120, 60, 255)), -1);
                      Sprite* s = t.sprite("card.png", 160, 280);
                      s->setColor(Color3(255, 128, 40));
                      s->setOpacity(140);
                      scene->addChild(ColorLayer::create(Color4(0, 0, 0, 100), 200, 100), 5);
                  }},
        SceneCase{"labels, upright and turned",
                  [](GlesRendererTest&, Scene* scene) {
                      // Latin and Japanese characters in one string, so that both scripts go
                      // through the text drawing of both renderers.
                      Label* upright = Label::create("Score 1234 得点", "", 18);
                      upright->setPosition(160, 400);
                      upright->setColor(Color3(250, 220, 40));
                      scene->addChild(upright);
                      Label* turned = Label::create("Time 0:42", "", 14);
                      turned->setPosition(160, 200);
                      turned->setRotation(20);
                      scene->addChild(turned);
                  }},
        SceneCase{"clipped by a scroll view",
                  [](GlesRendererTest&, Scene* scene) {
                      ScrollView* view = ScrollView::create();
                      view->setContentSize(Size(100, 50));
                      view->setInnerContainerSize(Size(100, 70));
                      // The fractions put the clip edges between pixels, so both renderers must
                      // round them the same way. At content scale 2 the card is 65 units high
                      // against the view's 50, so there is something to cut off.
                      view->setPosition(50.3f, 300.7f);
                      scene->addChild(view);
                      Sprite* card = Sprite::create("card.png");
                      card->setAnchorPoint(Vec2::ZERO);
                      view->addChild(card);
                  }}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // Test names take only letters, digits and underscores, so "labels, upright and
            // turned" becomes "labels__upright_and_turned"; two names must not become equal this
            // way. The cast is needed because isalnum is undefined for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(GlesRendererTest, ConsecutiveQuadsOfOneTextureGoInOneDrawCall) {
    struct Case {
        const char* name;
        std::vector<const char*> files;  // "" is a colour layer
        int drawCalls;
    };
    // A call ends where the texture changes. Pictures taking turns therefore cost one call each,
    // and a colour layer splits two sprites that would otherwise share a call.
    const std::vector<Case> cases = {
        {"ten sprites of one picture", std::vector<const char*>(10, "card.png"), 1},
        {"two pictures taking turns", {"card.png", "small.png", "card.png", "small.png"}, 4},
        {"two runs of one picture each", {"card.png", "card.png", "small.png", "small.png"}, 2},
        {"a colour layer between two sprites", {"card.png", "", "card.png"}, 3},
    };
    for (const Case& c : cases) {
        scene_->removeAllChildren();
        float x = 40;
        for (const char* file : c.files) {
            if (*file == '\0') {
                scene_->addChild(ColorLayer::create(Color4(0, 0, 255, 128), 50, 50));
            } else {
                sprite(file, x, 300);
            }
            // The cards are 45 units wide and 25 apart, so they overlap: gathering quads by
            // texture to save calls would change what lies on top.
            x += 25;
        }
        gpu_->render(context_->stage());
        EXPECT_EQ(gpu_->renderer().lastDrawCalls(), c.drawCalls) << c.name;
    }
}

TEST_F(GlesRendererTest, IncrementalFramesMatchWholeFrames) {
    // The framebuffer keeps the last frame and the renderer redraws only what changed; after
    // each change the frame must be the one drawn whole.
    gpu_->renderer().setIncremental(true);
    Sprite* card = sprite("card.png", 100, 300);
    // Overlaps the first card, so raising that one later really changes pixels.
    Sprite* other = sprite("card.png", 130, 310);
    Sprite* small = sprite("small.png", 220, 150);
    Label* clock = Label::create("00:00", "", 14);
    clock->setPosition(280, 20);
    scene_->addChild(clock);
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 50));
    view->setInnerContainerSize(Size(100, 200));
    view->setPosition(50, 420);
    scene_->addChild(view);
    Sprite* inside = Sprite::create("small.png");
    inside->setAnchorPoint(Vec2::ZERO);
    view->addChild(inside);
    // Gives the framebuffer a frame to keep; without it the "nothing" case would have no earlier
    // frame to build on.
    gpu_->render(context_->stage());

    // The changes add up: each applies to the scene the one before left. The entries are therefore
    // in order, and other must not be touched after the entry that removes it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the clock", [&] { clock->setString("00:01"); }},
        {"a card moved", [&] { card->setPosition(140, 260); }},
        {"a card raised above the other", [&] { card->setLocalZOrder(5); }},
        {"a card turned", [&] { other->setRotation(20); }},
        {"faded", [&] { small->setOpacity(90); }},
        {"scrolled", [&] { inside->setPositionY(-20); }},
        {"a card removed", [&] { other->removeFromParent(); }},
        {"the scroll view moved", [&] { view->setPosition(60, 400); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        gpu_->render(context_->stage());
        // The frame as redrawn in part, copied before the whole redraw replaces it. The damage
        // below is read now for the same reason.
        const std::vector<uint32_t> kept = gpu_->pixels();
        const PixelRect damage = gpu_->renderer().lastDamage();
        gpu_->renderer().invalidate();
        gpu_->render(context_->stage());
        // Both frames come from the same renderer, so they must be equal to the bit, with no
        // tolerance.
        ASSERT_EQ(kept, gpu_->pixels()) << "after " << name;
        // The names are keys here: renaming an entry above would silently drop its check. They are
        // compared as strings because == on two const char* compares addresses.
        if (std::string(name) == "nothing") {
            EXPECT_TRUE(damage.empty());
        }
        if (std::string(name) == "the clock") {
            // A twentieth of the frame is 46080 pixels; damage beyond that would mean that far
            // more than the clock was redrawn.
            EXPECT_LT((damage.x1 - damage.x0) * (damage.y1 - damage.y0), 720 * 1280 / 20)
                << "only around the label";
        }
    }
}

// A picture larger than the GPU takes (a long help page on a large screen) is cut into tiles
// and drawn whole: the same pixels as the software renderer, upright, scaled and turned.
TEST_F(GlesRendererTest, APictureLargerThanTheGpuTakesIsDrawnFromTiles) {
    struct Case {
        const char* name;
        float scale;
        float rotation;
    };
    const Case cases[] = {
        {"texel for pixel", 1.f, 0.f}, {"scaled", 1.7f, 0.f}, {"turned", 1.f, 20.f}};
    // Set before the first draw, so no texture has yet been made at full size. Only the GPU
    // renderer is limited; the software frame stays the reference.
    gpu_->renderer().limitTextureSize(32);
    sprite("small.png", 60, 100);  // 40 x 40 pixels: four tiles of at most 32
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* card = sprite("card.png", 200, 300);  // 90 x 130 pixels: 3 x 5 tiles
        card->setScale(c.scale);
        card->setRotation(c.rotation);
        const klondike::tests::FrameDifference difference = compareBoth();
        EXPECT_LE(difference.beyondShare(), kMaxShareBeyond)
            << difference.beyond << " pixels differ";
        EXPECT_NE(gpuPixel(200, 300), 0u) << "the large picture is drawn";
        // Removed so that the next case draws its own card alone at the same place.
        card->removeFromParent();
    }
    EXPECT_EQ(logLinesWith("too large"), 0) << "nothing is refused";
}

TEST_F(GlesRendererTest, TexturesNotDrawnForAWhileAreReleased) {
    Sprite* card = sprite("card.png", 100, 300);
    sprite("small.png", 200, 300);
    gpu_->render(context_->stage());
    // Taken as a number to compare with, not assumed to be 2, so the test does not depend on what
    // else the renderer keeps.
    const size_t both = gpu_->renderer().textures().count();
    card->removeFromParent();
    // Draws one frame more than kKeptFrames without the card. The small picture is drawn in each
    // of them and must stay, so the count falls by exactly one.
    for (uint64_t i = 0; i <= GlTextures::kKeptFrames; ++i) {
        gpu_->render(context_->stage());
    }
    EXPECT_EQ(gpu_->renderer().textures().count(), both - 1);
    // Shown again, it is uploaded again from its picture.
    sprite("card.png", 100, 300);
    // Stricter than the scene cases: not one pixel may lie beyond the tolerance, so a texture
    // uploaded wrongly the second time shows.
    EXPECT_EQ(compareBoth().beyond, 0u);
    EXPECT_EQ(gpu_->renderer().textures().count(), both);
}

TEST_F(GlesRendererTest, AfterALostContextEveryTextureIsMadeAgainFromItsPicture) {
    sprite("card.png", 100, 300)->setRotation(10);
    sprite("small.png", 200, 300);
    Label* label = Label::create("Move 12", "", 16);
    label->setPosition(160, 450);
    scene_->addChild(label);
    gpu_->render(context_->stage());
    // A turned picture, a plain one and a label are all in this frame, so the comparison after the
    // restart covers pictures from files and from text.
    const std::vector<uint32_t> before = gpu_->pixels();
    std::string error;
    ASSERT_TRUE(gpu_->restartContext(error)) << error;
    // The restart itself makes no textures; the render that follows makes them as they are drawn,
    // which the last check confirms.
    EXPECT_EQ(gpu_->renderer().textures().count(), 0u) << "the old names are forgotten";
    gpu_->render(context_->stage());
    // Exact equality is fair, since the same renderer draws the same scene in both contexts.
    EXPECT_EQ(gpu_->pixels(), before);
    EXPECT_GT(gpu_->renderer().textures().count(), 0u);
}

}  // namespace
}  // namespace engine
