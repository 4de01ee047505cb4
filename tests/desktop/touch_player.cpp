/*
 * Drives a game in play through a session by taps and drags, and holds each result against a model
 * of the rules. The play loop reads the dumped table, lets the model player choose a move, touches
 * the screen, waits, dumps again and compares the cards and counters. The latest dump stays in
 * state_, from which the next step starts, so it has to be refreshed after a touch has settled.
 * Places of empty piles come from the scene tree and are read once before the first move. A failed
 * comparison leaves its text in failure_ and ends the run as Broken.
 */
#include "tests/desktop/touch_player.h"

#include <cmath>
#include <optional>

#include "tests/desktop/game_screen.h"
#include "tests/desktop/scene_tree.h"

namespace klondike::desktop::scripted {

namespace {

constexpr double kCardHalfHeight = 37.5;  // cards are 50 x 75 design units
constexpr double kStepSeconds = 0.6;      // every placement, card turn and squeeze is over by then
constexpr int kMaxSteps = 600;
// A deal does not reset this count, only a card move does, so the fourth turn back since the last
// card move ends the play.
constexpr int kMaxIdleTurns = 3;  // turning the waste back more often with no move between: stuck

// Tags of the pile pictures on the table.
constexpr int kFoundationPictureTag = 10;
// The foundations take the tags 10 to 13 just before this one, one per index.
constexpr int kStockPictureTag = 14;
constexpr int kColumnPictureTag = 20;

// Returns a reference into `dump`, so the dump must outlive it; callers keep theirs in a variable
// for that reason.
const Json& scene(const Json& dump) {
    return dump.at("scene");
}

bool logHas(const Json& dump, const std::string& line) {
    for (const auto& entry : dump.at("log")) {
        if (entry == line) {
            return true;
        }
    }
    return false;
}

// The index of a card move's first card in its pile, counted from the bottom.
int firstIndex(const Table& table, const Move& move) {
    // Depth counts from the top card, which has depth 0: in a pile of 6 cards, depth 2 gives 6 - 1
    // - 2 = index 3. It suits card moves only, as a stock move has no first card to look up.
    return static_cast<int>(table.pile(move.from).size()) - 1 - move.depth;
}

// The kind of undo a move gets checked with, "" for none.
std::string undoKind(const Table& before, const Move& move) {
    // The returned text serves both as the key in undone_ and as the name counted in uses_, so two
    // cases sharing a text would be undone only once between them.
    if (move.kind == Move::Stock) {
        return move.turnsBack(before) ? "undo turning the waste back" : "undo a deal";
    }
    if (move.from == model::kWaste) {
        return "undo a move from the waste";
    }
    const int index = firstIndex(before, move);
    // Has to look at the table before the move, where the card below the run is still face down.
    // Index 0 leaves an empty column with no card to turn.
    if (move.from.kind == PileRef::Column && index > 0 &&
        !before.columns[move.from.index][index - 1].up) {
        return "undo a move that turned a card up";
    }
    return "";
}

}  // namespace

TouchPlayer::TouchPlayer(ScriptedSession& session, bool undoSome)
    : session_(session), undoSome_(undoSome) {}

void TouchPlayer::readPlaces() {
    // `table` points into this tree, so the tree is kept for the whole method.
    Json tree = session_.tree();
    const Json* table = tableNode(tree);
    if (table == nullptr) {
        failure_ = "no card table in the tree";
        return;
    }
    auto place = [&](int tag) {
        const Json* node = childWithTag(*table, tag);
        // A picture's position is relative to the table node, so both are added to get the point
        // that a touch needs.
        return node == nullptr ? Point{}
                               : Point{table->at("x").get<double>() + node->at("x").get<double>(),
                                       table->at("y").get<double>() + node->at("y").get<double>()};
    };
    for (int i = 0; i < kColumnCount; ++i) {
        columnPlaces_[i] = place(kColumnPictureTag + i);
    }
    for (int i = 0; i < kFoundationCount; ++i) {
        foundationPlaces_[i] = place(kFoundationPictureTag + i);
    }
    stockPlace_ = place(kStockPictureTag);
}

TouchPlayer::Outcome TouchPlayer::play() {
    state_ = session_.dump();
    // Checked before the places are read, since the move loop relies on a table in play.
    if (scene(state_).at("state") != kStatePlaying) {
        failure_ = "the game is not in play: " + scene(state_).dump();
        return Outcome::Broken;
    }
    readPlaces();
    if (!failure_.empty()) {
        return Outcome::Broken;
    }
    const bool drawThree = scene(state_).at("drawThree").get<bool>();
    model::Player player(1, drawThree, false);
    int idleTurns = 0;
    for (int n = 0; n < kMaxSteps; ++n) {
        const Table table = readTable(state_);
        std::string unsound = model::joinLines(model::breaches(table, true));
        if (!unsound.empty()) {
            failure_ = "after step " + std::to_string(n) + ":\n" + unsound;
            return Outcome::Broken;
        }
        // Both directions count as failures: a button shown too early and one still missing when
        // the last column card has been turned up.
        const bool button = scene(state_).at("autoPlaceButton").get<bool>();
        if (button != table.everyColumnCardUp()) {
            failure_ = "the auto-place button is " + std::string(button ? "shown" : "not shown") +
                       " while column cards are " + (button ? "face down" : "all face up");
            return Outcome::Broken;
        }
        // The check above has just shown that the button and the open columns agree, so the button
        // alone decides here.
        if (button) {
            return Outcome::AllOpen;
        }
        const auto choice = player.choose(table, false);
        if (!choice) {
            return Outcome::Stuck;
        }
        const Move move = choice->move();
        // The left side guards the increment, so other moves leave the count alone. Three turns
        // pass (3 > 3 is false); the fourth stops before it is touched.
        if (move.turnsBack(table) && ++idleTurns > kMaxIdleTurns) {
            return Outcome::Stuck;
        }
        if (move.kind == Move::Cards) {
            idleTurns = 0;
        }
        // A copy, because state_ is overwritten by the next dump while the comparison needs the
        // tables and counters from both sides of the move.
        const Json before = state_;
        uses_[touch(before, move)] += 1;
        // Cards must have come to rest before the dump, as their positions in it are where the
        // next touch aims.
        session_.wait(kStepSeconds);
        state_ = session_.dump();
        std::string wrong = check(before, state_, move);
        if (!wrong.empty()) {
            failure_ = move.describe(table) + " (step " + std::to_string(n) + "):\n" + wrong;
            return Outcome::Broken;
        }
        const std::string undo = undoKind(table, move);
        // insert().second is true only for the first move of a kind. The kind is tested for
        // emptiness first, so that moves without one are not entered in the set.
        if (undoSome_ && !undo.empty() && undone_.insert(undo).second) {
            if (!undoAndRepeat(before, state_, move)) {
                return Outcome::Broken;
            }
            uses_[undo] += 1;
        }
    }
    // Running out of steps counts as stuck, not as a failure.
    return Outcome::Stuck;
}

// Works from the state it is given, not from state_, so that undoAndRepeat can make the same move
// on the table after the undo.
std::string TouchPlayer::touch(const Json& state, const Move& move) {
    const Table table = readTable(state);
    if (move.kind == Move::Stock) {
        Point p = stockPoint(table);
        session_.tap(p.x, p.y);
        return move.turnsBack(table) ? "turn the waste back" : "deal from the stock";
    }
    const Point from = cardPoint(table.pile(move.from), firstIndex(table, move));
    // A tap leaves the destination to the game, so it is used only if the rules send it to the
    // very pile the move names; otherwise the card is dragged.
    const std::optional<PileRef> tapGoesTo = table.tapDestination(move.from, move.depth);
    const bool tapWould = tapGoesTo && *tapGoesTo == move.to;
    if (move.to.kind == PileRef::Foundation) {
        // The increment stands first, so the count goes up even when a tap would not do. The first
        // foundation move is dragged (0 % 2), the second tapped if it can be, the third dragged.
        if (foundationMoves_++ % 2 == 1 && tapWould) {
            session_.tap(from.x, from.y);
            return "tap a card to its foundation";
        }
        Point to = foundationDrop(table, move.to.index);
        session_.drag(from.x, from.y, to.x, to.y);
        return "drag a card to a foundation";
    }
    // Counted apart from the foundation moves, so that each of the two sorts alternates by itself.
    if (columnMoves_++ % 2 == 1 && tapWould) {
        session_.tap(from.x, from.y);
        return move.cardCount() > 1 ? "tap a run to a column" : "tap a card to a column";
    }
    Point to = columnDrop(table, move.to.index);
    session_.drag(from.x, from.y, to.x, to.y);
    return move.cardCount() > 1 ? "drag a run to a column" : "drag a card to a column";
}

TouchPlayer::Point TouchPlayer::cardPoint(const Pile& pile, int index) const {
    // The top card anywhere; a covered one on the strip that the next card leaves visible.
    const Card& card = pile[index];
    if (index + 1 == static_cast<int>(pile.size())) {
        return {card.x, card.y};
    }
    // Positions are card centres and y grows upwards. With this card at y 200 and the next at 180,
    // the gap is 20 and the strip runs from 217.5 to 237.5; 200 + 37.5 - 10 = 227.5 is its middle.
    const double gap = std::abs(card.y - pile[index + 1].y);
    return {card.x, card.y + kCardHalfHeight - gap / 2};
}

TouchPlayer::Point TouchPlayer::columnDrop(const Table& table, int column) const {
    const Pile& pile = table.columns[column];
    // With no card to aim at, the drop goes to the column's own picture.
    return pile.empty() ? columnPlaces_[column] : Point{pile.back().x, pile.back().y};
}

TouchPlayer::Point TouchPlayer::foundationDrop(const Table& table, int foundation) const {
    const Pile& pile = table.foundations[foundation];
    return pile.empty() ? foundationPlaces_[foundation] : Point{pile.back().x, pile.back().y};
}

TouchPlayer::Point TouchPlayer::stockPoint(const Table& table) const {
    // An empty stock still has to be tapped, as that is how the waste is turned back.
    return table.stock.empty() ? stockPlace_ : Point{table.stock.back().x, table.stock.back().y};
}

std::string TouchPlayer::check(const Json& before, const Json& after, const Move& move) const {
    const Table was = readTable(before);
    const Table now = readTable(after);
    const bool drawThree = scene(before).at("drawThree").get<bool>();
    // The differences are gathered in one text instead of stopping at the first, so a failure
    // shows cards and counters together.
    std::string wrong = model::differences(model::after(was, move, drawThree), now);
    const Json& b = scene(before);
    const Json& a = scene(after);
    if (a.at("state") != kStatePlaying) {
        wrong += "scene state " + a.at("state").dump() + "\n";
    }
    if (a.at("history").get<int>() != b.at("history").get<int>() + 1) {
        wrong += "history " + b.at("history").dump() + " -> " + a.at("history").dump() + "\n";
    }
    // Turning the waste back is the one move that is not counted.
    const bool turnBack = move.turnsBack(was);
    // A deal or card move takes moves from 12 to 13 and leaves recycle alone; turning back leaves
    // moves at 12 and raises recycle by one. History grows by one in both cases.
    const int moved = turnBack ? 0 : 1;
    if (a.at("moves").get<int>() != b.at("moves").get<int>() + moved) {
        wrong += "moves " + b.at("moves").dump() + " -> " + a.at("moves").dump() + "\n";
    }
    const int turned = turnBack ? 1 : 0;
    if (a.at("recycle").get<int>() != b.at("recycle").get<int>() + turned) {
        wrong += "recycle " + b.at("recycle").dump() + " -> " + a.at("recycle").dump() + "\n";
    }
    return wrong;
}

bool TouchPlayer::undoAndRepeat(const Json& before, const Json& after, const Move& move) {
    session_.tap(kUndoX, kBarY);
    session_.wait(kStepSeconds);
    Json undone = session_.dump();
    std::string wrong = model::differences(readTable(before), readTable(undone));
    const Json& a = scene(after);
    const Json& u = scene(undone);
    // Despite its wording, this log line is what the undo button is expected to leave.
    if (!logHas(undone, "called_redo")) {
        wrong += "the undo button did not undo\n";
    }
    if (u.at("history") != scene(before).at("history")) {
        wrong += "history " + a.at("history").dump() + " -> " + u.at("history").dump() + "\n";
    }
    // Undoing a card move counts as a move; undoing a stock move does not.
    const int counted = move.kind == Move::Cards ? 1 : 0;
    if (u.at("moves").get<int>() != a.at("moves").get<int>() + counted) {
        wrong += "moves " + a.at("moves").dump() + " -> " + u.at("moves").dump() + "\n";
    }
    if (u.at("recycle") != scene(before).at("recycle")) {
        wrong += "recycle " + a.at("recycle").dump() + " -> " + u.at("recycle").dump() + "\n";
    }
    if (!wrong.empty()) {
        failure_ = "undo of " + move.describe(readTable(before)) + ":\n" + wrong;
        return false;
    }
    // The repeat goes through the same alternation, so a move first dragged is now tapped if a tap
    // would do.
    uses_[touch(undone, move)] += 1;
    session_.wait(kStepSeconds);
    // play passes state_ as `after`, so this assignment replaces what `after` and `a` refer to;
    // read what is needed from them before it.
    state_ = session_.dump();
    // Compared with the undone state, not with `before`, because the undo itself may have raised
    // the move count.
    wrong = check(undone, state_, move);
    if (!wrong.empty()) {
        failure_ = "repeating " + move.describe(readTable(undone)) + " after its undo:\n" + wrong;
        return false;
    }
    return true;
}

}  // namespace klondike::desktop::scripted
