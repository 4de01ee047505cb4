#include "game/solver/solver_rules.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace klondike::solver {

namespace {

using Kind = SolverMove::Kind;

constexpr int kDrawThreeCards = 3;

// Move order: what uncovers or empties comes first, what only shuffles cards last.
constexpr int kScoreFoundation = 90;
constexpr int kScoreUncover = 70;
constexpr int kScoreEmpty = 60;
constexpr int kScoreWasteFoundation = 55;
constexpr int kScoreOpensFoundation = 50;
constexpr int kScoreWasteKing = 45;
constexpr int kScoreWasteColumn = 40;
constexpr int kScorePartialRun = 20;
constexpr int kScoreFromFoundation = 10;

bool fitsFoundation(const SolverPosition& p, int card) {
    return p.foundation[suit(card)] == rank(card) - 1;
}

// The cell a card goes to on the table: its suit's, or for an ace the first free one.
uint8_t cellFor(const SolverPosition& p, int card) {
    const int8_t cell = p.cellOfSuit[suit(card)];
    return static_cast<uint8_t>(cell >= 0 ? cell : p.freeCell());
}

void turnTop(SolverColumn& column) {
    if (column.size > 0 && column.hidden == column.size) {
        --column.hidden;
    }
}

void push(SolverColumn& column, int card) {
    column.cards[column.size++] = static_cast<uint8_t>(card);
}

int takeFromTalon(SolverPosition& p, int index) {
    const int card = p.talon[index];
    std::copy(p.talon.begin() + index + 1, p.talon.begin() + p.talonSize, p.talon.begin() + index);
    --p.talonSize;
    p.wasteSize = static_cast<uint8_t>(index);
    return card;
}

void toFoundation(SolverPosition& p, int card) {
    const int s = suit(card);
    if (p.cellOfSuit[s] < 0) {
        p.cellOfSuit[s] = static_cast<int8_t>(p.freeCell());
    }
    ++p.foundation[s];
}

uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

uint64_t columnKey(const SolverColumn& column) {
    uint64_t h = 0x9e3779b97f4a7c15ULL * (column.hidden + 1u);
    for (int i = 0; i < column.size; ++i) {
        h = (h ^ (column.cards[i] + 1u)) * 0x100000001b3ULL;
    }
    return mix(h);
}

// Where the waste ends, as far as it tells positions apart in draw three. Taps from an empty waste
// stop at every third card and at the end of the talon, then turn back to none: from any of those
// points the same taps come round again, so the same cards come to the top and the positions are
// the same position. Only a waste ending between them (a card played out of a group of three) is
// told apart.
uint64_t talonCycleWaste(const SolverPosition& p) {
    const bool onCycle = p.wasteSize % kDrawThreeCards == 0 || p.wasteSize == p.talonSize;
    return onCycle ? 0 : p.wasteSize;
}

struct Scored {
    SolverMove move;
    int score;
};

}  // namespace

int reachableTalon(const SolverPosition& p, bool drawThree, TalonReach* out) {
    const int draw = drawThree ? kDrawThreeCards : 1;
    const int size = p.talonSize;
    std::bitset<kTalonCards + 1> seen;
    int found = 0;
    int at = p.wasteSize;
    for (int taps = 0; !seen[static_cast<size_t>(at)]; ++taps) {
        seen.set(static_cast<size_t>(at));
        if (at > 0) {
            out[found++] = {static_cast<uint8_t>(at - 1), static_cast<uint8_t>(taps)};
        }
        if (size == 0) {
            break;
        }
        at = at == size ? 0 : std::min(at + draw, size);
    }
    return found;
}

void applyMove(SolverPosition& p, const SolverMove& move) {
    switch (move.kind) {
        case Kind::ColumnToFoundation: {
            SolverColumn& column = p.columns[move.from];
            toFoundation(p, column.cards[--column.size]);
            turnTop(column);
            return;
        }
        case Kind::ColumnToColumn: {
            SolverColumn& from = p.columns[move.from];
            SolverColumn& to = p.columns[move.to];
            const int first = from.size - move.count;
            for (int i = first; i < from.size; ++i) {
                push(to, from.cards[i]);
            }
            from.size = static_cast<uint8_t>(first);
            turnTop(from);
            return;
        }
        case Kind::WasteToFoundation:
            toFoundation(p, takeFromTalon(p, move.from));
            return;
        case Kind::WasteToColumn:
            push(p.columns[move.to], takeFromTalon(p, move.from));
            return;
        case Kind::FoundationToColumn:
            push(p.columns[move.to], move.card);
            --p.foundation[suit(move.card)];
            return;
    }
}

bool isSafeForFoundation(const SolverPosition& p, int card) {
    const int r = rank(card);
    const int s = suit(card);
    if (r <= 2) {
        return true;
    }
    // Suits alternate in colour: s ^ 1 and s ^ 3 are the other colour, s ^ 2 the same.
    return p.foundation[s ^ 1] >= r - 1 && p.foundation[s ^ 3] >= r - 1 &&
           p.foundation[s ^ 2] >= r - 2;
}

void playSafeMoves(SolverPosition& p, bool drawThree, std::vector<SolverMove>& moves) {
    for (bool played = true; played;) {
        played = false;
        for (int c = 0; c < kColumns; ++c) {
            const SolverColumn& column = p.columns[c];
            if (!column.empty() && fitsFoundation(p, column.top()) &&
                isSafeForFoundation(p, column.top())) {
                const SolverMove move{Kind::ColumnToFoundation,
                                      static_cast<uint8_t>(c),
                                      cellFor(p, column.top()),
                                      1,
                                      0,
                                      static_cast<uint8_t>(column.top())};
                applyMove(p, move);
                moves.push_back(move);
                played = true;
            }
        }
        if (drawThree) {
            continue;
        }
        TalonReach reach[kTalonCards];
        const int n = reachableTalon(p, drawThree, reach);
        for (int k = 0; k < n; ++k) {
            const int card = p.talon[reach[k].index];
            if (fitsFoundation(p, card) && isSafeForFoundation(p, card)) {
                const SolverMove move{Kind::WasteToFoundation, reach[k].index,
                                      cellFor(p, card),        1,
                                      reach[k].taps,           static_cast<uint8_t>(card)};
                applyMove(p, move);
                moves.push_back(move);
                played = true;
                break;
            }
        }
    }
}

void generateMoves(const SolverPosition& p, bool drawThree, std::vector<SolverMove>& moves) {
    // Room for every move: at most two columns take each face-up card, three places each talon
    // card.
    std::array<Scored, 256> scored;
    int n = 0;
    auto add = [&](Kind kind, int from, int to, int count, int taps, int card, int score) {
        if (n < static_cast<int>(scored.size())) {
            scored[n++] = {{kind, static_cast<uint8_t>(from), static_cast<uint8_t>(to),
                            static_cast<uint8_t>(count), static_cast<uint8_t>(taps),
                            static_cast<uint8_t>(card)},
                           score};
        }
    };
    // The column each card tops (-1 for none), the first empty column, and the cards a move could
    // take now: face-up column cards, the talon cards within reach, the foundations' tops.
    std::array<int8_t, kCardCount> columnTopped;
    columnTopped.fill(-1);
    uint64_t movable = 0;
    int firstEmpty = -1;
    for (int c = 0; c < kColumns; ++c) {
        const SolverColumn& column = p.columns[c];
        if (column.empty()) {
            firstEmpty = firstEmpty < 0 ? c : firstEmpty;
            continue;
        }
        columnTopped[static_cast<size_t>(column.top())] = static_cast<int8_t>(c);
        for (int i = column.hidden; i < column.size; ++i) {
            movable |= uint64_t{1} << column.cards[i];
        }
    }
    TalonReach reach[kTalonCards];
    const int reachable = reachableTalon(p, drawThree, reach);
    for (int k = 0; k < reachable; ++k) {
        movable |= uint64_t{1} << p.talon[reach[k].index];
    }
    for (int s = 0; s < kSuitCount; ++s) {
        if (p.foundation[s] > 0) {
            movable |= uint64_t{1} << cardId(s, p.foundation[s]);
        }
    }
    auto canMove = [movable](int card) { return ((movable >> card) & 1u) != 0; };
    // The columns a (non-king) card may go on: those topped by a card one rank up in the other
    // colour (suits alternate in colour, so s ^ 1 and s ^ 3).
    auto forEachParent = [&](int card, auto&& take) {
        if (isKing(card)) {
            return;
        }
        const int s = suit(card);
        for (int other : {s ^ 1, s ^ 3}) {
            const int8_t c = columnTopped[static_cast<size_t>(cardId(other, rank(card) + 1))];
            if (c >= 0) {
                take(c);
            }
        }
    };

    for (int c = 0; c < kColumns; ++c) {
        const SolverColumn& column = p.columns[c];
        if (column.empty()) {
            continue;
        }
        if (fitsFoundation(p, column.top())) {
            add(Kind::ColumnToFoundation, c, cellFor(p, column.top()), 1, 0, column.top(),
                kScoreFoundation);
        }
        for (int i = column.hidden; i < column.size; ++i) {
            const int card = column.cards[i];
            const int count = column.size - i;
            int score = kScorePartialRun;
            if (i == column.hidden && column.hidden > 0) {
                score = kScoreUncover + column.hidden;
            } else if (i == 0) {
                score = kScoreEmpty;
            } else if (fitsFoundation(p, column.cards[i - 1])) {
                score = kScoreOpensFoundation;
            } else if (!canMove(cardId(suit(card) ^ 2, rank(card)))) {
                // Splitting a run off the card below it only helps to send that card home or to
                // lay on it the other card of this rank and colour; when neither can happen now,
                // the same split can be made later.
                continue;
            }
            if (isKing(card)) {
                // A king already at the bottom of its column gains nothing from another one.
                if (i > 0 && firstEmpty >= 0) {
                    add(Kind::ColumnToColumn, c, firstEmpty, count, 0, card, score);
                }
                continue;
            }
            forEachParent(card,
                          [&](int d) { add(Kind::ColumnToColumn, c, d, count, 0, card, score); });
        }
    }

    for (int k = 0; k < reachable; ++k) {
        const int card = p.talon[reach[k].index];
        // Fewer taps first among equals: the order of `reach`.
        if (fitsFoundation(p, card)) {
            add(Kind::WasteToFoundation, reach[k].index, cellFor(p, card), 1, reach[k].taps, card,
                kScoreWasteFoundation);
        }
        if (isKing(card)) {
            if (firstEmpty >= 0) {
                add(Kind::WasteToColumn, reach[k].index, firstEmpty, 1, reach[k].taps, card,
                    kScoreWasteKing);
            }
            continue;
        }
        forEachParent(card, [&](int d) {
            add(Kind::WasteToColumn, reach[k].index, d, 1, reach[k].taps, card, kScoreWasteColumn);
        });
    }

    // A foundation card back onto a column: never an ace or a two (nothing needs them as a base
    // that could not go home itself), never a card that is safe on its foundation, and only when a
    // card that could then lie on it can move now.
    for (int s = 0; s < kSuitCount; ++s) {
        const int r = p.foundation[s];
        if (r < 3) {
            continue;
        }
        const int card = cardId(s, r);
        if (isSafeForFoundation(p, card) ||
            (!canMove(cardId(s ^ 1, r - 1)) && !canMove(cardId(s ^ 3, r - 1)))) {
            continue;
        }
        forEachParent(card, [&](int d) {
            add(Kind::FoundationToColumn, p.cellOfSuit[s], d, 1, 0, card, kScoreFromFoundation);
        });
    }

    std::stable_sort(scored.begin(), scored.begin() + n,
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    for (int k = 0; k < n; ++k) {
        moves.push_back(scored[k].move);
    }
}

uint64_t positionKey(const SolverPosition& p, bool drawThree) {
    // A sum is the same whatever the order of the columns.
    uint64_t columns = 0;
    for (const SolverColumn& column : p.columns) {
        columns += columnKey(column);
    }
    // The cards on the foundations are those in no other pile, so the talon's cards and (in draw
    // three) where its waste ends complete the position.
    uint64_t talon = 0;
    for (int k = 0; k < p.talonSize; ++k) {
        talon |= uint64_t{1} << p.talon[k];
    }
    if (drawThree) {
        talon |= talonCycleWaste(p) << kCardCount;
    }
    return mix(columns ^ mix(talon + 0x632be59bd9b4e019ULL));
}

}  // namespace klondike::solver
