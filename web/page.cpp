/*
 * Gathers the start settings from the browser's language, the page's frame size and the address's
 * query, and carries frame times, log lines and the clock between C++ and the page. The small
 * script functions answer with plain numbers, -1 meaning no usable seed or deal. readPageDevice
 * turns those into a PageDevice.
 */
#include "web/page.h"

#include <emscripten.h>

namespace klondike::web {

namespace {

// clang-format off
EM_JS(int, pageIsJapanese, (), {
    return (navigator.language || "").toLowerCase().startsWith('ja') ? 1 : 0;
});
EM_JS(int, pageFrameWidth, (), { return Module.klondikePage.frameSize()[0]; });
EM_JS(int, pageFrameHeight, (), { return Module.klondikePage.frameSize()[1]; });
EM_JS(int, pageTestClock, (), {
    return new URLSearchParams(location.search).get('clock') === 'test' ? 1 : 0;
});
// A blank value is caught first because Number("") is 0, which would pass as a seed. The result is
// a double, exact for every safe integer, where an int would cut off large seeds.
EM_JS(double, pageSeed, (), {
    const seed = new URLSearchParams(location.search).get('seed');
    const n = seed === null || seed === "" ? NaN : Number(seed);
    return Number.isSafeInteger(n) && n >= 0 ? n : -1;
});
EM_JS(double, pageDeal, (), {
    const deal = new URLSearchParams(location.search).get('deal');
    const n = deal === null || deal === "" ? NaN : Number(deal);
    return Number.isSafeInteger(n) && n >= 1 ? n : -1;
});
// Presence alone counts, so "?frames=0" turns it on too.
EM_JS(int, pageFrameTimes, (), { return new URLSearchParams(location.search).has('frames') ? 1 : 0; });
EM_JS(void, pageRecordFrame, (double began, double updateMs, double drawMs), {
    Module.klondikePage.frames.push([began, updateMs, drawMs]);
});
EM_JS(void, pageConsoleLog, (const char* line), { console.log(UTF8ToString(line)); });
// clang-format on

}  // namespace

PageDevice readPageDevice() {
    PageDevice device;
    device.japanese = pageIsJapanese() != 0;
    device.frameWidth = pageFrameWidth();
    device.frameHeight = pageFrameHeight();
    device.testClock = pageTestClock() != 0;
    device.seed = static_cast<long long>(pageSeed());
    // Deal N is the first deal of the source seeded with N, as a new game.
    const auto deal = static_cast<long long>(pageDeal());
    // A deal wins over a seed: "?seed=5&deal=9" starts a new game with seed 9.
    if (deal >= 1) {
        device.seed = deal;
        device.newGame = true;
    }
    device.frameTimes = pageFrameTimes() != 0;
    return device;
}

void recordFrameTimes(double began, double updateMs, double drawMs) {
    pageRecordFrame(began, updateMs, drawMs);
}

void consoleLog(const std::string& line) {
    pageConsoleLog(line.c_str());
}

double pageMilliseconds() {
    return emscripten_get_now();
}

}  // namespace klondike::web
