package klondike.test;

import java.util.ArrayDeque;
import java.util.Queue;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;

/**
 * GLSurfaceView's GL thread, as the tests play it: a thread with the EGL context current that
 * runs the events queued for it (queueEvent) before each frame, then draws the frame. The caller
 * (the UI thread's part) waits for each frame it asks for.
 */
final class GlThread {
    private final Thread thread;
    private final Queue<Runnable> work = new ArrayDeque<>();
    private boolean stopped;

    GlThread() {
        thread = new Thread(this::loop, "GLThread");
        thread.start();
    }

    private void loop() {
        while (true) {
            Runnable next;
            synchronized (this) {
                while (work.isEmpty() && !stopped) {
                    try {
                        wait();
                    } catch (InterruptedException e) {
                        return;
                    }
                }
                if (work.isEmpty()) {
                    return;
                }
                next = work.remove();
            }
            next.run();
        }
    }

    /** Runs task on the GL thread and waits for its result. */
    <T> T call(Callable<T> task) {
        CompletableFuture<T> result = new CompletableFuture<>();
        synchronized (this) {
            work.add(() -> {
                try {
                    result.complete(task.call());
                } catch (Throwable t) {
                    result.completeExceptionally(t);
                }
            });
            notifyAll();
        }
        return result.join();
    }

    void run(Runnable task) {
        call(() -> {
            task.run();
            return null;
        });
    }

    void stop() throws InterruptedException {
        synchronized (this) {
            stopped = true;
            notifyAll();
        }
        thread.join();
    }
}
