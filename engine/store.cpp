/*
 * Holds settings in a sorted map that is filled from disk on first access and written back as one
 * complete text. Reads and sets touch only the map; a flush turns it into a snapshot and queues
 * that with the shared writer. Loading is all or nothing: one bad line discards the records
 * already read and moves the file aside. Write failures come back later, filed under this object's
 * address, and are logged by the next flush or wait.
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

// Each escaped byte becomes '%' and two uppercase hex digits, high half first. The key "a b="
// becomes "a%20b%3D": '=' is 0x3D, giving digits 3 and 13, which is 'D'.
std::string escapeKey(const std::string& key) {
    std::string out;
    for (const char ch : key) {
        // Plain char may be signed; without the cast a byte from 0x80 up would be negative and
        // index outside kHexDigits.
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
            // Both digits must lie inside the text. In "a%3D" the '%' is at 1 and 3 is below the
            // size 4; "a%3" has size 3 and is refused.
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            key += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (isPlainKeyByte(c)) {
            key += text[i];
        } else {
            return false;
        }
    }
    // An empty key is refused here just as the setters refuse it.
    return !key.empty();
}

// The whole text must be one number that fits an int: from_chars reports overflow as an error and
// skips no leading blanks, and the end check refuses trailing characters as in "12x".
bool parseInteger(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

Store::Store(std::string dir, Log* log) : dir_(std::move(dir)), log_(log) {}

// Waits for texts already flushed; values set since the last flush are not written. It also
// collects this store's errors before another store can occupy the same address.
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
    // Loading has to come before the first set, because parse() takes a key already in values_ for
    // a duplicate and would reject the file.
    ensureLoaded();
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
        // Set before loading, so a file that fails to load is tried only once.
        loaded_ = true;
        load();
    }
}

void Store::load() {
    if (dir_.empty()) {
        return;
    }
    const std::string file = path();
    // Another store on the same path may have flushed just before; without the wait this would
    // read the older file.
    StoreWriter::shared().wait(file);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // A file that exists but cannot be opened leaves the stream failed without end-of-file, which
    // is caught here.
    if (!in.good() && !in.eof()) {
        keepAside("cannot read it");
        return;
    }
    std::string reason;
    if (!parse(content.str(), reason)) {
        // parse() inserts records as it goes, so those before the bad line must be dropped to give
        // all defaults.
        values_.clear();
        keepAside(reason);
    }
}

bool Store::parse(const std::string& text, std::string& reason) {
    if (text.empty()) {
        reason = "empty";
        return false;
    }
    if (text.back() != '\n') {
        reason = "truncated";
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    if (line != kHeader) {
        reason = "no header";
        return false;
    }
    size_t records = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string type;
        std::string name;
        std::string value;
        std::string extra;
        // Fields that are not there stay empty and fail the checks below.
        fields >> type >> name >> value >> extra;
        if (type == kEndMarker) {
            int count = 0;
            // After two records the last line must be "end 2" with nothing behind it. A lower or
            // higher count shows lost or added lines, and a negative one becomes a huge size_t
            // that cannot match.
            const bool ended = line == std::string(kEndMarker) + " " + name &&
                               parseInteger(name, count) && static_cast<size_t>(count) == records &&
                               lines.peek() == EOF;
            reason = ended ? "" : "bad end marker";
            return ended;
        }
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
        // Extraction skips any run of blanks, so the line is rebuilt from its fields and compared;
        // double spaces, tabs and trailing blanks are refused this way.
        if (!typeOk || !valueOk || !extra.empty() || !unescapeKey(name, key) ||
            line != type + " " + name + " " + value) {
            reason = "bad line " + std::to_string(records + 2);
            return false;
        }
        if (!values_.emplace(key, parsed).second) {
            reason = "duplicate key " + name;
            return false;
        }
        ++records;
    }
    reason = "truncated";
    return false;
}

// Moving the file away keeps the next flush from replacing it. An earlier file of the same aside
// name is overwritten by the rename.
void Store::keepAside(const std::string& reason) {
    const std::string file = path();
    const std::string aside = file + kCorruptSuffix;
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        report("settings store: " + file + " is unreadable (" + reason +
               "), using defaults; cannot move it aside: " + error.message());
    } else {
        report("settings store: " + file + " is unreadable (" + reason +
               "), using defaults; kept as " + aside);
    }
}

// With "a b" true and "n" 5, the lines after the header are "b a%20b true", "i n 5" and "end 2".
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
    text << kEndMarker << ' ' << values_.size() << '\n';
    return text.str();
}

bool Store::flush() {
    // A flush replaces the whole file, so the old values must be in memory first or they would be
    // lost.
    ensureLoaded();
    if (dir_.empty()) {
        return true;
    }
    StoreWriter::shared().write(this, dir_, path(), text());
    // The text just queued is usually still unwritten, so a failure found here mostly belongs to
    // an earlier flush.
    return reportWriteErrors();
}

bool Store::finishWrites() {
    if (dir_.empty()) {
        return true;
    }
    StoreWriter::shared().wait(path());
    return reportWriteErrors();
}

bool Store::reportWriteErrors() {
    const std::vector<std::string> errors = StoreWriter::shared().takeErrors(this);
    for (const std::string& line : errors) {
        report(line);
    }
    return errors.empty();
}

void Store::report(const std::string& line) {
    if (log_ != nullptr) {
        log_->write(line);
    } else {
        // The line goes in as an argument, not as the format, because it can contain '%' from an
        // escaped key.
        engine::log("%s", line.c_str());
    }
}

}  // namespace engine
