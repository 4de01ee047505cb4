#include "engine/software/software_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/picture.h"

namespace engine {
namespace {

// A canvas over its own pixels, with helpers to read them back.
struct Board {
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, 0);
    SoftwareCanvas canvas;

    Board() { canvas.setTarget(pixels.data(), kWidth, kHeight, kWidth); }
    uint32_t at(int x, int y) const { return pixels[y * kWidth + x]; }
};

// The corners of an axis-aligned pixel rectangle, in canvas order (bottom left first, y down).
void rect(float x, float y, float w, float h, Vec2 (&out)[4]) {
    out[0] = {x, y + h};
    out[1] = {x + w, y + h};
    out[2] = {x + w, y};
    out[3] = {x, y};
}

Picture solid(int w, int h, uint32_t premultiplied) {
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(w * h, premultiplied);
    return p;
}

// A card-like picture: opaque, with transparent 3 x 3 corners.
Picture roundedCard(int w, int h, uint32_t colour) {
    Picture p = solid(w, h, colour);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool cornerX = x < 3 || x >= w - 3, cornerY = y < 3 || y >= h - 3;
            if (cornerX && cornerY) {
                p.pixels[y * w + x] = 0x80000000 | ((colour & 0xfefefe) >> 1);  // half covered
            }
        }
    }
    return p;
}

TEST(SoftwareCanvas, FillsAndBlendsWithPremultipliedAlpha) {
    Board b;
    b.canvas.clear(Color3(0, 0, 200));
    Vec2 r[4];
    rect(10, 10, 20, 10, r);
    b.canvas.fill(r, Color4(255, 0, 0, 128));
    b.canvas.flush();
    EXPECT_EQ(b.at(0, 0), 0x0000c8u);
    // 255 * 128 / 255 = 128 red over 200 * 127 / 255 = 100 blue.
    EXPECT_EQ(b.at(10, 10), 0x800064u);
    EXPECT_EQ(b.at(29, 19), 0x800064u);
    EXPECT_EQ(b.at(30, 19), 0x0000c8u) << "the right edge is exclusive";
    EXPECT_EQ(b.at(29, 20), 0x0000c8u) << "the bottom edge is exclusive";
}

TEST(SoftwareCanvas, MapsTexelsPixelForPixelAndTintsThem) {
    Board b;
    Picture p = solid(4, 4, 0xffffffff);
    p.pixels[0] = 0xff00ff00;  // top-left texel green
    Vec2 dst[4], tex[4];
    rect(5, 6, 4, 4, dst);
    rect(0, 0, 4, 4, tex);
    b.canvas.drawPicture(p, dst, tex, Color4(255, 255, 255, 255));
    rect(20, 6, 4, 4, dst);
    b.canvas.drawPicture(p, dst, tex, Color4(255, 128, 0, 255));
    b.canvas.flush();
    EXPECT_EQ(b.at(5, 6), 0x00ff00u);
    EXPECT_EQ(b.at(6, 6), 0xffffffu);
    EXPECT_EQ(b.at(4, 6), 0u);
    EXPECT_EQ(b.at(9, 6), 0u);
    EXPECT_EQ(b.at(21, 7), 0xff8000u) << "white tinted orange";
}

TEST(SoftwareCanvas, ClipsToTheInnermostRectangle) {
    Board b;
    b.canvas.pushClip({10, 10, 30, 30});
    b.canvas.pushClip({20, 0, 64, 48});
    Vec2 r[4];
    rect(0, 0, 64, 48, r);
    b.canvas.fill(r, Color4(255, 255, 255, 255));
    b.canvas.popClip();
    b.canvas.popClip();
    b.canvas.flush();
    EXPECT_EQ(b.at(19, 15), 0u);
    EXPECT_EQ(b.at(20, 15), 0xffffffu);
    EXPECT_EQ(b.at(29, 29), 0xffffffu);
    EXPECT_EQ(b.at(30, 15), 0u);
    EXPECT_EQ(b.at(25, 30), 0u);
}

TEST(SoftwareCanvas, RotatedPictureLandsTurned) {
    Board b;
    // Left half red, right half blue.
    Picture p = solid(8, 8, 0xff0000ff);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            p.pixels[y * 8 + x] = 0xffff0000;
        }
    }
    // Turned a quarter clockwise: the picture's left edge lies along the top.
    Vec2 dst[4] = {{20, 10}, {20, 18}, {28, 18}, {28, 10}};
    Vec2 tex[4] = {{0, 8}, {8, 8}, {8, 0}, {0, 0}};
    // corner 0 (the picture's bottom left) at the top left, corner 1 below it.
    b.canvas.drawPicture(p, dst, tex, Color4(255, 255, 255, 255));
    b.canvas.flush();
    EXPECT_EQ(b.at(22, 11), 0xff0000u);
    EXPECT_EQ(b.at(22, 16), 0x0000ffu);
}

TEST(SoftwareCanvas, SkippingHiddenPixelsGivesTheSameFrame) {
    // A stack and a fan of cards with see-through corners over a background, drawn with one
    // flush (hidden pixels skipped) and with a flush after every call (everything painted).
    Picture background = solid(64, 48, 0xff208040);
    Picture card = roundedCard(16, 24, 0xfff0f0f0);
    Picture other = roundedCard(16, 24, 0xffc02020);
    auto draw = [&](Board& b, bool flushEach) {
        Vec2 dst[4], tex[4];
        rect(0, 0, 64, 48, dst);
        rect(0, 0, 64, 48, tex);
        b.canvas.drawPicture(background, dst, tex, Color4(255, 255, 255, 255));
        if (flushEach) {
            b.canvas.flush();
        }
        rect(0, 0, 16, 24, tex);
        for (int i = 0; i < 8; ++i) {
            rect(4.0f + (i < 4 ? 0 : (i - 4) * 6), 4.0f + (i < 4 ? 0 : 10), 16, 24, dst);
            b.canvas.drawPicture(i % 2 ? other : card, dst, tex,
                                 Color4(255, 255, 255, i == 6 ? 200 : 255));
            if (flushEach) {
                b.canvas.flush();
            }
        }
        rect(0, 30, 64, 10, dst);
        b.canvas.fill(dst, Color4(0, 0, 0, 255));
        b.canvas.flush();
    };
    Board skipping, painting;
    draw(skipping, false);
    uint64_t written = skipping.canvas.lastPixels();
    draw(painting, true);
    EXPECT_EQ(skipping.pixels, painting.pixels);
    EXPECT_LT(written, 64u * 48u + 8u * 16u * 24u) << "hidden pixels were painted";
}

TEST(Picture, ResamplingKeepsSolidColoursAndScalesTexelCoordinates) {
    Picture p = solid(20, 10, 0xff336699);
    Picture big = resample(p, 1.125f);
    EXPECT_EQ(big.width, 23);
    EXPECT_EQ(big.height, 12);
    EXPECT_FLOAT_EQ(big.scale, 1.125f);
    EXPECT_EQ(big.at(0, 0), 0xff336699u);
    EXPECT_EQ(big.at(22, 11), 0xff336699u);
    Picture small = resample(p, 0.5f);
    EXPECT_EQ(small.width, 10);
    EXPECT_EQ(small.at(5, 2), 0xff336699u);
}

TEST(Picture, OpaqueBandsLeaveOutTheCorners) {
    Picture card = roundedCard(16, 24, 0xffffffff);
    const OpaqueBands& bands = opaqueBands(card, 0, 0, 16, 24);
    ASSERT_EQ(bands.count, 2);
    EXPECT_EQ(bands.rects[0], (std::array<int, 4>{0, 3, 16, 21}));
    EXPECT_EQ(bands.rects[1], (std::array<int, 4>{3, 0, 13, 24}));
    Picture clear = solid(4, 4, 0x80000000);
    EXPECT_EQ(opaqueBands(clear, 0, 0, 4, 4).count, 0);
    Picture felt = solid(9, 7, 0xff204020);
    const OpaqueBands& whole = opaqueBands(felt, 1, 2, 8, 7);
    ASSERT_EQ(whole.count, 1) << "an opaque region is one band";
    EXPECT_EQ(whole.rects[0], (std::array<int, 4>{1, 2, 8, 7}));
}

// A large flush shares its bands with a helper thread; a flush restricted to a strip of the
// target draws alone. Drawing a screenful at once must give what drawing it strip by strip
// (each strip under the sharing size) gives.
TEST(SoftwareCanvas, AFlushSharedWithAHelperDrawsWhatStripsDrawnAloneDraw) {
    constexpr int kW = 720, kH = 1280, kStrip = 64;
    const Picture felt = solid(kW / 4, kH / 4, 0xff204020);
    const Picture card = roundedCard(100, 150, 0xfff0f0f0);
    auto scene = [&](SoftwareCanvas& canvas) {
        Vec2 dst[4], tex[4];
        rect(0, 0, kW, kH, dst);
        rect(0, 0, kW / 4.0f, kH / 4.0f, tex);
        canvas.drawPicture(felt, dst, tex, Color4(255, 255, 255, 255));
        rect(0, 0, 100, 150, tex);
        for (int i = 0; i < 40; ++i) {
            Vec2 turned[4];
            rect(15.0f * i + 3, 27.0f * i + 5, 100, 150, dst);
            for (int k = 0; k < 4; ++k) {  // leaning, so that the general path is taken too
                turned[k] = {dst[k].x + 0.1f * (dst[k].y - 600),
                             dst[k].y - 0.1f * (dst[k].x - 300)};
            }
            canvas.drawPicture(card, i % 2 == 0 ? dst : turned, tex,
                               Color4(255, 255, 255, static_cast<uint8_t>(128 + 3 * i)));
        }
        rect(0, 0, kW, kH, dst);
        canvas.fill(dst, Color4(0, 0, 0, 100));
    };
    std::vector<uint32_t> whole(kW * kH), strips(kW * kH);
    SoftwareCanvas at;
    at.setTarget(whole.data(), kW, kH, kW);
    scene(at);
    at.flush();
    ASSERT_GT(at.lastPixels(), 1000000u);

    SoftwareCanvas byStrips;
    byStrips.setTarget(strips.data(), kW, kH, kW);
    for (int y = 0; y < kH; y += kStrip) {
        byStrips.pushClip({0, y, kW, y + kStrip});
        scene(byStrips);
        byStrips.flush();
        byStrips.popClip();
    }
    EXPECT_EQ(whole, strips);
}

}  // namespace
}  // namespace engine
