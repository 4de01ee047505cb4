package klondike.bare;

/** A host activity without any bridge method, for the failed-lookup tests. */
public final class HostActivity {
    private HostActivity() {}

    /** Same name as a bridge method, other signature. */
    public static void showBannerAd(int which) {}
}
