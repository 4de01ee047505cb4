#pragma once

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// The debug log: printf-style lines collected in memory, optionally echoed to a stream.
class Log {
  public:
    // Adds one line (a trailing newline is dropped).
    void write(std::string line);
    void writef(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void vwritef(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    // The kept lines, oldest first (at most kKeptLines; the oldest go first).
    const std::deque<std::string>& lines() const { return lines_; }
    // The lines written since the last take(), and forgets them.
    std::vector<std::string> take();

    // Each new line is also written to stream (null: no echo). The desktop host uses stderr.
    void setEcho(FILE* stream) { echo_ = stream; }

    static constexpr size_t kKeptLines = 10000;

  private:
    std::deque<std::string> lines_;
    std::deque<std::string> pending_;
    FILE* echo_ = nullptr;
};

// Priorities of the Android system log (android_LogPriority values).
enum LogPriority {
    kLogVerbose = 2,
    kLogDebug = 3,
    kLogInfo = 4,
    kLogWarn = 5,
    kLogError = 6,
    kLogFatal = 7,
};

// Where a platform keeps its own system log (Android's liblog): called with every line of log()
// (priority kLogDebug, tag "klondike") and of systemLog(), besides the context's log. Null: none.
using SystemLogSink = void (*)(int priority, const char* tag, const char* text);
void setSystemLogSink(SystemLogSink sink);

// Writes one printf-style debug line to the current context's log (stderr when there is none).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A system-log line ("D/main: text", the priority as its letter) into the same log.
void systemLog(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace engine
