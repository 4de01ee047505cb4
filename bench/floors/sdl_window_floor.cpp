// The least a desktop program must do to show a frame of the game's size: open an SDL window,
// fill it once (through the window's surface in software, or a cleared OpenGL ES 2.0 back
// buffer), present it and wait. bench/floor_figures.sh measures the game against it.
//   sdl_window_floor software|gles WIDTH HEIGHT
// Prints "first-frame WALL MS" (as the game's --first-frame-report) once the frame is shown,
// then waits for the window to be closed.
#include <SDL.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    if (argc != 4 || (std::strcmp(argv[1], "software") != 0 && std::strcmp(argv[1], "gles") != 0)) {
        std::fprintf(stderr, "usage: sdl_window_floor software|gles WIDTH HEIGHT\n");
        return 2;
    }
    const bool gles = std::strcmp(argv[1], "gles") == 0;
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (!gles) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_window_floor: %s\n", SDL_GetError());
        return 1;
    }
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    }
    SDL_Window* window =
        SDL_CreateWindow("Klondike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | (gles ? SDL_WINDOW_OPENGL : 0));
    SDL_GLContext context = nullptr;
    if (window != nullptr && gles) {
        context = SDL_GL_CreateContext(window);
    }
    if (window == nullptr || (gles && context == nullptr)) {
        std::fprintf(stderr, "sdl_window_floor: %s\n", SDL_GetError());
        return 1;
    }
    if (gles) {
        glClearColor(0.0f, 0.4f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    } else {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 100, 50));
        SDL_UpdateWindowSurface(window);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    const double wall =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("first-frame %.6f %.3f\n", wall, ms);
    std::fflush(stdout);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    }
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
