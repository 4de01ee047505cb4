package klondike.host;

/**
 * The game module's native methods (libklondike.so registers them when it loads). Every call is
 * made on the GL thread: GLSurfaceView's renderer calls them, and the activity posts touches,
 * the back key and its life-cycle there with queueEvent.
 */
public final class NativeGame {
    static {
        System.loadLibrary("klondike");
    }

    /** Device families for create: the game lays out for the one it is told. */
    public static final int ANDROID = 0;
    public static final int IPHONE = 1;
    public static final int IPAD = 2;
    public static final int OTHER = 3;

    /** Touch phases, as MotionEvent's down, move, up and cancel. */
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int TOUCH_CANCEL = 3;

    private NativeGame() {}

    /** Repeatable deals from the next create on (for tests; an app does not call it). */
    public static native void setSeed(long seed);

    /** The activity is created: the asset pack, the store and the cache folders, the device. */
    public static native void create(
            String assetDir, String storeDir, String cacheDir, int deviceFamily, String language);

    /** A GL context is current on the calling thread (the first, or a new one). */
    public static native void surfaceCreated();

    /** The surface is width x height pixels; the first size starts the game. */
    public static native void surfaceChanged(int width, int height);

    /** One frame at the display's frame time; true when the picture changed. */
    public static native boolean drawFrame(long frameTimeNanos);

    /** A touch phase of a pointer at x, y in surface pixels from the top left. */
    public static native void touch(int phase, int pointerId, float x, float y);

    /** The back key; true when the game used it, false when the activity should finish. */
    public static native boolean backKey();

    /** The activity pauses: the game is kept and written before this returns. */
    public static native void pause();

    public static native void resume();

    /** The GL context went with everything made in it (before a new surfaceCreated). */
    public static native void contextLost();

    /** The activity is destroyed: the game is written and let go. */
    public static native void destroy();
}
