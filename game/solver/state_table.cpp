#include "game/solver/state_table.h"

#include <algorithm>

namespace klondike::solver {

namespace {

constexpr size_t kFirstSlots = size_t{1} << 12;
// Key 0 marks a free slot; a key that is 0 is stored as this.
constexpr uint64_t kZeroKey = 1;

}  // namespace

StateTable::StateTable(size_t maxBytes)
    : slots_(kFirstSlots, 0),
      maxSlots_(std::max(kFirstSlots, maxBytes / sizeof(uint64_t))),
      peakBytes_(kFirstSlots * sizeof(uint64_t)) {}

void StateTable::clear() {
    if (slots_.size() == kFirstSlots) {
        std::fill(slots_.begin(), slots_.end(), 0);
    } else {
        std::vector<uint64_t>(kFirstSlots, 0).swap(slots_);
    }
    count_ = 0;
    peakBytes_ = bytes();
}

StateTable::Insert StateTable::insert(uint64_t key) {
    if (key == 0) {
        key = kZeroKey;
    }
    const size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key) {
            return Insert::Present;
        }
        if (slots_[i] == 0) {
            // At most three quarters full, so that a probe stays short.
            if ((count_ + 1) * 4 > slots_.size() * 3) {
                return grow() ? insert(key) : Insert::Full;
            }
            slots_[i] = key;
            ++count_;
            return Insert::Added;
        }
    }
}

bool StateTable::grow() {
    // The old slots and the new ones are held at once while the keys move.
    if (slots_.size() * 3 > maxSlots_) {
        return false;
    }
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    peakBytes_ = std::max(peakBytes_, (old.size() + slots_.size()) * sizeof(uint64_t));
    const size_t mask = slots_.size() - 1;
    for (uint64_t key : old) {
        if (key != 0) {
            size_t i = static_cast<size_t>(key) & mask;
            while (slots_[i] != 0) {
                i = (i + 1) & mask;
            }
            slots_[i] = key;
        }
    }
    return true;
}

}  // namespace klondike::solver
