// assetpack OUTDIR: writes the stand-in application package (pictures, sprite sheet, sounds and
// a README listing them) into OUTDIR.
#include <cstdio>
#include <filesystem>

#include "assets/button_art.h"
#include "assets/card_sheet.h"
#include "assets/dialog_art.h"
#include "assets/help_art.h"
#include "assets/pack_writer.h"
#include "assets/result_art.h"
#include "assets/table_art.h"

// Fontconfig, Pango and GLib keep caches for the life of the process; they are not leaks of
// this tool.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libcairo\n"
           "leak:libharfbuzz\nleak:libpixman\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetpack OUTDIR\n");
        return 2;
    }
    assetpack::PackWriter pack{std::filesystem::path(argv[1])};
    pack.beginSection("Sprite sheet");
    assetpack::writeCardSheet(pack);
    pack.beginSection("Table");
    assetpack::writeTableArt(pack);
    pack.beginSection("Buttons");
    assetpack::writeButtonArt(pack);
    pack.beginSection("Dialogs and results");
    assetpack::writeDialogArt(pack);
    assetpack::writeResultArt(pack);
    pack.beginSection("Help and options screens");
    assetpack::writeHelpArt(pack);
    pack.writeReadme();
    for (const std::string& error : pack.errors()) {
        std::fprintf(stderr, "assetpack: %s\n", error.c_str());
    }
    return pack.ok() ? 0 : 1;
}
