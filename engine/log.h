#pragma once

namespace engine {

// Writes one printf-style debug line to the current context's log sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
