/*
 * Holds integers and booleans in a map sorted by key and moves them to and from one checked text
 * file. The first access loads the file through ensureLoaded; after that, getters and setters
 * touch the map alone. load passes the content to parse, which fills the map and lists the faults;
 * if there are any, the file is moved aside and the readable records are flushed back. A flush
 * hands a text snapshot to StoreWriter, so a failed write is reported at a later flush or at
 * finishWrites.
 */
#include "engine/store.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/store_writer.h"

namespace engine {

namespace {

constexpr const char* kHeader = "klondike-settings 1";
constexpr const char* kEndMarker = "end";
constexpr const char* kTrue = "true";
constexpr const char* kFalse = "false";
constexpr char kIntegerType = 'i';
constexpr char kBoolType = 'b';
constexpr char kEscape = '%';
constexpr const char* kHexDigits = "0123456789ABCDEF";

// Bytes written as they are in a key; everything else becomes %XX.
bool isPlainKeyByte(unsigned char c) {
    return c > ' ' && c < 0x7f && c != kEscape && c != '=';
}

std::string escapeKey(const std::string& key) {
    std::string out;
    for (const char ch : key) {
        // char may be signed, and a negative byte would index outside kHexDigits. As unsigned,
        // 0xC3 gives the digits C and 3, written %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (isPlainKeyByte(c)) {
            out += ch;
        } else {
            out += kEscape;
            out += kHexDigits[c >> 4u];
            out += kHexDigits[c & 0xfu];
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reverses escapeKey; false for anything escapeKey cannot have written.
bool unescapeKey(const std::string& text, std::string& key) {
    key.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == kEscape) {
            // Two digits must follow the escape sign. In a%2 the sign is at 1 and the size is 3,
            // so 1 + 2 >= 3 refuses it before the reads below pass the end.
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            // For %3D this is 3 * 16 + 13 = 61, the byte '='.
            key += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (isPlainKeyByte(c)) {
            key += text[i];
        } else {
            return false;
        }
    }
    return !key.empty();
}

bool parseInteger(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The number must fill the whole text and fit: 12x stops before the x and 2147483648 overflows
    // a 32-bit int, so both are refused.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// Reads nothing yet. A log passed in must outlive the store, because the destructor may still
// report failed writes to it.
Store::Store(std::string dir, Log* log) : dir_(std::move(dir)), log_(log) {}

Store::~Store() {
    finishWrites();
}

std::string Store::path() const {
    if (dir_.empty()) {
        return "";
    }
    return (std::filesystem::path(dir_) / kFileName).string();
}

int Store::getInteger(const std::string& key, int defaultValue) {
    ensureLoaded();
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second.number;
}

bool Store::getBool(const std::string& key, bool defaultValue) {
    ensureLoaded();
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second.number != 0;
}

void Store::setInteger(const std::string& key, int value) {
    ensureLoaded();
    // An empty key could not be read back: its line would be "i  5", which parse splits into two
    // fields and skips.
    if (key.empty()) {
        report("settings store: empty key refused");
        return;
    }
    values_[key] = Value{false, value};
}

void Store::setBool(const std::string& key, bool value) {
    ensureLoaded();
    if (key.empty()) {
        report("settings store: empty key refused");
        return;
    }
    values_[key] = Value{true, value ? 1 : 0};
}

std::vector<std::pair<std::string, std::string>> Store::entries() {
    ensureLoaded();
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        out.emplace_back(key, value.isBool ? (value.number != 0 ? kTrue : kFalse)
                                           : std::to_string(value.number));
    }
    return out;
}

void Store::ensureLoaded() {
    if (!loaded_) {
        // Set before loading, because load may call flush, which comes back here; set afterwards,
        // a damaged file would be loaded again from inside its own load.
        loaded_ = true;
        load();
    }
}

void Store::load() {
    if (dir_.empty()) {
        return;
    }
    const std::string file = path();
    // Another store in this process may have a write to the same file under way; reading before it
    // ends would give the old values.
    StoreWriter::shared().wait(file);
    StoreWriter::shared().removeStaleTemporaries(file);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        // A pipe or a device would block the read or never end; it is left alone.
        report("settings store: " + file + " is not a regular file, using defaults");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    std::vector<std::string> problems;
    if (!in.good() && !in.eof()) {
        problems.push_back("cannot read it");
    } else {
        problems = parse(content.str());
    }
    if (problems.empty()) {
        return;
    }
    for (const std::string& problem : problems) {
        report("settings store: " + file + " " + problem);
    }
    keepAside(problems.size());
    // With no record kept there is nothing to write back, and the next start finds no file and
    // uses the defaults.
    if (!values_.empty()) {
        flush();  // the records kept, in a sound file again
    }
}

std::vector<std::string> Store::parse(const std::string& text) {
    std::vector<std::string> problems;
    if (text.empty()) {
        problems.emplace_back("is empty");
        return problems;
    }
    size_t records = 0;  // record lines between the header and the end marker, read or not
    bool ended = false;
    size_t next = 0;
    for (int number = 1; next < text.size(); ++number) {
        const size_t stop = text.find('\n', next);
        const bool complete = stop != std::string::npos;
        std::string line = text.substr(next, complete ? stop - next : std::string::npos);
        next = complete ? stop + 1 : text.size();
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto problem = [&](const std::string& reason) {
            problems.push_back("line " + std::to_string(number) + ": " + reason);
        };
        // A line without its line end may have lost characters and still look valid: "i score 12"
        // could be the start of "i score 123". It is dropped, and as the end marker is then
        // missing too, that is reported as well.
        if (!complete) {
            problem("cut off before its end, skipped");
            break;
        }
        if (number == 1) {
            if (line != kHeader) {
                problem(std::string("not the header '") + kHeader + "', skipped");
            }
            continue;
        }
        if (ended) {
            problem("after the end marker, skipped");
            continue;
        }
        std::istringstream fields(line);
        std::string type;
        std::string name;
        std::string value;
        std::string extra;
        // The >> operator skips runs of blanks, so the spacing is checked further down by joining
        // the fields again and comparing with the line. Anything beyond three fields lands in
        // extra.
        fields >> type >> name >> value >> extra;
        if (type == kEndMarker) {
            ended = true;
            int count = 0;
            // Rebuilding the line refuses extra fields and blanks, as in "end 2 x".
            if (line != std::string(kEndMarker) + " " + name || !parseInteger(name, count)) {
                problem("a bad end marker");
            } else if (count < 0 || static_cast<size_t>(count) != records) {
                problem("the end marker counts " + name + " records, " + std::to_string(records) +
                        " found");
            }
            continue;
        }
        // Counted before the checks, so a skipped or repeated record still matches the end marker.
        // With "end 3" and one bad line among three, the bad line is the one problem reported, not
        // a wrong count too.
        ++records;
        std::string key;
        Value parsed;
        const bool typeOk = type.size() == 1 && (type[0] == kIntegerType || type[0] == kBoolType);
        parsed.isBool = typeOk && type[0] == kBoolType;
        bool valueOk = false;
        if (parsed.isBool) {
            valueOk = value == kTrue || value == kFalse;
            parsed.number = value == kTrue ? 1 : 0;
        } else {
            valueOk = parseInteger(value, parsed.number);
        }
        // The first failing check names the problem. The key goes into the map in the last
        // condition, after the others have passed, and emplace leaves an entry already there
        // unchanged.
        if (!typeOk) {
            problem("an unknown record type '" + type + "', skipped");
        } else if (!extra.empty() || line != type + " " + name + " " + value) {
            problem("not three fields one space apart, skipped");
        } else if (!unescapeKey(name, key)) {
            problem("a badly escaped key, skipped");
        } else if (!valueOk) {
            problem(parsed.isBool ? "'" + value + "' is not true or false, skipped"
                                  : "'" + value + "' is not an integer in range, skipped");
        } else if (!values_.emplace(key, parsed).second) {
            problem("the key " + name + " again, the first value kept");
        }
    }
    if (!ended) {
        problems.emplace_back("has no end marker: it is cut short");
    }
    return problems;
}

void Store::keepAside(size_t problems) {
    const std::string file = path();
    const std::string aside = file + kCorruptSuffix;
    // Counts what parse has put into the map, so this must run after it.
    const std::string kept = std::to_string(values_.size()) + " readable records kept";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        report("settings store: " + file + " is damaged (" + std::to_string(problems) +
               " problems), " + kept + "; cannot move it aside: " + error.message());
    } else {
        report("settings store: " + file + " is damaged (" + std::to_string(problems) +
               " problems), " + kept + "; the original is kept as " + aside);
    }
}

std::string Store::text() const {
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [key, value] : values_) {
        text << (value.isBool ? kBoolType : kIntegerType) << ' ' << escapeKey(key) << ' ';
        if (value.isBool) {
            text << (value.number != 0 ? kTrue : kFalse);
        } else {
            text << value.number;
        }
        text << '\n';
    }
    // One line was written per entry, so this count equals the one parse makes when it reads the
    // file back.
    text << kEndMarker << ' ' << values_.size() << '\n';
    return text.str();
}

bool Store::flush() {
    // Without this, a flush before the first read would replace the file with an empty set of
    // records.
    ensureLoaded();
    if (dir_.empty()) {
        return true;
    }
    const uint64_t number = StoreWriter::shared().write(this, dir_, path(), text());
    // Asks for failures numbered below this write. If this is write 7, a failure of 5 is logged
    // now, while one of 7 waits for a later check.
    return reportWriteErrors(number);
}

bool Store::finishWrites() {
    if (dir_.empty()) {
        return true;
    }
    // Waiting comes first: a failure is recorded before the file stops being busy, so the check
    // below sees it.
    StoreWriter::shared().wait(path());
    return reportWriteErrors();
}

bool Store::reportWriteErrors(uint64_t before) {
    const std::vector<std::string> errors = StoreWriter::shared().takeErrors(this, before);
    for (const std::string& line : errors) {
        report("settings store: " + line);
    }
    return errors.empty();
}

void Store::report(const std::string& line) {
    if (log_ != nullptr) {
        log_->write(line);
    } else {
        engine::log("%s", line.c_str());
    }
}

}  // namespace engine
