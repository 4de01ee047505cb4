package klondike.host;

import java.util.ArrayList;
import java.util.List;

/**
 * The tests' stand-in for the app's sound (MediaPlayer and SoundPool there): every call recorded
 * in order, for the test to read.
 */
public final class Sound {
    private static final List<String> calls = new ArrayList<>();
    private static boolean musicPlaying;
    private static int nextEffect = 1;

    private Sound() {}

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static void playMusic(String file, boolean loop) {
        record("playMusic(" + file + "," + loop + ")");
        musicPlaying = true;
    }

    public static void stopMusic(boolean release) {
        record("stopMusic(" + release + ")");
        musicPlaying = false;
    }

    public static boolean isMusicPlaying() {
        return musicPlaying;
    }

    public static void setMusicVolume(float volume) {
        record("setMusicVolume(" + volume + ")");
    }

    public static void setEffectsVolume(float volume) {
        record("setEffectsVolume(" + volume + ")");
    }

    public static void preloadEffect(String file) {
        record("preloadEffect(" + file + ")");
    }

    public static synchronized int playEffect(
            String file, boolean loop, float pitch, float pan, float gain) {
        record("playEffect(" + file + ")");
        return nextEffect++;
    }

    public static void stopAllEffects() {
        record("stopAllEffects()");
    }

    /** The calls so far, oldest first, and forgets them. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
