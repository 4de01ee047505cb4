#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"
#include "engine/pixel_mapping.h"

namespace engine {

struct Texture;

// What a frame changes on screen: the box of target pixels covered by the commands that differ
// from the last frame's, where they were and where they are now. A renderer whose target keeps
// the last frame (a window surface, a preserved back buffer) redraws only that box.
//
// The two lists are matched as a longest common subsequence: commands found in both, in the same
// order, draw the same pixels wherever nothing else changed, so that a card raised above the
// others changes its own place only, not that of every command after it.
class FrameDamage {
  public:
    // The target no longer holds the last frame (a new or resized target, a redraw asked for):
    // the next one changes all of it.
    void invalidate() { valid_ = false; }

    // The pixels that list changes in a target of all's size against the frame given last
    // (all when there is none), redrawing every command that shows a texture in refreshed (its
    // picture came in since). Remembers list as the last frame.
    PixelRect update(const DrawList& list, const PixelMapping& mapping, const PixelRect& all,
                     const std::vector<const Texture*>& refreshed);

    // Middles larger than this many pairs of commands are not matched: all of them changed.
    static constexpr size_t kMaxMatchedPairs = size_t{1} << 20;

  private:
    // Marks in matchedOld and matchedNew the commands of the lists' middles (from first, before
    // the last ends of each) that a longest common subsequence pairs.
    void match(const std::vector<DrawCommand>& now, size_t first, size_t oldEnd, size_t newEnd);

    std::vector<DrawCommand> previous_;
    std::vector<uint64_t> previousHashes_;
    std::vector<uint64_t> hashes_;
    std::vector<uint16_t> lengths_;
    std::vector<bool> matchedOld_;
    std::vector<bool> matchedNew_;
    bool valid_ = false;
};

}  // namespace engine
