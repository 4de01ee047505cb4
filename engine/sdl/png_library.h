#pragma once

#include <png.h>

namespace engine {

// libpng, opened on the first PNG file read rather than at program start (a start that finds its
// pictures in the picture disk cache reads none): the calls that read a file row by row.
struct PngLibrary {
    decltype(&::png_create_read_struct) createReadStruct;
    decltype(&::png_create_info_struct) createInfoStruct;
    decltype(&::png_destroy_read_struct) destroyReadStruct;
    decltype(&::png_set_longjmp_fn) setLongjmpFn;
    decltype(&::png_longjmp) longjmp;
    decltype(&::png_init_io) initIo;
    decltype(&::png_read_info) readInfo;
    decltype(&::png_get_IHDR) getIhdr;
    decltype(&::png_set_expand) setExpand;
    decltype(&::png_set_strip_16) setStrip16;
    decltype(&::png_set_gray_to_rgb) setGrayToRgb;
    decltype(&::png_set_bgr) setBgr;
    decltype(&::png_set_add_alpha) setAddAlpha;
    decltype(&::png_set_interlace_handling) setInterlaceHandling;
    decltype(&::png_read_update_info) readUpdateInfo;
    decltype(&::png_get_rowbytes) getRowbytes;
    decltype(&::png_read_row) readRow;

    // The library, loaded on the first call; null when it cannot be found.
    static const PngLibrary* get();
};

}  // namespace engine
