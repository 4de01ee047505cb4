/*
 * Runs the program a second time as a helper and collects the one line it prints, so that the GL
 * driver is loaded over there. ask() is the parent's half: it makes a pipe, spawns the helper with
 * one more environment variable, reads until the pipe ends or the time is up, and reaps the child.
 * answer() is the helper's half. They share just the pipe and the exit status, and the text counts
 * only when that status is 0.
 */
#include "engine/sdl/gl_renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GLES2/gl2.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl/sdl_gl_context.h"

extern char** environ;

namespace engine {

namespace {

// Reads what the helper writes on fd until it closes it or the time is up; false on time-out.
bool readAll(int fd, double timeoutSeconds, std::string& out) {
    using Clock = std::chrono::steady_clock;
    // The end is fixed once, on a clock that never jumps, so neither signals nor an answer in
    // small pieces can stretch the wait.
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(timeoutSeconds));
    char buffer[512];
    for (;;) {
        // Whole milliseconds, rounded down: with 0.4 ms left this is 0 and counts as time-out.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // End of file and a read error both end the reading with true; ask() still checks the exit
        // status.
        if (got <= 0) {
            return true;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

std::optional<std::string> GlRendererProbe::ask(double timeoutSeconds) {
    int pipeFds[2];
    // O_CLOEXEC closes both ends in the helper at exec; the copy that dup2 puts on standard output
    // lacks the flag and stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    // The helper's answer comes on its standard output; what the driver prints is not the
    // user's business, so its standard error goes nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    variables.push_back(std::string(kVariable) + "=1");
    // Pointers are taken only once variables is complete, since a growing vector moves its
    // strings.
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    char name[] = "klondike";
    char* argv[] = {name, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the pipe would never report end of file and each call
    // would last until the time-out.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::string out;
    const bool answered = readAll(pipeFds[0], timeoutSeconds, out);
    close(pipeFds[0]);
    if (!answered) {
        // Killed before waitpid, which would otherwise block on a helper that hangs.
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

int GlRendererProbe::answer() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SdlGlContext::requestGles2();
    SDL_Window* window =
        SDL_CreateWindow("klondike", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Stays 1 unless the line was printed and flushed; _Exit does not flush stdio, hence the
    // fflush.
    int code = 1;
    if (window != nullptr) {
        SdlGlContext gl(window);
        if (gl.isOpen()) {
            std::printf("%s\n", gl.renderer().c_str());
            code = std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    // The process ends here: the driver's clean-up at exit is not waited for.
    std::_Exit(code);
}

}  // namespace engine
