package klondike.test;

/**
 * The tests' GL context (libphone_test_egl.so): an OpenGL ES 2.0 context of Mesa's on a pbuffer,
 * made current on the calling thread, which then plays GLSurfaceView's GL thread.
 */
public final class Egl {
    static {
        System.loadLibrary("phone_test_egl");
    }

    private Egl() {}

    /** A new context on a width x height pbuffer, current on this thread (the old one goes). */
    public static native boolean makeCurrent(int width, int height);

    public static native String renderer();

    /** The framebuffer as 0xAARRGGBB ints, rows from the top. */
    public static native int[] readPixels(int width, int height);

    /** Destroys the context with everything made in it. */
    public static native void release();
}
