#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace klondike::desktop::scripted {

using Json = nlohmann::json;

// The built `klondike` on `--script -`: every command goes to its standard input as it is sent,
// and `dump` and `tree` read their one JSON line back, so a test can choose its next touch from
// the table it has just seen. The run is deterministic for a seed and a fresh store, so the
// commands sent also form a script that replays it.
class ScriptedSession {
  public:
    // Starts the program in `dir` (its working directory; standard error goes to dir/err.txt)
    // with `options` followed by `--script -`.
    ScriptedSession(const std::filesystem::path& dir, const std::vector<std::string>& options);
    ~ScriptedSession();
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;

    // One script line, as written.
    void send(const std::string& command);
    // The touch commands; coordinates in design units, origin bottom left.
    void tap(double x, double y);
    void drag(double x1, double y1, double x2, double y2);
    void wait(double seconds);
    void backKey();
    // The game's state now; throws std::runtime_error when the program has stopped.
    Json dump();
    // The running scene's node tree now (the "scene" member of the `tree` line).
    Json tree();
    // Closes the input and waits for the program: its exit code, -1 when a signal ended it.
    int finish();
    // What the program has written on standard error so far.
    std::string errors() const;
    // Every command sent so far, one per line.
    std::string script() const;

  private:
    Json read(const char* command);

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
    int exitCode_ = -1;
    std::vector<std::string> commands_;
};

// A coordinate as the script reads it: two decimals at most, no trailing zeros.
std::string scriptNumber(double value);

}  // namespace klondike::desktop::scripted
