package klondike.host;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The game's GLSurfaceView: an OpenGL ES 2.0 surface drawn by the module on its GL thread, where
 * every touch is posted (queueEvent) with its phase, pointer id and surface pixel.
 */
public class GameView extends GLSurfaceView {
    public GameView(Context context, String assetDir, String storeDir, String cacheDir,
            String language) {
        super(context);
        setEGLContextClientVersion(2);
        setRenderer(new GameRenderer(assetDir, storeDir, cacheDir, language));
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        int action = event.getActionMasked();
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                post(event, event.getActionIndex(), NativeGame.TOUCH_DOWN);
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                post(event, event.getActionIndex(), NativeGame.TOUCH_UP);
                return true;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); i++) {
                    post(event, i, NativeGame.TOUCH_MOVE);
                }
                return true;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < event.getPointerCount(); i++) {
                    post(event, i, NativeGame.TOUCH_CANCEL);
                }
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    private void post(MotionEvent event, int index, int phase) {
        int pointer = event.getPointerId(index);
        float x = event.getX(index);
        float y = event.getY(index);
        queueEvent(() -> NativeGame.touch(phase, pointer, x, y));
    }
}
