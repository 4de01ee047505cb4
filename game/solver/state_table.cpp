#include "game/solver/state_table.h"

#include <algorithm>

namespace klondike::solver {

namespace {

constexpr size_t kFirstSlots = 16;
// Key 0 marks a free slot; a key that is 0 is stored as this.
constexpr uint64_t kZeroKey = 1;

// The slot a key starts its probe at: its low half scaled to the segment's size, which need not be
// a power of two.
size_t home(uint64_t key, size_t slots) {
    return static_cast<size_t>(((key & 0xffffffffULL) * slots) >> 32);
}

void place(std::vector<uint64_t>& slots, uint64_t key) {
    size_t i = home(key, slots.size());
    while (slots[i] != 0) {
        i = i + 1 == slots.size() ? 0 : i + 1;
    }
    slots[i] = key;
}

}  // namespace

// One segment's share more than the segments, for the old slots of the one growing.
StateTable::StateTable(size_t maxBytes)
    : maxSegmentSlots_(std::max(kFirstSlots, maxBytes / sizeof(uint64_t) / (kSegments + 1))) {
    clear();
}

void StateTable::clear() {
    for (Segment& segment : segments_) {
        if (segment.slots.size() == kFirstSlots) {
            std::fill(segment.slots.begin(), segment.slots.end(), 0);
        } else {
            std::vector<uint64_t>(kFirstSlots, 0).swap(segment.slots);
        }
        segment.count = 0;
    }
    count_ = 0;
    slotCount_ = kSegments * kFirstSlots;
    peakBytes_ = bytes();
}

StateTable::Insert StateTable::insert(uint64_t key) {
    if (key == 0) {
        key = kZeroKey;
    }
    Segment& segment = segments_[key >> (64 - kSegmentBits)];
    std::vector<uint64_t>& slots = segment.slots;
    for (size_t i = home(key, slots.size());; i = i + 1 == slots.size() ? 0 : i + 1) {
        if (slots[i] == key) {
            return Insert::Present;
        }
        if (slots[i] == 0) {
            // Three quarters full while the segment may grow, seven eighths once it may not, so
            // that a probe stays short.
            const bool atMost = slots.size() >= maxSegmentSlots_;
            const size_t limit = atMost ? slots.size() * 7 / 8 : slots.size() * 3 / 4;
            if (segment.count + 1 > limit) {
                if (atMost) {
                    return Insert::Full;
                }
                grow(segment);
                return insert(key);
            }
            slots[i] = key;
            ++segment.count;
            ++count_;
            return Insert::Added;
        }
    }
}

void StateTable::grow(Segment& segment) {
    const size_t size = std::min(segment.slots.size() * 2, maxSegmentSlots_);
    std::vector<uint64_t> old(size, 0);
    old.swap(segment.slots);
    slotCount_ += size - old.size();
    peakBytes_ = std::max(peakBytes_, bytes() + old.size() * sizeof(uint64_t));
    for (uint64_t key : old) {
        if (key != 0) {
            place(segment.slots, key);
        }
    }
}

}  // namespace klondike::solver
