#pragma once

namespace engine {

// How a host runs the game's background work (searches that may take longer than a frame).
enum class BackgroundWork {
    // On the main thread, one slice a frame: a host without threads (a page without shared
    // memory).
    Slices,
    // On a worker thread, each result taken in the first frame after it is ready: real-time hosts
    // (the window, the phone).
    Threads,
    // On a worker thread that may run ahead, each result taken in the frame in which a slice a
    // frame would have reached it (the frame waits for the worker when it is behind), so that a
    // run on a virtual clock repeats exactly: the script mode and the tests.
    Lockstep,
};

}  // namespace engine
