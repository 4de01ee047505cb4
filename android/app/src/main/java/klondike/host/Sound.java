package klondike.host;

import android.media.MediaPlayer;
import android.media.SoundPool;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The module's music (MediaPlayer) and sound effects (SoundPool), by file name inside the
 * unpacked asset pack. Called on the GL thread.
 */
public final class Sound {
    private static String assetDir = "";
    private static MediaPlayer music;
    private static float musicVolume = 1f;
    private static float effectsVolume = 1f;
    private static SoundPool effects;
    private static final Map<String, Integer> loaded = new HashMap<>();
    private static final List<Integer> streams = new ArrayList<>();

    private Sound() {}

    static synchronized void setAssetDir(String dir) {
        assetDir = dir;
    }

    private static String path(String file) {
        return assetDir + "/" + file;
    }

    public static synchronized void playMusic(String file, boolean loop) {
        stopMusic(true);
        MediaPlayer player = new MediaPlayer();
        try {
            player.setDataSource(path(file));
            player.setLooping(loop);
            player.setVolume(musicVolume, musicVolume);
            player.prepare();
            player.start();
            music = player;
        } catch (IOException | RuntimeException e) {
            player.release();
        }
    }

    public static synchronized void stopMusic(boolean release) {
        if (music == null) {
            return;
        }
        music.stop();
        if (release) {
            music.release();
            music = null;
        }
    }

    public static synchronized boolean isMusicPlaying() {
        return music != null && music.isPlaying();
    }

    public static synchronized void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) {
            music.setVolume(volume, volume);
        }
    }

    public static synchronized void setEffectsVolume(float volume) {
        effectsVolume = volume;
    }

    private static int soundOf(String file) {
        if (effects == null) {
            effects = new SoundPool.Builder().setMaxStreams(8).build();
        }
        Integer id = loaded.get(file);
        if (id == null) {
            id = effects.load(path(file), 1);
            loaded.put(file, id);
        }
        return id;
    }

    public static synchronized void preloadEffect(String file) {
        soundOf(file);
    }

    /** The stream id, 0 when it could not play (SoundPool loads a file the first time). */
    public static synchronized int playEffect(
            String file, boolean loop, float pitch, float pan, float gain) {
        int sound = soundOf(file);
        float volume = effectsVolume * gain;
        float left = volume * Math.min(1f, 1f - pan);
        float right = volume * Math.min(1f, 1f + pan);
        float rate = Math.max(0.5f, Math.min(2f, pitch));
        int stream = effects.play(sound, left, right, 1, loop ? -1 : 0, rate);
        if (stream != 0) {
            streams.add(stream);
        }
        return stream;
    }

    public static synchronized void stopAllEffects() {
        if (effects != null) {
            for (int stream : streams) {
                effects.stop(stream);
            }
        }
        streams.clear();
    }

    /** The app goes to the background: nothing plays on. */
    static synchronized void pauseAll() {
        if (music != null && music.isPlaying()) {
            music.pause();
        }
        if (effects != null) {
            effects.autoPause();
        }
    }

    /** And back: what was playing plays on. */
    static synchronized void resumeAll() {
        if (music != null) {
            music.start();
        }
        if (effects != null) {
            effects.autoResume();
        }
    }

    static synchronized void release() {
        stopMusic(true);
        if (effects != null) {
            effects.release();
            effects = null;
        }
        loaded.clear();
        streams.clear();
    }
}
