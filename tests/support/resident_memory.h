#pragma once

#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace klondike::testing {

// The process's resident memory in bytes.
inline size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace klondike::testing
