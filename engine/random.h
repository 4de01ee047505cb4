#pragma once

#include <cstdint>

#include "engine/pcg32.h"

namespace engine {

// The one random source: uniform 32-bit numbers from the system's arc4random, or from a seeded
// deterministic generator (PCG32) after seed(). Counts every draw.
class Random {
  public:
    // One uniform 32-bit number.
    uint32_t next();

    // Switches to the deterministic generator started from seed: equal seeds, equal sequences.
    void seed(uint64_t seed);
    // Switches back to the system's numbers.
    void useSystem() { seeded_ = false; }
    bool isSeeded() const { return seeded_; }
    // Seeded: the seed that would start the generator where it stands now (the next draws of
    // both are the same).
    uint64_t seedHere() const { return generator_.seedHere(); }

    // The number of draws since construction or the last resetCalls().
    uint64_t calls() const { return calls_; }
    void resetCalls() { calls_ = 0; }

  private:
    bool seeded_ = false;
    Pcg32 generator_{0};
    uint64_t calls_ = 0;
};

// One draw from the current context's random source (arc4random when there is no context).
uint32_t random32();

}  // namespace engine
