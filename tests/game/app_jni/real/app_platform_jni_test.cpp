/*
 * Checks that bridge calls arrive at a Java host that records them, with the right method name and
 * argument. Each call leaves two traces, one in the Java host and one in the context's journal,
 * and comparing them tells a delivered call from a skipped one. Without a virtual machine only the
 * journal grows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/jni_bridge.h"
#include "game/app/app_platform.h"
#include "game/app/game_manager.h"
#include "tests/support/test_jvm.h"

namespace klondike::testing {
namespace {

using Strings = std::vector<std::string>;

// What the recording host activity of the host package saw since the last take.
Strings takeHostCalls() {
    return callStringArrayMethod(kHostActivityClass, "takeCalls");
}

class AppPlatformJniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(testVM(), nullptr) << "the JVM did not start";
        engine::setJavaVM(testVM());
        // Drops whatever an earlier test left in the Java host, which is not rebuilt with the
        // fixture.
        takeHostCalls();
    }
    void TearDown() override {
        // One test installs a null machine, so the real one is put back for whatever runs next.
        engine::setJavaVM(testVM());
        // The manager is a singleton that would outlive the test; it is reset here while the
        // fixture's context still exists.
        GameManager::resetForTests();
    }

    engine::Context context_;
};

struct CallRow {
    const char* name;
    std::function<void()> call;
    const char* arrived;  // as the Java host records it
};

class EachCallTest : public AppPlatformJniTest, public ::testing::WithParamInterface<CallRow> {};

TEST_P(EachCallTest, ArrivesWithItsMethodAndArgument) {
    GetParam().call();
    EXPECT_EQ(takeHostCalls(), Strings{GetParam().arrived});
    EXPECT_EQ(context_.hostCalls().take(), Strings{GetParam().arrived}) << "journalled too";
    EXPECT_FALSE(exceptionPending());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EachCallTest,
    ::testing::Values(
        CallRow{"LoadAdmobView", &AppPlatform::loadAdmobView, "loadAdmobView()"},
        CallRow{"ShowCenterBanner", [] { AppPlatform::showBannerAd(true); }, "showBannerAd(true)"},
        CallRow{"ShowBottomBanner", [] { AppPlatform::showBannerAd(false); },
                "showBannerAd(false)"},
        CallRow{"HideCenterBanner", [] { AppPlatform::hideBannerAd(true); }, "hideBannerAd(true)"},
        CallRow{"HideBottomBanner", [] { AppPlatform::hideBannerAd(false); },
                "hideBannerAd(false)"},
        CallRow{"Interstitial", &AppPlatform::showInterstitialAd, "displayInterstitial()"},
        CallRow{"Review", &AppPlatform::jumpToReview, "jumpToReview()"}),
    [](const auto& info) { return std::string(info.param.name); });

// The manager's requests reach the host in the order the game makes them.
TEST_F(AppPlatformJniTest, TheManagersRequestsReachTheHost) {
    GameManager* manager = GameManager::getInstance();
    manager->loadBottomAd();
    // The repeated load must not reach the host: the expected list holds a single loadAdmobView().
    manager->loadBottomAd();
    // The flag of displayCenterAd picks show or hide, while the flag that reaches the host picks
    // the banner: true for the centre, false for the bottom. So displayCenterAd(false) arrives as
    // hideBannerAd(true), and displayBottomAd(true) as showBannerAd(false).
    manager->displayCenterAd(true);
    manager->displayCenterAd(false);
    manager->displayBottomAd(true);
    manager->loadInterstitialAd();
    manager->jumpToReview();
    EXPECT_EQ(takeHostCalls(),
              (Strings{"loadAdmobView()", "showBannerAd(true)", "hideBannerAd(true)",
                       "showBannerAd(false)", "displayInterstitial()", "jumpToReview()"}));
}

// With no VM installed every call returns without reaching the host; once the VM is back the
// next call arrives.
TEST_F(AppPlatformJniTest, WithoutAVirtualMachineCallsAreSkippedAndTheNextOneWorks) {
    engine::setJavaVM(nullptr);
    AppPlatform::loadAdmobView();
    AppPlatform::showBannerAd(true);
    AppPlatform::hideBannerAd(false);
    AppPlatform::showInterstitialAd();
    AppPlatform::jumpToReview();
    EXPECT_EQ(context_.hostCalls().take().size(), 5u) << "skipped calls are journalled";

    engine::setJavaVM(testVM());
    // An empty list also shows that the five calls were not held back and delivered when the
    // machine returned.
    EXPECT_TRUE(takeHostCalls().empty()) << "nothing reached the host";
    AppPlatform::showBannerAd(false);
    EXPECT_EQ(takeHostCalls(), Strings{"showBannerAd(false)"});
}

}  // namespace
}  // namespace klondike::testing
