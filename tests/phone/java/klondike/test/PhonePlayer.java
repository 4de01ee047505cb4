package klondike.test;

import java.awt.image.BufferedImage;
import java.io.BufferedReader;
import java.io.File;
import java.io.FileReader;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;
import klondike.host.HostActivity;
import klondike.host.NativeGame;
import klondike.host.Sound;

/**
 * Plays the game module as an Android app does, in a real JVM: the module loaded by
 * System.loadLibrary (NativeGame), a Java thread with an EGL context as GLSurfaceView's GL
 * thread, the calls in Android's order (create, surface created and changed, frames with the
 * touches and keys queued between them, pause and resume, a lost context, destroy), on a
 * virtual display clock of 60 frames a second.
 *
 * The lines of a script of the desktop's script mode drive it (design units, 320 wide, origin
 * bottom left): tap, drag, wait, "key back" and "shot FILE.png" as there, and besides them
 * "pause", "resume", "lose" (the context goes with everything in it, and a new surface comes),
 * "calls" (prints the host calls and the sounds so far), "frames FILE" (writes each frame's
 * drawing time in milliseconds) and "destroy".
 *
 * Usage: PhonePlayer ASSETS STORE CACHE LANG SEED WIDTHxHEIGHT SCRIPT
 */
public final class PhonePlayer {
    private static final long FRAME_NANOS = 16_666_667L;
    private static final double FRAME = 1.0 / 60;

    private final GlThread gl = new GlThread();
    private final int width;
    private final int height;
    private final float scale;  // frame pixels per design unit
    private final PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
    private long now = 1_000_000_000L;
    private final List<Double> frameMillis = new ArrayList<>();

    private PhonePlayer(int width, int height) {
        this.width = width;
        this.height = height;
        this.scale = width / 320f;
    }

    private void surface() {
        gl.run(() -> {
            if (!Egl.makeCurrent(width, height)) {
                throw new IllegalStateException("no EGL context");
            }
            NativeGame.surfaceCreated();
            NativeGame.surfaceChanged(width, height);
        });
    }

    /** One display frame, with the events queued before it. */
    private void frame(Runnable... before) {
        gl.run(() -> {
            for (Runnable event : before) {
                event.run();
            }
            long start = System.nanoTime();
            NativeGame.drawFrame(now);
            Egl.readPixels(1, 1);  // waits for the GPU, so that the time is the frame's
            frameMillis.add((System.nanoTime() - start) / 1e6);
        });
        now += FRAME_NANOS;
    }

    private void frames(double seconds) {
        long count = Math.round(seconds / FRAME + 1e-9);
        for (long i = 0; i < count; i++) {
            frame();
        }
    }

    private float px(float x) {
        return x * scale;
    }

    private float py(float y) {
        return height - y * scale;
    }

    private Runnable touch(int phase, float x, float y) {
        final float fx = px(x), fy = py(y);
        return () -> NativeGame.touch(phase, 0, fx, fy);
    }

    private void shot(String file) throws IOException {
        int[] pixels = gl.call(() -> Egl.readPixels(width, height));
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, width, height, pixels, 0, width);
        if (!ImageIO.write(image, "png", new File(file))) {
            throw new IOException("cannot write " + file);
        }
    }

    private void run(String line) throws IOException {
        String[] w = line.trim().split("\\s+");
        if (w.length == 0 || w[0].isEmpty() || w[0].startsWith("#")) {
            return;
        }
        switch (w[0]) {
            case "tap": {
                float x = Float.parseFloat(w[1]), y = Float.parseFloat(w[2]);
                frame(touch(NativeGame.TOUCH_DOWN, x, y));
                frame(touch(NativeGame.TOUCH_UP, x, y));
                break;
            }
            case "drag": {
                float x1 = Float.parseFloat(w[1]), y1 = Float.parseFloat(w[2]);
                float x2 = Float.parseFloat(w[3]), y2 = Float.parseFloat(w[4]);
                double seconds = w.length > 5 ? Double.parseDouble(w[5]) : 0.3;
                gl.run(touch(NativeGame.TOUCH_DOWN, x1, y1));
                frames(0.1);
                long steps = Math.max(1, Math.round(seconds / FRAME + 1e-9));
                for (long i = 1; i <= steps; i++) {
                    float t = (float) i / steps;
                    frame(touch(NativeGame.TOUCH_MOVE, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t));
                }
                frame(touch(NativeGame.TOUCH_UP, x2, y2));
                break;
            }
            case "wait":
                frames(Double.parseDouble(w[1]));
                break;
            case "key": {
                boolean used = gl.call(NativeGame::backKey);
                out.println("back " + (used ? "used" : "unused"));
                frame();
                break;
            }
            case "shot":
                shot(w[1]);
                break;
            case "pause":
                gl.run(NativeGame::pause);
                gl.run(Egl::release);  // GLSurfaceView lets its context go on pause
                break;
            case "resume":
                gl.run(NativeGame::resume);
                surface();
                break;
            case "lose":
                gl.run(() -> {
                    Egl.release();
                    NativeGame.contextLost();
                });
                surface();
                break;
            case "calls":
                for (String call : HostActivity.takeCalls()) {
                    out.println("host " + call);
                }
                for (String call : Sound.takeCalls()) {
                    out.println("sound " + call);
                }
                break;
            case "frames":
                try (PrintStream times = new PrintStream(w[1], StandardCharsets.UTF_8)) {
                    for (double ms : frameMillis) {
                        times.println(ms);
                    }
                }
                break;
            case "destroy":
                gl.run(NativeGame::destroy);
                break;
            default:
                throw new IllegalArgumentException("unknown line: " + line);
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 7) {
            System.err.println("usage: PhonePlayer ASSETS STORE CACHE LANG SEED WxH SCRIPT");
            System.exit(2);
        }
        String[] size = args[5].split("x");
        PhonePlayer player = new PhonePlayer(Integer.parseInt(size[0]), Integer.parseInt(size[1]));
        long seed = Long.parseLong(args[4]);
        player.gl.run(() -> {
            if (seed >= 0) {
                NativeGame.setSeed(seed);
            }
            NativeGame.create(args[0], args[1], args[2], NativeGame.ANDROID, args[3]);
        });
        player.surface();
        player.out.println("renderer " + player.gl.call(Egl::renderer));
        player.frame();  // the display's first frame starts the clock
        try (BufferedReader in = new BufferedReader(new FileReader(args[6], StandardCharsets.UTF_8))) {
            for (String line; (line = in.readLine()) != null; ) {
                player.run(line);
            }
        }
        player.gl.stop();
    }
}
