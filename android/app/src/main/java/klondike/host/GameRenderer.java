package klondike.host;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** GLSurfaceView's renderer: the module's calls in the order the GL thread gives them. */
final class GameRenderer implements GLSurfaceView.Renderer {
    private final String assetDir;
    private final String storeDir;
    private final String cacheDir;
    private final String language;
    private boolean created;

    GameRenderer(String assetDir, String storeDir, String cacheDir, String language) {
        this.assetDir = assetDir;
        this.storeDir = storeDir;
        this.cacheDir = cacheDir;
        this.language = language;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        if (!created) {
            NativeGame.create(assetDir, storeDir, cacheDir, NativeGame.ANDROID, language);
            created = true;
        }
        // The first context, or a new one after the old went with the pause.
        NativeGame.surfaceCreated();
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        NativeGame.surfaceChanged(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        NativeGame.drawFrame(System.nanoTime());
    }
}
