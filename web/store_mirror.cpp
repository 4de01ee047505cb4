#include "web/store_mirror.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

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
// The entry's text; malloc'ed.
EM_JS(char*, storageGet, (const char* key), {
    const text = localStorage.getItem(UTF8ToString(key)) || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, storageSet, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        console.log('settings store: localStorage refused ' + UTF8ToString(key) + ': ' + e);
        return 0;
    }
});
EM_JS(void, storageRemove, (const char* key), { localStorage.removeItem(UTF8ToString(key)); });
// clang-format on

std::string taken(char* text) {
    std::string out(text);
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
    std::istringstream names(taken(storageNames(kPrefix)));
    std::string name;
    while (std::getline(names, name)) {
        if (name.empty() || name.find('/') != std::string::npos) {
            continue;
        }
        std::string text = taken(storageGet((kPrefix + name).c_str()));
        std::ofstream(std::filesystem::path(dir_) / name, std::ios::binary) << text;
        known_[name] = std::move(text);
    }
}

void StoreMirror::save() {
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
        if (changed && storageSet((kPrefix + it->first).c_str(), it->second.c_str()) == 0) {
            // Refused (the quota): tried again at the next save.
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
