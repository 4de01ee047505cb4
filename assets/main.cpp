// assetpack OUTDIR: writes the stand-in application package (pictures, sprite sheet, sounds and
// a README listing them) into OUTDIR.
// assetpack --icons OUTDIR NAME: writes the game's desktop icon, NAME.png at each size and
// NAME.svg, into OUTDIR in the icon theme's layout (hicolor/...).
// assetpack --web-icons OUTDIR: writes the browser page's icons, icon-N.png, into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "assets/app_icon.h"
#include "assets/button_art.h"
#include "assets/card_sheet.h"
#include "assets/dialog_art.h"
#include "assets/help_art.h"
#include "assets/pack_writer.h"
#include "assets/result_art.h"
#include "assets/sound_art.h"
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

namespace {

struct Part {
    const char* section;
    std::function<void(assetpack::PackWriter&)> write;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icons") {
        std::vector<std::string> errors;
        assetpack::writeAppIcons(argv[2], argv[3], errors);
        for (const std::string& error : errors) {
            std::fprintf(stderr, "assetpack: %s\n", error.c_str());
        }
        return errors.empty() ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--web-icons") {
        std::vector<std::string> errors;
        assetpack::writeWebIcons(argv[2], errors);
        for (const std::string& error : errors) {
            std::fprintf(stderr, "assetpack: %s\n", error.c_str());
        }
        return errors.empty() ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: assetpack OUTDIR | assetpack --icons OUTDIR NAME | assetpack "
                     "--web-icons OUTDIR\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    const std::vector<Part> parts = {
        {"Sprite sheet", assetpack::writeCardSheet},
        {"Table", assetpack::writeTableArt},
        {"Buttons", assetpack::writeButtonArt},
        {"Dialogs and results",
         [](assetpack::PackWriter& pack) {
             assetpack::writeDialogArt(pack);
             assetpack::writeResultArt(pack);
         }},
        {"Help and options screens", assetpack::writeHelpArt},
        {"Sounds", assetpack::writeSoundEffects},
        {"Sounds", assetpack::writeMusic},
    };
    // The parts write separate files, so they run side by side; the README lists them in the
    // order above whatever order they finish in.
    std::vector<std::future<assetpack::PackWriter>> running;
    for (const Part& part : parts) {
        running.push_back(std::async(std::launch::async, [&root, &part] {
            assetpack::PackWriter writer(root);
            writer.beginSection(part.section);
            part.write(writer);
            return writer;
        }));
    }
    assetpack::PackWriter pack(root);
    for (auto& part : running) {
        pack.merge(part.get());
    }
    pack.writeReadme();
    for (const std::string& error : pack.errors()) {
        std::fprintf(stderr, "assetpack: %s\n", error.c_str());
    }
    return pack.ok() ? 0 : 1;
}
