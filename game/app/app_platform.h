#pragma once

namespace klondike {

// The host activity class whose static methods serve the game's requests (JNI class path).
inline constexpr char kHostActivityClass[] = "klondike/host/HostActivity";

// Requests to the host application: banner and full-screen advertisements and the store's review
// page. Each is one static call on the host activity; without a host (or without the method) the
// call is skipped. Every request is also written to the context's host-call journal.
class AppPlatform {
  public:
    AppPlatform() = delete;

    // Asks the host to load the bottom banner.
    static void loadAdmobView();
    // Shows a banner: false the bottom one, true the centre one.
    static void showBannerAd(bool isCenter);
    // Hides a banner: false the bottom one, true the centre one.
    static void hideBannerAd(bool isCenter);
    // Asks the host to show a full-screen advertisement.
    static void showInterstitialAd();
    // Asks the host to open the store's review page.
    static void jumpToReview();
};

}  // namespace klondike
