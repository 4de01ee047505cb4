/*
 * Holds the tests' picture of the table: it finds piles, decides where a card may go, and reports
 * what is wrong or different in words. The moving rules rest on fitsFoundation and fitsColumn,
 * which apply the card rules to the top of a pile. In each pile the last element is the top card,
 * and the code here depends on that order. For checking, differences compares two tables pile by
 * pile, while breaches tests a single table against the rules of the game.
 */
#include "tests/support/model/table.h"

#include <sstream>

namespace klondike::model {

namespace {

// Equal means the same cards in the same order with the same side up.
bool sameFaces(const Pile& a, const Pile& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].up != b[i].up) {
            return false;
        }
    }
    return true;
}

// Every pile with its name, columns first, then the foundations, the waste and the stock.
template <typename Visit>
void eachPile(const Table& table, Visit visit) {
    for (int c = 0; c < kColumnCount; ++c) {
        visit("column " + std::to_string(c), table.columns[c]);
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        visit("foundation " + std::to_string(f), table.foundations[f]);
    }
    visit(std::string("waste"), table.waste);
    visit(std::string("stock"), table.stock);
}

}  // namespace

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

// A column or foundation index out of range throws from at(); for the waste and the stock the
// index is not read.
Pile& Table::pile(PileRef ref) {
    switch (ref.kind) {
        case PileRef::Column:
            return columns.at(static_cast<size_t>(ref.index));
        case PileRef::Foundation:
            return foundations.at(static_cast<size_t>(ref.index));
        case PileRef::Waste:
            return waste;
        case PileRef::Stock:
            break;
    }
    return stock;
}

const Pile& Table::pile(PileRef ref) const {
    // The other overload only selects a pile and writes nothing, so the constness can be dropped
    // for the call; the result is const again.
    return const_cast<Table*>(this)->pile(ref);
}

int Table::cardCount() const {
    int n = 0;
    eachPile(*this,
             [&n](const std::string&, const Pile& pile) { n += static_cast<int>(pile.size()); });
    return n;
}

int Table::foundationCards() const {
    int n = 0;
    for (const Pile& f : foundations) {
        n += static_cast<int>(f.size());
    }
    return n;
}

int Table::faceDownColumnCards() const {
    int n = 0;
    for (const Pile& c : columns) {
        for (const Card& card : c) {
            n += card.up ? 0 : 1;
        }
    }
    return n;
}

bool Table::fitsFoundation(int card, int f) const {
    const Pile& pile = foundations.at(static_cast<size_t>(f));
    return fitsOnFoundation(card, pile.empty() ? kNoCard : pile.back().id);
}

// An empty column takes only a king, and a face-down top card takes nothing, whatever its rank.
bool Table::fitsColumn(int card, int c) const {
    const Pile& pile = columns.at(static_cast<size_t>(c));
    if (pile.empty()) {
        return isKing(card);
    }
    return pile.back().up && fitsOnColumn(card, pile.back().id);
}

// Foundations are not bound to suits. Started ones are tried first: with A♥ on foundation 2, 2♥
// gives 2. An ace takes the first empty foundation, and -1 means that the card has no place.
int Table::foundationFor(int card) const {
    for (int f = 0; f < kFoundationCount; ++f) {
        if (!foundations[f].empty() && fitsFoundation(card, f)) {
            return f;
        }
    }
    if (isAce(card)) {
        for (int f = 0; f < kFoundationCount; ++f) {
            if (foundations[f].empty()) {
                return f;
            }
        }
    }
    return -1;
}

// Where a tap sends the card `depth` below the top, with the first match winning: a foundation,
// then an occupied column from the left, then an empty column for a king. It does not look at
// whether the tapped card is face up, so the caller has to pick one that is.
std::optional<PileRef> Table::tapDestination(PileRef from, int depth) const {
    const Pile& source = pile(from);
    if (depth < 0 || depth >= static_cast<int>(source.size())) {
        return std::nullopt;
    }
    const int card = source[source.size() - 1 - static_cast<size_t>(depth)].id;
    // A foundation takes one card at a time, so only the top card of the source is tried there.
    if (depth == 0) {
        for (int f = 0; f < kFoundationCount; ++f) {
            if (!(from == foundation(f)) && fitsFoundation(card, f)) {
                return foundation(f);
            }
        }
    }
    for (int c = 0; c < kColumnCount; ++c) {
        if (!(from == column(c)) && !columns[c].empty() && fitsColumn(card, c)) {
            return column(c);
        }
    }
    // A king from a foundation is not sent to an empty column.
    if (isKing(card) && from.kind != PileRef::Foundation) {
        for (int c = 0; c < kColumnCount; ++c) {
            if (columns[c].empty()) {
                return column(c);
            }
        }
    }
    return std::nullopt;
}

// Writes the table on a single line, each pile from bottom to top and closed by a bar.
std::string Table::describe() const {
    std::ostringstream out;
    auto line = [&out](const std::string& name, const Pile& pile) {
        out << name << ":";
        for (const Card& card : pile) {
            out << ' ' << model::describe(card);
        }
        out << " | ";
    };
    for (size_t c = 0; c < columns.size(); ++c) {
        line("c" + std::to_string(c), columns[c]);
    }
    for (size_t f = 0; f < foundations.size(); ++f) {
        line("f" + std::to_string(f), foundations[f]);
    }
    line("waste", waste);
    line("stock", stock);
    return out.str();
}

// Square brackets mark a face-down card, as in "[K♦]".
std::string describe(const Card& card) {
    const std::string name = cardName(card.id);
    return card.up ? name : "[" + name + "]";
}

std::string describe(const Pile& pile) {
    std::string text;
    for (const Card& card : pile) {
        text += (text.empty() ? "" : " ") + describe(card);
    }
    return text.empty() ? "(empty)" : text;
}

// Built on differences, so the two cannot disagree about what counts as equal.
bool sameCards(const Table& a, const Table& b) {
    return differences(a, b).empty();
}

// One line for each pile that differs, and an empty text when the tables match. Piles are compared
// by position, so the same suit on another foundation is a difference.
std::string differences(const Table& expected, const Table& actual) {
    std::string text;
    auto compare = [&text](const std::string& name, const Pile& e, const Pile& a) {
        if (!sameFaces(e, a)) {
            text += name + ": expected " + describe(e) + ", got " + describe(a) + "\n";
        }
    };
    for (int c = 0; c < kColumnCount; ++c) {
        compare("column " + std::to_string(c), expected.columns[c], actual.columns[c]);
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        compare("foundation " + std::to_string(f), expected.foundations[f], actual.foundations[f]);
    }
    compare("waste", expected.waste, actual.waste);
    compare("stock", expected.stock, actual.stock);
    return text;
}

// Gathers the broken rules instead of stopping at the first, so one failure shows the whole state;
// an empty list means none was found. Pass `idle` as false while cards are still moving.
std::vector<std::string> breaches(const Table& table, bool idle) {
    std::vector<std::string> out;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const Pile& pile = table.columns[c];
        const std::string name = "column " + std::to_string(c);
        bool faceUpSeen = false;
        for (size_t k = 0; k < pile.size(); ++k) {
            if (!pile[k].up && faceUpSeen) {
                out.push_back(name + ": face-down " + cardName(pile[k].id) +
                              " lies on a face-up card");
            }
            // faceUpSeen is false for the bottom card, which keeps pile[k - 1] from being read at
            // k = 0. The card below must be face up too; a face-down one there has been reported
            // already.
            if (pile[k].up && faceUpSeen && pile[k - 1].up &&
                !fitsOnColumn(pile[k].id, pile[k - 1].id)) {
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
    for (const Card& card : table.stock) {
        if (card.up) {
            out.push_back("stock: " + cardName(card.id) + " is face up");
        }
    }
    for (const Card& card : table.waste) {
        if (!card.up) {
            out.push_back("waste: " + cardName(card.id) + " is face down");
        }
    }
    for (size_t f = 0; f < table.foundations.size(); ++f) {
        const Pile& pile = table.foundations[f];
        for (size_t k = 0; k < pile.size(); ++k) {
            const Card& card = pile[k];
            // The bottom card is checked against kNoCard, so a foundation has to start with an
            // ace; each later card must follow the one beneath it.
            if (!card.up || !fitsOnFoundation(card.id, k == 0 ? kNoCard : pile[k - 1].id)) {
                out.push_back("foundation " + std::to_string(f) + ": " + cardName(card.id) +
                              (card.up ? " out of order" : " is face down"));
            }
        }
    }
    // Counts how often each card occurs across the piles. An ID outside the deck is reported by
    // itself, as it cannot index the array.
    std::array<int, kDeckSize> seen{};
    eachPile(table, [&](const std::string& name, const Pile& pile) {
        for (const Card& card : pile) {
            if (card.id < 0 || card.id >= kDeckSize) {
                out.push_back(name + ": a card with ID " + std::to_string(card.id));
            } else {
                ++seen[static_cast<size_t>(card.id)];
            }
        }
    });
    for (int id = 0; id < kDeckSize; ++id) {
        // 0 means the card is missing, 2 or more that it is duplicated. Occurrences are counted,
        // so two copies in one pile also read as 2 piles.
        if (seen[static_cast<size_t>(id)] != 1) {
            out.push_back(cardName(id) + " lies in " +
                          std::to_string(seen[static_cast<size_t>(id)]) + " piles");
        }
    }
    return out;
}

// Each line gets its own line break, the last one included; an empty list gives an empty text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

}  // namespace klondike::model
