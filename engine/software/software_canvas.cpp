/*
 * Drawing calls paint nothing at once: fill and drawPicture turn each shape into an op with
 * clipped pixel bounds and a path, the cheapest loop that can draw it. flush then works out which
 * opaque rectangles of later ops cover earlier ones, and paints the visible rest band by band,
 * oldest op first, on one or two threads. setTarget comes before any drawing, since clips and
 * bounds depend on its size. Ops hold pointers to their pictures, so a picture must stay alive and
 * unchanged until flush returns.
 */
#include "engine/software/software_canvas.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/picture.h"
#include "engine/pixel_arithmetic.h"
#include "engine/texel_mapping.h"

namespace engine {

using pixels::blendConstant;
using pixels::blendRow;
using pixels::mul255;
using pixels::premultiplied;

// Multiplies n premultiplied pixels by the op's factors.
void SoftwareCanvas::modulateRow(uint32_t* row, int n, const Op& op) {
    pixels::modulateRow(row, n, op.fa, op.fr, op.fg, op.fb);
}

namespace {

// Subtracts [a, b) from the spans (sorted, disjoint) in place.
void subtract(std::vector<std::pair<int, int>>& spans, int a, int b) {
    // The count is taken before the loop, so right-hand pieces appended by a split are not visited
    // again; they start at b and have nothing left to lose. Taking [3, 5) from [0, 10) leaves [0,
    // 3) and appends [5, 10).
    size_t n = spans.size();
    for (size_t i = 0; i < n; ++i) {
        auto [s, e] = spans[i];
        if (b <= s || a >= e) {
            continue;
        }
        if (a > s && b < e) {
            spans[i].second = a;
            spans.push_back({b, e});
        } else if (a > s) {
            spans[i].second = a;
        } else if (b < e) {
            spans[i].first = b;
        } else {
            spans[i].second = s;  // emptied; removed below
        }
    }
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [](const auto& span) { return span.second <= span.first; }),
                spans.end());
    // A split puts its right-hand piece at the end, so the order has to be restored for the next
    // call and for drawing.
    std::sort(spans.begin(), spans.end());
}

}  // namespace

// The pitch counts pixels, not bytes. Ops not yet flushed are dropped along with the clips,
// because their bounds were cut to the old target.
void SoftwareCanvas::setTarget(uint32_t* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    ops_.clear();
    clips_.clear();
}

PixelRect SoftwareCanvas::currentClip() const {
    PixelRect all{0, 0, width_, height_};
    return clips_.empty() ? all : clips_.back();
}

void SoftwareCanvas::pushClip(const PixelRect& rect) {
    // Each entry is already cut to the one below it, so the top of the stack alone is the clip in
    // force, and popping brings back the outer one.
    clips_.push_back(currentClip().intersect(rect));
}

void SoftwareCanvas::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

PixelRect SoftwareCanvas::boundsOf(const Vec2 (&dst)[4]) const {
    return TexelMapping::centresInside(dst).intersect(currentClip());
}

void SoftwareCanvas::clear(Color3 color) {
    Vec2 all[4] = {{0, 0},
                   {static_cast<float>(width_), 0},
                   {static_cast<float>(width_), static_cast<float>(height_)},
                   {0, static_cast<float>(height_)}};
    // Going through fill keeps the clip in force. With no clip set, the opaque rectangle contains
    // the bounds of each op recorded before it, so findCovers hides them and they cost no
    // painting.
    fill(all, Color4(color, 255));
}

void SoftwareCanvas::fill(const Vec2 (&dst)[4], Color4 color) {
    if (color.a == 0) {
        return;
    }
    Op op;
    op.bounds = boundsOf(dst);
    if (op.bounds.empty()) {
        return;
    }
    op.fillColor = premultiplied(color);
    // Corners 0, 1 and 3 decide: if both edges from corner 0 run along the axes, in either order,
    // the bounds alone describe the shape and no test per pixel is needed.
    bool axis = (dst[0].y == dst[1].y && dst[0].x == dst[3].x) ||
                (dst[0].x == dst[1].x && dst[0].y == dst[3].y);
    if (axis) {
        op.path = Path::FillRect;
    } else {
        // Pixel to the unit square: (u, v) in [0, 1)^2 is inside.
        float px = dst[1].x - dst[0].x, py = dst[1].y - dst[0].y;
        float qx = dst[3].x - dst[0].x, qy = dst[3].y - dst[0].y;
        // The edges from corner 0 form a 2x2 matrix whose inverse takes a pixel to (u, v). A
        // determinant near zero means a shape with no area, which is not drawn. For corners (0,0),
        // (2,2), (0,4), (-2,2) it is 8, and the middle (0, 2) maps to (0.5, 0.5).
        float det = px * qy - qx * py;
        if (std::fabs(det) < 1e-6f) {
            return;
        }
        op.path = Path::FillGeneral;
        op.ia = qy / det;
        op.ic = -qx / det;
        op.ib = -py / det;
        op.id = px / det;
        op.tx = -(op.ia * dst[0].x + op.ic * dst[0].y);
        op.ty = -(op.ib * dst[0].x + op.id * dst[0].y);
        op.u0 = 0;
        op.v0 = 0;
        op.u1 = 1;
        op.v1 = 1;
    }
    // A slanted fill is left out even when its colour is opaque, since its bounds also hold pixels
    // it does not paint.
    if (color.a == 255 && op.path == Path::FillRect) {
        op.opaque[op.opaqueCount++] = op.bounds;
    }
    ops_.push_back(op);
}

void SoftwareCanvas::drawPicture(const Picture& picture, const Vec2 (&dst)[4], const Vec2 (&tex)[4],
                                 Color4 color) {
    if (picture.empty() || color.a == 0) {
        return;
    }
    Op op;
    op.picture = &picture;
    op.bounds = boundsOf(dst);
    if (op.bounds.empty()) {
        return;
    }
    TexelMapping map;
    if (!map.set(dst, tex, picture.width, picture.height)) {
        return;
    }
    op.ia = map.ia;
    op.ib = map.ib;
    op.ic = map.ic;
    op.id = map.id;
    op.tx = map.tx;
    op.ty = map.ty;
    op.u0 = map.u0;
    op.v0 = map.v0;
    op.u1 = map.u1;
    op.v1 = map.v1;
    op.fa = color.a;
    // Picture pixels are premultiplied, so the colour factors must carry the alpha as well: white
    // at alpha 128 scales all four channels by 128, not just the alpha.
    op.fr = mul255(color.r, color.a);
    op.fg = mul255(color.g, color.a);
    op.fb = mul255(color.b, color.a);
    op.modulated = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;

    if (map.isTranslation()) {
        op.path = Path::Translate;
        op.ox = map.offsetX();
        op.oy = map.offsetY();
        // Exactly the pixels whose texel lies in the region.
        op.bounds = map.translatedPixels(op.bounds);
        if (op.bounds.empty()) {
            return;
        }
        // A tint leaves alpha alone, so only the alpha factor decides whether opaque texels stay
        // opaque on the screen.
        if (color.a == 255) {
            findOpaque(op);
        }
    } else if (map.hasNoShear()) {
        op.path = Path::Separable;
    } else if (map.isSwapped()) {
        op.path = Path::Swapped;
    } else {
        op.path = Path::General;
    }
    ops_.push_back(op);
}

void SoftwareCanvas::findOpaque(Op& op) {
    // Rounding inwards keeps only texels that lie wholly in the region, so a texel cut by its edge
    // is not counted as opaque.
    int x0 = static_cast<int>(std::ceil(op.u0)), y0 = static_cast<int>(std::ceil(op.v0));
    int x1 = static_cast<int>(std::floor(op.u1)), y1 = static_cast<int>(std::floor(op.v1));
    const OpaqueBands& bands = opaqueBands(*op.picture, x0, y0, x1, y1);
    for (int i = 0; i < bands.count; ++i) {
        const auto& r = bands.rects[i];
        // A texel is its pixel plus (ox, oy), so going back subtracts: with ox = -10, texels 0 to
        // 20 land on columns 10 to 30. The cut to the bounds stops a cover from claiming pixels
        // that the clip keeps this op from painting.
        PixelRect onScreen{r[0] - op.ox, r[1] - op.oy, r[2] - op.ox, r[3] - op.oy};
        onScreen = onScreen.intersect(op.bounds);
        if (!onScreen.empty()) {
            op.opaque[op.opaqueCount++] = onScreen;
        }
    }
}

// Gathers for op i the opaque pieces of later ops that touch it, stored in list from start[i] up
// to start[i + 1]. Only a single piece containing the whole op hides it; one covered by several
// pieces together stays, and drawBand finds no spans left for it. The list points into ops_, which
// must not change until the bands are drawn.
void SoftwareCanvas::findCovers() {
    Covers& c = covers_;
    c.start.assign(ops_.size() + 1, 0);
    c.list.clear();
    c.hidden.assign(ops_.size(), false);
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        c.start[i] = c.list.size();
        for (size_t j = i + 1; j < ops_.size() && !c.hidden[i]; ++j) {
            for (int k = 0; k < ops_[j].opaqueCount; ++k) {
                const PixelRect& r = ops_[j].opaque[k];
                if (r.contains(op.bounds)) {
                    c.hidden[i] = true;
                    break;
                }
                if (!r.intersect(op.bounds).empty()) {
                    c.list.push_back(&r);
                }
            }
        }
        if (c.hidden[i]) {
            // A hidden op is skipped whole, so the covers gathered before the containing one was
            // found are dropped.
            c.list.resize(c.start[i]);
        }
    }
    c.start[ops_.size()] = c.list.size();
}

void SoftwareCanvas::flush() {
    lastOps_ = ops_.size();
    findCovers();
    // An estimate of the work that decides whether a second thread pays: overlapping ops count
    // each time, and partly covered ones count in full.
    uint64_t area = 0;
    for (size_t i = 0; i < ops_.size(); ++i) {
        if (!covers_.hidden[i]) {
            const PixelRect& b = ops_[i].bounds;
            area += static_cast<uint64_t>(b.x1 - b.x0) * static_cast<uint64_t>(b.y1 - b.y0);
        }
    }
    work_[0].pixels = work_[1].pixels = 0;
    const int bands = (height_ + kBandRows - 1) / kBandRows;
    // Bands never share a pixel, so that two threads may draw them side by side. The helper
    // takes bands while there are any; this thread waits only for the bands it took, so that a
    // helper slow to wake costs nothing (it finds none left).
    static const bool severalCores = std::thread::hardware_concurrency() > 1;
    if (area > kSharedPixels && severalCores) {
        // The queue is shared with the task because a late helper may still read it after this
        // call has returned.
        auto queue = std::make_shared<BandQueue>();
        queue->count = bands;
        helper_.run([this, queue] { drawQueued(*queue, work_[1]); });
        drawQueued(*queue, work_[0]);
        // The acquire pairs with the release in drawQueued, so once all bands are counted, the
        // helper's pixels and its total in work_[1] can be read here.
        while (queue->done.load(std::memory_order_acquire) < bands) {
            std::this_thread::yield();
        }
    } else {
        for (int band = 0; band < bands; ++band) {
            drawBand(band, work_[0]);
        }
    }
    lastPixels_ = work_[0].pixels + work_[1].pixels;
    ops_.clear();
}

void SoftwareCanvas::drawQueued(BandQueue& queue, BandWork& work) const {
    // The atomic step gives each band to exactly one thread. One that comes too late gets an index
    // at or past count and draws nothing.
    for (int band = queue.next.fetch_add(1); band < queue.count; band = queue.next.fetch_add(1)) {
        drawBand(band, work);
        queue.done.fetch_add(1, std::memory_order_release);
    }
}

// One band of rows at a time, so that the pixels being blended stay in the processor's cache.
void SoftwareCanvas::drawBand(int index, BandWork& work) const {
    const int band = index * kBandRows;
    const int bandEnd = std::min(height_, band + kBandRows);
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        const int top = std::max(op.bounds.y0, band), bottom = std::min(op.bounds.y1, bandEnd);
        if (covers_.hidden[i] || top >= bottom) {
            continue;
        }
        const PixelRect* const* firstCover = covers_.list.data() + covers_.start[i];
        const PixelRect* const* lastCover = covers_.list.data() + covers_.start[i + 1];
        // The covers of this band; rows between their edges share their visible spans.
        work.bandCovers.clear();
        work.edges.assign({top, bottom});
        for (auto r = firstCover; r != lastCover; ++r) {
            if ((*r)->y1 > top && (*r)->y0 < bottom) {
                work.bandCovers.push_back(*r);
                // The edges cut the op's rows into strips. Rows 0 to 10 with a cover on rows 4 to
                // 6 give edges 0, 4, 6, 10, and only the middle strip loses columns.
                work.edges.push_back(std::max((*r)->y0, top));
                work.edges.push_back(std::min((*r)->y1, bottom));
            }
        }
        if (work.bandCovers.empty()) {
            for (int y = top; y < bottom; ++y) {
                run(op, y, op.bounds.x0, op.bounds.x1, work);
            }
            continue;
        }
        std::sort(work.edges.begin(), work.edges.end());
        work.edges.erase(std::unique(work.edges.begin(), work.edges.end()), work.edges.end());
        for (size_t e = 0; e + 1 < work.edges.size(); ++e) {
            const int ya = work.edges[e], yb = work.edges[e + 1];
            work.spans.assign(1, {op.bounds.x0, op.bounds.x1});
            for (const PixelRect* r : work.bandCovers) {
                // No cover starts or ends inside a strip, so it spans the strip entirely or misses
                // it; this test is enough for all its rows.
                if (r->y0 <= ya && r->y1 >= yb) {
                    subtract(work.spans, r->x0, r->x1);
                    if (work.spans.empty()) {
                        break;
                    }
                }
            }
            for (int y = ya; y < yb; ++y) {
                for (auto [a, b] : work.spans) {
                    run(op, y, a, b, work);
                }
            }
        }
    }
}

void SoftwareCanvas::run(const Op& op, int y, int x0, int x1, BandWork& work) const {
    if (x1 > x0) {
        // Counts the pixels handed to runRow, including those that its texel tests then leave
        // transparent.
        work.pixels += static_cast<uint64_t>(x1 - x0);
        runRow(op, y, x0, x1, work.scratch);
    }
}

void SoftwareCanvas::runRow(const Op& op, int y, int x0, int x1,
                            std::vector<uint32_t>& scratch) const {
    uint32_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
    const Picture* pic = op.picture;
    switch (op.path) {
        case Path::FillRect: {
            uint32_t c = op.fillColor;
            if ((c >> 24) == 255) {
                // Opaque colour overwrites the row without reading it. The top byte is stored as
                // 0, not as alpha.
                std::fill(row + x0, row + x1, c & 0xffffff);
            } else {
                blendConstant(row + x0, c, x1 - x0);
            }
            return;
        }
        case Path::Translate: {
            // ox may be negative, so src need not lie in the picture by itself; src + x0 does,
            // because the bounds were cut to pixels with a texel.
            const uint32_t* src = pic->data() + static_cast<size_t>(y + op.oy) * pic->width + op.ox;
            if (!op.modulated) {
                blendRow(row + x0, src + x0, x1 - x0);
            } else {
                // The tint works on a copy, since the picture's own pixels must stay as they are
                // for other draws.
                scratch.assign(src + x0, src + x1);
                modulateRow(scratch.data(), x1 - x0, op);
                blendRow(row + x0, scratch.data(), x1 - x0);
            }
            return;
        }
        case Path::Separable:
        case Path::Swapped: {
            bool separable = op.path == Path::Separable;
            float Y = y + 0.5f;
            // The texel coordinate that depends on the row.
            float rowValue = separable ? op.id * Y + op.ty : op.ic * Y + op.tx;
            float lo = separable ? op.v0 : op.u0, hi = separable ? op.v1 : op.u1;
            if (rowValue < lo || rowValue >= hi) {
                return;
            }
            const int fixed = static_cast<int>(rowValue);
            const float step = separable ? op.ia : op.ib;
            // Sampling at pixel centres picks the nearest texel. At double size from column 0 the
            // step is 0.5, so columns 0, 1, 2 give 0.25, 0.75, 1.25 and read texels 0, 0, 1.
            const float start = (separable ? op.tx : op.ty) + step * (x0 + 0.5f);
            const float clo = separable ? op.u0 : op.v0, chi = separable ? op.u1 : op.v1;
            scratch.resize(static_cast<size_t>(x1 - x0));
            for (int i = 0; i < x1 - x0; ++i) {
                float value = start + step * i;
                uint32_t p = 0;  // outside: transparent
                if (value >= clo && value < chi) {
                    int moving = static_cast<int>(value);
                    p = separable ? pic->at(moving, fixed) : pic->at(fixed, moving);
                }
                scratch[i] = p;
            }
            if (op.modulated) {
                modulateRow(scratch.data(), x1 - x0, op);
            }
            blendRow(row + x0, scratch.data(), x1 - x0);
            return;
        }
        case Path::General:
        case Path::FillGeneral: {
            float Y = y + 0.5f;
            float uStart = op.ia * 0.5f + op.ic * Y + op.tx;  // at x = 0
            float vStart = op.ib * 0.5f + op.id * Y + op.ty;
            // The columns where both texel coordinates lie inside: lo <= start + step x < hi.
            auto narrow = [&](float start, float step, float lo, float hi) {
                // With almost no step the coordinate is the same along the row, so the range is
                // kept or emptied as a whole, and dividing by the step is avoided. The second call
                // cannot widen an emptied range.
                if (std::fabs(step) < 1e-9f) {
                    if (start < lo || start >= hi) {
                        x1 = x0;
                    }
                    return;
                }
                float a = (lo - start) / step, b = (hi - start) / step;
                // Dividing by a negative step turns the inequalities round, so the ends change
                // places.
                if (step < 0) {
                    std::swap(a, b);
                }
                // The range is widened by a column each side, so that rounding loses no pixel; the
                // test in the loop settles the ends. Start -2, step 0.5 and limits 0 to 4 give a =
                // 4, b = 12, so columns 3 to 12 are tried and 4 to 11 drawn.
                x0 = std::max(x0, static_cast<int>(std::floor(a)) - 1);
                x1 = std::min(x1, static_cast<int>(std::ceil(b)) + 1);
            };
            narrow(uStart, op.ia, op.u0, op.u1);
            narrow(vStart, op.ib, op.v0, op.v1);
            if (x1 <= x0) {
                return;
            }
            float u = uStart + op.ia * x0, v = vStart + op.ib * x0;
            scratch.resize(static_cast<size_t>(x1 - x0));
            for (int i = 0; i < x1 - x0; ++i, u += op.ia, v += op.ib) {
                uint32_t p = 0;  // the one or two columns at either end of the range: outside
                if (u >= op.u0 && u < op.u1 && v >= op.v0 && v < op.v1) {
                    p = pic != nullptr ? pic->at(static_cast<int>(u), static_cast<int>(v))
                                       : op.fillColor;
                }
                scratch[i] = p;
            }
            // A plain fill needs no tint, as its colour was premultiplied when it was recorded.
            if (pic != nullptr && op.modulated) {
                modulateRow(scratch.data(), x1 - x0, op);
            }
            blendRow(row + x0, scratch.data(), x1 - x0);
            return;
        }
    }
}

}  // namespace engine
