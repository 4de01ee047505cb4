package klondike.host;

import java.util.ArrayList;
import java.util.List;

/** Stand-in for the host activity: each bridge method records its call for the tests to read. */
public final class HostActivity {
    private static final List<String> calls = new ArrayList<>();

    private HostActivity() {}

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static void loadAdmobView() {
        record("loadAdmobView()");
    }

    public static void showBannerAd(boolean center) {
        record("showBannerAd(" + center + ")");
    }

    public static void hideBannerAd(boolean center) {
        record("hideBannerAd(" + center + ")");
    }

    public static void displayInterstitial() {
        record("displayInterstitial()");
    }

    public static void jumpToReview() {
        record("jumpToReview()");
    }

    /** A host method that fails, to check that the bridge clears what it throws. */
    public static void failingCall() {
        record("failingCall()");
        throw new IllegalStateException("host failure");
    }

    /** Returns the calls recorded since the last take, oldest first, and forgets them. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
