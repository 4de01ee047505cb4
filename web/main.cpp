// The web host's entry points: main starts the game; the page calls the klondike_* functions
// for its events and script lines.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "web/page.h"
#include "web/web_host.h"

namespace {

std::unique_ptr<klondike::web::WebHost> host;
std::string scriptResult;

EM_BOOL onAnimationFrame(double nowMs, void*) {
    host->animationFrame(nowMs);
    return EM_TRUE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void klondike_touch(int phase, float x, float y) {
    if (host) {
        host->touch(phase, x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void klondike_wheel(float x, float y, float pixels) {
    if (host) {
        host->wheel(x, y, pixels);
    }
}

EMSCRIPTEN_KEEPALIVE void klondike_back(int pressed) {
    if (host) {
        host->back(pressed != 0);
    }
}

// A key pressed (keys as the keyboard shortcuts name them: "Ctrl+Z"); 1 when it is a shortcut of
// the game, which the page then keeps from the browser.
EMSCRIPTEN_KEEPALIVE int klondike_key(const char* keys, int repeated) {
    return host && host->key(keys, repeated != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void klondike_visible(int shown) {
    if (host) {
        host->visible(shown != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void klondike_resize(int width, int height) {
    if (host) {
        host->resize(width, height);
    }
}

EMSCRIPTEN_KEEPALIVE void klondike_later_done() {
    if (host) {
        host->laterDone();
    }
}

// 1 while the back key closes a screen or menu of the game, else 0.
EMSCRIPTEN_KEEPALIVE int klondike_back_closes() {
    return host && host->backClosesSomething() ? 1 : 0;
}

// Runs one script line; the text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* klondike_script(const char* line) {
    scriptResult = host ? host->script(line) : std::string("{\"error\":\"not started\"}");
    return scriptResult.c_str();
}

// The canvas pixel of a design point as "[x, y]"; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* klondike_pixel_of(float x, float y) {
    scriptResult = host ? host->pixelOf(x, y) : std::string("null");
    return scriptResult.c_str();
}

}  // extern "C"

int main() {
    host = std::make_unique<klondike::web::WebHost>(klondike::web::readPageDevice());
    if (!host->start()) {
        return 1;
    }
    // The host lives on after main returns: the page's callbacks drive it.
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 0;
}
