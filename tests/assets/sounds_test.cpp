// The Android sound files: plain PCM WAV and OGG Vorbis that the mixer decodes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/assets/pack_reader.h"

namespace assets_test {
namespace {

// Little-endian: the bytes 44 AC 00 00 (hex) give 0xAC44 = 44100. The top byte is made unsigned
// before its shift, since as an int a value from 0x80 up would run into the sign bit.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The low half comes first; the high half is widened before the shift, as a 32-bit value cannot be
// shifted by 32.
std::uint64_t le64(const std::vector<std::uint8_t>& b, std::size_t at) {
    return le32(b, at) | static_cast<std::uint64_t>(le32(b, at + 4)) << 32;
}

// The size is tested first, so a file that ends too early gives false and nothing past its end is
// read.
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return b.size() >= at + std::strlen(tag) &&
           std::memcmp(b.data() + at, tag, std::strlen(tag)) == 0;
}

// The path is relative to the pack folder, and both limits are inclusive.
struct SoundCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

const SoundCase kWavs[] = {
    {"audio/SE_throw.wav", 0.03, 0.6},
    {"audio/SE_flip.wav", 0.03, 0.6},
};

const SoundCase kOggs[] = {
    {"ogg/finish_se.ogg", 0.5, 5},
    {"ogg/bomb.ogg", 0.3, 4},
    {"ogg/main.ogg", 4, 60},
    {"ogg/title.ogg", 1, 20},
};

TEST(PackSounds, WavEffectsArePlainPcm) {
    for (const SoundCase& c : kWavs) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> b = readFile(c.file);
        // 12 bytes of RIFF header, 24 of the format chunk and 8 of the data chunk's header. It is
        // an ASSERT because the fixed offsets below are read without further checks.
        ASSERT_GE(b.size(), 44u);
        EXPECT_TRUE(tagAt(b, 0, "RIFF"));
        // The RIFF size leaves out its own tag and size field, 8 bytes.
        EXPECT_EQ(le32(b, 4), b.size() - 8);
        EXPECT_TRUE(tagAt(b, 8, "WAVE"));
        EXPECT_TRUE(tagAt(b, 12, "fmt "));
        EXPECT_EQ(le16(b, 20), 1) << "PCM";
        const int channels = le16(b, 22);
        const std::uint32_t rate = le32(b, 24);
        const int bits = le16(b, 34);
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(rate, 44100u);
        EXPECT_EQ(bits, 16);
        // Bytes per second: 44100 * 1 * 16 / 8 = 88200.
        EXPECT_EQ(le32(b, 28), rate * channels * bits / 8);
        // The data chunk must follow the format chunk directly, as its length is read from offset
        // 40.
        ASSERT_TRUE(tagAt(b, 36, "data"));
        const std::uint32_t data = le32(b, 40);
        EXPECT_EQ(data, b.size() - 44);
        // For example, 44100 bytes of data at 88200 bytes per second last 0.5 s.
        const double seconds = static_cast<double>(data) / (rate * channels * bits / 8);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

// The first page opens the stream with the Vorbis identification header; the last page ends
// it, and its granule position is the length in samples.
TEST(PackSounds, OggFilesAreVorbisStreams) {
    for (const SoundCase& c : kOggs) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> b = readFile(c.file);
        // The smallest first page: 27 bytes of fixed header, a table of one segment and the 30
        // bytes of the identification packet.
        ASSERT_GE(b.size(), 58u);
        ASSERT_TRUE(tagAt(b, 0, "OggS"));
        EXPECT_EQ(b[5] & 0x02, 0x02) << "beginning of stream";
        const std::size_t segments = b[26];
        // The segment table has one byte per segment and lies between the header and the packet,
        // so with one segment the packet starts at 28.
        const std::size_t packet = 27 + segments;
        ASSERT_GE(b.size(), packet + 30);
        EXPECT_EQ(b[packet], 1) << "identification header";
        EXPECT_TRUE(tagAt(b, packet + 1, "vorbis"));
        EXPECT_EQ(le32(b, packet + 7), 0u) << "Vorbis version";
        EXPECT_EQ(b[packet + 11], 1) << "mono";
        const std::uint32_t rate = le32(b, packet + 12);
        EXPECT_EQ(rate, 44100u);

        // Walk the pages to the last one.
        std::size_t at = 0;
        std::size_t last = 0;
        // Offset 26 of a page must be readable, hence the 27. Each turn moves on by at least 27
        // bytes, so the walk ends.
        while (at + 27 <= b.size() && tagAt(b, at, "OggS")) {
            last = at;
            std::size_t body = 0;
            const std::size_t count = b[at + 26];
            ASSERT_LE(at + 27 + count, b.size());
            for (std::size_t i = 0; i < count; ++i) {
                // The table holds the segment lengths, and their sum is the page body: segments of
                // 255 and 10 make a page of 27 + 2 + 265 = 294 bytes.
                body += b[at + 27 + i];
            }
            at += 27 + count + body;
        }
        EXPECT_EQ(at, b.size()) << "the file is whole pages";
        EXPECT_EQ(b[last + 5] & 0x04, 0x04) << "end of stream";
        // The granule position is at offset 6 of the page; 220500 samples at 44100 Hz are 5 s.
        const double seconds = static_cast<double>(le64(b, last + 6)) / rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

class PackSoundDecoding : public ::testing::Test {
  protected:
    // The driver must be chosen before SDL_Init reads it. The final 0 of setenv keeps a driver
    // that the environment already names.
    void SetUp() override {
        // No sound card is needed to decode.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

// Every effect decodes into audible sound, as the game preloads and plays it.
TEST_F(PackSoundDecoding, EveryEffectDecodesToSound) {
    std::vector<const char*> files;
    for (const SoundCase& c : kWavs) {
        files.push_back(c.file);
    }
    for (const SoundCase& c : kOggs) {
        files.push_back(c.file);
    }
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Mix_Chunk* chunk = Mix_LoadWAV(packPath(file).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        // Chunks are decoded to the format of the opened device, which may differ from the one
        // asked for, so it is checked before the bytes are read as 16-bit samples.
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(format, AUDIO_S16SYS);
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(std::int16_t);
        int peak = 0;
        std::size_t clipped = 0;
        for (std::size_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            // Both ends of the range count as clipped: 32767, and -32768, which as an int becomes
            // 32768.
            clipped += std::abs(static_cast<int>(samples[i])) >= 32767 ? 1 : 0;
        }
        EXPECT_GT(peak, 32767 / 4) << "loud enough to hear";
        // About one sample in a thousand may clip: of 10000 samples at most 10, of fewer than 1000
        // none.
        EXPECT_LT(clipped, count / 1000 + 1) << "not clipped";
        Mix_FreeChunk(chunk);
    }
}

TEST_F(PackSoundDecoding, MusicLoadsAsMusic) {
    for (const char* file : {"ogg/main.ogg", "ogg/title.ogg"}) {
        SCOPED_TRACE(file);
        Mix_Music* music = Mix_LoadMUS(packPath(file).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
        Mix_FreeMusic(music);
    }
}

}  // namespace
}  // namespace assets_test
