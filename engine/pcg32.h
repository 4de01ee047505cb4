#pragma once

#include <cstdint>

namespace engine {

// PCG32 (XSH RR, 64-bit state): small, fast and statistically sound. The seeded random source and
// the numbered deals both draw from it, so that a seed names the same numbers on every CPU.
class Pcg32 {
  public:
    // The generator a seed starts: equal seeds, equal sequences.
    explicit constexpr Pcg32(uint64_t seed) {
        next();
        state_ += seed;
        next();
    }

    // One uniform 32-bit number.
    constexpr uint32_t next() {
        const uint64_t old = state_;
        state_ = old * kMultiplier + kIncrement;
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    // The seed that starts a generator where this one stands now: every state is reached from
    // exactly one seed (the start is seed x multiplier plus a constant, and the multiplier is odd).
    constexpr uint64_t seedHere() const {
        return (state_ - kIncrement) * inverse(kMultiplier) - kIncrement;
    }

  private:
    // The multiplicative inverse of an odd number modulo 2^64 (Newton's iteration).
    static constexpr uint64_t inverse(uint64_t odd) {
        uint64_t x = odd;
        for (int k = 0; k < 5; ++k) {
            x *= 2 - odd * x;
        }
        return x;
    }

    static constexpr uint64_t kMultiplier = 6364136223846793005ULL;
    // The stream every seed uses; the seed chooses the starting state.
    static constexpr uint64_t kStream = 0xda3e39cb94b95bdbULL;
    static constexpr uint64_t kIncrement = (kStream << 1u) | 1u;
    uint64_t state_ = 0;
};

}  // namespace engine
