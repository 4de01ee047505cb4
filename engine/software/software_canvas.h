#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/pixel_mapping.h"
#include "engine/software/worker_thread.h"

namespace engine {

struct Picture;

// A software rasteriser for 0x00RRGGBB pixels (SDL_PIXELFORMAT_RGB888). Drawing calls are
// collected and run by flush(): back to front, with nearest-texel sampling, but skipping every
// pixel that a later opaque picture or fill covers completely, so overdraw costs little. The
// result is the same as drawing every call in order, and the same on every run.
class SoftwareCanvas {
  public:
    // Draws into pixels (rows of pitch pixels), which the caller keeps alive.
    void setTarget(uint32_t* pixels, int width, int height, int pitch);
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the whole target (inside the current clip) with an opaque colour.
    void clear(Color3 color);
    // Maps the parallelogram of picture texels tex[0], tex[1], tex[3] (texel units, of
    // the picture as stored) onto the pixel corners dst[0], dst[1], dst[3]; corner 2 follows.
    // The texels are multiplied by color (tint in rgb, opacity in a). The picture must live
    // until flush().
    void drawPicture(const Picture& picture, const Vec2 (&dst)[4], const Vec2 (&tex)[4],
                     Color4 color);
    // Fills the parallelogram dst[0], dst[1], dst[3] with color (a: opacity).
    void fill(const Vec2 (&dst)[4], Color4 color);
    // Restricts later calls to rect (intersected with the current restriction).
    void pushClip(const PixelRect& rect);
    void popClip();

    // Draws everything collected since the last flush.
    void flush();

    // Calls collected and pixels written by the last flush (for tests and benchmarks).
    size_t lastOps() const { return lastOps_; }
    // Rows drawn together (a band of the target stays in the processor's cache).
    static constexpr int kBandRows = 32;
    uint64_t lastPixels() const { return lastPixels_; }

  private:
    enum class Path { Translate, Separable, Swapped, General, FillRect, FillGeneral };

    struct Op {
        Path path = Path::FillRect;
        const Picture* picture = nullptr;
        PixelRect bounds;
        // Pixel centre (X, Y) to texel: u = ia X + ic Y + tx, v = ib X + id Y + ty.
        float ia = 1, ib = 0, ic = 0, id = 1, tx = 0, ty = 0;
        // The texels that may be sampled (continuous bounds).
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int ox = 0, oy = 0;  // Translate: texel = pixel + offset
        // Multipliers 0..255 for a, r, g, b of premultiplied texels; or the premultiplied fill.
        uint32_t fa = 255, fr = 255, fg = 255, fb = 255;
        bool modulated = false;
        uint32_t fillColor = 0;
        // Pixels this op turns fully opaque (used to skip what lies beneath).
        PixelRect opaque[2];
        int opaqueCount = 0;
    };

    // For each call of a flush, the opaque rectangles of later calls that overlap it.
    struct Covers {
        std::vector<size_t> start;  // covers of call i: list[start[i] .. start[i + 1])
        std::vector<const PixelRect*> list;
        std::vector<bool> hidden;  // the call is hidden entirely
    };
    // What one thread drawing bands needs of its own.
    struct BandWork {
        std::vector<uint32_t> scratch;
        std::vector<std::pair<int, int>> spans;
        std::vector<int> edges;
        std::vector<const PixelRect*> bandCovers;
        uint64_t pixels = 0;
    };

    PixelRect currentClip() const;
    PixelRect boundsOf(const Vec2 (&dst)[4]) const;
    void findOpaque(Op& op);
    // The bands of one flush, each taken by whichever thread comes first.
    struct BandQueue {
        int count = 0;
        std::atomic<int> next{0};
        std::atomic<int> done{0};
    };

    void findCovers();
    void drawBand(int band, BandWork& work) const;
    void drawQueued(BandQueue& queue, BandWork& work) const;
    void run(const Op& op, int y, int x0, int x1, BandWork& work) const;
    void runRow(const Op& op, int y, int x0, int x1, std::vector<uint32_t>& scratch) const;
    static void modulateRow(uint32_t* row, int n, const Op& op);

    uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    std::vector<PixelRect> clips_;
    std::vector<Op> ops_;
    Covers covers_;
    // A flush with more pixels than this shares its bands with a helper thread.
    static constexpr uint64_t kSharedPixels = 200000;
    BandWork work_[2];
    WorkerThread helper_;
    size_t lastOps_ = 0;
    uint64_t lastPixels_ = 0;
};

}  // namespace engine
