/*
 * Writes the pack's files below a root folder and gathers one table row per file, from which the
 * README is made at the end. Each write resolves its path and creates the folder through prepare,
 * writes the data, and records a row through add under the current section. Failures are collected
 * as messages instead of stopping the run, and the row is recorded even then. Writers filled
 * separately are joined by merge, whose call order decides the order of the rows.
 */
#include "assets/pack_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace assetpack {

namespace {

// A stream drops trailing zeros, so 105.0 prints as "105", where std::to_string would give
// "105.000000".
std::string formatUnits(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// At content scale 2, 512 x 416 pixels give "512 x 416 px (256 x 208 units)".
std::string pictureSize(int pixelWidth, int pixelHeight) {
    return std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) + " px (" +
           formatUnits(pixelWidth / kContentScale) + " x " +
           formatUnits(pixelHeight / kContentScale) + " units)";
}

PackWriter::PackWriter(std::filesystem::path root) : root_(std::move(root)) {}

// Call this before adding files: the README prints only rows whose section is in sectionOrder_. A
// title used again keeps its first place and gets no second heading.
void PackWriter::beginSection(const std::string& title) {
    section_ = title;
    if (std::find(sectionOrder_.begin(), sectionOrder_.end(), title) == sectionOrder_.end()) {
        sectionOrder_.push_back(title);
    }
}

std::filesystem::path PackWriter::prepare(const std::string& name) {
    const std::filesystem::path path = root_ / name;
    std::error_code error;
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is no error. The path is returned either way, so the write that follows may add a message of
    // its own.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        errors_.push_back(path.parent_path().string() + ": " + error.message());
    }
    return path;
}

void PackWriter::add(const std::string& name, const std::string& size, const std::string& purpose) {
    // The section name is copied into the row, so a later beginSection does not move files already
    // listed.
    entries_.push_back(Entry{section_, name, size, purpose});
}

void PackWriter::writePng(const std::string& name, const Canvas& canvas,
                          const std::string& purpose) {
    const std::filesystem::path path = prepare(name);
    if (!canvas.writePng(path.string())) {
        errors_.push_back(path.string() + ": cannot write PNG");
    }
    add(name, pictureSize(canvas.pixelWidth(), canvas.pixelHeight()), purpose);
}

void PackWriter::writeJpeg(const std::string& name, const Canvas& canvas, int quality,
                           const std::string& purpose) {
    const std::filesystem::path path = prepare(name);
    cairo_surface_t* surface = canvas.surface();
    // Cairo must finish pending drawing before its pixel memory is read directly.
    cairo_surface_flush(surface);
    // Cairo's ARGB32 is a native-endian 32-bit word per pixel, which is SDL's ARGB8888.
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), 32, cairo_image_surface_get_stride(surface),
        SDL_PIXELFORMAT_ARGB8888);
    // A null surface skips the save and lands in the same error branch.
    if (sdl == nullptr || IMG_SaveJPG(sdl, path.string().c_str(), quality) != 0) {
        errors_.push_back(path.string() + ": cannot write JPEG: " + SDL_GetError());
    }
    // The SDL surface only borrows Cairo's pixels, so freeing it leaves the canvas intact; SDL
    // accepts null here.
    SDL_FreeSurface(sdl);
    add(name, pictureSize(canvas.pixelWidth(), canvas.pixelHeight()), purpose);
}

void PackWriter::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                           const std::string& size, const std::string& purpose) {
    const std::filesystem::path path = prepare(name);
    // Binary mode keeps bytes from being altered by newline translation. If opening fails, the
    // stream stays in its failed state through the write, so the check below covers that too.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        errors_.push_back(path.string() + ": cannot write");
    }
    add(name, size, purpose);
}

void PackWriter::note(const std::string& section, const std::string& name, const std::string& size,
                      const std::string& purpose) {
    // The caller's section is put back afterwards, so files written after a note still go under
    // the section that was current before it.
    const std::string previous = section_;
    beginSection(section);
    add(name, size, purpose);
    section_ = previous;
}

// Sections already known are not added again: two parts that both use "Sounds" share one heading,
// with the rows of the part merged first on top. The current section of this writer does not
// change.
void PackWriter::merge(PackWriter&& part) {
    for (const std::string& section : part.sectionOrder_) {
        if (std::find(sectionOrder_.begin(), sectionOrder_.end(), section) == sectionOrder_.end()) {
            sectionOrder_.push_back(section);
        }
    }
    entries_.insert(entries_.end(), part.entries_.begin(), part.entries_.end());
    errors_.insert(errors_.end(), part.errors_.begin(), part.errors_.end());
}

void PackWriter::writeReadme() {
    std::ostringstream out;
    out << "# Stand-in asset pack\n\n"
           "Every picture, sprite sheet and sound file that the game loads by name, drawn and\n"
           "synthesized by `assetpack` at build time. Pictures are drawn for content scale 2.0:\n"
           "a picture of P pixels is P / 2 design units on screen, and the rectangles that the\n"
           "game cuts from a picture are given in design units measured from its top left\n"
           "corner. Replace any file with real art of the same size and layout; the game needs\n"
           "nothing else from it.\n\n"
           "The build writes the pack with `assetpack OUTDIR` into `build/<preset>/pack`; the\n"
           "output is the same on every run. Texts are set in DejaVu Sans and, for Japanese, VL\n"
           "PGothic (Debian packages fonts-dejavu-core and fonts-vlgothic).\n";
    for (const std::string& section : sectionOrder_) {
        // rfind with position 0 tests only the start of the title, so this picks out sections
        // whose names begin with "Frames".
        const bool frames = section.rfind("Frames", 0) == 0;
        out << "\n## " << section << "\n\n| " << (frames ? "Frame" : "File")
            << " | Size | What the game expects |\n|---|---|---|\n";
        // Scanning all rows for each section groups them even when sections were interleaved, and
        // keeps their order within a section.
        for (const Entry& entry : entries_) {
            if (entry.section == section) {
                out << "| `" << entry.name << "` | " << entry.size << " | " << entry.purpose
                    << " |\n";
            }
        }
    }
    const std::filesystem::path path = prepare("README.md");
    std::ofstream file(path);
    file << out.str();
    if (!file) {
        errors_.push_back(path.string() + ": cannot write");
    }
}

}  // namespace assetpack
