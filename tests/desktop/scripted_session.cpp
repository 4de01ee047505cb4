/*
 * Runs the program as a child process joined to the test by two pipes, one for its standard input
 * and one for its standard output. Commands are recorded, written as lines and flushed at once;
 * `dump` and `tree` then block until one line of JSON comes back. Closing the input ends the
 * session, after which the child is waited for and its exit code kept. Standard error goes to a
 * file, which is read whenever a message needs it.
 */
#include "tests/desktop/scripted_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace klondike::desktop::scripted {

namespace {

// Headless drivers unless the caller chose others (ctest sets the same).
const char* const kDefaultDrivers[] = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"};

std::vector<std::string> environmentWithDrivers() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        env.emplace_back(*entry);
    }
    for (const char* driver : kDefaultDrivers) {
        // The name keeps its equals sign, as in "SDL_AUDIODRIVER=", so a variable whose name only
        // begins the same way does not count as present.
        std::string name(driver, std::strchr(driver, '=') + 1);
        bool present = false;
        for (const auto& entry : env) {
            present = present || entry.rfind(name, 0) == 0;
        }
        if (!present) {
            env.emplace_back(driver);
        }
    }
    return env;
}

}  // namespace

// Two decimals are printed, then cut: 12.5 gives "12.50" and "12.5", 100 gives "100.00", "100."
// and "100". A tiny negative such as -0.001 ends as "-0" and is returned as "0".
std::string scriptNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

ScriptedSession::ScriptedSession(const std::filesystem::path& dir,
                                 const std::vector<std::string>& options)
    : dir_(dir) {
    // A program that stops early must fail the test, not kill it with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<std::string> args = {KLONDIKE_PROGRAM};
    args.insert(args.end(), options.begin(), options.end());
    args.emplace_back("--script");
    args.emplace_back("-");
    // These pointers refer to the strings in `args`, which must not change or go away before
    // execve; the same holds for `envp` and `env`.
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = environmentWithDrivers();
    std::vector<char*> envp;
    for (auto& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const std::string dirText = dir.string();
    const std::string errPath = (dir / "err.txt").string();

    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || chdir(dirText.c_str()) != 0 || dup2(toChild[0], 0) < 0 ||
            dup2(fromChild[1], 1) < 0 || dup2(err, 2) < 0) {
            _exit(127);
        }
        close(toChild[0]);
        // Were this write end left open, the child would hold its own input open and never see it
        // end.
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        close(err);
        // No PATH search is done and the directory has already changed, so the program's path must
        // be valid from `dir`. execve returns only on failure, which the test then sees as exit
        // code 127.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(toChild[0]);
    // With this end still open here, a read would wait forever after the child stopped, as the
    // pipe would not report its end.
    close(fromChild[1]);
    input_ = fdopen(toChild[1], "w");
    output_ = fdopen(fromChild[0], "r");
}

ScriptedSession::~ScriptedSession() {
    finish();
}

void ScriptedSession::send(const std::string& command) {
    commands_.push_back(command);
    if (input_ != nullptr) {
        std::fputs((command + "\n").c_str(), input_);
        // Without the flush the command could stay in the buffer while read() waits for its
        // answer.
        std::fflush(input_);
    }
}

void ScriptedSession::tap(double x, double y) {
    send("tap " + scriptNumber(x) + " " + scriptNumber(y));
}

void ScriptedSession::drag(double x1, double y1, double x2, double y2) {
    send("drag " + scriptNumber(x1) + " " + scriptNumber(y1) + " " + scriptNumber(x2) + " " +
         scriptNumber(y2));
}

void ScriptedSession::wait(double seconds) {
    send("wait " + scriptNumber(seconds));
}

void ScriptedSession::backKey() {
    send("key back");
}

Json ScriptedSession::dump() {
    return read("dump");
}

Json ScriptedSession::tree() {
    return read("tree").at("scene");
}

// Fits only commands that answer with exactly one line. At the end of the output, or after
// finish(), there is no line and it throws with the child's standard error.
Json ScriptedSession::read(const char* command) {
    send(command);
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length = output_ != nullptr ? getline(&line, &capacity, output_) : -1;
    std::string text = length > 0 ? std::string(line, static_cast<size_t>(length)) : "";
    std::free(line);
    if (text.empty()) {
        throw std::runtime_error(std::string("the program stopped before `") + command +
                                 "`; standard error:\n" + errors());
    }
    return Json::parse(text);
}

// The input is closed before the wait, because the child reads commands until its input ends.
// Later calls, the destructor's included, find pid_ at -1 and just return the stored code.
int ScriptedSession::finish() {
    if (pid_ > 0) {
        if (input_ != nullptr) {
            std::fclose(input_);
            input_ = nullptr;
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        if (output_ != nullptr) {
            std::fclose(output_);
            output_ = nullptr;
        }
    }
    return exitCode_;
}

std::string ScriptedSession::errors() const {
    std::ifstream in(dir_ / "err.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ScriptedSession::script() const {
    std::string text;
    for (const auto& command : commands_) {
        text += command + "\n";
    }
    return text;
}

}  // namespace klondike::desktop::scripted
