/*
 * Chooses the robot's next move from a reading of the table and works out the table that the move
 * should leave. choose() first gives the odd actions their chance, then tries ordinary play in a
 * fixed order of preference and returns the first move that applies. tapDestination() holds the
 * rule for where a tapped card goes; cardMove() uses it to decide between a tap and a drag, and
 * fumble() to find taps that lead nowhere. predict() replays the chosen move on a copy, so the
 * caller's table stays as it was. Piles are stored from bottom to top, and a depth counts down
 * from the top card.
 */
#include "robot_player.h"

#include <algorithm>
#include <vector>

#include "game/cards/card_id.h"

namespace klondike::robot {

namespace {

constexpr int kColumns = 7;
constexpr int kFoundations = 4;
constexpr int kDrawThreeCount = 3;
// How often the robot does the odd things (one step in N).
constexpr int kUndoOneIn = 14;
constexpr int kFoundationBackOneIn = 30;
constexpr int kDragAnywayOneIn = 3;
constexpr int kFumbleOneIn = 20;
constexpr int kHintOneIn = 25;
constexpr int kOddTapOneIn = 4;

PileRef column(int c) {
    return {PileRef::Column, c};
}
PileRef foundation(int f) {
    return {PileRef::Foundation, f};
}
constexpr PileRef kWaste{PileRef::Waste, 0};

// Index of the lowest face-up card of a column, or -1.
int firstFaceUp(const SeenPile& pile) {
    for (size_t k = 0; k < pile.size(); ++k) {
        if (pile[k].up) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

int faceDownCount(const SeenPile& pile) {
    return static_cast<int>(
        std::count_if(pile.begin(), pile.end(), [](const SeenCard& c) { return !c.up; }));
}

}  // namespace

// Needs the table as it was before the move; afterwards the same depth would name another card.
std::string RobotMove::describe(const TableModel& table) const {
    switch (kind) {
        case Stock:
            return "touch the stock";
        case Undo:
            return "press undo";
        case AutoPlace:
            return "press auto-place";
        case Hint:
            return "press hint";
        case CardMove:
            break;
    }
    const SeenPile& pile = table.pile(from);
    const std::string card =
        depth < static_cast<int>(pile.size()) ? cardName(pile[pile.size() - 1 - depth].id) : "?";
    // Indexed by the touch value, so the order has to follow the Touch enum.
    static constexpr const char* kTouches[] = {"tap ", "flick ", "wobble ", "drag "};
    return std::string(refused ? "refused: " : "") + kTouches[touch] + card + " (depth " +
           std::to_string(depth) + ") from " + from.describe() +
           (touch == Drag ? " onto " + to.describe() : std::string());
}

// The order of the searches is the rule itself: foundations, then occupied columns from the left,
// then an empty column for a king. A change here alters which moves cardMove() makes by tapping
// and which taps fumble() expects to fail.
std::optional<PileRef> RobotPlayer::tapDestination(const TableModel& table, PileRef from,
                                                   int depth) {
    const SeenPile& pile = table.pile(from);
    if (depth >= static_cast<int>(pile.size())) {
        return std::nullopt;
    }
    const int card = pile[pile.size() - 1 - depth].id;
    // A covered card cannot go to a foundation, so those are tried for the top card alone.
    if (depth == 0) {
        for (int f = 0; f < kFoundations; ++f) {
            if (!(from == foundation(f)) && table.fitsFoundation(card, f)) {
                return foundation(f);
            }
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        // Empty columns are left to the king search below.
        if (!(from == column(c)) && !table.columns[c].empty() && table.fitsColumn(card, c)) {
            return column(c);
        }
    }
    // A king from a foundation is not sent to an empty column.
    if (isKing(card) && from.kind != PileRef::Foundation) {
        for (int c = 0; c < kColumns; ++c) {
            if (table.columns[c].empty()) {
                return column(c);
            }
        }
    }
    return std::nullopt;
}

// With chance(n) hitting once in n, a plain tap comes up 3 times in 4, and a flick and a wobble
// once in 8 each.
RobotMove::Touch RobotPlayer::someTap() {
    if (!chance(kOddTapOneIn)) {
        return RobotMove::Tap;
    }
    return chance(2) ? RobotMove::Flick : RobotMove::Wobble;
}

RobotMove RobotPlayer::cardMove(const TableModel& table, PileRef from, int depth, PileRef to) {
    RobotMove move{RobotMove::CardMove, from, depth, to};
    const std::optional<PileRef> tapped = tapDestination(table, from, depth);
    // A tap goes where tapDestination() says and nowhere else. If a card fits columns 2 and 5, a
    // tap sends it to 2, so a move to 5 must be dragged. When a tap would do, one move in three is
    // dragged all the same.
    const bool drag = !(tapped && *tapped == to) || chance(kDragAnywayOneIn);
    move.touch = drag ? RobotMove::Drag : someTap();
    return move;
}

// Gathers the moves the game should turn down and picks one with equal odds. The refused flag
// makes predict() expect an unchanged table.
std::optional<RobotMove> RobotPlayer::fumble(const TableModel& table) {
    std::vector<RobotMove> options;
    auto refused = [&options](PileRef from, int depth, PileRef to, RobotMove::Touch touch) {
        RobotMove move{RobotMove::CardMove, from, depth, to, touch};
        move.refused = true;
        options.push_back(move);
    };
    for (int c = 0; c < kColumns; ++c) {
        const SeenPile& pile = table.columns[c];
        const int first = firstFaceUp(pile);
        if (first < 0) {
            continue;
        }
        const int n = static_cast<int>(pile.size());
        // A tap on a card of the run that has nowhere to go.
        for (int k = first; k < n; ++k) {
            // Index k becomes a depth: with n = 6, k = 4 is depth 1. The target is the card's own
            // pile, as a tap names none.
            if (!tapDestination(table, column(c), n - 1 - k)) {
                refused(column(c), n - 1 - k, column(c), someTap());
            }
        }
        // The top card dropped on a column where it does not fit, or on a foundation that
        // does not take it.
        const int top = pile.back().id;
        for (int d = 0; d < kColumns; ++d) {
            // Empty columns are left out, since a king dropped there would be accepted.
            if (d != c && !table.columns[d].empty() && !table.fitsColumn(top, d)) {
                refused(column(c), 0, column(d), RobotMove::Drag);
            }
        }
        // A negative result means that no foundation takes the card, so foundation 0 can stand for
        // the four.
        if (table.foundationFor(top) < 0) {
            refused(column(c), 0, foundation(0), RobotMove::Drag);
        }
    }
    if (!table.waste.empty() && !tapDestination(table, kWaste, 0)) {
        refused(kWaste, 0, kWaste, someTap());
    }
    // Without this check size() - 1 would wrap around to a huge upper bound.
    if (options.empty()) {
        return std::nullopt;
    }
    return options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(random_)];
}

std::optional<RobotMove> RobotPlayer::choose(const TableModel& table, bool mayUndo) {
    if (mayUndo && chance(kUndoOneIn)) {
        return RobotMove{RobotMove::Undo};
    }
    if (chance(kHintOneIn)) {
        return RobotMove{RobotMove::Hint};
    }
    if (chance(kFumbleOneIn)) {
        // With nothing to fumble, the choice falls through to ordinary play.
        if (std::optional<RobotMove> move = fumble(table)) {
            return move;
        }
    }

    // A foundation's top card back on a column, once in a while.
    if (chance(kFoundationBackOneIn)) {
        for (int f = 0; f < kFoundations; ++f) {
            const SeenPile& pile = table.foundations[f];
            // A king would need an empty column, and the search below looks at occupied ones only.
            if (pile.empty() || isAce(pile.back().id) || isKing(pile.back().id)) {
                continue;
            }
            for (int c = 0; c < kColumns; ++c) {
                if (!table.columns[c].empty() && table.fitsColumn(pile.back().id, c)) {
                    // The card is now a column top, so the foundation rule below may send it up
                    // again on a later step.
                    return cardMove(table, foundation(f), 0, column(c));
                }
            }
        }
    }

    // Cards to the foundations: column tops, then the waste.
    for (int c = 0; c < kColumns; ++c) {
        const SeenPile& pile = table.columns[c];
        if (!pile.empty() && pile.back().up) {
            const int f = table.foundationFor(pile.back().id);
            if (f >= 0) {
                return cardMove(table, column(c), 0, foundation(f));
            }
        }
    }
    if (!table.waste.empty()) {
        const int f = table.foundationFor(table.waste.back().id);
        if (f >= 0) {
            return cardMove(table, kWaste, 0, foundation(f));
        }
    }

    // A whole face-up run onto another column when that uncovers a face-down card; the column
    // with the most face-down cards first.
    std::optional<RobotMove> best;
    int bestHidden = 0;
    for (int c = 0; c < kColumns; ++c) {
        const SeenPile& pile = table.columns[c];
        const int first = firstFaceUp(pile);
        const int hidden = faceDownCount(pile);
        // The comparison is strict, so the leftmost column wins a tie: hidden counts of 2, 4 and 4
        // choose the second column if its run fits somewhere. Skipping columns with nothing hidden
        // also keeps a king that already heads its column from wandering between empty ones.
        if (first < 0 || hidden == 0 || hidden <= bestHidden) {
            continue;
        }
        // Depth of the run's lowest card: 6 cards with the first face-up one at index 4 give depth
        // 1, so two cards move.
        const int depth = static_cast<int>(pile.size()) - 1 - first;
        for (int d = 0; d < kColumns; ++d) {
            if (d != c && table.fitsColumn(pile[static_cast<size_t>(first)].id, d)) {
                best = cardMove(table, column(c), depth, column(d));
                bestHidden = hidden;
                break;
            }
        }
    }
    if (best) {
        return best;
    }

    // The waste card onto a column (a king onto an empty one).
    if (!table.waste.empty()) {
        for (int d = 0; d < kColumns; ++d) {
            if (table.fitsColumn(table.waste.back().id, d)) {
                return cardMove(table, kWaste, 0, column(d));
            }
        }
    }

    // Part of a run onto another column when the card it leaves on top can go to a foundation.
    for (int c = 0; c < kColumns; ++c) {
        const SeenPile& pile = table.columns[c];
        const int first = firstFaceUp(pile);
        const int n = static_cast<int>(pile.size());
        // Starts one above the first face-up card, because card k - 1 stays behind and must be
        // face up. When no card is face up, first is -1; max() keeps the start in range and the
        // condition ends the loop at once.
        for (int k = std::max(first, 0) + 1; first >= 0 && k < n; ++k) {
            // The move is worth making only if the card left on top has a foundation waiting. With
            // a run at indices 2 to 4, k = 4 moves the top card and frees index 3.
            if (table.foundationFor(pile[static_cast<size_t>(k - 1)].id) < 0) {
                continue;
            }
            for (int d = 0; d < kColumns; ++d) {
                if (d != c && !table.columns[d].empty() &&
                    table.fitsColumn(pile[static_cast<size_t>(k)].id, d)) {
                    return cardMove(table, column(c), n - 1 - k, column(d));
                }
            }
        }
    }

    // A column with nothing face down emptied for a king that waits on the waste or on
    // face-down cards.
    bool kingWaits = !table.waste.empty() && isKing(table.waste.back().id);
    for (int c = 0; c < kColumns && !kingWaits; ++c) {
        const int first = firstFaceUp(table.columns[c]);
        // Above 0 means that cards lie beneath the king; a king at the bottom of its column gains
        // nothing from an empty one.
        kingWaits = first > 0 && isKing(table.columns[c][static_cast<size_t>(first)].id);
    }
    for (int c = 0; c < kColumns && kingWaits; ++c) {
        const SeenPile& pile = table.columns[c];
        // Emptying a column headed by a king would just trade one empty column for another.
        if (pile.empty() || faceDownCount(pile) > 0 || isKing(pile.front().id)) {
            continue;
        }
        for (int d = 0; d < kColumns; ++d) {
            if (d != c && !table.columns[d].empty() && table.fitsColumn(pile.front().id, d)) {
                return cardMove(table, column(c), static_cast<int>(pile.size()) - 1, column(d));
            }
        }
    }

    // While the stock or the waste holds a card this is always offered, so a stuck game cycles
    // through the stock without end unless the caller stops it. No move comes back only when both
    // are empty and nothing above applied.
    if (!table.stock.empty() || !table.waste.empty()) {
        return RobotMove{RobotMove::Stock};
    }
    return std::nullopt;
}

TableModel RobotPlayer::predict(const TableModel& before, const RobotMove& move) const {
    TableModel after = before;
    if (move.kind == RobotMove::Stock) {
        if (after.stock.empty()) {
            // Taking cards from the top of the waste reverses the pile, so they are dealt again in
            // the same order: a waste of A, B, C with C on top becomes a stock of C, B, A with A
            // on top.
            while (!after.waste.empty()) {
                after.stock.push_back(SeenCard{after.waste.back().id, false});
                after.waste.pop_back();
            }
            return after;
        }
        // A short stock gives what it has: with 2 cards left, drawing three moves 2. The stock is
        // not empty at this point, so drawing one is always possible.
        const int count =
            drawThree_ ? std::min(kDrawThreeCount, static_cast<int>(after.stock.size())) : 1;
        for (int i = 0; i < count; ++i) {
            // Cards cross one at a time, so the last one drawn ends up on top of the waste.
            after.waste.push_back(SeenCard{after.stock.back().id, true});
            after.stock.pop_back();
        }
        return after;
    }
    // Undo, auto-place and hint also come back as a plain copy; their effect is not worked out
    // here.
    if (move.kind != RobotMove::CardMove || move.refused) {
        return after;
    }
    // From here the two piles must be different, because a pile cannot be given a range of itself
    // to insert. Refused taps, which name their own pile as the target, have already returned.
    SeenPile& from = after.pile(move.from);
    SeenPile& to = after.pile(move.to);
    // Depth 0 points at the top card. The depth must be smaller than the pile, or the iterator
    // would fall before its start.
    const auto first = from.end() - 1 - move.depth;
    // Copied before the erase, which would invalidate the range. The run keeps its order, its
    // lowest card landing first.
    to.insert(to.end(), first, from.end());
    from.erase(first, from.end());
    // Only a column turns up the card it uncovers; if that card was face up already, nothing
    // changes.
    if (move.from.kind == PileRef::Column && !from.empty()) {
        from.back().up = true;
    }
    return after;
}

}  // namespace klondike::robot
