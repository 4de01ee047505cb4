/*
 * Turns each request into a static call on the host activity, with a journal entry written first.
 * The public methods only pick a method name and argument; the two callHost overloads do the work,
 * one for methods without arguments and one for those taking a bool.
 */
#include "game/app/app_platform.h"

#include <string>

#include "engine/context.h"
#include "engine/host_calls.h"
#include "engine/jni_bridge.h"

namespace klondike {
namespace {

// Host method names; the bridge looks each up with "()V" or "(Z)V".
constexpr char kLoadAdmobView[] = "loadAdmobView";
constexpr char kShowBannerAd[] = "showBannerAd";
constexpr char kHideBannerAd[] = "hideBannerAd";
constexpr char kDisplayInterstitial[] = "displayInterstitial";
constexpr char kJumpToReview[] = "jumpToReview";

void callHost(const char* method) {
    // Recorded before the call, so the journal shows the request whatever the host does with it.
    engine::ctx().hostCalls().record(std::string(method) + "()");
    engine::callStaticVoidMethod(kHostActivityClass, method);
}

void callHost(const char* method, bool argument) {
    // The argument is spelled out in the entry, for example "showBannerAd(true)" for the centre
    // banner.
    engine::ctx().hostCalls().record(std::string(method) + (argument ? "(true)" : "(false)"));
    engine::callStaticVoidMethod(kHostActivityClass, method, argument);
}

}  // namespace

void AppPlatform::loadAdmobView() {
    callHost(kLoadAdmobView);
}

void AppPlatform::showBannerAd(bool isCenter) {
    callHost(kShowBannerAd, isCenter);
}

void AppPlatform::hideBannerAd(bool isCenter) {
    callHost(kHideBannerAd, isCenter);
}

void AppPlatform::showInterstitialAd() {
    callHost(kDisplayInterstitial);
}

void AppPlatform::jumpToReview() {
    callHost(kJumpToReview);
}

}  // namespace klondike
