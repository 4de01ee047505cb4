// Sound on SDL's dummy device and label measurement with real fonts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/context.h"
#include "engine/label.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_font_backend.h"
#include "engine/view.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV file of a short tone.
void writeWav(const fs::path& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    // The integers are written in the machine's own byte order. WAV is little-endian, so this
    // suits little-endian hosts.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes a sample: the 2205 samples used below make 4410 bytes, a tenth of a second.
    const uint32_t rate = 22050, bytes = samples * 2;
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers plus the data, 4446 for
    // 4410 bytes of sound.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM; the next 1 is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int i = 0; i < samples; ++i) {
        // The sign flips every 20 samples, so a period is 40 samples and the square wave sounds at
        // about 551 Hz.
        u16(static_cast<uint16_t>((i / 20) % 2 ? 8000 : -8000));
    }
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { writeWav(root_ / "beep.wav", 2205); }

    const klondike::testing::TempDir temp_{"klondike-audio"};
    // Members are initialised in declaration order, so temp_ has to stand before this.
    const fs::path root_ = temp_.path();
    Context context_;
};

TEST_F(AudioTest, PlaysEffectsOnTheDummyDeviceAndRefusesMissingFiles) {
    SdlAudio audio(root_.string());
    EXPECT_FALSE(audio.isOpen()) << "the device opens on the first sound";
    audio.preloadEffect("beep.wav");
    ASSERT_TRUE(audio.isOpen()) << "SDL_AUDIODRIVER=dummy gives a device";
    unsigned first = audio.playEffect("beep.wav", false, 1.0f, 0.0f, 1.0f);
    unsigned pitched = audio.playEffect("beep.wav", false, 1.5f, -1.0f, 0.5f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(pitched, 0u);
    EXPECT_NE(first, pitched);
    // Empties the log, so the count below holds only what the missing file adds.
    context_.log().take();
    EXPECT_EQ(audio.playEffect("missing.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("missing.wav", false, 1, 0, 1), 0u);
    auto lines = context_.log().take();
    ASSERT_EQ(lines.size(), 1u) << "a file that does not load is reported once";
    EXPECT_NE(lines[0].find("missing.wav"), std::string::npos);
    audio.playMusic("missing.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.stopAllEffects();
}

TEST(SdlFontBackend, MeasuresAtTheContentScaleInDesignUnits) {
    Context context;
    context.setView(std::make_unique<View>("test", Size(720, 1280)));
    FontLibrary fonts;
    SdlFontBackend backend(fonts);
    // measure takes no scale, so the view's factor is the only thing that changes between the two
    // calls.
    context.view()->setContentScaleFactor(1.0f);
    Size one = backend.measure("Klondike", "DejaVu Sans", 20);
    context.view()->setContentScaleFactor(2.0f);
    Size two = backend.measure("Klondike", "DejaVu Sans", 20);
    EXPECT_GT(one.width, 60);
    EXPECT_LT(one.width, 110);
    EXPECT_NEAR(two.width, one.width, 2.0f) << "the design size does not depend on the scale";
    // 20 * 1.17 is 23.4, so heights from 20.4 to 26.4 units pass.
    EXPECT_NEAR(two.height, 20 * 1.17f, 3.0f);
    // The line break gives two lines: nearly twice the height, but only as wide as the longer
    // half.
    Size lines = backend.measure("Klon\ndike", "DejaVu Sans", 20);
    EXPECT_GT(lines.height, two.height * 1.8f);
    EXPECT_LT(lines.width, two.width);
    Size wide = backend.measure("日本語", "HiraKakuProN-W6", 20);
    // Each full-width character is about as wide as the font size, so 3 * 20 = 60.
    EXPECT_NEAR(wide.width, 60, 6) << "three full-width characters";
}

}  // namespace
}  // namespace engine
