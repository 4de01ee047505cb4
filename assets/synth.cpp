/*
 * Mixes notes and filtered noise into mono tracks. For each sample of a note, addNote() asks
 * voiceSample() for a value, which combines table sines with an envelope, and Track::add() sums it
 * into what is already there. Sums may go beyond 1 until normalise() scales the whole track, so
 * that call belongs after the last addition. Noise and the filters carry state from sample to
 * sample, so their output depends on the order of calls.
 */
#include "assets/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetpack {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// sin(2 pi x) from a table with linear interpolation: the voices need millions of sines, and
// the table's error (below 1e-7) is far under what 16-bit output can show.
class SineTable {
  public:
    static constexpr int kSize = 8192;

    SineTable() {
        // Runs to kSize inclusive: the extra entry closes the turn, so that interpolation in the
        // last cell has a right-hand neighbour.
        for (int i = 0; i <= kSize; ++i) {
            table_[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSize);
        }
    }

    double operator()(double cycles) const {
        // The argument is in whole turns, not radians. floor() also wraps negative values: -0.25
        // becomes 0.75, which lands on entry 6144, the sine's -1.
        const double x = (cycles - std::floor(cycles)) * kSize;
        const auto i = static_cast<std::size_t>(x);
        const double frac = x - static_cast<double>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }

  private:
    std::array<double, kSize + 1> table_{};
};

const SineTable& sine() {
    // Built once, on the first call, and shared by the voices after that.
    static const SineTable table;
    return table;
}

// Envelope: linear attack, then exponential decay at the given rate (per second) while held,
// then a release of the given length.
double envelope(double t, double attack, double decayRate, double sustain, double length,
                double release) {
    if (t < 0) {
        return 0;
    }
    // After the attack the level falls from 1 towards sustain. A sustain of 1 with rate 0 holds it
    // flat, which Pluck uses because its harmonics decay by themselves.
    double level =
        t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) * decayRate);
    if (t > length) {
        const double r = (t - length) / release;
        if (r >= 1) {
            return 0;
        }
        // The release starts from the level reached at length, worked out again because the
        // function keeps no state. A note shorter than its attack starts lower: with attack 0.35
        // and length 0.175, from 0.5. Without this the level would jump.
        const double held =
            length < attack ? length / attack
                            : sustain + (1 - sustain) * std::exp(-(length - attack) * decayRate);
        // The square makes the fade quick at first and gentle at the end: halfway through, a
        // quarter is left.
        level = held * (1 - r) * (1 - r);
    }
    return level;
}

double voiceSample(Voice voice, double t, double f, double length) {
    const SineTable& sin1 = sine();
    switch (voice) {
        case Voice::Pluck: {
            // Harmonic n decays at 4 + 3n per second.
            const double base = std::exp(-t * 4.0);
            // Multiplying by step once per harmonic gives the separate decays with two exp() calls
            // instead of six.
            const double step = std::exp(-t * 3.0);
            double decay = base;
            double v = 0;
            for (int n = 1; n <= 6; ++n) {
                decay *= step;
                v += sin1(f * n * t) * decay / n;
            }
            return v * envelope(t, 0.004, 0, 1, length, 0.08);
        }
        case Voice::Bell: {
            const double index = 1.8 * std::exp(-t * 4);
            // Frequency modulation by a sine at twice the pitch. The index is in radians, hence
            // the division for a table that takes turns. As it falls from 1.8, the tone becomes
            // purer.
            const double v = sin1(f * t + index * sin1(2 * f * t) / kTwoPi);
            return v * envelope(t, 0.006, 2.2, 0.0, length, 0.25);
        }
        case Voice::Bass: {
            const double v = sin1(f * t) + 0.25 * sin1(2 * f * t);
            return v * envelope(t, 0.01, 3.0, 0.35, length, 0.06);
        }
        case Voice::Brass: {
            // Harmonics open up as the note swells, like a horn.
            const double ratio = 0.55 + 0.3 * std::min(1.0, t / 0.06);
            double weight = 1;
            double v = 0;
            for (int n = 1; n <= 8; ++n) {
                v += sin1(f * n * t) * weight / n;
                weight *= ratio;
            }
            return v * envelope(t, 0.03, 1.2, 0.7, length, 0.12);
        }
        case Voice::Pad: {
            double v = 0;
            // Three copies 0.3 percent apart beat slowly against each other, about 1.3 times a
            // second at 440 Hz, which gives the chord movement.
            for (const double detune : {0.997, 1.0, 1.003}) {
                v += sin1(f * detune * t) + 0.3 * sin1(2 * f * detune * t);
            }
            return v / 3 * envelope(t, 0.35, 0.5, 0.6, length, 0.6);
        }
    }
    return 0;
}

// Tells addNote() how long to go on after the held length. For Bass, Brass and Pad it equals the
// release in voiceSample(); a shorter value would cut their fade off.
double releaseTime(Voice voice) {
    switch (voice) {
        case Voice::Pluck:
            return 1.2;  // rings on after the note's length through its own decay
        case Voice::Bell:
            return 1.5;
        case Voice::Bass:
            return 0.06;
        case Voice::Brass:
            return 0.12;
        case Voice::Pad:
            return 0.6;
    }
    return 0;
}

}  // namespace

Track::Track(double seconds, bool wrapAround)
    : samples(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0f),
      wrap(wrapAround) {}

void Track::add(std::int64_t i, double value) {
    const auto n = static_cast<std::int64_t>(samples.size());
    // Also protects the modulo below from a zero divisor.
    if (n == 0) {
        return;
    }
    if (wrap) {
        // % keeps the sign of i, so n is added and the remainder taken again: with n = 100, -5
        // becomes 95 and 205 becomes 5.
        i = ((i % n) + n) % n;
    } else if (i < 0 || i >= n) {
        return;
    }
    samples[static_cast<std::size_t>(i)] += static_cast<float>(value);
}

void Track::normalise(double peak) {
    float loudest = 0;
    for (const float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent track stays as it is, which avoids dividing by zero.
    if (loudest <= 0) {
        return;
    }
    const auto k = static_cast<float>(peak / loudest);
    for (float& s : samples) {
        s *= k;
    }
}

double noteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void addNote(Track& track, Voice voice, double start, int midiNote, double length, double gain) {
    const double f = noteFrequency(midiNote);
    const double total = length + releaseTime(voice);
    const auto first = static_cast<std::int64_t>(std::lround(start * kSampleRate));
    const auto count = static_cast<std::int64_t>(total * kSampleRate);
    // Pluck voices hold until their own decay has faded.
    const double held = voice == Voice::Pluck ? total : length;
    for (std::int64_t k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        track.add(first + k, gain * voiceSample(voice, t, f, held));
    }
}

// The state must not be zero, as xorshift would stay there; the constructor replaces a zero seed,
// and a non-zero state stays non-zero.
double Noise::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double BandPass::process(double in, double centreHz) {
    // The centre is capped at a sixth of the sample rate, 7350 Hz, where f reaches 1. This keeps
    // the filter from running away at high settings.
    const double f =
        2 * std::sin(std::numbers::pi * std::min(centreHz, kSampleRate / 6.0) / kSampleRate);
    // Order matters: low_ uses the band value of the previous sample, and high uses the new low_.
    low_ += f * band_;
    const double high = in - low_ - damping_ * band_;
    band_ += f * high;
    return band_;
}

double LowPass::process(double in, double cutoffHz) {
    // The share of the distance to the input covered per sample: about 0.055 for a cut-off of 400
    // Hz.
    const double a = 1 - std::exp(-2 * std::numbers::pi * cutoffHz / kSampleRate);
    state_ += a * (in - state_);
    return state_;
}

}  // namespace assetpack
