#include "engine/random.h"

#include <random>

#include "engine/context.h"

namespace engine {

namespace {

// PCG32 (XSH RR, 64-bit state): small, fast and statistically sound.
constexpr uint64_t kPcgMultiplier = 6364136223846793005ULL;
// The stream every seed uses; the seed chooses the starting state.
constexpr uint64_t kPcgStream = 0xda3e39cb94b95bdbULL;

uint32_t pcgStep(uint64_t& state, uint64_t increment) {
    const uint64_t old = state;
    state = old * kPcgMultiplier + increment;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

// The system's random numbers, for an unseeded source.
uint32_t systemRandom() {
    static std::random_device device;
    return device();
}

}  // namespace

uint32_t Random::next() {
    ++calls_;
    if (!seeded_) {
        return systemRandom();
    }
    return pcgStep(state_, increment_);
}

void Random::seed(uint64_t seed) {
    seeded_ = true;
    increment_ = (kPcgStream << 1u) | 1u;
    state_ = 0;
    pcgStep(state_, increment_);
    state_ += seed;
    pcgStep(state_, increment_);
}

uint32_t random32() {
    Context* context = Context::currentOrNull();
    return context != nullptr ? context->random().next() : systemRandom();
}

}  // namespace engine
