/*
 * Lays queued pictures out in rows on one texture and writes that texture with an XML property
 * list saying where each picture sits. add() only queues; write() first lets pack() store a
 * position in each frame, then copies the canvases to those positions, and the property list and
 * the notes read the same positions afterwards. Frames keep the order in which they were added
 * throughout.
 */
#include "assets/sheet_writer.h"

#include <algorithm>
#include <sstream>

namespace assetpack {

namespace {

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

}  // namespace

// Takes over the canvas, which must not be null because pack() reads its size unchecked. Names
// need to be unique, since each becomes a key of the same dict. The position stays 0,0 until
// pack() runs.
void SheetWriter::add(const std::string& name, std::unique_ptr<Canvas> canvas,
                      const std::string& purpose) {
    frames_.push_back(Frame{name, std::move(canvas), purpose});
}

// Fills a row from left to right and opens a new one when the next frame would pass the limit.
// Frames of 1500x100 and 600x80: the second would end at 1502 + 600 = 2102, so it goes to 0,102
// and the result is 1500x182.
std::pair<int, int> SheetWriter::pack() {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int width = 0;
    for (Frame& frame : frames_) {
        const int w = frame.canvas->pixelWidth();
        const int h = frame.canvas->pixelHeight();
        // The x > 0 test keeps a frame wider than the limit at the start of its row, instead of
        // opening another row that would not help.
        if (x > 0 && x + w > kMaxTextureWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        frame.x = x;
        frame.y = y;
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
        // Measured from the frame's own right edge, because x already includes the gap after it.
        width = std::max(width, frame.x + w);
    }
    // The last row is not closed in the loop, so its height is added here. Without frames the
    // result is 0 x 0.
    return {width, y + rowHeight};
}

// Reads the positions that pack() stored. A 40x60 frame at 102,0 gives frame {{102,0},{40,60}},
// sourceColorRect {{0,0},{40,60}} and sourceSize {40,60}.
std::string SheetWriter::plist(const std::string& textureName, int width, int height) const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
           "    <dict>\n"
           "        <key>frames</key>\n"
           "        <dict>\n";
    for (const Frame& frame : frames_) {
        const int w = frame.canvas->pixelWidth();
        const int h = frame.canvas->pixelHeight();
        out << "            <key>" << frame.name << "</key>\n"
            << "            <dict>\n"
            << "                <key>frame</key>\n"
            << "                <string>" << rectText(frame.x, frame.y, w, h) << "</string>\n"
            << "                <key>offset</key>\n"
            << "                <string>{0,0}</string>\n"
            << "                <key>rotated</key>\n"
            << "                <false/>\n"
            << "                <key>sourceColorRect</key>\n"
            << "                <string>" << rectText(0, 0, w, h) << "</string>\n"
            << "                <key>sourceSize</key>\n"
            << "                <string>" << sizeText(w, h) << "</string>\n"
            << "            </dict>\n";
    }
    out << "        </dict>\n"
           "        <key>metadata</key>\n"
           "        <dict>\n"
           "            <key>format</key>\n"
           "            <integer>2</integer>\n"
           "            <key>realTextureFileName</key>\n"
           "            <string>"
        << textureName
        << "</string>\n"
           "            <key>size</key>\n"
           "            <string>"
        << sizeText(width, height)
        << "</string>\n"
           "            <key>textureFileName</key>\n"
           "            <string>"
        << textureName
        << "</string>\n"
           "        </dict>\n"
           "    </dict>\n"
           "</plist>\n";
    return out.str();
}

void SheetWriter::write(PackWriter& pack, const std::string& plistName,
                        const std::string& textureName) {
    const auto [width, height] = this->pack();
    Canvas texture(width / kContentScale, height / kContentScale);
    cairo_t* cr = texture.cr();
    // Drops any scale on the context, so that the frame positions below count as pixels.
    cairo_identity_matrix(cr);
    // SOURCE copies colour and alpha as they are, so half-transparent edges are not blended with
    // the texture.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const Frame& frame : frames_) {
        cairo_surface_flush(frame.canvas->surface());
        cairo_set_source_surface(cr, frame.canvas->surface(), frame.x, frame.y);
        // Limits the copy to this frame's pixels. With SOURCE, a larger area would clear
        // neighbouring frames, as the source is transparent outside its canvas.
        cairo_rectangle(cr, frame.x, frame.y, frame.canvas->pixelWidth(),
                        frame.canvas->pixelHeight());
        cairo_fill(cr);
    }

    const std::string text = plist(textureName, width, height);
    pack.writeFile(plistName, std::vector<std::uint8_t>(text.begin(), text.end()),
                   std::to_string(frames_.size()) + " frames",
                   "The sprite sheet loaded at start-up: Apple property list, format 2, frames "
                   "listed below, texture `" +
                       textureName + "`.");
    pack.writePng(
        textureName, texture,
        "Texture of the sprite sheet; frame rectangles in pixels are in `" + plistName + "`.");
    for (const Frame& frame : frames_) {
        pack.note("Frames of " + plistName, frame.name,
                  pictureSize(frame.canvas->pixelWidth(), frame.canvas->pixelHeight()) + " at " +
                      std::to_string(frame.x) + "," + std::to_string(frame.y),
                  frame.purpose);
    }
}

}  // namespace assetpack
