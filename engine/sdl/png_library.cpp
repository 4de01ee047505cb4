/*
 * Fills a table of libpng functions at run time and hands the same table to each caller. The first
 * call to get() does the loading through open(), and its outcome, success or failure, stays for
 * the rest of the process.
 */
#include "engine/sdl/png_library.h"

#include <memory>

#include "engine/log.h"
#include "engine/sdl/shared_library.h"

namespace engine {

namespace {

constexpr const char* kLibraryNames[] = {"libpng16.so.16", "libpng16.so"};

// All or nothing: the first name that fails to bind ends the chain and gives null, so callers test
// the one pointer and never the single functions.
std::unique_ptr<PngLibrary> open() {
    SharedLibrary library(kLibraryNames);
    auto api = std::make_unique<PngLibrary>();
    PngLibrary& p = *api;
    if (!library.bind("png_create_read_struct", p.createReadStruct) ||
        !library.bind("png_create_info_struct", p.createInfoStruct) ||
        !library.bind("png_destroy_read_struct", p.destroyReadStruct) ||
        !library.bind("png_set_longjmp_fn", p.setLongjmpFn) ||
        !library.bind("png_longjmp", p.longjmp) || !library.bind("png_init_io", p.initIo) ||
        !library.bind("png_read_info", p.readInfo) || !library.bind("png_get_IHDR", p.getIhdr) ||
        !library.bind("png_set_expand", p.setExpand) ||
        !library.bind("png_set_strip_16", p.setStrip16) ||
        !library.bind("png_set_gray_to_rgb", p.setGrayToRgb) ||
        !library.bind("png_set_bgr", p.setBgr) ||
        !library.bind("png_set_add_alpha", p.setAddAlpha) ||
        !library.bind("png_set_interlace_handling", p.setInterlaceHandling) ||
        !library.bind("png_read_update_info", p.readUpdateInfo) ||
        !library.bind("png_get_rowbytes", p.getRowbytes) ||
        !library.bind("png_read_row", p.readRow)) {
        log("pictures: libpng cannot be loaded; PNG files are read through SDL_image");
        return nullptr;
    }
    library.keep();  // loaded for the life of the process
    return api;
}

}  // namespace

const PngLibrary* PngLibrary::get() {
    // A static local is initialised once, even with several threads calling. A null result is kept
    // too, so loading is not retried and the log line is not repeated.
    static const std::unique_ptr<PngLibrary> library = open();
    return library.get();
}

}  // namespace engine
