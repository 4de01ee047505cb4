#include "engine/sdl/png_reader.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>

#include "engine/sdl/png_library.h"

namespace engine {

namespace {

// Pictures larger than this are refused rather than allocated (a damaged or hostile header).
constexpr uint64_t kMaxPixels = uint64_t{1} << 28;

// libpng's errors and warnings end up here rather than on standard error: the picture store logs
// a picture it cannot decode once.
void onError(png_structp reader, png_const_charp) {
    PngLibrary::get()->longjmp(reader, 1);
}
void onWarning(png_structp, png_const_charp) {}

// The open PNG file's rows into out; false when the file is not one that can be read. libpng's
// errors leave it by longjmp (see readRows), so no object with a destructor lives here.
bool readInto(const PngLibrary& png, png_structp reader, png_infop info, FILE* file, Picture& out) {
    png.initIo(reader, file);
    png.readInfo(reader, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png.getIhdr(reader, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || uint64_t{width} * height > kMaxPixels) {
        return false;
    }
    png.setExpand(reader);  // palettes to RGB, grey under 8 bits to 8, transparency to alpha
    png.setStrip16(reader);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) {
        png.setGrayToRgb(reader);
    }
    png.setBgr(reader);  // B, G, R, A in memory: 0xAARRGGBB on a little-endian machine
    png.setAddAlpha(reader, 0xff, PNG_FILLER_AFTER);  // opaque, where the file has no alpha
    const int passes = png.setInterlaceHandling(reader);
    png.readUpdateInfo(reader, info);
    if (png.getRowbytes(reader, info) != size_t{width} * sizeof(uint32_t)) {
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.scale = 1.0f;
    out.pixels.resize(static_cast<size_t>(width) * height);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png.readRow(reader, reinterpret_cast<png_bytep>(&out.pixels[size_t{y} * width]),
                        nullptr);
        }
    }
    return true;
}

// Where libpng's errors come back to: nothing here changes after setjmp.
bool readRows(const PngLibrary& png, png_structp reader, png_infop info, FILE* file, Picture& out) {
    if (setjmp(*png.setLongjmpFn(reader, std::longjmp, sizeof(std::jmp_buf))) != 0) {
        return false;
    }
    return readInto(png, reader, info, file, out);
}

bool hasPngSignature(FILE* file) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char start[8] = {};
    const bool png = std::fread(start, 1, sizeof start, file) == sizeof start &&
                     std::equal(std::begin(start), std::end(start), std::begin(kSignature));
    std::rewind(file);
    return png;
}

}  // namespace

PngRead readPngFile(const std::string& path, Picture& out) {
    // The pixels' order in memory is that of a little-endian 0xAARRGGBB.
    if constexpr (std::endian::native != std::endian::little) {
        return PngRead::Elsewhere;
    }
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file == nullptr || !hasPngSignature(file.get())) {
        return PngRead::Elsewhere;  // the other decoder says what it makes of it
    }
    const PngLibrary* png = PngLibrary::get();
    if (png == nullptr) {
        return PngRead::Elsewhere;
    }
    png_structp reader =
        png->createReadStruct(PNG_LIBPNG_VER_STRING, nullptr, &onError, &onWarning);
    if (reader == nullptr) {
        return PngRead::Elsewhere;  // a libpng of another version
    }
    png_infop info = png->createInfoStruct(reader);
    const bool done = info != nullptr && readRows(*png, reader, info, file.get(), out);
    png->destroyReadStruct(&reader, info != nullptr ? &info : nullptr, nullptr);
    if (!done) {
        out = Picture();
        return PngRead::Damaged;
    }
    return PngRead::Read;
}

}  // namespace engine
