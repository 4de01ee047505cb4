/*
 * Checks how a View fits a design size into a surface and converts points between the two. Pixels
 * and view points count y downwards from the top, while design points count it upwards, so a touch
 * goes through pixelToView and then convertToGL, and designToPixel is the way back. The tests
 * cover bars around the design, a portrait frame cut out of a wide surface, and the defaults when
 * neither is set. Each view is built on its own, so no test depends on another.
 */
#include <gtest/gtest.h>

#include "engine/view.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::View;

TEST(ViewTest, ShowAllLetterboxesAndConvertsBothWays) {
    struct Case {
        const char* name;
        Size frame;
        Size design;
        Rect viewport;
    };
    // The scale is the smaller of the two ratios, and what is left over is split evenly. For 720 x
    // 1280 the ratios are 2.25 and 2.67, so the design is 480 * 2.25 = 1080 high and (1280 - 1080)
    // / 2 = 100 pixels remain on each side.
    const Case cases[] = {
        {"same aspect", {640, 960}, {320, 480}, Rect(0, 0, 640, 960)},
        {"taller frame: bars above and below", {720, 1280}, {320, 480}, Rect(0, 100, 720, 1080)},
        {"wider frame: bars left and right", {800, 960}, {320, 480}, Rect(80, 0, 640, 960)},
        {"android 720x1280 design", {720, 1280}, {320, 568.8889f}, Rect(0, 0, 720, 1280)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view("test", c.frame);
        view.setDesignResolutionSize(c.design.width, c.design.height);
        const Rect v = view.getViewport();
        EXPECT_NEAR(v.minX(), c.viewport.minX(), 1e-2);
        EXPECT_NEAR(v.minY(), c.viewport.minY(), 1e-2);
        EXPECT_NEAR(v.size.width, c.viewport.size.width, 1e-2);
        EXPECT_NEAR(v.size.height, c.viewport.size.height, 1e-2);
        // The bars lie outside the design, so the whole of it stays visible in each case.
        EXPECT_EQ(view.getVisibleSize(), c.design);
        // The design's top-left corner is the viewport's top-left pixel.
        const Vec2 topLeft = view.pixelToView(v.origin);
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3);
        EXPECT_NEAR(topLeft.y, 0.0f, 1e-3);
        // The flip of y: the top of the view, y 0, is the full design height when counted from the
        // bottom.
        const Vec2 gl = view.convertToGL(topLeft);
        EXPECT_NEAR(gl.y, c.design.height, 1e-3);
        // Round trip design -> pixel -> design.
        const Vec2 p = view.designToPixel({100, 50});
        const Vec2 back = view.convertToGL(view.pixelToView(p));
        EXPECT_NEAR(back.x, 100.0f, 1e-3);
        EXPECT_NEAR(back.y, 50.0f, 1e-3);
    }
}

// A surface wider than the application can use gets a portrait frame of the widest shape in
// its middle; the design is shown in that frame and the surface's bounds reach past it.
TEST(ViewTest, ASurfaceWiderThanTheWidestFrameShowsAPortraitFrameInItsMiddle) {
    struct Case {
        const char* name;
        Size surface;
        Rect frame;
    };
    // The frame is at most 0.75 of the surface's height wide: 720 * 0.75 = 540, which leaves (1280
    // - 540) / 2 = 370 on the left. For 641 x 360 the half is 185.5, and the frame starts on the
    // whole pixel 185.
    const Case cases[] = {
        {"portrait: the whole surface", {720, 1280}, Rect(0, 0, 720, 1280)},
        {"3:4 exactly: the whole surface", {768, 1024}, Rect(0, 0, 768, 1024)},
        {"landscape", {1280, 720}, Rect(370, 0, 540, 720)},
        {"desktop browser", {1366, 768}, Rect(395, 0, 576, 768)},
        {"an odd width left over", {641, 360}, Rect(185, 0, 270, 360)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view("test", c.surface);
        view.setWidestFrame(0.75f);
        // The design gets the frame's own shape, so no bars appear inside the frame and the
        // corners checked below are the frame's.
        view.setDesignResolutionSize(320, c.frame.size.height * 320 / c.frame.size.width);
        EXPECT_EQ(view.getFrameRect(), c.frame);
        EXPECT_EQ(view.getFrameSize(), c.frame.size);
        EXPECT_EQ(view.isFrameNarrowed(), c.frame.size.width < c.surface.width);
        // The design fills the frame; its corners are the frame's.
        const Vec2 topLeft = view.designToPixel({0, view.getDesignResolutionSize().height});
        EXPECT_NEAR(topLeft.x, c.frame.minX(), 1e-2);
        EXPECT_NEAR(topLeft.y, 0, 1e-2);
        const Vec2 back = view.convertToGL(view.pixelToView(view.designToPixel({100, 50})));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 50, 1e-3);
        // The surface in design units: the frame and the parts beside it.
        const Rect bounds = view.getSurfaceBounds();
        // Pixels per design unit: 540 / 320 = 1.6875 for the landscape case, so the surface starts
        // about 219 units left of the design's origin.
        const float perUnit = c.frame.size.width / 320;
        EXPECT_NEAR(bounds.minX(), -c.frame.minX() / perUnit, 1e-2);
        EXPECT_NEAR(bounds.size.width, c.surface.width / perUnit, 1e-2);
        EXPECT_NEAR(bounds.minY(), 0, 1e-2);
        const Rect frame = view.getFrameBounds();
        EXPECT_NEAR(frame.minX(), 0, 1e-2);
        EXPECT_NEAR(frame.size.width, 320, 1e-2);
    }
}

TEST(ViewTest, WithoutAWidestFrameTheFrameIsTheSurface) {
    View view("test", Size(1280, 720));
    EXPECT_FALSE(view.isFrameNarrowed());
    EXPECT_EQ(view.getFrameRect(), Rect(0, 0, 1280, 720));
}

TEST(ViewTest, WithoutADesignResolutionTheDesignIsTheFrame) {
    View view("test", Size(480, 800));
    EXPECT_FALSE(view.hasDesignResolution());
    EXPECT_EQ(view.getDesignResolutionSize(), Size(480, 800));
    EXPECT_EQ(view.getScale(), 1.0f);
    // With scale 1 only the flip remains: 20 pixels from the top of 800 is 780 from the bottom.
    EXPECT_EQ(view.convertToGL(view.pixelToView({10, 20})), Vec2(10, 780));
}

TEST(ViewTest, SettingsAreKept) {
    View view;
    view.setContentScaleFactor(2.0f);
    view.setAnimationInterval(1.0 / 60.0);
    view.setDisplayStats(false);
    EXPECT_EQ(view.getContentScaleFactor(), 2.0f);
    EXPECT_DOUBLE_EQ(view.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(view.isDisplayStats());
}

}  // namespace
