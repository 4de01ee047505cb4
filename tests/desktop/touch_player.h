#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "tests/desktop/dump_table.h"
#include "tests/desktop/scripted_session.h"

namespace klondike::desktop::scripted {

// Plays the deal on screen by touches alone, as a player would: it reads the table from `dump`,
// chooses a move (the tests' player, without its odd moves), makes it with a tap or a drag at the
// cards' resting positions, and checks after every step that the table shows exactly what the move
// should have done. Taps and drags take turns where both would do, so that every kind of touch gets
// used; the first move of a few kinds is undone with the bar's undo button, checked, and made
// again.
class TouchPlayer {
  public:
    enum class Outcome {
        AllOpen,  // every column card is face up and the auto-place button is shown
        Stuck,    // nothing left to do but turn the waste over and over
        Broken,   // the game did something else than the move should have done: see failure()
    };

    // `undoSome`: undo the first move of each kind once. The session must show a game in play.
    TouchPlayer(ScriptedSession& session, bool undoSome);

    Outcome play();
    const std::string& failure() const { return failure_; }
    // How often each kind of touch was used, by name ("drag a run to a column", ...).
    const std::map<std::string, int>& uses() const { return uses_; }
    // The dump after the last step.
    const Json& state() const { return state_; }

  private:
    struct Point {
        double x = 0;
        double y = 0;
    };

    void readPlaces();
    // Makes the step's touch on the table of `state`; returns the kind of touch used.
    std::string touch(const Json& state, const Move& move);
    Point cardPoint(const Pile& pile, int index) const;
    Point columnDrop(const Table& table, int column) const;
    Point foundationDrop(const Table& table, int foundation) const;
    Point stockPoint(const Table& table) const;
    // "" when `after` shows what `move` on `before` should give.
    std::string check(const Json& before, const Json& after, const Move& move) const;
    // Undoes the move just made and makes it again; false (failure_ set) when either went wrong.
    bool undoAndRepeat(const Json& before, const Json& after, const Move& move);

    ScriptedSession& session_;
    bool undoSome_;
    Json state_;
    std::array<Point, kColumnCount> columnPlaces_;
    std::array<Point, kFoundationCount> foundationPlaces_;
    Point stockPlace_;
    std::map<std::string, int> uses_;
    std::set<std::string> undone_;
    int foundationMoves_ = 0;
    int columnMoves_ = 0;
    std::string failure_;
};

}  // namespace klondike::desktop::scripted
