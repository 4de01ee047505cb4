/*
 * Copies the dealer's piles into plain lists of card IDs and faces, names cards and piles for
 * messages, and tests the copy against the card rules. TableModel::read takes a snapshot that
 * later moves in the dealer leave as it was, so a caller may change it or compare it with another.
 * The rule checks of TableModel work on that snapshot. partitionBreaches goes back to the dealer's
 * own lists instead, since it must also see the lists that the snapshot leaves out. Faults come
 * back as lines of text, and an empty result means that none was found.
 */
#include "table_model.h"

#include <sstream>

#include "game/cards/card_id.h"
#include "game/dealer/klondike_dealer.h"

namespace klondike::robot {

namespace {

constexpr const char* kRanks = "A23456789TJQK";
constexpr const char* kSuits = "shcd";
// The dealer keeps eight lists of each kind; columns use 0..6, the cells 0..4.
constexpr int kListCount = KlondikeDealer::kPileListCount;

SeenPile seen(const KlondikeDealer::CardList& cards) {
    SeenPile out;
    out.reserve(cards.size());
    for (const auto& card : cards) {
        out.push_back(SeenCard{card->getCardID(), card->getFaceSide()});
    }
    return out;
}

// An empty pile is written as its name and the separator, such as "waste: | ", so the text names
// the same piles in the same order for every table.
void describePile(std::ostringstream& out, const std::string& name, const SeenPile& pile) {
    out << name << ":";
    for (const SeenCard& card : pile) {
        const std::string text = cardName(card.id);
        out << ' ' << (card.up ? text : "[" + text + "]");
    }
    out << " | ";
}

}  // namespace

// An ID outside the deck comes back as a question mark and the number, such as ?60, so a message
// about a broken card can be written without reading past the two strings.
std::string cardName(int id) {
    if (id < 0 || id >= kCardCount) {
        return "?" + std::to_string(id);
    }
    // rank() counts from 1 and suit() from 0, so only the rank is shifted. The braces build a
    // string of the two characters: rank 1 of suit 0 gives "As".
    return std::string{kRanks[rank(id) - 1], kSuits[suit(id)]};
}

std::string PileRef::describe() const {
    switch (kind) {
        case Column:
            return "column " + std::to_string(index);
        case Foundation:
            return "foundation " + std::to_string(index);
        case Waste:
            return "waste";
        case Stock:
            return "stock";
    }
    return "?";
}

TableModel TableModel::read(const KlondikeDealer& dealer) {
    TableModel t;
    for (int c = 0; c < kColumnCount; ++c) {
        t.columns[c] = seen(dealer.getRowCards(c));
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        t.foundations[f] = seen(dealer.getCellCards(f));
    }
    // For the dealer the waste is one more cell list beside the foundations; the model keeps it as
    // a pile of its own.
    t.waste = seen(dealer.getCellCards(kWasteCell));
    t.stock = seen(dealer.getDeckCards());
    return t;
}

// The reference leads into this model, so a change made through it changes the table. at() throws
// on a column or foundation index out of range; for the waste and the stock the index is not read.
SeenPile& TableModel::pile(PileRef ref) {
    switch (ref.kind) {
        case PileRef::Column:
            return columns.at(ref.index);
        case PileRef::Foundation:
            return foundations.at(ref.index);
        case PileRef::Waste:
            return waste;
        case PileRef::Stock:
            break;
    }
    return stock;
}

const SeenPile& TableModel::pile(PileRef ref) const {
    // The cast lets both overloads share one switch. The other overload only picks a member and
    // changes nothing, and the result is const again on return.
    return const_cast<TableModel*>(this)->pile(ref);
}

int TableModel::foundationCards() const {
    int n = 0;
    for (const SeenPile& f : foundations) {
        n += static_cast<int>(f.size());
    }
    return n;
}

int TableModel::faceDownColumnCards() const {
    int n = 0;
    for (const SeenPile& c : columns) {
        for (const SeenCard& card : c) {
            n += card.up ? 0 : 1;
        }
    }
    return n;
}

std::string TableModel::describe() const {
    std::ostringstream out;
    for (size_t c = 0; c < columns.size(); ++c) {
        describePile(out, "c" + std::to_string(c), columns[c]);
    }
    for (size_t f = 0; f < foundations.size(); ++f) {
        describePile(out, "f" + std::to_string(f), foundations[f]);
    }
    describePile(out, "waste", waste);
    describePile(out, "stock", stock);
    return out.str();
}

bool TableModel::fitsFoundation(int card, int f) const {
    const SeenPile& pile = foundations.at(f);
    if (pile.empty()) {
        return isAce(card);
    }
    return fitsOnFoundationCard(card, pile.back().id);
}

bool TableModel::fitsColumn(int card, int c) const {
    const SeenPile& pile = columns.at(c);
    if (pile.empty()) {
        return isKing(card);
    }
    // A face-down top card takes nothing, whatever its ID. back() needs a card, so the empty
    // column has to be dealt with first.
    return pile.back().up && fitsOnColumnCard(card, pile.back().id);
}

// Tries the started foundations before the empty ones. With foundation 0 empty and As alone on
// foundation 1, 2s gives 1, Ah gives 0 and 2h gives -1.
int TableModel::foundationFor(int card) const {
    for (int f = 0; f < 4; ++f) {
        if (!foundations[f].empty() && fitsFoundation(card, f)) {
            return f;
        }
    }
    if (isAce(card)) {
        for (int f = 0; f < 4; ++f) {
            if (foundations[f].empty()) {
                return f;
            }
        }
    }
    return -1;
}

std::vector<std::string> TableModel::breaches(bool idle) const {
    std::vector<std::string> out;
    for (size_t c = 0; c < columns.size(); ++c) {
        const SeenPile& pile = columns[c];
        const std::string name = "column " + std::to_string(c);
        bool faceUpSeen = false;
        for (size_t k = 0; k < pile.size(); ++k) {
            if (!pile[k].up && faceUpSeen) {
                out.push_back(name + ": face-down " + cardName(pile[k].id) +
                              " lies on a face-up card");
            }
            // faceUpSeen is still false at k = 0, so pile[k - 1] is read only where a card lies
            // below. The test of that card's face leaves out pairs the check above has reported:
            // in 9s [8h] 7c only 8h is named.
            if (pile[k].up && faceUpSeen && pile[k - 1].up &&
                !fitsOnColumnCard(pile[k].id, pile[k - 1].id)) {
                out.push_back(name + ": " + cardName(pile[k].id) + " does not fit on " +
                              cardName(pile[k - 1].id));
            }
            faceUpSeen = faceUpSeen || pile[k].up;
        }
        // While a tapped card is still flying the card it uncovered waits to be turned.
        if (idle && !pile.empty() && !pile.back().up) {
            out.push_back(name + ": the top card " + cardName(pile.back().id) + " is face down");
        }
    }
    for (const SeenCard& card : stock) {
        if (card.up) {
            out.push_back("stock: " + cardName(card.id) + " is face up");
        }
    }
    for (const SeenCard& card : waste) {
        if (!card.up) {
            out.push_back("waste: " + cardName(card.id) + " is face down");
        }
    }
    for (size_t f = 0; f < foundations.size(); ++f) {
        const SeenPile& pile = foundations[f];
        const std::string name = "foundation " + std::to_string(f);
        for (size_t k = 0; k < pile.size(); ++k) {
            const SeenCard& card = pile[k];
            // A card is compared with the one right below it, not with its height in the pile, so
            // As 3s 4s reports 3s alone.
            const bool inOrder =
                k == 0 ? isAce(card.id) : fitsOnFoundationCard(card.id, pile[k - 1].id);
            if (!card.up || !inOrder) {
                out.push_back(name + ": " + cardName(card.id) +
                              (card.up ? " out of order" : " is face down"));
            }
        }
    }
    return out;
}

std::vector<std::string> partitionBreaches(const KlondikeDealer& dealer) {
    std::array<int, kCardCount> seenCount{};
    std::vector<std::string> out;
    // Adds one list to the counts by card ID. An ID out of range is reported and skipped, since it
    // would index past the array.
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
    // The spare lists were counted above as well, so a card that strayed into row list 7 is
    // reported here although its own count is 1.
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
        // 0 means that the card is lost, 2 or more that it is duplicated, also when both copies
        // lie in the same list.
        if (n != 1) {
            out.push_back(cardName(id) + " lies in " + std::to_string(n) + " piles");
        }
    }
    return out;
}

}  // namespace klondike::robot
