/*
 * Gates the advertisement requests and passes them to the host. While isShowAd is false, the four
 * advertisement methods do nothing; the review page is not subject to that switch.
 */
#include "engine/context.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/app/app_platform.h"
#include "game/app/game_manager.h"
#include "game/app/settings_keys.h"

namespace klondike {
namespace {

// The bool argument of the host's banner calls selects the banner.
constexpr bool kBottomBanner = false;
constexpr bool kCenterBanner = true;

}  // namespace

void GameManager::loadBottomAd() {
    if (!isShowAd) {
        return;
    }
    engine::log(isJapanese ? "is_japanese" : "not_japanese");
    if (!isLoadedAd) {
        // Set before the request and not tied to its outcome: it means the load was asked for, and
        // later calls send no second one.
        isLoadedAd = true;
        engine::log("Admob_loaded_loadBottomAd");
        AppPlatform::loadAdmobView();
    }
}

void GameManager::loadInterstitialAd() {
    if (isShowAd) {
        AppPlatform::showInterstitialAd();
    }
}

void GameManager::displayBottomAd(bool show) {
    if (!isShowAd) {
        return;
    }
    if (show) {
        AppPlatform::showBannerAd(kBottomBanner);
    } else {
        AppPlatform::hideBannerAd(kBottomBanner);
    }
}

void GameManager::displayCenterAd(bool show) {
    if (!isShowAd) {
        return;
    }
    if (show) {
        AppPlatform::showBannerAd(kCenterBanner);
    } else {
        AppPlatform::hideBannerAd(kCenterBanner);
    }
}

void GameManager::jumpToReview() {
    auto& store = engine::ctx().store();
    store.setBool(settings::kReviewDone, true);
    // Flushed before the review page opens, since the player may leave the game there and not come
    // back. countStartUp() reads this flag to decide whether a review is still due.
    store.flush();
    AppPlatform::jumpToReview();
}

}  // namespace klondike
