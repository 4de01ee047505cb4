/*
 * Synthesizes the sound effects, encodes them with the music and puts the results into the pack.
 * Each effect function fills a Track from noise, sines or notes, scales it to its final peak as
 * the last step and returns it; writeWav() and writeOgg() then encode the track and describe it
 * from the same data. The music arrives as finished tracks from the two compose functions. The
 * noise seeds are fixed, so the effects come out the same on each run. Files for iOS are only
 * listed as notes.
 */
#include "assets/sound_art.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "assets/audio_encoder.h"
#include "assets/music.h"
#include "assets/synth.h"

namespace assetpack {

namespace {

constexpr float kOggQuality = 0.4f;

// A card sliding over the felt: band-passed noise sweeping upward, swelling and fading.
Track throwSound() {
    // Sets both the track's length and the 0 to 1 position x, so changing it stretches the sweep
    // and the swell together.
    constexpr double kLength = 0.16;
    Track track(kLength);
    Noise noise(11);
    BandPass filter(2.5);
    for (std::size_t k = 0; k < track.samples.size(); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        const double x = t / kLength;
        // Starts at zero and returns to about zero, which avoids clicks at the ends. The exponent
        // moves the peak forward: x to the 0.6 is 0.5 at x = 0.315, about 0.05 s in.
        const double level = std::sin(std::numbers::pi * std::pow(x, 0.6));
        // The centre climbs from 1200 to 5000 Hz. The filter remembers earlier samples, so they
        // must be processed in order.
        track.add(static_cast<std::int64_t>(k),
                  level * filter.process(noise.next(), 1200 + 3800 * x));
    }
    // Comes last because the levels above only set proportions; this fixes the actual loudness.
    track.normalise(0.7);
    return track;
}

// A card turned over: a crisp snap over a short low knock.
Track flipSound() {
    constexpr double kLength = 0.09;
    Track track(kLength);
    Noise noise(23);
    BandPass filter(1.5);
    for (std::size_t k = 0; k < track.samples.size(); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        // By the end of the 0.09 s both decays are below half a percent, so the sound can stop
        // there without a click.
        const double snap = filter.process(noise.next(), 3000) * std::exp(-t * 70);
        const double knock = std::sin(2 * std::numbers::pi * 190 * t) * std::exp(-t * 60);
        track.add(static_cast<std::int64_t>(k), snap + 0.5 * knock);
    }
    track.normalise(0.7);
    return track;
}

// A short fanfare for a won game.
Track finishSound() {
    // Leaves room for the tails: the last chord ends at 0.95 + 1.0 + 0.12 = 2.07 s and the cymbal
    // at 0.95 + 1.4 = 2.35 s. Samples past the end would be dropped.
    Track track(2.4);
    constexpr int G4 = 67, C5 = 72, E5 = 76, G5 = 79, C6 = 84;
    // Notes start 0.15 s apart but sound for 0.12 s plus a 0.12 s release, so each runs slightly
    // into the next.
    addNote(track, Voice::Brass, 0.0, G4, 0.12, 0.3);
    addNote(track, Voice::Brass, 0.15, C5, 0.12, 0.3);
    addNote(track, Voice::Brass, 0.3, E5, 0.12, 0.3);
    addNote(track, Voice::Brass, 0.45, G5, 0.4, 0.32);
    // Four notes sound at once here, so each gets a lower gain than the single notes before.
    for (const int note : {C5, E5, G5, C6}) {
        addNote(track, Voice::Brass, 0.95, note, 1.0, 0.2);
    }
    // MIDI note 48 is two octaves below the chord's C5.
    addNote(track, Voice::Bass, 0.95, 48, 1.0, 0.3);
    // A cymbal swell under the last chord.
    Noise noise(31);
    BandPass filter(1.2);
    const auto first = static_cast<std::int64_t>(0.95 * kSampleRate);
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(1.4 * kSampleRate); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        track.add(first + k, 0.12 * filter.process(noise.next(), 7000) * std::exp(-t * 3));
    }
    track.normalise(0.8);
    return track;
}

// A firework: a low boom, then crackles dying away.
Track bombSound() {
    Track track(1.5);
    Noise noise(47);
    LowPass rumble;
    double phase = 0;
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(0.7 * kSampleRate); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        const double f = 35 + 60 * std::exp(-t * 12);
        // The pitch falls from 95 towards 35 Hz, so the phase is summed step by step. Computing it
        // as f * t would bend the pitch further than f says.
        phase += 2 * std::numbers::pi * f / kSampleRate;
        const double boom = std::sin(phase) * std::exp(-t * 6);
        const double thump = rumble.process(noise.next(), 400) * std::exp(-t * 9);
        track.add(k, boom + 1.5 * thump);
    }
    Noise timing(53);
    for (int i = 0; i < 70; ++i) {
        // Maps the noise range -1 to 1 onto start times from 0.18 to 1.18 s. The last crackle thus
        // ends before 1.2 s, inside the track.
        const double at = 0.18 + (timing.next() + 1) * 0.5 * 1.0;
        // Later crackles are quieter, and a random factor between 0.5 and 1 varies them: 0.25 to
        // 0.5 at 0.18 s, about 0.37 of that at 0.58 s. The draws from timing must keep their order
        // (time, gain, centre) for the sound to stay the same.
        const double gain = 0.5 * std::exp(-(at - 0.18) * 2.5) * (0.5 + 0.25 * (timing.next() + 1));
        const auto first = static_cast<std::int64_t>(at * kSampleRate);
        // A new filter for each crackle, so that none starts with the ringing of the one before.
        BandPass filter(4);
        const double centre = 2500 + 1500 * (timing.next() + 1);
        for (int k = 0; k < static_cast<int>(0.012 * kSampleRate); ++k) {
            const double t = static_cast<double>(k) / kSampleRate;
            track.add(first + k, gain * filter.process(noise.next(), centre) * std::exp(-t * 400));
        }
    }
    track.normalise(0.8);
    return track;
}

std::string describe(const Track& track, const char* format) {
    // snprintf cuts longer text to fit and still terminates it. The throw sound gives "0.16 s,
    // 16-bit PCM WAV, 44.1 kHz mono".
    char text[96];
    std::snprintf(text, sizeof text, "%.2f s, %s, 44.1 kHz mono", track.seconds(), format);
    return text;
}

void writeWav(PackWriter& pack, const char* name, const Track& track, const char* purpose) {
    pack.writeFile(name, encodeWav(track), describe(track, "16-bit PCM WAV"), purpose);
}

void writeOgg(PackWriter& pack, const char* name, const Track& track, const char* title,
              const char* purpose) {
    pack.writeFile(name, encodeOggVorbis(track, kOggQuality, title), describe(track, "OGG Vorbis"),
                   purpose);
}

constexpr const char* kIosSection = "iOS files (not in this pack)";

}  // namespace

void writeSoundEffects(PackWriter& pack) {
    writeWav(pack, "audio/SE_throw.wav", throwSound(),
             "Effect 0: a card moved. Preloaded when sound effects are on; both platforms.");
    writeWav(pack, "audio/SE_flip.wav", flipSound(),
             "Effect 1: a card turned face up, cards dealt from the stock. Preloaded; both "
             "platforms.");
    writeOgg(pack, "ogg/finish_se.ogg", finishSound(), "Finish",
             "Effect 3 on Android: the fanfare of a won game.");
    writeOgg(pack, "ogg/bomb.ogg", bombSound(), "Firework",
             "Effect 5 on Android: one firework burst (draw-three wins).");
    pack.note(kIosSection, "audio/finish_se.caf", "Core Audio",
              "Effect 3 on iOS (as ogg/finish_se.ogg).");
    pack.note(kIosSection, "audio/bomb.caf", "Core Audio", "Effect 5 on iOS (as ogg/bomb.ogg).");
}

void writeMusic(PackWriter& pack) {
    writeOgg(pack, "ogg/main.ogg", composeGameMusic(), "Game music",
             "Game music on Android, played looping from the start of a game; the loop has no "
             "seam.");
    writeOgg(pack, "ogg/title.ogg", composeTitleMusic(), "Title music",
             "Title music on Android (track 0, played once); the game itself only plays track 1.");
    pack.note(kIosSection, "audio/main.aac", "AAC", "Game music on iOS (as ogg/main.ogg).");
    pack.note(kIosSection, "audio/title.aac", "AAC", "Title music on iOS (as ogg/title.ogg).");
}

}  // namespace assetpack
