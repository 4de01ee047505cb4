/*
 * Calls the platform bridge against a host activity that lacks the methods it looks for, and then
 * with no virtual machine at all. In both cases a call must return, leave no Java exception
 * pending and still be written to the context's journal of host calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/jni_bridge.h"
#include "game/app/app_platform.h"
#include "tests/support/test_jvm.h"

namespace klondike::testing {
namespace {

using Strings = std::vector<std::string>;

// The host activity on this binary's class path has none of the bridge methods (two share a
// name but take other arguments and count it if they are ever reached).
class BareHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(testVM(), nullptr) << "the JVM did not start";
        engine::setJavaVM(testVM());
        // Called for its side effect: it clears the count, so the 0 expected at the end covers
        // this test alone.
        callIntMethod(kHostActivityClass, "takeReached");
    }

    engine::Context context_;
};

TEST_F(BareHostTest, EveryCallReturnsWithoutEffectAndTheNextStillWorks) {
    // The second round shows that a failed lookup in the first does not spoil later calls.
    for (int round = 0; round < 2; ++round) {
        AppPlatform::loadAdmobView();
        EXPECT_FALSE(exceptionPending());
        AppPlatform::showBannerAd(true);
        EXPECT_FALSE(exceptionPending());
        AppPlatform::showBannerAd(false);
        AppPlatform::hideBannerAd(false);
        AppPlatform::hideBannerAd(true);
        AppPlatform::showInterstitialAd();
        AppPlatform::jumpToReview();
        EXPECT_FALSE(exceptionPending());
        EXPECT_EQ(context_.hostCalls().take(),
                  (Strings{"loadAdmobView()", "showBannerAd(true)", "showBannerAd(false)",
                           "hideBannerAd(false)", "hideBannerAd(true)", "displayInterstitial()",
                           "jumpToReview()"}))
            << "round " << round;
    }
    EXPECT_EQ(callIntMethod(kHostActivityClass, "takeReached"), 0)
        << "a method with another signature was called";
}

TEST_F(BareHostTest, WithoutAVirtualMachineCallsReturnToo) {
    engine::setJavaVM(nullptr);
    AppPlatform::showBannerAd(false);
    AppPlatform::loadAdmobView();
    // The machine comes back before the last call, which still finds no method but must leave no
    // exception behind.
    engine::setJavaVM(testVM());
    AppPlatform::jumpToReview();
    EXPECT_EQ(context_.hostCalls().take(),
              (Strings{"showBannerAd(false)", "loadAdmobView()", "jumpToReview()"}));
    EXPECT_FALSE(exceptionPending());
}

}  // namespace
}  // namespace klondike::testing
