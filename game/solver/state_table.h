#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace klondike::solver {

// The positions a search has seen, by a 64-bit key: an open-addressed set split into segments by
// the key's top bits, each growing on its own up to an equal share of a byte budget. A segment
// that grows holds its old and new slots at once, so the budget is filled almost to the byte
// instead of to the last power of two that fits twice.
class StateTable {
  public:
    enum class Insert { Added, Present, Full };

    // A table that may grow to maxBytes (at least its first size).
    explicit StateTable(size_t maxBytes);

    Insert insert(uint64_t key);
    void clear();
    size_t size() const { return count_; }
    // The bytes the table holds now, and the most it has held at once (while growing).
    size_t bytes() const { return slotCount_ * sizeof(uint64_t); }
    size_t peakBytes() const { return peakBytes_; }

  private:
    static constexpr int kSegmentBits = 8;
    static constexpr size_t kSegments = size_t{1} << kSegmentBits;

    struct Segment {
        std::vector<uint64_t> slots;
        size_t count = 0;
    };

    void grow(Segment& segment);

    std::array<Segment, kSegments> segments_;
    size_t count_ = 0;
    size_t slotCount_ = 0;
    // The most slots one segment may have.
    size_t maxSegmentSlots_ = 0;
    size_t peakBytes_ = 0;
};

}  // namespace klondike::solver
