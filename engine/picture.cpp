#include "engine/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

void releaseMappedPages(const Picture& picture) {
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
    if (picture.mapped == nullptr) {
        return;
    }
    // Whole pages inside the pixels only: the mapping's header shares the first one.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(picture.mapped);
    const uintptr_t end = start + static_cast<uintptr_t>(picture.width) *
                                      static_cast<uintptr_t>(picture.height) * sizeof(uint32_t);
    const uintptr_t first = (start + page - 1) / page * page, last = end / page * page;
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
#else
    (void)picture;
#endif
}

namespace {

// The filter of one axis: for each output index, `taps` source indices and 8-bit weights
// (summing to 256) of a tent filter, radius 1 when enlarging, 1 / factor when shrinking.
struct AxisFilter {
    int taps = 0;
    std::vector<int> index;        // output * taps + k
    std::vector<uint32_t> weight;  // the same layout
};

AxisFilter axisFilter(int n, int outLength, float factor) {
    AxisFilter f;
    double radius = std::max(1.0, 1.0 / factor);
    f.taps = static_cast<int>(std::ceil(radius)) * 2 + 1;
    f.index.assign(static_cast<size_t>(outLength) * f.taps, 0);
    f.weight.assign(static_cast<size_t>(outLength) * f.taps, 0);
    std::vector<double> w(f.taps);
    for (int o = 0; o < outLength; ++o) {
        double centre = (o + 0.5) / factor;  // in source coordinates
        int lo = static_cast<int>(std::floor(centre - radius));
        double sum = 0;
        for (int k = 0; k < f.taps; ++k) {
            int i = lo + k;
            double d = std::fabs(i + 0.5 - centre) / radius;
            w[k] = (i >= 0 && i < n) ? std::max(0.0, 1.0 - d) : 0.0;
            sum += w[k];
        }
        size_t base = static_cast<size_t>(o) * f.taps;
        if (sum <= 0) {  // past the edge: repeat the nearest pixel
            f.index[base] = std::clamp(static_cast<int>(centre), 0, n - 1);
            f.weight[base] = 256;
            continue;
        }
        uint32_t total = 0;
        size_t biggest = base;
        for (int k = 0; k < f.taps; ++k) {
            f.index[base + k] = std::clamp(lo + k, 0, n - 1);
            f.weight[base + k] = static_cast<uint32_t>(std::lround(w[k] / sum * 256.0));
            total += f.weight[base + k];
            if (f.weight[base + k] > f.weight[biggest]) {
                biggest = base + k;
            }
        }
        f.weight[biggest] += 256 - total;  // the rounding remainder, so that the sum is exact
    }
    return f;
}

}  // namespace

const OpaqueBands& opaqueBands(const Picture& picture, int x0, int y0, int x1, int y1) {
    std::array<int, 4> key{x0, y0, x1, y1};
    auto found = picture.bands.find(key);
    if (found != picture.bands.end()) {
        return found->second;
    }
    OpaqueBands bands;
    auto opaque = [&](int x, int y) { return (picture.at(x, y) >> 24) == 255; };
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, picture.width);
    y1 = std::min(y1, picture.height);
    int xm = (x0 + x1) / 2;
    int ym = (y0 + y1) / 2;
    if (x0 < x1 && y0 < y1 && opaque(xm, ym)) {
        // Wide band: the opaque run of the middle row, grown up and down over whole runs.
        int ax0 = xm, ax1 = xm + 1;
        while (ax0 > x0 && opaque(ax0 - 1, ym)) {
            --ax0;
        }
        while (ax1 < x1 && opaque(ax1, ym)) {
            ++ax1;
        }
        // The alpha bytes of a row ANDed together (a loop the compiler vectorises): a full-screen
        // picture is checked in a fraction of a millisecond.
        auto rowOpaque = [&](int y) {
            const uint32_t* row = picture.data() + static_cast<size_t>(y) * picture.width;
            uint32_t all = 0xffffffffu;
            for (int x = ax0; x < ax1; ++x) {
                all &= row[x];
            }
            return (all >> 24) == 255;
        };
        int ay0 = ym, ay1 = ym + 1;
        while (ay0 > y0 && rowOpaque(ay0 - 1)) {
            --ay0;
        }
        while (ay1 < y1 && rowOpaque(ay1)) {
            ++ay1;
        }
        bands.rects[bands.count++] = {ax0, ay0, ax1, ay1};
        if (ax0 == x0 && ax1 == x1 && ay0 == y0 && ay1 == y1) {
            return picture.bands.emplace(key, bands).first->second;  // all of it is opaque
        }
        // Tall band: the opaque run of the middle column, grown left and right.
        int by0 = ym, by1 = ym + 1;
        while (by0 > y0 && opaque(xm, by0 - 1)) {
            --by0;
        }
        while (by1 < y1 && opaque(xm, by1)) {
            ++by1;
        }
        auto columnOpaque = [&](int x) {
            for (int y = by0; y < by1; ++y) {
                if (!opaque(x, y)) {
                    return false;
                }
            }
            return true;
        };
        int bx0 = xm, bx1 = xm + 1;
        while (bx0 > x0 && columnOpaque(bx0 - 1)) {
            --bx0;
        }
        while (bx1 < x1 && columnOpaque(bx1)) {
            ++bx1;
        }
        if (!(bx0 >= ax0 && bx1 <= ax1 && by0 >= ay0 && by1 <= ay1)) {
            bands.rects[bands.count++] = {bx0, by0, bx1, by1};
        }
    }
    return picture.bands.emplace(key, bands).first->second;
}

void premultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) {
        uint32_t a = p >> 24;
        if (a == 255) {
            continue;
        }
        if (a == 0) {
            p = 0;
            continue;
        }
        auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
        p = (a << 24) | (mul((p >> 16) & 0xff) << 16) | (mul((p >> 8) & 0xff) << 8) | mul(p & 0xff);
    }
}

Picture resample(const Picture& source, float factor) {
    Picture out;
    out.scale = source.scale * factor;
    if (source.empty() || factor <= 0) {
        return out;
    }
    out.width = std::max(1, static_cast<int>(std::ceil(source.width * factor - 1e-3)));
    out.height = std::max(1, static_cast<int>(std::ceil(source.height * factor - 1e-3)));
    AxisFilter across = axisFilter(source.width, out.width, factor);
    AxisFilter down = axisFilter(source.height, out.height, factor);
    const size_t width = static_cast<size_t>(out.width);

    // The horizontal pass, row by row as the vertical pass asks for them. The taps of an output
    // row are consecutive source rows, so a ring of as many rows holds all of them (rather
    // than the whole picture: fresh memory is slow to fault in). A pixel is two words, each
    // with two channels times 256 in its 32-bit halves (a and g, r and b), so that the vertical
    // pass weighs two channels with one multiplication.
    std::vector<uint64_t> ring(static_cast<size_t>(down.taps) * width * 2);
    std::vector<int> held(static_cast<size_t>(down.taps), -1);
    std::vector<uint64_t> spread(static_cast<size_t>(source.width));
    auto filteredRow = [&](int y) -> const uint64_t* {
        const size_t slot = static_cast<size_t>(y % down.taps);
        uint64_t* dst = &ring[slot * width * 2];
        if (held[slot] == y) {
            return dst;
        }
        held[slot] = y;
        const uint32_t* row = source.data() + static_cast<size_t>(y) * source.width;
        for (int x = 0; x < source.width; ++x) {
            // The four 8-bit channels in 16-bit lanes (a, r, g, b from high to low), weighed at
            // once below.
            const uint64_t p = row[x];
            spread[x] = (p & 0xff) | ((p & 0xff00) << 8) | ((p & 0xff0000) << 16) |
                        ((p & 0xff000000) << 24);
        }
        const int* index = across.index.data();
        const uint32_t* weight = across.weight.data();
        for (size_t x = 0; x < width; ++x, index += across.taps, weight += across.taps) {
            uint64_t sum = 0;
            for (int k = 0; k < across.taps; ++k) {
                sum += spread[index[k]] * weight[k];
            }
            dst[2 * x] = ((sum >> 48) << 32) | ((sum >> 16) & 0xffff);
            dst[2 * x + 1] = (((sum >> 32) & 0xffff) << 32) | (sum & 0xffff);
        }
        return dst;
    };

    // The vertical pass back to 8 bits per channel.
    out.pixels.resize(width * out.height);
    std::vector<uint64_t> acc(width * 2);
    for (int y = 0; y < out.height; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        const size_t base = static_cast<size_t>(y) * down.taps;
        for (int k = 0; k < down.taps; ++k) {
            const uint64_t w = down.weight[base + k];
            if (w == 0) {
                continue;
            }
            const uint64_t* src = filteredRow(down.index[base + k]);
            for (size_t i = 0; i < width * 2; ++i) {
                acc[i] += src[i] * w;
            }
        }
        uint32_t* dst = &out.pixels[static_cast<size_t>(y) * width];
        for (size_t x = 0; x < width; ++x) {
            const uint64_t ag = acc[2 * x], rb = acc[2 * x + 1];
            auto channel = [](uint64_t sum) { return static_cast<uint32_t>((sum + 32768) >> 16); };
            const uint32_t alpha = std::min<uint32_t>(channel(ag >> 32), 255);
            // Premultiplied channels stay at or below alpha after rounding.
            const uint32_t r = std::min(channel(rb >> 32), alpha);
            const uint32_t g = std::min(channel(ag & 0xffffffffu), alpha);
            const uint32_t b = std::min(channel(rb & 0xffffffffu), alpha);
            dst[x] = (alpha << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

}  // namespace engine
