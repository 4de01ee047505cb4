/*
 * Finds the box of target pixels that differ between two successive command lists. update hashes
 * the new list, sets aside the run of equal commands at the start and at the end, and lets match
 * pair what it can of the middles. Commands left unpaired, old or new, add their bounds to one
 * enclosing box, and a clip among them widens it to the whole target. The new list and its hashes
 * then replace the old ones, so update has to see each frame that is drawn, in order.
 */
#include "engine/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace engine {

namespace {

// Textures are compared by address, so a picture whose content changed in place passes as equal
// here; update catches that case through its refreshed list.
bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    for (int i = 0; i < 4; ++i) {
        if (a.corners[i] != b.corners[i] || a.texCoords[i] != b.texCoords[i]) {
            return false;
        }
    }
    return a.kind == b.kind && a.color == b.color && a.texture == b.texture &&
           a.source == b.source && a.rotated == b.rotated && a.fontSize == b.fontSize &&
           a.clip == b.clip && a.text == b.text && a.font == b.font;
}

// A hash of what sameCommand compares, so that most pairs are told apart without comparing.
uint64_t hashOf(const DrawCommand& c) {
    // The hash leaves out source, rotated and clip, so commands that differ only there hash alike
    // and sameCommand has to settle it. The reverse must hold strictly: equal commands need equal
    // hashes, or true pairs would be lost.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    auto mixFloat = [&mix](float f) {
        uint32_t bits = 0;
        f = f == 0.0f ? 0.0f : f;  // -0 equals 0
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    };
    mix(static_cast<uint64_t>(c.kind));
    for (int i = 0; i < 4; ++i) {
        mixFloat(c.corners[i].x);
        mixFloat(c.corners[i].y);
        mixFloat(c.texCoords[i].x);
        mixFloat(c.texCoords[i].y);
    }
    mix((uint64_t{c.color.r} << 24) | (uint64_t{c.color.g} << 16) | (uint64_t{c.color.b} << 8) |
        c.color.a);
    mix(reinterpret_cast<uintptr_t>(c.texture));
    mix(std::hash<std::string_view>()(c.text));
    mix(std::hash<std::string_view>()(c.font));
    mixFloat(c.fontSize);
    return h;
}

bool isClip(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
}

// The target pixels that command may touch (all of them for a clip taken away).
PixelRect bounds(const DrawCommand& command, const PixelMapping& mapping, const PixelRect& all) {
    if (command.kind == DrawCommand::Kind::PopClip) {
        return all;  // what the clip hid before may show now anywhere
    }
    if (command.kind == DrawCommand::Kind::PushClip) {
        // A clip change alters what the commands inside it show: all of its area.
        Vec2 a = mapping.toPixel(Vec2(command.clip.minX(), command.clip.minY()));
        Vec2 b = mapping.toPixel(Vec2(command.clip.maxX(), command.clip.maxY()));
        return {static_cast<int>(std::floor(std::min(a.x, b.x))) - 1,
                static_cast<int>(std::floor(std::min(a.y, b.y))) - 1,
                static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1,
                static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1};
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& corner : command.corners) {
        Vec2 p = mapping.toPixel(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // A label is placed pixel for pixel around its box's centre and may stick out of it a
    // little; pictures sample the nearest texel. Both stay inside this margin.
    float margin = 2.0f;
    // For a text box of 200 by 40 pixels the longer side counts: the margin is 2 + 200 * kLabelFit
    // plus the font size in pixels, on all four sides.
    if (command.kind == DrawCommand::Kind::Text) {
        margin += std::max(maxX - minX, maxY - minY) * PixelMapping::kLabelFit +
                  command.fontSize * mapping.pixelsPerUnit();
    }
    return {static_cast<int>(std::floor(minX - margin)),
            static_cast<int>(std::floor(minY - margin)), static_cast<int>(std::ceil(maxX + margin)),
            static_cast<int>(std::ceil(maxY + margin))};
}

}  // namespace

// Fills a table of lengths from the ends, then walks it from the start along the longer branch.
// With old A B C and new C A B, skipping old A leaves length 1 and skipping new C leaves 2, so C
// is skipped and A and B pair up. C stays unmarked in both lists, which damages its old and its
// new place.
void FrameDamage::match(const std::vector<DrawCommand>& now, size_t first, size_t oldEnd,
                        size_t newEnd) {
    const size_t a = oldEnd - first, b = newEnd - first;
    // Returning here leaves the middles unmarked, so update counts them as changed: a larger box,
    // but no missed pixels. 1024 by 1024 commands are still matched, 1025 by 1024 are not.
    if (a == 0 || b == 0 || a * b > kMaxMatchedPairs || std::max(a, b) >= 0xffff) {
        return;
    }
    auto same = [&](size_t i, size_t j) {
        return previousHashes_[first + i] == hashes_[first + j] &&
               sameCommand(previous_[first + i], now[first + j]);
    };
    // lengths(i, j): the longest common subsequence of the old middle from i and the new from j.
    const size_t w = b + 1;
    // The extra row and column stay zero for an exhausted list, so the loops can read i + 1 and j
    // + 1 at the edge.
    lengths_.assign((a + 1) * w, 0);
    for (size_t i = a; i-- > 0;) {
        for (size_t j = b; j-- > 0;) {
            lengths_[i * w + j] =
                same(i, j) ? static_cast<uint16_t>(lengths_[(i + 1) * w + j + 1] + 1)
                           : std::max(lengths_[(i + 1) * w + j], lengths_[i * w + j + 1]);
        }
    }
    for (size_t i = 0, j = 0; i < a && j < b;) {
        if (same(i, j)) {
            matchedOld_[first + i++] = true;
            matchedNew_[first + j++] = true;
        } else if (lengths_[(i + 1) * w + j] >= lengths_[i * w + j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
}

PixelRect FrameDamage::update(const DrawList& list, const PixelMapping& mapping,
                              const PixelRect& all, const std::vector<const Texture*>& refreshed) {
    const auto& now = list.commands();
    hashes_.resize(now.size());
    for (size_t i = 0; i < now.size(); ++i) {
        hashes_[i] = hashOf(now[i]);
    }
    PixelRect damage = all;
    if (valid_) {
        damage = PixelRect{0, 0, 0, 0};
        bool whole = false;
        auto add = [&](const DrawCommand& command) {
            whole = whole || isClip(command);  // the commands a clip holds may have changed
            PixelRect r = bounds(command, mapping, all).intersect(all);
            // The clip flag is already set by now, so a changed clip counts even when its area
            // lies off the target.
            if (r.empty()) {
                return;
            }
            damage = damage.empty()
                         ? r
                         : PixelRect{std::min(damage.x0, r.x0), std::min(damage.y0, r.y0),
                                     std::max(damage.x1, r.x1), std::max(damage.y1, r.y1)};
        };
        // The common start and end, then the middle matched.
        const size_t n = previous_.size(), m = now.size();
        size_t first = 0;
        while (first < n && first < m && previousHashes_[first] == hashes_[first] &&
               sameCommand(previous_[first], now[first])) {
            ++first;
        }
        size_t last = 0;
        // Stopping short of first keeps a command out of both runs: with old A A and new A, first
        // is 1 and last stays 0, leaving one old A unmatched.
        while (last < n - first && last < m - first &&
               previousHashes_[n - 1 - last] == hashes_[m - 1 - last] &&
               sameCommand(previous_[n - 1 - last], now[m - 1 - last])) {
            ++last;
        }
        matchedOld_.assign(n, true);
        matchedNew_.assign(m, true);
        std::fill(matchedOld_.begin() + static_cast<std::ptrdiff_t>(first),
                  matchedOld_.end() - static_cast<std::ptrdiff_t>(last), false);
        std::fill(matchedNew_.begin() + static_cast<std::ptrdiff_t>(first),
                  matchedNew_.end() - static_cast<std::ptrdiff_t>(last), false);
        match(now, first, n - last, m - last);
        auto came = [&](const DrawCommand& c) {
            return c.texture != nullptr &&
                   std::find(refreshed.begin(), refreshed.end(), c.texture) != refreshed.end();
        };
        // The place an old command has left must be repainted with whatever shows there now.
        for (size_t i = 0; i < n; ++i) {
            if (!matchedOld_[i]) {
                add(previous_[i]);
            }
        }
        for (size_t j = 0; j < m; ++j) {
            if (!matchedNew_[j] || came(now[j])) {
                add(now[j]);
            }
        }
        if (whole) {
            damage = all;
        }
    }
    previous_ = now;
    // Keeps previousHashes_ in step with previous_, index by index, and hands the old buffer to
    // the next call.
    previousHashes_.swap(hashes_);
    valid_ = true;
    return damage;
}

}  // namespace engine
