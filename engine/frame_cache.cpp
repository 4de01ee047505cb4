/*
 * Turns property-list sprite sheet descriptions into named frame records kept in a map. A file
 * load resolves the path against the texture cache's asset root, reads the text and passes it to
 * the text loader, which settles the sheet picture, asks the texture cache for it and stores a
 * record per usable entry. Lookups return pointers into that map: loading a name again overwrites
 * its record in place, while removeAll leaves earlier pointers dangling. A second map remembers
 * unknown names, so that repeated lookups of one stay quiet until a load supplies it.
 */
#include "engine/frame_cache.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// The numbers of a property-list geometry string such as "{{2,4},{100,150}}" or "{0,-1.5}".
std::vector<float> numbers(const char* text) {
    std::vector<float> out;
    const char* p = text;
    // Characters that cannot start a number act as separators, so "{{2,4},{100,150}}" yields 2, 4,
    // 100, 150.
    while (*p != '\0') {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // strtof consumes nothing for a lone sign or dot; stepping over it keeps the loop from
            // hanging.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value node that follows <key>name</key> in a <dict>.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.child_value()) == name) {
            // pugixml's default parsing drops whitespace between elements, so the next sibling is
            // the value itself, or a null node when the key comes last.
            return key.next_sibling();
        }
    }
    return pugi::xml_node();
}

// Property lists write booleans as <true/> and <false/>, so the element's name carries the value;
// a missing node counts as false.
bool boolOf(pugi::xml_node value) {
    return value && std::string(value.name()) == "true";
}

Rect rectOf(pugi::xml_node value) {
    const std::vector<float> n = numbers(value.child_value());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

Vec2 pointOf(pugi::xml_node value) {
    const std::vector<float> n = numbers(value.child_value());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeOf(pugi::xml_node value) {
    const std::vector<float> n = numbers(value.child_value());
    return n.size() >= 2 ? Size(n[0], n[1]) : Size::ZERO;
}

std::string directoryOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/a.png" gives "ui/", and
    // a bare "a.png" gives an empty string.
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& file) {
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "v1.2/sheet" is returned whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return file;
    }
    return file.substr(0, dot);
}

}  // namespace

FrameCache::FrameCache(TextureCache& textures) : textures_(textures) {}

bool FrameCache::addFramesFromFile(const std::string& plist) {
    std::string path = plist;
    const std::string& root = textures_.assetRoot();
    if (!root.empty() && !plist.empty() && plist.front() != '/') {
        path = root.back() == '/' ? root + plist : root + "/" + plist;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) {
        text << in.rdbuf();
    }
    // The fallback picture name comes from plist, not from the resolved path: "ui/a.plist" gives
    // "ui/a.png", still without the asset root.
    if (!in || !addFramesFromText(text.str(), withoutExtension(plist) + ".png")) {
        log("missing sprite sheet: %s", plist.c_str());
        return false;
    }
    return true;
}

bool FrameCache::addFramesFromText(const std::string& xml, const std::string& textureFile) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) {
        return false;
    }
    const pugi::xml_node top = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(top, "frames");
    if (!top || !frames || std::string(frames.name()) != "dict") {
        return false;
    }
    std::string sheet = textureFile;
    const pugi::xml_node metadata = valueOf(top, "metadata");
    if (metadata) {
        const pugi::xml_node name = valueOf(metadata, "textureFileName");
        if (name && *name.child_value() != '\0') {
            // The name in the metadata is relative to the directory of textureFile: "ui/a.png"
            // with "b.png" gives "ui/b.png".
            sheet = directoryOf(textureFile) + name.child_value();
        }
    }
    // Fetched once, then shared by all frames of this sheet.
    Texture* texture = textures_.get(sheet);
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node info = key.next_sibling();
        if (!info || std::string(info.name()) != "dict") {
            continue;
        }
        SpriteFrame frame;
        frame.name = key.child_value();
        frame.textureFile = sheet;
        frame.texture = texture;
        if (pugi::xml_node rect = valueOf(info, "frame")) {
            // Formats 1 and 2.
            frame.rect = rectOf(rect);
            frame.rotated = boolOf(valueOf(info, "rotated"));
            frame.offset = pointOf(valueOf(info, "offset"));
            frame.sourceSize = sizeOf(valueOf(info, "sourceSize"));
        } else if (pugi::xml_node rect3 = valueOf(info, "textureRect")) {
            // Format 3.
            frame.rect = rectOf(rect3);
            frame.rotated = boolOf(valueOf(info, "textureRotated"));
            frame.offset = pointOf(valueOf(info, "spriteOffset"));
            frame.sourceSize = sizeOf(valueOf(info, "spriteSourceSize"));
        } else {
            continue;
        }
        // A source size that is absent or has fewer than two numbers reads as 0 x 0; the size of
        // the frame's rect then stands in.
        if (frame.sourceSize.width <= 0.0f || frame.sourceSize.height <= 0.0f) {
            frame.sourceSize = frame.rect.size;
        }
        frames_[frame.name] = frame;
        // Forgetting the earlier report lets the name be logged again if removeAll later drops it.
        reported_.erase(frame.name);
    }
    return true;
}

const SpriteFrame* FrameCache::find(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        return &it->second;
    }
    // emplace reports an insertion only for a name not yet in the map, which limits the log to the
    // first miss.
    if (reported_.emplace(name, true).second) {
        log("unknown frame: %s", name.c_str());
    }
    return nullptr;
}

}  // namespace engine
