#include "dealer_table.h"

#include <array>

#include "game/dealer/klondike_dealer.h"

namespace klondike::robot {

namespace {

// The dealer keeps eight lists of each kind; columns use 0..6, the cells 0..4.
constexpr int kListCount = KlondikeDealer::kPileListCount;

Pile seen(const KlondikeDealer::CardList& cards) {
    Pile out;
    out.reserve(cards.size());
    for (const auto& card : cards) {
        out.push_back(model::Card{card->getCardID(), card->getFaceSide()});
    }
    return out;
}

}  // namespace

Table readTable(const KlondikeDealer& dealer) {
    Table t;
    for (int c = 0; c < kColumnCount; ++c) {
        t.columns[c] = seen(dealer.getRowCards(c));
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        t.foundations[f] = seen(dealer.getCellCards(f));
    }
    t.waste = seen(dealer.getCellCards(kWasteCell));
    t.stock = seen(dealer.getDeckCards());
    return t;
}

std::vector<std::string> partitionBreaches(const KlondikeDealer& dealer) {
    std::array<int, kCardCount> seenCount{};
    std::vector<std::string> out;
    auto count = [&](const KlondikeDealer::CardList& cards, const std::string& name) {
        for (const auto& card : cards) {
            const int id = card->getCardID();
            if (id < 0 || id >= kCardCount) {
                out.push_back(name + ": a card with ID " + std::to_string(id));
                continue;
            }
            ++seenCount[static_cast<size_t>(id)];
        }
    };
    for (int c = 0; c < kListCount; ++c) {
        count(dealer.getRowCards(c), "row list " + std::to_string(c));
        count(dealer.getCellCards(c), "cell list " + std::to_string(c));
    }
    count(dealer.getDeckCards(), "stock");
    for (int c = kColumnCount; c < kListCount; ++c) {
        if (!dealer.getRowCards(c).empty()) {
            out.push_back("row list " + std::to_string(c) + " is not empty");
        }
    }
    for (int c = kWasteCell + 1; c < kListCount; ++c) {
        if (!dealer.getCellCards(c).empty()) {
            out.push_back("cell list " + std::to_string(c) + " is not empty");
        }
    }
    for (int id = 0; id < kCardCount; ++id) {
        const int n = seenCount[static_cast<size_t>(id)];
        if (n != 1) {
            out.push_back(model::cardName(id) + " lies in " + std::to_string(n) + " piles");
        }
    }
    return out;
}

}  // namespace klondike::robot
