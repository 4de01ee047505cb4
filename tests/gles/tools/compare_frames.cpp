// Compares the screens drawn by the two renderers, file by file: prints a line of figures per
// screen, writes a difference image for each screen that fails, exits 1 when any fails.
// Usage: compare_frames SOFTWARE_DIR GPU_DIR DIFFERENCE_DIR

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/picture_file.h"
#include "tests/gles/frame_comparison.h"

namespace fs = std::filesystem;

namespace {

// Per channel, the GPU may differ from the software renderer by its rounding alone: the software
// renderer rounds each product by 255 to a whole number (the tint weighed by the opacity, the
// texel by that, the background by the remaining opacity), the GPU computes in floats and
// rounds once; three roundings of half a step each, so up to 2, rarely 3.
constexpr int kTolerance = 3;
// Beyond that only a texel chosen one over can differ: where a scaled or turned picture maps a
// pixel centre within a float's last bit of a texel edge, the CPU's and the GPU's sums of the
// same terms may fall on either side. Such pixels are few and scattered; a thousandth of a
// screen would be a fault (a picture moved by a pixel shows as several thousandths).
constexpr double kMaxShareBeyond = 0.001;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: compare_frames SOFTWARE_DIR GPU_DIR DIFFERENCE_DIR\n");
        return 2;
    }
    const fs::path software = argv[1], gpu = argv[2], differences = argv[3];
    std::vector<fs::path> screens;
    for (const auto& entry : fs::directory_iterator(software)) {
        if (entry.path().extension() == ".png") {
            screens.push_back(entry.path().filename());
        }
    }
    std::sort(screens.begin(), screens.end());
    if (screens.empty()) {
        std::fprintf(stderr, "compare_frames: no screens in %s\n", software.c_str());
        return 1;
    }
    std::printf("%-32s %9s %9s %9s %8s  (tolerance %d per channel, at most %.2f %% beyond)\n",
                "screen", "pixels", "differ", "beyond", "largest", kTolerance,
                kMaxShareBeyond * 100);
    int failed = 0;
    for (const fs::path& name : screens) {
        engine::Picture a, b;
        if (!engine::loadPicture((software / name).string(), a) ||
            !engine::loadPicture((gpu / name).string(), b)) {
            std::printf("%-32s cannot be read from both folders: FAIL\n", name.c_str());
            ++failed;
            continue;
        }
        const klondike::tests::FrameDifference any = klondike::tests::compareFrames(a, b, 0);
        const klondike::tests::FrameDifference d = klondike::tests::compareFrames(a, b, kTolerance);
        const bool ok = d.sameSize && d.beyondShare() <= kMaxShareBeyond;
        std::printf("%-32s %9llu %9llu %9llu %8d  %s\n", name.c_str(),
                    static_cast<unsigned long long>(d.pixels),
                    static_cast<unsigned long long>(any.beyond),
                    static_cast<unsigned long long>(d.beyond), d.largest,
                    !d.sameSize ? "FAIL: the sizes differ"
                    : ok        ? "ok"
                                : "FAIL");
        if (!ok) {
            ++failed;
            fs::create_directories(differences);
            const fs::path out = differences / name;
            if (d.sameSize &&
                engine::savePicturePng(klondike::tests::differenceImage(a, b, kTolerance),
                                       out.string())) {
                std::printf("    difference image: %s\n", out.c_str());
            }
        }
    }
    std::printf("%zu screens, %d failed\n", screens.size(), failed);
    return failed == 0 ? 0 : 1;
}
