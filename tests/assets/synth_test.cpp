// The game music loops, so the synthesizer carries notes that run past the end of a looping
// track over to its start; a one-shot track drops them.
#include "assets/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace assetpack {
namespace {

double energy(const Track& track, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += track.samples[i] * track.samples[i];
    }
    return sum;
}

TEST(PackSynth, NotesPastTheEndOfALoopRingOnFromItsStart) {
    constexpr double kSeconds = 1.0;
    const std::size_t tenth = kSampleRate / 10;
    Track loop(kSeconds, true);
    Track once(kSeconds, false);
    // A bell struck 0.1 s before the end rings for well over 0.1 s.
    addNote(loop, Voice::Bell, kSeconds - 0.1, 69, 0.3, 0.5);
    addNote(once, Voice::Bell, kSeconds - 0.1, 69, 0.3, 0.5);
    EXPECT_EQ(loop.samples.size(), static_cast<std::size_t>(kSampleRate));
    EXPECT_GT(energy(loop, 0, tenth), 1.0);
    EXPECT_EQ(energy(once, 0, tenth), 0.0);
    // The end of both tracks is the same note.
    EXPECT_NEAR(energy(loop, loop.samples.size() - tenth, loop.samples.size()),
                energy(once, once.samples.size() - tenth, once.samples.size()), 1e-6);
}

TEST(PackSynth, NormaliseSetsThePeak) {
    Track track(0.2);
    addNote(track, Voice::Pluck, 0, 60, 0.1, 3.0);
    track.normalise(0.8);
    float peak = 0;
    for (const float s : track.samples) {
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_NEAR(peak, 0.8f, 1e-6);
}

}  // namespace
}  // namespace assetpack
