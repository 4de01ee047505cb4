#include "web/store_mirror.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "web/page.h"

namespace klondike::web {

namespace {

// clang-format off
// The names (after the prefix) of the entries with the prefix, one per line; malloc'ed.
EM_JS(char*, storageNames, (const char* prefix), {
    const p = UTF8ToString(prefix);
    const names = [];
    for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (key.startsWith(p)) names.push(key.substring(p.length));
    }
    const text = names.join('\n');
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// The entry's text as UTF-8, every byte of it (a NUL too), and its length; malloc'ed.
EM_JS(char*, storageGet, (const char* key, int* length), {
    const bytes = new TextEncoder().encode(localStorage.getItem(UTF8ToString(key)) || "");
    const out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[length >> 2] = bytes.length;
    return out;
});
// Writes length bytes of text; 0 when refused, with a console line when report is set.
EM_JS(int, storageSet, (const char* key, const char* text, int length, int report), {
    try {
        const value = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
        localStorage.setItem(UTF8ToString(key), value);
        return 1;
    } catch (e) {
        if (report) {
            console.log('settings store: localStorage refused ' + UTF8ToString(key) + ': ' + e +
                        '; tried again later');
        }
        return 0;
    }
});
EM_JS(void, storageRemove, (const char* key), { localStorage.removeItem(UTF8ToString(key)); });
// clang-format on

std::string taken(char* text, size_t length) {
    std::string out(text, length);
    std::free(text);
    return out;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

StoreMirror::StoreMirror(std::string dir) : dir_(std::move(dir)) {}

void StoreMirror::restore() {
    std::error_code error;
    std::filesystem::create_directories(dir_, error);
    char* listed = storageNames(kPrefix);
    std::istringstream names(taken(listed, std::strlen(listed)));
    std::string name;
    while (std::getline(names, name)) {
        if (name.empty() || name.find('/') != std::string::npos) {
            continue;
        }
        int length = 0;
        char* bytes = storageGet((kPrefix + name).c_str(), &length);
        std::string text = taken(bytes, static_cast<size_t>(length));
        std::ofstream(std::filesystem::path(dir_) / name, std::ios::binary) << text;
        known_[name] = std::move(text);
    }
}

void StoreMirror::save() {
    const double seconds = emscripten_get_now() / 1000.0;
    std::map<std::string, std::string> now;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
        const std::string name = entry.path().filename().string();
        // A temporary file is a write under way; the rename that ends it shows next time.
        if (entry.is_regular_file() && entry.path().extension() != ".tmp") {
            now[name] = readFile(entry.path());
        }
    }
    for (auto it = now.begin(); it != now.end();) {
        const auto found = known_.find(it->first);
        const bool changed = found == known_.end() || found->second != it->second;
        const auto refused = refused_.find(it->first);
        const bool waiting = refused != refused_.end() && seconds < refused->second.retryAt;
        bool written = !changed;
        if (changed && !waiting) {
            written =
                storageSet((kPrefix + it->first).c_str(), it->second.data(),
                           static_cast<int>(it->second.size()), refused == refused_.end()) != 0;
            if (written && refused != refused_.end()) {
                consoleLog(std::string("settings store: localStorage took ") + kPrefix + it->first +
                           " again");
                refused_.erase(refused);
            } else if (!written) {
                // Refused (the quota): tried again later, less often each time.
                Refused& next = refused_[it->first];
                if (refused != refused_.end()) {
                    next.wait = std::min(next.wait * 2, kLongestRetry);
                }
                next.retryAt = seconds + next.wait;
            }
        }
        if (!written) {
            // What the entry holds stays what was last mirrored, so that the file counts as
            // changed until its write gets through.
            if (found == known_.end()) {
                it = now.erase(it);
                continue;
            }
            it->second = found->second;
        }
        ++it;
    }
    for (const auto& [name, text] : known_) {
        if (now.count(name) == 0) {
            storageRemove((kPrefix + name).c_str());
        }
    }
    known_ = std::move(now);
}

}  // namespace klondike::web
