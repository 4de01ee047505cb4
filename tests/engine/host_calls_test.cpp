/*
 * Checks that recorded host calls keep their order, can be read without being used up, and are
 * handed out just once by take().
 */
#include "engine/host_calls.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

TEST(HostCallsTest, TakesTheCallsRecordedSinceTheLastTake) {
    engine::HostCalls calls;
    EXPECT_TRUE(calls.take().empty());
    calls.record("loadAdmobView()");
    calls.record("showBannerAd(false)");
    EXPECT_EQ(calls.calls(), (Strings{"loadAdmobView()", "showBannerAd(false)"}));
    EXPECT_EQ(calls.take(), (Strings{"loadAdmobView()", "showBannerAd(false)"}));
    EXPECT_TRUE(calls.calls().empty());
    // Recording goes on after a take, and the next take returns the new call alone.
    calls.record("hideBannerAd(true)");
    EXPECT_EQ(calls.take(), Strings{"hideBannerAd(true)"});
}

}  // namespace
