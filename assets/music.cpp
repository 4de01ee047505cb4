/*
 * Builds two tracks of music by placing synthesized notes at times given in seconds. The game
 * music walks a table of four chords, one per bar, adding pads, bass, plucks, kick and hi-hat for
 * each, and then lays a melody table over the whole loop. The title music is a rising run that
 * lands on a held chord. Both call normalise after the last note is in, so that it works on the
 * finished mix.
 */
#include "assets/music.h"

#include <array>
#include <cmath>
#include <numbers>

namespace assetpack {

namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;
constexpr double kBar = kBeat * kBeatsPerBar;

// MIDI note numbers.
constexpr int C2 = 36, F2 = 41, G2 = 43, A2 = 45;
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71;
constexpr int C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81;

// Both fields are MIDI note numbers. The arpeggio indexes tones with 0 to 2, so it relies on there
// being three.
struct Chord {
    int bass;
    std::array<int, 3> tones;
};

// I - vi - IV - V in C major.
constexpr std::array<Chord, kBars> kProgression = {{
    {C2, {C4, E4, G4}},
    {A2, {A4 - 12, C4, E4}},
    {F2, {F4, A4, C5}},
    {G2, {G4 - 12, B4 - 12, D4}},
}};

struct MelodyNote {
    double beat;    // from the start of the loop
    double length;  // beats
    int note;
};

// The notes follow each other without a gap and fill the 16 beats of four bars: the last starts at
// beat 14 and lasts 2. A changed note must keep that sum, or the melody no longer matches the
// loop.
constexpr MelodyNote kMelody[] = {
    {0, 1, E5},      {1, 1, G5},     {2, 0.5, A5}, {2.5, 0.5, G5}, {3, 1, E5},      {4, 1, C5},
    {5, 0.5, E5},    {5.5, 0.5, D5}, {6, 2, C5},   {8, 1, F5},     {9, 1, A5},      {10, 0.5, G5},
    {10.5, 0.5, F5}, {11, 1, E5},    {12, 1, D5},  {13, 0.5, E5},  {13.5, 0.5, F5}, {14, 2, D5},
};

// A soft kick: a sine falling in pitch.
void kick(Track& track, double start, double gain) {
    const auto first = static_cast<std::int64_t>(std::lround(start * kSampleRate));
    const int count = static_cast<int>(0.18 * kSampleRate);
    double phase = 0;
    for (int k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        // The pitch falls from 120 Hz towards 45 Hz. The phase is summed sample by sample because
        // the frequency changes; sin(2 pi f t) with a moving f would give the wrong pitch.
        const double f = 45 + 75 * std::exp(-t * 30);
        phase += 2 * std::numbers::pi * f / kSampleRate;
        track.add(first + k, gain * std::sin(phase) * std::exp(-t * 18));
    }
}

// A closed hi-hat: a short burst of bright noise.
void hat(Track& track, double start, double gain, Noise& noise) {
    const auto first = static_cast<std::int64_t>(std::lround(start * kSampleRate));
    const int count = static_cast<int>(0.05 * kSampleRate);
    BandPass filter(3);
    for (int k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        // The decay reaches about 1% (e to the -4.5) by the end of the 0.05 s, so the cut-off is
        // not heard as a click.
        track.add(first + k, gain * filter.process(noise.next(), 8000) * std::exp(-t * 90));
    }
}

}  // namespace

Track composeGameMusic() {
    Track track(kBar * kBars, true);
    Noise noise(7);
    constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
        const double t0 = bar * kBar;
        addNote(track, Voice::Pad, t0, chord.tones[0], kBar, 0.05);
        addNote(track, Voice::Pad, t0, chord.tones[1], kBar, 0.05);
        addNote(track, Voice::Pad, t0, chord.tones[2], kBar, 0.05);
        addNote(track, Voice::Bass, t0, chord.bass, kBeat * 1.5, 0.32);
        addNote(track, Voice::Bass, t0 + kBeat * 2, chord.bass, kBeat, 0.28);
        addNote(track, Voice::Bass, t0 + kBeat * 3, chord.bass + 7, kBeat, 0.24);
        for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
            // The second half of the bar repeats the pattern an octave higher: over the C chord
            // the notes are 60, 64, 67, 64, 72, 76, 79, 76.
            const int note =
                chord.tones[static_cast<std::size_t>(kArpeggio[i])] + (i >= 4 ? 12 : 0);
            addNote(track, Voice::Pluck, t0 + static_cast<double>(i) * kBeat / 2, note, kBeat / 2,
                    0.11);
        }
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            // Kicks fall on beats 0 and 2, hats half a beat after every beat.
            if (beat % 2 == 0) {
                kick(track, t0 + beat * kBeat, 0.35);
            }
            hat(track, t0 + (beat + 0.5) * kBeat, 0.08, noise);
        }
    }
    for (const MelodyNote& note : kMelody) {
        addNote(track, Voice::Bell, note.beat * kBeat, note.note, note.length * kBeat * 0.9, 0.2);
    }
    track.normalise(0.8);
    return track;
}

Track composeTitleMusic() {
    Track track(3.5);
    const int rising[] = {C4, E4, G4, C5, E5, G5};
    for (int i = 0; i < 6; ++i) {
        addNote(track, Voice::Bell, i * 0.12, rising[i], 0.3, 0.25);
    }
    // The chord takes the slot after the sixth note of the run, at 0.72 s. The 6 here and in the
    // loop must match the length of rising.
    const double chordAt = 6 * 0.12;
    for (const int note : {C4, E4, G4, C5}) {
        addNote(track, Voice::Pad, chordAt, note, 1.8, 0.12);
        addNote(track, Voice::Pluck, chordAt, note, 0.5, 0.12);
    }
    addNote(track, Voice::Bass, chordAt, C2, 1.6, 0.35);
    addNote(track, Voice::Bell, chordAt + 0.1, C5 + 12, 1.2, 0.18);
    track.normalise(0.8);
    return track;
}

}  // namespace assetpack
