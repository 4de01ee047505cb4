#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A journal of the calls the game makes to the host application, as strings like
// "showBannerAd(false)", including calls that were skipped because no host is present.
class HostCalls {
  public:
    void record(std::string call) { calls_.push_back(std::move(call)); }
    // The calls since the last take(), oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    // Returns the calls since the last take() and forgets them.
    std::vector<std::string> take();

  private:
    std::vector<std::string> calls_;
};

}  // namespace engine
