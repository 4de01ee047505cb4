#pragma once

#include "engine/event.h"
#include "engine/geometry.h"

namespace engine {

// What a host hands its session, whatever the platform: a touch phase, the back key (or another
// key stroke), the application going to the background and back, the surface resized or in need of
// a whole frame, the user closing the application.
struct HostEvent {
    enum class Kind {
        TouchBegan,      // a finger went down at pixel
        TouchMoved,      // it moved to pixel
        TouchEnded,      // it came up at pixel
        TouchCancelled,  // the platform took the touch away at pixel
        BackPressed,     // the back key went down
        BackReleased,    // and up
        KeyStroke,       // key pressed and released at once (a keyboard shortcut, a script's key)
        Background,      // the application is no longer seen (the frame loop stops)
        Foreground,      // it is seen again
        Wheel,           // a mouse wheel turned over pixel: the content goes on by scroll pixels
        Resize,          // the surface is now size pixels
        Redraw,          // the surface lost its pixels: the next frame draws everything
        Quit,            // the user closed the application
    };

    Kind kind = Kind::Redraw;
    Vec2 pixel;                   // touches: the point in frame pixels, origin top left
    Size size;                    // resize: the new frame size in pixels
    KeyCode key = KeyCode::Back;  // key strokes: which key
    float scroll = 0;             // wheel: frame pixels, positive towards the content's end

    // A touch phase at a frame pixel (origin top left).
    static HostEvent touch(Kind phase, Vec2 framePixel) {
        HostEvent event;
        event.kind = phase;
        event.pixel = framePixel;
        return event;
    }
    // The surface resized to width x height pixels.
    static HostEvent resize(Size frameSize) {
        HostEvent event;
        event.kind = Kind::Resize;
        event.size = frameSize;
        return event;
    }
    // A mouse wheel over a frame pixel: the content goes on by pixels (positive: down a page).
    static HostEvent wheel(Vec2 framePixel, float pixels) {
        HostEvent event;
        event.kind = Kind::Wheel;
        event.pixel = framePixel;
        event.scroll = pixels;
        return event;
    }
    // A key pressed and released at once.
    static HostEvent keyStroke(KeyCode key) {
        HostEvent event;
        event.kind = Kind::KeyStroke;
        event.key = key;
        return event;
    }
    // An event that carries nothing but its kind.
    static HostEvent of(Kind kind) {
        HostEvent event;
        event.kind = kind;
        return event;
    }
};

}  // namespace engine
