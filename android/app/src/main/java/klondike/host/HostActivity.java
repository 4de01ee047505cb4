package klondike.host;

import android.app.Activity;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;
import java.util.Locale;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The app's one activity: a GameView that fills the screen, its life-cycle passed to the game on
 * the GL thread, and the five static methods the game calls (from the GL thread), each posted to
 * the UI thread. The advertisement calls are where an app puts its advertisement SDK's calls.
 */
public class HostActivity extends Activity {
    private static final String TAG = "klondike";
    private static volatile HostActivity current;

    private GameView view;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        String assets = AssetPack.unpack(this);
        Sound.setAssetDir(assets);
        view = new GameView(this, assets, getFilesDir().getPath(), getCacheDir().getPath(),
                Locale.getDefault().getLanguage());
        setContentView(view);
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(NativeGame::resume);
        Sound.resumeAll();
    }

    @Override
    protected void onPause() {
        // The game writes its store before the GL thread stops (a paused app may be ended).
        CountDownLatch paused = new CountDownLatch(1);
        view.queueEvent(() -> {
            NativeGame.pause();
            paused.countDown();
        });
        try {
            paused.await(2, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        view.onPause();
        Sound.pauseAll();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        // The GL thread has stopped (onPause came first): the game lets its GL names go unused.
        NativeGame.destroy();
        Sound.release();
        if (current == this) {
            current = null;
        }
        super.onDestroy();
    }

    @Override
    public void onBackPressed() {
        view.queueEvent(() -> {
            if (!NativeGame.backKey()) {
                runOnUiThread(this::finish);
            }
        });
    }

    private static void onUiThread(Runnable action) {
        HostActivity activity = current;
        if (activity != null) {
            activity.runOnUiThread(action);
        }
    }

    public static void loadAdmobView() {
        onUiThread(() -> Log.d(TAG, "loadAdmobView"));
    }

    public static void showBannerAd(boolean center) {
        onUiThread(() -> Log.d(TAG, "showBannerAd " + center));
    }

    public static void hideBannerAd(boolean center) {
        onUiThread(() -> Log.d(TAG, "hideBannerAd " + center));
    }

    public static void displayInterstitial() {
        onUiThread(() -> Log.d(TAG, "displayInterstitial"));
    }

    public static void jumpToReview() {
        onUiThread(() -> {
            HostActivity activity = current;
            if (activity == null) {
                return;
            }
            Uri page = Uri.parse("market://details?id=" + activity.getPackageName());
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, page));
            } catch (RuntimeException noStore) {
                Log.w(TAG, "no store app to open the review page", noStore);
            }
        });
    }
}
