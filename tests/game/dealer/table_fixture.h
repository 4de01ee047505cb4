#pragma once

// Builds Klondike tables from short strings, and prints them for failure messages.
//
// A table is one pile per line (or separated by ';'):
//   c0: #Ks #2h 9s 8h 7c     column 0, bottom card first; '#' marks a face-down card
//   f2: As..5s               foundation 2; "X..Y" is the run of one suit from X up to Y
//   w: 3c 4d@1 5h@2          the waste, bottom first; "@N" is the fan slot (default 0)
//   s: Qs Js Ts Ks           the stock, bottom first (the last card is the top), face down
//   s: *                     the stock: every card not named elsewhere, in card-ID order
// Ranks A 2..9 10 (or T) J Q K, suits s h c d. Piles not named stay empty.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/cards/card.h"
#include "game/cards/card_id.h"
#include "game/dealer/klondike_dealer.h"
#include "tests/support/model/cards.h"

namespace klondike::testing {

// "A♠", "10♥", "K♦": the tests' one namer of cards.
using model::cardName;

// A pile from the bottom card up: "[K♠] 9♠ 8♥ 7♣", face-down cards in brackets, highlighted cards
// with a '*', waste cards with their fan slot ("5♥@2").
inline std::string pileText(const KlondikeDealer::CardList& cards, bool withSlots = false) {
    std::string out;
    for (const auto& card : cards) {
        if (!out.empty()) {
            out += ' ';
        }
        std::string name = cardName(card->getCardID());
        if (withSlots) {
            name += "@" + std::to_string(card->getPlayPos());
        }
        if (card->getIsPickUp()) {
            name += '*';
        }
        out += card->getFaceSide() ? name : "[" + name + "]";
    }
    return out.empty() ? "-" : out;
}

// The whole table, one pile a line.
inline std::string tableText(const KlondikeDealer& dealer) {
    std::ostringstream out;
    for (int j = 0; j < kColumnCount; ++j) {
        out << "\n  c" << j << ": " << pileText(dealer.getRowCards(j));
    }
    for (int i = 0; i < kFoundationCount; ++i) {
        out << "\n  f" << i << ": " << pileText(dealer.getCellCards(i));
    }
    out << "\n  w: " << pileText(dealer.getCellCards(kWasteCell), true);
    out << "\n  s: " << pileText(dealer.getDeckCards());
    return out.str();
}

// Empty when every card lies in exactly one pile, is a child of the dealer, and the piles hold
// `expected` distinct cards; otherwise what is wrong.
inline std::string pileIntegrity(const KlondikeDealer& dealer, size_t expected = kCardCount) {
    std::vector<const KlondikeDealer::CardList*> piles;
    for (int i = 0; i < KlondikeDealer::kPileListCount; ++i) {
        piles.push_back(&dealer.getRowCards(i));
        piles.push_back(&dealer.getCellCards(i));
    }
    piles.push_back(&dealer.getDeckCards());
    std::set<const Card*> seen;
    std::set<int> ids;
    size_t total = 0;
    for (const auto* pile : piles) {
        for (const auto& card : *pile) {
            ++total;
            if (!seen.insert(card.get()).second) {
                return "a card lies in two piles: " + cardName(card->getCardID());
            }
            if (!ids.insert(card->getCardID()).second) {
                return "two cards share the ID of " + cardName(card->getCardID());
            }
            if (card->getParent() != &dealer) {
                return cardName(card->getCardID()) + " is not on the table";
            }
        }
    }
    if (total != expected) {
        return "the piles hold " + std::to_string(total) + " cards, not " +
               std::to_string(expected);
    }
    return std::string();
}

// Lays tables onto a dealer (a friend of the dealer's).
class TableBuilder {
  public:
    // Empties the dealer's piles and lays out the table described by text. Column cards rest by
    // the column layout rule at z-order 52, foundation cards at 52 and up, waste cards at their
    // fan slots with the waste z-orders, stock cards at the stock at z-order 0. Face-up cards are
    // built face down and turned (in no time: let the clock run a frame or two before looking at
    // their pictures), so that each of them can be turned again. Throws on a malformed table.
    static void build(KlondikeDealer& dealer, const std::string& text, int32_t moveCount = 0) {
        dealer.reset(true);
        dealer.moveCount = moveCount;
        for (int j = 0; j < kColumnCount; ++j) {
            dealer.narrowState[j] = KlondikeDealer::kNarrowNone;
        }
        std::set<int> used;
        std::string stockLine;
        std::string normalised = text;
        std::replace(normalised.begin(), normalised.end(), ';', '\n');
        std::istringstream lines(normalised);
        std::string line;
        while (std::getline(lines, line)) {
            const auto colon = line.find(':');
            const std::string key = trim(line.substr(0, colon));
            if (key.empty()) {
                continue;
            }
            if (colon == std::string::npos) {
                throw std::invalid_argument("no ':' in table line \"" + line + "\"");
            }
            const std::string cards = line.substr(colon + 1);
            if (key == "s") {
                stockLine = cards;
                continue;
            }
            std::vector<Token> tokens = parse(cards, used);
            if (key == "w") {
                lay(dealer, dealer.cellCards[kWasteCell], tokens, true);
            } else if (key.size() == 2 && key[0] == 'c' && key[1] >= '0' && key[1] <= '6') {
                lay(dealer, dealer.rowCards[key[1] - '0'], tokens, false);
            } else if (key.size() == 2 && key[0] == 'f' && key[1] >= '0' && key[1] <= '3') {
                lay(dealer, dealer.cellCards[key[1] - '0'], tokens, true);
            } else {
                throw std::invalid_argument("unknown pile \"" + key + "\"");
            }
        }
        std::vector<Token> stock;
        if (trim(stockLine) == "*") {
            for (int id = 0; id < kCardCount; ++id) {
                if (used.count(id) == 0) {
                    stock.push_back({id, false, 0});
                }
            }
        } else {
            stock = parse(stockLine, used);
        }
        for (auto& token : stock) {
            token.faceUp = false;
        }
        lay(dealer, dealer.deckCards, stock, true);
        placeAll(dealer);
    }

    // A table with every column card face up, made from seed: columns of valid runs of up to
    // `maxColumn` cards, about `stockCount` cards in the stock (more when a card fits no column),
    // the rest on the foundations. For playing games out automatically.
    // With `scrambled` the cards of each column are shuffled afterwards, so that games get stuck.
    static std::string randomOpenTable(uint32_t seed, int stockCount, int maxColumn,
                                       bool scrambled = false);

  private:
    struct Token {
        int id;
        bool faceUp;
        int slot;
    };

    static std::string trim(const std::string& s) {
        const auto first = s.find_first_not_of(" \t");
        if (first == std::string::npos) {
            return std::string();
        }
        return s.substr(first, s.find_last_not_of(" \t") - first + 1);
    }

    static int parseCard(const std::string& word, size_t& at) {
        int rankValue = 0;
        const char r = static_cast<char>(std::toupper(static_cast<unsigned char>(word[at])));
        if (r == '1' && at + 1 < word.size() && word[at + 1] == '0') {
            rankValue = 10;
            at += 2;
        } else {
            const std::string ranks = "A23456789TJQK";
            const auto found = ranks.find(r);
            if (found == std::string::npos) {
                throw std::invalid_argument("bad rank in \"" + word + "\"");
            }
            rankValue = static_cast<int>(found) + 1;
            ++at;
        }
        if (at >= word.size()) {
            throw std::invalid_argument("no suit in \"" + word + "\"");
        }
        const std::string suits = "shcd";
        const auto s =
            suits.find(static_cast<char>(std::tolower(static_cast<unsigned char>(word[at]))));
        if (s == std::string::npos) {
            throw std::invalid_argument("bad suit in \"" + word + "\"");
        }
        ++at;
        return cardId(static_cast<int>(s), rankValue);
    }

    static std::vector<Token> parse(const std::string& text, std::set<int>& used) {
        std::vector<Token> tokens;
        std::istringstream words(text);
        std::string word;
        while (words >> word) {
            size_t at = 0;
            const bool faceUp = word[0] != '#';
            if (!faceUp) {
                ++at;
            }
            const int first = parseCard(word, at);
            int last = first;
            if (word.compare(at, 2, "..") == 0) {
                at += 2;
                last = parseCard(word, at);
                if (suit(last) != suit(first) || last < first) {
                    throw std::invalid_argument("bad run \"" + word + "\"");
                }
            }
            int slot = 0;
            if (at < word.size() && word[at] == '@') {
                slot = std::stoi(word.substr(at + 1));
                at = word.size();
            }
            if (at != word.size()) {
                throw std::invalid_argument("bad card \"" + word + "\"");
            }
            for (int id = first; id <= last; ++id) {
                if (!used.insert(id).second) {
                    throw std::invalid_argument("card named twice: " + cardName(id));
                }
                tokens.push_back({id, faceUp, slot});
            }
        }
        return tokens;
    }

    static void lay(KlondikeDealer& dealer, KlondikeDealer::CardList& pile,
                    const std::vector<Token>& tokens, bool slots) {
        for (const auto& token : tokens) {
            Card* card = Card::create();
            card->setBackSide();
            card->setFaceSide(pictureFromCardId(token.id));
            if (token.faceUp) {
                card->flip(0.0f);
            }
            card->setAbility(0);
            card->setPlayPos(static_cast<int8_t>(slots ? token.slot : 0));
            card->setScale(0.5f);
            dealer.addChild(card, 0);
            pile.push_back(card);
        }
    }

    static void rest(Card* card, engine::Vec2 at, int z) {
        card->setCardPosition(at);
        card->setPosition(at);
        card->setLocalZOrder(z);
    }

    static void placeAll(KlondikeDealer& dealer) {
        for (int j = 0; j < kColumnCount; ++j) {
            auto& cards = dealer.rowCards[j];
            for (size_t i = 0; i < cards.size(); ++i) {
                rest(cards[i].get(), dealer.columnCardPosition(j, static_cast<int>(i), false), 52);
            }
        }
        const engine::Vec2 foundation = dealer.anchorPos[KlondikeDealer::kFoundationAnchor];
        for (int f = 0; f < kFoundationCount; ++f) {
            auto& cards = dealer.cellCards[f];
            for (size_t k = 0; k < cards.size(); ++k) {
                rest(cards[k].get(),
                     engine::Vec2(foundation.x + static_cast<float>(f * dealer.rowW), foundation.y),
                     52 + static_cast<int>(k));
            }
        }
        for (const auto& card : dealer.cellCards[kWasteCell]) {
            rest(card.get(), dealer.wasteSlotPosition(card->getPlayPos()), 0);
        }
        dealer.checkDeckTopZOrder();
        for (const auto& card : dealer.deckCards) {
            rest(card.get(), dealer.anchorPos[KlondikeDealer::kStockAnchor], 0);
        }
    }
};

inline std::string TableBuilder::randomOpenTable(uint32_t seed, int stockCount, int maxColumn,
                                                 bool scrambled) {
    // Played backwards from a won table: each step takes a foundation's top card and lays it on a
    // column that takes it (or an empty one), or on the stock. Played forwards again, every card
    // can reach its foundation.
    std::mt19937 random(seed);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7",
                                         "8", "9", "T", "J", "Q", "K"};
    static const char kSuits[] = {'s', 'h', 'c', 'd'};
    auto word = [](int id) { return std::string(kRanks[rank(id) - 1]) + kSuits[suit(id)]; };

    int order[kSuitCount] = {0, 1, 2, 3};
    for (int i = kSuitCount - 1; i > 0; --i) {
        std::swap(order[i], order[below(i + 1)]);
    }
    int height[kSuitCount] = {13, 13, 13, 13};  // by foundation
    std::vector<std::vector<int>> columns(kColumnCount);
    std::vector<int> stock;
    const int loose = KlondikeDealer::kColumnCardCount + below(17);
    for (int step = 0; step < loose; ++step) {
        std::vector<int> filled;
        for (int f = 0; f < kSuitCount; ++f) {
            if (height[f] > 0) {
                filled.push_back(f);
            }
        }
        const int f = filled[static_cast<size_t>(below(static_cast<int>(filled.size())))];
        const int card = cardId(order[f], height[f]--);
        std::vector<int> fits;
        std::vector<int> empty;
        for (int j = 0; j < kColumnCount; ++j) {
            const auto& cards = columns[static_cast<size_t>(j)];
            if (cards.empty()) {
                empty.push_back(j);
            } else if (static_cast<int>(cards.size()) < maxColumn &&
                       fitsOnColumnCard(card, cards.back())) {
                fits.push_back(j);
            }
        }
        const bool toStock = static_cast<int>(stock.size()) < stockCount && below(3) == 0;
        if (!toStock && !fits.empty()) {
            columns[static_cast<size_t>(
                        fits[static_cast<size_t>(below(static_cast<int>(fits.size())))])]
                .push_back(card);
        } else if (!toStock && !empty.empty() && (isKing(card) || below(2) == 0)) {
            columns[static_cast<size_t>(empty.front())].push_back(card);
        } else {
            stock.push_back(card);
        }
    }

    if (scrambled) {
        for (auto& cards : columns) {
            for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i) {
                std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(below(i + 1))]);
            }
        }
    }

    std::ostringstream out;
    for (int f = 0; f < kSuitCount; ++f) {
        if (height[f] > 0) {
            out << "f" << f << ": " << word(cardId(order[f], 1)) << ".."
                << word(cardId(order[f], height[f])) << ";";
        }
    }
    for (int j = 0; j < kColumnCount; ++j) {
        out << "c" << j << ":";
        for (int id : columns[static_cast<size_t>(j)]) {
            out << " " << word(id);
        }
        out << ";";
    }
    out << "s:";
    for (int id : stock) {
        out << " " << word(id);
    }
    return out.str();
}

}  // namespace klondike::testing
