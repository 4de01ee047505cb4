// What the script mode writes: a `dump` of a large settings store, and a `shot` PNG of a phone
// screen.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/sdl/image_library.h"
#include "engine/sdl/png_file.h"
#include "engine/store.h"
#include "script/state_json.h"

namespace {

// A dump of a store holding state.range(0) keys (memory only: nothing is read or written).
void BM_DumpStoreKeys(benchmark::State& state) {
    engine::Context context;
    const int keys = static_cast<int>(state.range(0));
    char key[32];
    for (int i = 0; i < keys; ++i) {
        std::snprintf(key, sizeof key, "key%06d", i);
        context.store().setInteger(key, i);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = klondike::script::dumpJson(context).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DumpStoreKeys)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The frame of a fresh deal (720 x 1280, the docs' picture of it) written as a shot writes it.
void BM_ShotPng(benchmark::State& state) {
    const std::string source =
        std::string(KLONDIKE_SOURCE_DIR) + "/docs/screens/deal-normal-en.png";
    const engine::ImageLibrary* images = engine::ImageLibrary::get();
    SDL_Surface* loaded = images != nullptr ? images->load(source.c_str()) : nullptr;
    SDL_Surface* frame =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    if (loaded != nullptr) {
        SDL_FreeSurface(loaded);
    }
    if (frame == nullptr) {
        state.SkipWithError(("cannot read " + source).c_str());
        return;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(frame->w) * frame->h);
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(frame->pixels) + static_cast<size_t>(y) * frame->pitch);
        std::copy(row, row + frame->w, pixels.begin() + static_cast<ptrdiff_t>(y) * frame->w);
    }
    const std::string out =
        (std::filesystem::temp_directory_path() / "klondike-bench-shot.png").string();
    for (auto _ : state) {
        if (!engine::writeRgbPng(out, pixels.data(), frame->w, frame->h)) {
            state.SkipWithError("cannot write the PNG");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
    std::filesystem::remove(out);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_ShotPng)->Unit(benchmark::kMillisecond);

}  // namespace
