/*
 * Hands over the journal by swapping, which empties it without copying strings.
 */
#include "engine/host_calls.h"

namespace engine {

std::vector<std::string> HostCalls::take() {
    std::vector<std::string> taken;
    taken.swap(calls_);
    return taken;
}

}  // namespace engine
