#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/canvas.h"

namespace assetpack {

// Writes the files of the pack below one folder and keeps the list that becomes the pack's
// README: every file with its size and what the game expects of it. Parts of the pack can be
// written by writers of their own on separate threads and merged in a fixed order.
class PackWriter {
  public:
    explicit PackWriter(std::filesystem::path root);

    // Writes a picture as PNG under its file name (e.g. "bt/help.png").
    void writePng(const std::string& name, const Canvas& canvas, const std::string& purpose);
    // Writes an opaque picture as JPEG (quality 0 to 100).
    void writeJpeg(const std::string& name, const Canvas& canvas, int quality,
                   const std::string& purpose);
    // Writes any other file; size is how the README describes it (e.g. "1.2 s, 44.1 kHz mono").
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                   const std::string& size, const std::string& purpose);
    // Lists a file in the README under a section of its own without writing anything.
    void note(const std::string& section, const std::string& name, const std::string& size,
              const std::string& purpose);
    // Starts the README section that later files are listed under.
    void beginSection(const std::string& title);

    // Takes over the files listed by a writer that worked on another part of the pack.
    void merge(PackWriter&& part);

    // Writes README.md; call last.
    void writeReadme();

    const std::filesystem::path& root() const { return root_; }
    // False once any file could not be written; errors() says which.
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    struct Entry {
        std::string section;
        std::string name;
        std::string size;
        std::string purpose;
    };

    std::filesystem::path prepare(const std::string& name);
    void add(const std::string& name, const std::string& size, const std::string& purpose);

    std::filesystem::path root_;
    std::string section_;
    std::vector<std::string> sectionOrder_;
    std::vector<Entry> entries_;
    std::vector<std::string> errors_;
};

// "W x H px (w x h units)" for a picture drawn at content scale 2.
std::string pictureSize(int pixelWidth, int pixelHeight);

}  // namespace assetpack
