/*
 * Draws 32-bit numbers from the system or a seeded generator, through the current context's source
 * when there is one.
 */
#include "engine/random.h"

#include <random>

#include "engine/context.h"

namespace engine {

namespace {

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
    return generator_.next();
}

void Random::seed(uint64_t seed) {
    seeded_ = true;
    generator_ = Pcg32(seed);
}

uint32_t random32() {
    Context* context = Context::currentOrNull();
    // Without a context the draw bypasses Random, so no calls() count includes it.
    return context != nullptr ? context->random().next() : systemRandom();
}

}  // namespace engine
