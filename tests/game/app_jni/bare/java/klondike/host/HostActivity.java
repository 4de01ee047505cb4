package klondike.host;

/**
 * A host activity at the game's class path that lacks every bridge method. Two methods share a
 * name with bridge methods but take other arguments; they record a call if they are ever reached.
 */
public final class HostActivity {
    private static int reached = 0;

    private HostActivity() {}

    public static void showBannerAd(int which) {
        reached++;
    }

    public static void loadAdmobView(boolean again) {
        reached++;
    }

    /** How many times a method of this class was reached, and forgets it. */
    public static synchronized int takeReached() {
        int count = reached;
        reached = 0;
        return count;
    }
}
