#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace klondike::solver {

// The positions a search has seen, by a 64-bit key: an open-addressed set that grows by doubling
// up to a byte budget and never beyond it.
class StateTable {
  public:
    enum class Insert { Added, Present, Full };

    // A table that may grow to maxBytes (at least its first size).
    explicit StateTable(size_t maxBytes);

    Insert insert(uint64_t key);
    void clear();
    size_t size() const { return count_; }
    // The bytes the table holds now, and the most it has held at once (while growing).
    size_t bytes() const { return slots_.size() * sizeof(uint64_t); }
    size_t peakBytes() const { return peakBytes_; }

  private:
    bool grow();

    std::vector<uint64_t> slots_;
    size_t count_ = 0;
    size_t maxSlots_ = 0;
    size_t peakBytes_ = 0;
};

}  // namespace klondike::solver
