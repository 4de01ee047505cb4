/*
 * Checks that the game manager's ad and review calls reach the host as the expected platform
 * calls. Each case drives the manager, or AppPlatform directly, then drains the context's journal
 * of host calls and compares it as a whole, so a surplus, missing or reordered call fails. Some
 * cases also drain the log or read the store back from disk. Draining matters: whatever stays in
 * the journal shows up in the next comparison.
 */
#include <functional>

#include "app_fixture.h"
#include "engine/jni_bridge.h"
#include "game/app/app_platform.h"
#include "game/app/settings_keys.h"

namespace klondike::testing {
namespace {

// The loaded flag makes the second call in a run skip the host, while the language line is still
// logged. The flag does not survive a restart.
TEST_F(AppTest, TheBottomBannerIsLoadedOncePerRun) {
    takeLog();
    manager().loadBottomAd();
    EXPECT_TRUE(manager().getIsLoadedAd());
    EXPECT_EQ(takeHostCalls(), Strings{"loadAdmobView()"});
    EXPECT_EQ(takeLog(), (Strings{"not_japanese", "Admob_loaded_loadBottomAd"}));

    manager().loadBottomAd();
    EXPECT_TRUE(takeHostCalls().empty());
    EXPECT_EQ(takeLog(), Strings{"not_japanese"});

    // The next run loads it again.
    startContext(engine::Platform::Android);
    // A new manager starts as not Japanese, so the flag must be set after the restart. It changes
    // the logged line but not the host call.
    manager().setIsJapanese(true);
    manager().loadBottomAd();
    EXPECT_EQ(takeHostCalls(), Strings{"loadAdmobView()"});
    EXPECT_EQ(takeLog(), (Strings{"is_japanese", "Admob_loaded_loadBottomAd"}));
}

struct AdRow {
    const char* name;
    std::function<void(GameManager&)> call;
    const char* hostCall;
};

class AdCallTest : public AppTest, public ::testing::WithParamInterface<AdRow> {};

// The boolean in the journalled text picks the banner: false for the bottom one, true for the
// centre one.
TEST_P(AdCallTest, ReachesTheHostMethodWithItsBanner) {
    GetParam().call(manager());
    EXPECT_EQ(takeHostCalls(), Strings{GetParam().hostCall});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AdCallTest,
    ::testing::Values(
        AdRow{"ShowBottom", [](GameManager& m) { m.displayBottomAd(true); }, "showBannerAd(false)"},
        AdRow{"HideBottom", [](GameManager& m) { m.displayBottomAd(false); },
              "hideBannerAd(false)"},
        AdRow{"ShowCenter", [](GameManager& m) { m.displayCenterAd(true); }, "showBannerAd(true)"},
        AdRow{"HideCenter", [](GameManager& m) { m.displayCenterAd(false); }, "hideBannerAd(true)"},
        AdRow{"Interstitial", [](GameManager& m) { m.loadInterstitialAd(); },
              "displayInterstitial()"},
        AdRow{"Review", [](GameManager& m) { m.jumpToReview(); }, "jumpToReview()"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, BannerCallsMayBeRepeatedInAnyOrder) {
    manager().displayBottomAd(true);
    manager().displayBottomAd(false);
    manager().displayBottomAd(true);
    manager().displayCenterAd(true);
    manager().displayCenterAd(true);
    EXPECT_EQ(takeHostCalls(),
              (Strings{"showBannerAd(false)", "hideBannerAd(false)", "showBannerAd(false)",
                       "showBannerAd(true)", "showBannerAd(true)"}));
}

// No host here: the review page cannot open, yet the choice is kept.
TEST_F(AppTest, TheReviewIsStoredEvenWithoutAHost) {
    ASSERT_EQ(engine::javaVM(), nullptr);
    manager().jumpToReview();
    // This is read from disk, so the call itself flushed the choice. No other key appears, so
    // creating the manager wrote nothing.
    EXPECT_EQ(persisted(), (Entries{{"reviewDone", "true"}}));
    EXPECT_EQ(takeHostCalls(), Strings{"jumpToReview()"});
}

// Without a VM every host call is journalled, has no effect and leaves the next one working.
TEST_F(AppTest, WithoutAHostEveryPlatformCallReturnsAndIsJournalled) {
    ASSERT_EQ(engine::javaVM(), nullptr);
    for (int round = 0; round < 2; ++round) {
        AppPlatform::loadAdmobView();
        AppPlatform::showBannerAd(true);
        AppPlatform::showBannerAd(false);
        AppPlatform::hideBannerAd(false);
        AppPlatform::hideBannerAd(true);
        // The journal carries the host's method name, which for this call differs from the C++
        // one.
        AppPlatform::showInterstitialAd();
        AppPlatform::jumpToReview();
        EXPECT_EQ(takeHostCalls(),
                  (Strings{"loadAdmobView()", "showBannerAd(true)", "showBannerAd(false)",
                           "hideBannerAd(false)", "hideBannerAd(true)", "displayInterstitial()",
                           "jumpToReview()"}))
            << "round " << round;
    }
}

}  // namespace
}  // namespace klondike::testing
