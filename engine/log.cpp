/*
 * Formats printf-style text and passes it on to up to three places: the installed system sink, the
 * current context's log and, when there is no context, stderr. The Log class keeps two bounded
 * queues, a history for lines() and the lines not yet collected by take(). The free functions call
 * the system sink first and then emit the line.
 */
#include "engine/log.h"

#include <atomic>
#include <iterator>
#include <utility>

#include "engine/context.h"

namespace engine {

namespace {

// Formats into a string, growing past the stack buffer when the text is long.
std::string format(const char* fmt, va_list args) {
    char small[256];
    va_list copy;
    // Formatting uses up a va_list, so the first try works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    // A negative length means formatting failed; the raw format string is kept instead.
    if (length < 0) {
        return fmt;
    }
    // The length leaves out the terminator: 255 characters still fit in the buffer, 256 need the
    // second pass.
    if (static_cast<size_t>(length) < sizeof small) {
        return std::string(small, static_cast<size_t>(length));
    }
    // The extra character makes room for the terminator, which the resize below cuts off again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

void Log::write(std::string line) {
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    if (echo_ != nullptr) {
        std::fprintf(echo_, "%s\n", line.c_str());
    }
    // Bounded like the history, so memory stays limited when nobody calls take(); the oldest
    // untaken lines are then lost.
    if (pending_.size() >= kKeptLines) {
        pending_.pop_front();
    }
    pending_.push_back(line);
    if (lines_.size() >= kKeptLines) {
        lines_.pop_front();
    }
    lines_.push_back(std::move(line));
}

void Log::writef(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vwritef(fmt, args);
    va_end(args);
}

void Log::vwritef(const char* fmt, va_list args) {
    write(format(fmt, args));
}

std::vector<std::string> Log::take() {
    // Moving leaves emptied strings in the queue, hence the clear below. The history in lines_ is
    // untouched.
    std::vector<std::string> taken(std::make_move_iterator(pending_.begin()),
                                   std::make_move_iterator(pending_.end()));
    pending_.clear();
    return taken;
}

namespace {

// The letter logcat shows for a priority.
char priorityLetter(int priority) {
    switch (priority) {
        case kLogVerbose:
            return 'V';
        case kLogDebug:
            return 'D';
        case kLogInfo:
            return 'I';
        case kLogWarn:
            return 'W';
        case kLogError:
            return 'E';
        case kLogFatal:
            return 'F';
        default:
            return '?';
    }
}

// The log of the current context, or null when there is none.
Log* currentLog() {
    Context* context = Context::currentOrNull();
    return context != nullptr ? &context->log() : nullptr;
}

// Atomic, so that the sink can be replaced while another thread logs.
std::atomic<SystemLogSink> gSystemLog{nullptr};

void toSystemLog(int priority, const char* tag, const std::string& text) {
    // Loaded once, so the pointer tested is the pointer called.
    if (SystemLogSink sink = gSystemLog.load()) {
        sink(priority, tag, text.c_str());
    }
}

void emit(std::string line) {
    // Trimmed here as well because the stderr path does not go through Log::write().
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    if (Log* sink = currentLog()) {
        sink->write(std::move(line));
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void setSystemLogSink(SystemLogSink sink) {
    gSystemLog.store(sink);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    // Must come before emit(), which takes the line over. The sink gets the text with any trailing
    // newline still on it.
    toSystemLog(kLogDebug, "klondike", line);
    emit(std::move(line));
}

void systemLog(int priority, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    toSystemLog(priority, tag, text);
    // Only this line carries the prefix: kLogWarn, tag "main" and text "low" give "W/main: low",
    // while the sink gets the three parts separately.
    emit(std::string(1, priorityLetter(priority)) + "/" + tag + ": " + text);
}

}  // namespace engine
