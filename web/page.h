#pragma once

#include <string>

namespace klondike::web {

// What the page tells about the device it runs on.
struct PageDevice {
    bool japanese = false;  // navigator.language is Japanese
    int frameWidth = 720;   // the canvas in device pixels (viewport x devicePixelRatio)
    int frameHeight = 1280;
    bool testClock = false;   // "?clock=test": the clock advances only by input and script lines
    long long seed = -1;      // "?seed=N": deals repeat (negative: the system's random numbers)
    bool newGame = false;     // "?deal=N": deal number N (seed N) as a new game
    bool frameTimes = false;  // "?frames": each frame's times are kept for the figures script
};

// Hands the times of a frame that stepped or drew to the page (see PageDevice::frameTimes):
// when it began (page milliseconds), its update and its drawing (milliseconds).
void recordFrameTimes(double began, double updateMs, double drawMs);

// Reads the device from the page.
PageDevice readPageDevice();

// Writes a line to the browser's console.
void consoleLog(const std::string& line);

// The page's time in milliseconds (performance.now()).
double pageMilliseconds();

}  // namespace klondike::web
