#pragma once

#include <cstdint>
#include <vector>

namespace assetpack {

// Every sound is synthesized mono at 44.1 kHz as floats from -1 to 1.
inline constexpr int kSampleRate = 44100;

// A mono sound; with wrap set, notes that run past the end continue from the start, so the
// sound loops without a seam.
struct Track {
    std::vector<float> samples;
    bool wrap = false;

    explicit Track(double seconds, bool wrap = false);
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
    // Adds value at sample index i (wrapped for a looping track, dropped past the end otherwise).
    void add(std::int64_t i, double value);
    // Scales the track so that its loudest sample is peak.
    void normalise(double peak);
};

// Instrument voices.
enum class Voice {
    Pluck,  // short plucked string, for arpeggios
    Bell,   // soft FM bell, for melodies
    Bass,   // round sine bass
    Brass,  // bright fanfare
    Pad,    // slow, soft chord
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteFrequency(int midiNote);

// Adds one note of the voice starting at start seconds, held for length seconds (its release
// rings on after that), at the given gain.
void addNote(Track& track, Voice voice, double start, int midiNote, double length, double gain);

// A repeatable white-noise source.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
    double next();  // -1 .. 1

  private:
    std::uint32_t state_;
};

// Two-pole resonant band-pass filter (state-variable), centre frequency in Hz.
class BandPass {
  public:
    explicit BandPass(double q) : damping_(1.0 / q) {}
    double process(double in, double centreHz);

  private:
    double damping_;
    double low_ = 0;
    double band_ = 0;
};

// One-pole low-pass filter, cut-off in Hz.
class LowPass {
  public:
    double process(double in, double cutoffHz);

  private:
    double state_ = 0;
};

}  // namespace assetpack
