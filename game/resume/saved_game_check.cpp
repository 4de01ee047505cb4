// The consistency of a saved game: the cards, the deal, the drawing order, and the history
// replayed from the deal on a plain model of the table under the game's rules (which card may go
// where, the card a move uncovers turned up), with the dealer's draws and turn-backs.
#include "game/resume/saved_game_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace klondike {

namespace {

constexpr int kTopSlot = 2;
constexpr int kDrawThree = 3;
// Alternatives tried for draws whose record fits more than one way of dealing (see replay).
constexpr int kBranchBudget = 64;
// A resting card's z-order lies between 0 and this much above the table's placements count
// (placed cards take the count plus a base below it).
constexpr int32_t kZOrderRoom = 256;

struct ModelCard {
    int32_t id = 0;
    bool up = false;
    int8_t slot = 0;
};
using ModelPile = std::vector<ModelCard>;

// The table as piles of cards, without positions.
struct Model {
    std::array<ModelPile, kColumnCount> columns;
    std::array<ModelPile, kWasteCell + 1> cells;  // 0..3 foundations, 4 the waste
    ModelPile stock;
};

std::string cardText(int32_t id) {
    static constexpr char kRanks[] = "A23456789TJQK";
    static constexpr char kSuits[] = "shcd";
    return {kRanks[id % kRanksPerSuit], kSuits[id / kRanksPerSuit]};
}

Model dealt(const SavedTable& table) {
    Model model;
    size_t k = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        for (int i = 0; i <= c; ++i) {
            model.columns[static_cast<size_t>(c)].push_back({table.deal[k++], i == c, 0});
        }
    }
    while (k < table.deal.size()) {
        model.stock.push_back({table.deal[k++], false, 0});
    }
    return model;
}

// A card move forward: the cards to the destination, the uncovered card turned up when the
// record says so. "" or what does not fit.
std::string applyCardMove(Model& m, const MOVE_DATA& move) {
    if (move.fromCell ? move.fromPile > kWasteCell : move.fromPile >= kColumnCount) {
        return "no such source pile";
    }
    if (move.toCell ? move.toPile >= kFoundationCount : move.toPile >= kColumnCount) {
        return "no such destination pile";
    }
    ModelPile& from = move.fromCell ? m.cells[static_cast<size_t>(move.fromPile)]
                                    : m.columns[static_cast<size_t>(move.fromPile)];
    ModelPile& to = move.toCell ? m.cells[static_cast<size_t>(move.toPile)]
                                : m.columns[static_cast<size_t>(move.toPile)];
    if (&from == &to) {
        return "a move onto its own pile";
    }
    const size_t count = move.fromCell ? 1 : static_cast<size_t>(move.depth) + 1;
    if (from.size() < count) {
        return "fewer cards than it moves";
    }
    const auto first = from.end() - static_cast<std::ptrdiff_t>(count);
    if (std::any_of(first, from.end(), [](const ModelCard& c) { return !c.up; })) {
        return "it moves a face-down card";
    }
    const int expectedFan = move.fromCell ? first->slot : 0;
    if (move.fanPos != expectedFan) {
        return "its fan slot is not the card's";
    }
    if (move.toCell) {
        if (!fitsOnFoundation(first->id, to.empty() ? kNoCard : to.back().id)) {
            return "its card does not go on that foundation";
        }
    } else if (to.empty() ? !isKing(first->id)
                          : !to.back().up || !fitsOnColumnCard(first->id, to.back().id)) {
        return "its cards do not go on that column";
    }
    for (auto card = first; card != from.end(); ++card) {
        if (move.fromCell) {
            card->slot = 0;
        }
        to.push_back(*card);
    }
    from.erase(first, from.end());
    if (move.openedRow >= 0) {
        ModelPile& opened = m.columns[static_cast<size_t>(move.openedRow)];
        if (opened.empty() || opened.back().up) {
            return "it turns up a card that is not face down";
        }
        opened.back().up = true;
    }
    // The game turns up the card a move uncovers.
    for (const ModelPile& column : m.columns) {
        if (!column.empty() && !column.back().up) {
            return "it leaves a face-down card on top of a column";
        }
    }
    return "";
}

// The waste turned back onto the empty stock.
std::string applyTurnBack(Model& m, const MOVE_DATA& move) {
    ModelPile& waste = m.cells[kWasteCell];
    if (!m.stock.empty()) {
        return "a turn-back with cards in the stock";
    }
    const auto fanned =
        std::count_if(waste.begin(), waste.end(), [](const ModelCard& c) { return c.slot > 0; });
    if (move.fanPos != fanned) {
        return "its fanned count is not the waste's";
    }
    while (!waste.empty()) {
        ModelCard card = waste.back();
        waste.pop_back();
        card.up = false;
        card.slot = 0;
        m.stock.push_back(card);
    }
    return "";
}

// Cards drawn onto the waste, three at a time (the earlier fan closed up) or one (the fan
// moving along once it is full).
std::string applyDraw(Model& m, const MOVE_DATA& move, bool threeAtATime) {
    ModelPile& waste = m.cells[kWasteCell];
    if (static_cast<size_t>(move.drawn) > m.stock.size()) {
        return "it draws more cards than the stock holds";
    }
    int shifted = 0;
    int slot = 0;
    const int n = static_cast<int>(waste.size());
    if (threeAtATime) {
        for (int k = n - 1; k >= 0 && k >= n - kDrawThree; --k) {
            if (waste[static_cast<size_t>(k)].slot > 0) {
                waste[static_cast<size_t>(k)].slot = 0;
                ++shifted;
            }
        }
    } else if (n > 0) {
        const int top = waste.back().slot;
        slot = std::min(top + 1, kTopSlot);
        if (top >= kTopSlot) {
            for (int k = n - 1; k >= 0 && k >= n - 2; --k) {
                if (waste[static_cast<size_t>(k)].slot > 0) {
                    --waste[static_cast<size_t>(k)].slot;
                    ++shifted;
                }
            }
        }
    }
    if (move.fanPos != shifted) {
        return "its shifted count is not the waste's";
    }
    for (int i = 0; i < move.drawn; ++i) {
        ModelCard card = m.stock.back();
        m.stock.pop_back();
        card.up = true;
        card.slot = static_cast<int8_t>(threeAtATime ? i : slot);
        waste.push_back(card);
    }
    return "";
}

bool samePile(const ModelPile& model, const SavedPile& saved) {
    return std::equal(model.begin(), model.end(), saved.begin(), saved.end(),
                      [](const ModelCard& a, const SavedCard& b) {
                          return a.id == b.id && a.up == b.up && a.slot == b.slot;
                      });
}

bool sameTable(const Model& m, const SavedTable& t) {
    for (size_t c = 0; c < m.columns.size(); ++c) {
        if (!samePile(m.columns[c], t.columns[c])) {
            return false;
        }
    }
    for (size_t f = 0; f < t.foundations.size(); ++f) {
        if (!samePile(m.cells[f], t.foundations[f])) {
            return false;
        }
    }
    return samePile(m.cells[kWasteCell], t.waste) && samePile(m.stock, t.stock);
}

// Plays history[from...] on m and compares the result with the table. A draw of one card in
// draw-three mode from a stock of one card may have been dealt either way (automatic placement
// draws one at a time after it has turned the waste back): both ways are tried. failure gets the
// first misfit of the first way tried.
bool replay(Model m, const std::vector<MOVE_DATA>& history, size_t from, const SavedTable& table,
            int& budget, std::string& failure) {
    for (size_t k = from; k < history.size(); ++k) {
        const MOVE_DATA& move = history[k];
        std::string misfit;
        if (move.drawn == 0) {
            misfit = applyCardMove(m, move);
        } else if (move.drawn < 0) {
            misfit = applyTurnBack(m, move);
        } else {
            // Three at a time gives min(3, stock) cards; one card from a larger stock was dealt
            // one at a time.
            const bool couldBeThree =
                move.drawThree &&
                static_cast<size_t>(move.drawn) == std::min<size_t>(kDrawThree, m.stock.size());
            const bool couldBeOne = move.drawn == 1;
            if (couldBeThree && couldBeOne && budget > 0) {
                --budget;
                Model other = m;
                std::string ignored;
                if (applyDraw(other, move, false).empty() &&
                    replay(std::move(other), history, k + 1, table, budget, ignored)) {
                    return true;
                }
            }
            misfit = couldBeThree ? applyDraw(m, move, true)
                     : couldBeOne ? applyDraw(m, move, false)
                                  : "it draws a number of cards no draw gives";
        }
        if (!misfit.empty()) {
            failure = "move " + std::to_string(k + 1) + ": " + misfit;
            return false;
        }
    }
    if (!sameTable(m, table)) {
        failure = "its end is not the saved table";
        return false;
    }
    return true;
}

// "" when every card ID lies in the piles exactly once.
std::string checkCards(const SavedTable& table) {
    std::array<int, kCardCount> seen{};
    auto count = [&seen](const SavedPile& pile) {
        for (const SavedCard& card : pile) {
            ++seen[static_cast<size_t>(card.id)];
        }
    };
    std::for_each(table.columns.begin(), table.columns.end(), count);
    std::for_each(table.foundations.begin(), table.foundations.end(), count);
    count(table.waste);
    count(table.stock);
    // A card twice first: it is what a mistaken pile shows (and the card it replaced is missing).
    for (int id = 0; id < kCardCount; ++id) {
        if (seen[static_cast<size_t>(id)] > 1) {
            return "card " + cardText(id) + " twice";
        }
    }
    for (int id = 0; id < kCardCount; ++id) {
        if (seen[static_cast<size_t>(id)] == 0) {
            return "card " + cardText(id) + " missing";
        }
    }
    std::array<bool, kCardCount> dealt{};
    for (const int32_t id : table.deal) {
        if (dealt[static_cast<size_t>(id)]) {
            return "card " + cardText(id) + " dealt twice";
        }
        dealt[static_cast<size_t>(id)] = true;
    }
    return "";
}

// "" when every pile that is drawn fanned or stacked lies bottom card first (z-orders that do not
// fall from the bottom up) and every z-order is one the game gives.
std::string checkDrawingOrder(const SavedTable& table) {
    const int64_t highest = static_cast<int64_t>(table.placements) + kZOrderRoom;
    auto check = [highest](const SavedPile& pile, bool ordered) -> std::string {
        for (size_t k = 0; k < pile.size(); ++k) {
            if (pile[k].z < 0 || pile[k].z > highest) {
                return "card " + cardText(pile[k].id) + " has a z-order out of range";
            }
            if (ordered && k > 0 && pile[k].z < pile[k - 1].z) {
                return "card " + cardText(pile[k].id) + " is drawn beneath the card it lies on";
            }
        }
        return "";
    };
    std::string found;
    for (const SavedPile& pile : table.columns) {
        found = found.empty() ? check(pile, true) : found;
    }
    for (const SavedPile& pile : table.foundations) {
        found = found.empty() ? check(pile, true) : found;
    }
    found = found.empty() ? check(table.waste, true) : found;
    // The stock's cards lie back up on one spot: their order is not seen.
    return found.empty() ? check(table.stock, false) : found;
}

bool isWon(const SavedTable& table) {
    size_t placed = 0;
    for (const SavedPile& pile : table.foundations) {
        placed += pile.size();
    }
    return placed == static_cast<size_t>(kCardCount);
}

}  // namespace

std::string checkSavedGame(const SavedGame& game) {
    std::string cards = checkCards(game.table);
    if (!cards.empty()) {
        return cards;
    }
    if (isWon(game.table)) {
        return "the game is won";
    }
    std::string order = checkDrawingOrder(game.table);
    if (!order.empty()) {
        return order;
    }
    const auto turnBacks = std::count_if(game.history.begin(), game.history.end(),
                                         [](const MOVE_DATA& m) { return m.drawn < 0; });
    // The scene's count is 8 bits wide and wraps with it.
    if (static_cast<int8_t>(turnBacks) != game.recycleCount) {
        return "the turn-back count is not the history's";
    }
    int budget = kBranchBudget;
    std::string failure;
    if (!replay(dealt(game.table), game.history, 0, game.table, budget, failure)) {
        return "the history does not replay to the table (" + failure + ")";
    }
    return "";
}

}  // namespace klondike
