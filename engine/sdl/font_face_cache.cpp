/*
 * Keeps resolved faces as tab-separated text lines: a header, the environment variables, the paths
 * depended on, the faces, and a closing line with the face count. store() records the present
 * state of the variables and paths as strings; load() computes the same strings again and gives up
 * at the first difference, so both must go through stateOf() and environmentOf(). Reading and
 * writing share no state beyond the file's name. Anything unexpected makes load() fail as a whole,
 * which leaves the caller to look the faces up afresh.
 */
#include "engine/sdl/font_face_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Compared as a whole line by load(). A change to the line formats below needs a different header,
// or files in the former format are still read.
constexpr const char* kHeader = "klondike-font-faces 1";
// What fontconfig reads besides its files: where the configuration and the user's fonts and
// caches are, and the language it prefers.
constexpr const char* kEnvironment[] = {"FONTCONFIG_FILE",
                                        "FONTCONFIG_PATH",
                                        "FONTCONFIG_SYSROOT",
                                        "FC_LANG",
                                        "LC_ALL",
                                        "LC_CTYPE",
                                        "LANG",
                                        "HOME",
                                        "XDG_CONFIG_HOME",
                                        "XDG_DATA_HOME",
                                        "XDG_CACHE_HOME"};

// A path's state: "MTIME SIZE" (nanoseconds, bytes), or "-" when it does not exist.
std::string stateOf(const std::string& path) {
    struct stat st {};
    // Any failure of stat() counts as "does not exist", a folder that may not be searched
    // included.
    if (stat(path.c_str(), &st) != 0) {
        return "-";
    }
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005. Two writes
    // within the same second can thus still differ.
    long long modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
                         static_cast<long long>(st.st_mtim.tv_nsec);
    return std::to_string(modified) + ' ' + std::to_string(static_cast<long long>(st.st_size));
}

// A variable's state: "=VALUE", or "-" when it is not set.
std::string environmentOf(const char* name) {
    const char* value = std::getenv(name);
    // The "=" keeps a variable set to nothing ("=") apart from one that is not set ("-"), and a
    // value of "-" becomes "=-".
    return value != nullptr ? std::string("=") + value : "-";
}

// Tabs separate fields and line feeds end records, and nothing is escaped, so a text holding
// either would be split wrongly when read back.
bool storable(const std::string& text) {
    return text.find_first_of("\t\n") == std::string::npos;
}

// Splits at each tab and keeps empty fields: "face", tab, tab, "1" gives three fields, the middle
// one empty. The result has at least one field even for an empty line, so load() may look at f[0]
// unchecked.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return out;
        }
        start = tab + 1;
    }
}

// Writes ranges in hexadecimal, such as "20:7e,a0:ff". An unknown coverage is "-", while a known
// but empty one is the empty text; the two must stay apart because FontLibrary trusts an unknown
// coverage with any text.
std::string coverageText(const CachedFace& face) {
    if (!face.coverageKnown) {
        return "-";
    }
    std::string text;
    // The longest piece is a comma, eight digits, a colon, eight digits and the terminator: 19
    // bytes.
    char range[32];
    for (const auto& [first, last] : face.coverage) {
        std::snprintf(range, sizeof(range), "%s%x:%x", text.empty() ? "" : ",", first, last);
        text += range;
    }
    return text;
}

// The inverse of coverageText(). It insists on ascending, disjoint ranges, since hasCodePoint()
// finds a range by binary search.
bool parseCoverage(const std::string& text, CachedFace& face) {
    face.coverageKnown = text != "-";
    face.coverage.clear();
    if (!face.coverageKnown || text.empty()) {
        return true;
    }
    std::istringstream in(text);
    std::string range;
    while (std::getline(in, range, ',')) {
        unsigned first = 0, last = 0;
        char extra = 0;
        // The trailing %c catches leftovers: "20:7ez" converts three items instead of two and is
        // refused. After "20:7e", a range starting at 7e or lower is refused too.
        if (std::sscanf(range.c_str(), "%x:%x%c", &first, &last, &extra) != 2 || last < first ||
            (!face.coverage.empty() && first <= face.coverage.back()[1])) {
            return false;
        }
        face.coverage.push_back({first, last});
    }
    return true;
}

}  // namespace

// The faces are collected in a local vector and handed over only at a valid "end" line, so the
// caller's vector is unchanged whenever this returns false.
bool FontFaceCache::load(std::vector<CachedFace>& faces) const {
    std::ifstream in(file_);
    std::string line;
    if (!in || !std::getline(in, line) || line != kHeader) {
        return false;
    }
    size_t variables = 0;
    std::vector<CachedFace> read;
    while (std::getline(in, line)) {
        std::vector<std::string> f = fields(line);
        if (f[0] == "env" && f.size() == 3) {
            // Variables must come in the order of kEnvironment, which is how store() writes them.
            // The bound is tested first, so a surplus line cannot index past the array.
            if (variables >= std::size(kEnvironment) || f[1] != kEnvironment[variables] ||
                f[2] != environmentOf(kEnvironment[variables])) {
                return false;
            }
            ++variables;
        } else if (f[0] == "path" && f.size() == 3) {
            // A path recorded as "-" still matches while it does not exist; once it is created the
            // states differ and the file counts as stale.
            if (f[2] != stateOf(f[1])) {
                return false;
            }
        } else if ((f[0] == "face" || f[0] == "fallback") && f.size() == 7) {
            CachedFace face;
            face.fallback = f[0] == "fallback";
            face.request = f[1];
            face.installed = f[2] == "1";
            face.face.file = f[3];
            face.face.index = std::atoi(f[4].c_str());
            face.face.family = f[5];
            if (!parseCoverage(f[6], face)) {
                return false;
            }
            read.push_back(std::move(face));
        } else if (f[0] == "end" && f.size() == 2) {
            // The closing line shows that nothing was lost: all variables were seen and the number
            // of faces read equals the one recorded.
            if (variables != std::size(kEnvironment) || f[1] != std::to_string(read.size())) {
                return false;
            }
            faces = std::move(read);
            return true;
        } else {
            return false;
        }
    }
    return false;  // cut short
}

bool FontFaceCache::store(const std::vector<CachedFace>& faces,
                          const std::vector<std::string>& dependencies) const {
    if (file_.empty()) {
        return false;
    }
    // The whole text is built in memory first, so a value that cannot be stored ends the call
    // before anything on disk is touched.
    std::ostringstream text;
    text << kHeader << '\n';
    for (const char* name : kEnvironment) {
        const std::string value = environmentOf(name);
        if (!storable(value)) {
            return false;
        }
        text << "env\t" << name << '\t' << value << '\n';
    }
    for (const std::string& path : dependencies) {
        if (!storable(path)) {
            return false;
        }
        text << "path\t" << path << '\t' << stateOf(path) << '\n';
    }
    for (const CachedFace& face : faces) {
        if (!storable(face.request) || !storable(face.face.file) || !storable(face.face.family)) {
            return false;
        }
        text << (face.fallback ? "fallback" : "face") << '\t' << face.request << '\t'
             << (face.installed ? 1 : 0) << '\t' << face.face.file << '\t' << face.face.index
             << '\t' << face.face.family << '\t' << coverageText(face) << '\n';
    }
    text << "end\t" << faces.size() << '\n';

    namespace fs = std::filesystem;
    std::error_code ec;
    // The error is not looked at here: if the folder is missing afterwards, opening the temporary
    // file fails and the flush below reports it.
    fs::create_directories(fs::path(file_).parent_path(), ec);
    // Another instance may be writing too: each writes its own file and renames it into place.
    const std::string temporary = file_ + "." + std::to_string(getpid()) + ".tmp";
    {
        // The inner block closes the stream before the rename. A failed open also shows up at
        // flush(), because the stream is already in a failed state.
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
        if (!out.flush()) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    // Both names are in the same folder, so the rename replaces the old file in one step and a
    // reader finds either the old text or the new.
    fs::rename(temporary, file_, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
