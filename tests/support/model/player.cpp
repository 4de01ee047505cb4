/*
 * Plays the game for the tests: choose looks at a table and returns the next thing to do, and
 * predict gives the table that should result. choose tries its rules in a fixed order and returns
 * at the first that applies; most card moves pass through cardMove, which settles how the finger
 * performs them. One seeded generator feeds each random choice, so an added, dropped or reordered
 * draw changes the rest of a seeded game.
 */
#include "tests/support/model/player.h"

#include <algorithm>
#include <vector>

namespace klondike::model {

namespace {

// How often the player does the odd things (one step in N).
constexpr int kUndoOneIn = 14;
constexpr int kFoundationBackOneIn = 30;
constexpr int kDragAnywayOneIn = 3;
constexpr int kFumbleOneIn = 20;
constexpr int kHintOneIn = 25;
constexpr int kOddTapOneIn = 4;

// Index of the lowest face-up card of a column, or -1.
int firstFaceUp(const Pile& pile) {
    for (size_t k = 0; k < pile.size(); ++k) {
        if (pile[k].up) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

int faceDownCount(const Pile& pile) {
    return static_cast<int>(
        std::count_if(pile.begin(), pile.end(), [](const Card& c) { return !c.up; }));
}

}  // namespace

// The table must be the one before the move, since the card is looked up by its depth in the
// source pile.
std::string PlayerMove::describe(const Table& table) const {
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
    const Pile& pile = table.pile(from);
    const std::string card =
        depth < static_cast<int>(pile.size()) ? cardName(pile[pile.size() - 1 - depth].id) : "?";
    // Indexed by the Touch value, so the order must match the enum: Tap, Flick, Wobble, Drag.
    static constexpr const char* kTouches[] = {"tap ", "flick ", "wobble ", "drag "};
    return std::string(refused ? "refused: " : "") + kTouches[touch] + card + " (depth " +
           std::to_string(depth) + ") from " + from.describe() +
           (touch == Drag ? " onto " + to.describe() : std::string());
}

// Three taps in four are plain; the rest is split evenly, which leaves one in eight each for Flick
// and Wobble.
PlayerMove::Touch Player::someTap() {
    if (!chance(kOddTapOneIn)) {
        return PlayerMove::Tap;
    }
    return chance(2) ? PlayerMove::Flick : PlayerMove::Wobble;
}

PlayerMove Player::cardMove(const Table& table, PileRef from, int depth, PileRef to) {
    PlayerMove move{PlayerMove::CardMove, from, depth, to};
    const std::optional<PileRef> tapped = table.tapDestination(from, depth);
    // A drag is a must when a tap would send the cards elsewhere or nowhere. Otherwise one move in
    // three is dragged anyway; that number is drawn only in this case.
    const bool drag = !(tapped && *tapped == to) || chance(kDragAnywayOneIn);
    move.touch = drag ? PlayerMove::Drag : someTap();
    return move;
}

// Collects the refused moves it can find on this table and picks one at random, or returns nullopt
// if there are none.
std::optional<PlayerMove> Player::fumble(const Table& table) {
    std::vector<PlayerMove> options;
    auto refused = [&options](PileRef from, int depth, PileRef to, PlayerMove::Touch touch) {
        PlayerMove move{PlayerMove::CardMove, from, depth, to, touch};
        move.refused = true;
        options.push_back(move);
    };
    for (int c = 0; c < kColumnCount; ++c) {
        const Pile& pile = table.columns[c];
        const int first = firstFaceUp(pile);
        if (first < 0) {
            continue;
        }
        const int n = static_cast<int>(pile.size());
        // A tap on a card of the run that has nowhere to go.
        for (int k = first; k < n; ++k) {
            if (!table.tapDestination(column(c), n - 1 - k)) {
                // A tap has no destination here, so the source stands in for it; describe prints
                // the destination only for drags.
                refused(column(c), n - 1 - k, column(c), someTap());
            }
        }
        // The top card dropped on a column where it does not fit, or on a foundation that
        // does not take it.
        const int top = pile.back().id;
        for (int d = 0; d < kColumnCount; ++d) {
            if (d != c && !table.columns[d].empty() && !table.fitsColumn(top, d)) {
                refused(column(c), 0, column(d), PlayerMove::Drag);
            }
        }
        // foundationFor is negative when no foundation takes the card, so foundation 0 can stand
        // for them all.
        if (table.foundationFor(top) < 0) {
            refused(column(c), 0, foundation(0), PlayerMove::Drag);
        }
    }
    if (!table.waste.empty() && !table.tapDestination(kWaste, 0)) {
        refused(kWaste, 0, kWaste, someTap());
    }
    // The distribution below includes both ends, and size() - 1 would wrap around for an empty
    // list.
    if (options.empty()) {
        return std::nullopt;
    }
    return options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(random_)];
}

std::optional<PlayerMove> Player::choose(const Table& table, bool mayUndo) {
    if (oddMoves_ && mayUndo && chance(kUndoOneIn)) {
        return PlayerMove{PlayerMove::Undo};
    }
    if (oddMoves_ && chance(kHintOneIn)) {
        return PlayerMove{PlayerMove::Hint};
    }
    // When the table offers nothing to fumble, the player goes on with an ordinary move.
    if (oddMoves_ && chance(kFumbleOneIn)) {
        if (std::optional<PlayerMove> move = fumble(table)) {
            return move;
        }
    }

    // A foundation's top card back on a column, once in a while.
    if (oddMoves_ && chance(kFoundationBackOneIn)) {
        for (int f = 0; f < kFoundationCount; ++f) {
            const Pile& pile = table.foundations[f];
            // A king would fit only on an empty column, and the loop below passes those over. An
            // ace stays where it is.
            if (pile.empty() || isAce(pile.back().id) || isKing(pile.back().id)) {
                continue;
            }
            for (int c = 0; c < kColumnCount; ++c) {
                if (!table.columns[c].empty() && table.fitsColumn(pile.back().id, c)) {
                    return cardMove(table, foundation(f), 0, column(c));
                }
            }
        }
    }

    // Cards to the foundations: column tops, then the waste.
    for (int c = 0; c < kColumnCount; ++c) {
        const Pile& pile = table.columns[c];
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
    std::optional<PlayerMove> best;
    // Starting at 0 and asking for strictly more means that the leftmost column wins a tie: with
    // 2, 5 and 5 hidden cards in movable columns, the second is taken.
    int bestHidden = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        const Pile& pile = table.columns[c];
        const int first = firstFaceUp(pile);
        const int hidden = faceDownCount(pile);
        if (first < 0 || hidden == 0 || hidden <= bestHidden) {
            continue;
        }
        // Depth counts from the top: in a pile of six with the first face-up card at index 4 it is
        // 1, so two cards move.
        const int depth = static_cast<int>(pile.size()) - 1 - first;
        for (int d = 0; d < kColumnCount; ++d) {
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
        for (int d = 0; d < kColumnCount; ++d) {
            if (table.fitsColumn(table.waste.back().id, d)) {
                return cardMove(table, kWaste, 0, column(d));
            }
        }
    }

    // Part of a run onto another column when the card it leaves on top can go to a foundation.
    for (int c = 0; c < kColumnCount; ++c) {
        const Pile& pile = table.columns[c];
        const int first = firstFaceUp(pile);
        const int n = static_cast<int>(pile.size());
        // k is the lowest card to move and k - 1 the one left on top. Starting one above the first
        // face-up card keeps k - 1 face up, and a column without face-up cards is skipped through
        // first >= 0.
        for (int k = std::max(first, 0) + 1; first >= 0 && k < n; ++k) {
            if (table.foundationFor(pile[static_cast<size_t>(k - 1)].id) < 0) {
                continue;
            }
            for (int d = 0; d < kColumnCount; ++d) {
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
    for (int c = 0; c < kColumnCount && !kingWaits; ++c) {
        const int first = firstFaceUp(table.columns[c]);
        // An index above 0 means that face-down cards lie under the king; a king at the bottom of
        // its column has no need of another place.
        kingWaits = first > 0 && isKing(table.columns[c][static_cast<size_t>(first)].id);
    }
    for (int c = 0; c < kColumnCount && kingWaits; ++c) {
        const Pile& pile = table.columns[c];
        // A column that starts with a king is left alone, since emptying it would only put another
        // king in search of a place.
        if (pile.empty() || faceDownCount(pile) > 0 || isKing(pile.front().id)) {
            continue;
        }
        for (int d = 0; d < kColumnCount; ++d) {
            if (d != c && !table.columns[d].empty() && table.fitsColumn(pile.front().id, d)) {
                // Nothing is face down, so this depth reaches the bottom card and the whole column
                // moves.
                return cardMove(table, column(c), static_cast<int>(pile.size()) - 1, column(d));
            }
        }
    }

    // The stock is touched for as long as it or the waste holds a card, even if the same cards
    // keep coming round. A stuck game therefore need not end in nullopt, and the caller needs its
    // own limit on steps.
    if (!table.stock.empty() || !table.waste.empty()) {
        return PlayerMove{PlayerMove::Stock};
    }
    return std::nullopt;
}

// Undo, auto-place and hint also return the table unchanged, so the result says nothing about what
// an undo or an auto-place does to the game.
Table Player::predict(const Table& before, const PlayerMove& move) const {
    if ((move.kind != PlayerMove::CardMove && move.kind != PlayerMove::Stock) || move.refused) {
        return before;
    }
    return after(before, move.move(), drawThree_);
}

}  // namespace klondike::model
