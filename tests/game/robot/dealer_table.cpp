/*
 * Copies a dealer's piles into a plain table and describes, one text line per breach, where the
 * piles or the drawn cards break the rules. The functions only read the dealer and keep nothing
 * between calls, and an empty result means that no breach was found. A breach does not end a
 * check, so one call can report several. The pose and position checks compare against a card at
 * rest, so they make sense only once movement has stopped; a card in flight would be reported as
 * away from its place.
 */
#include "dealer_table.h"

#include <array>
#include <cmath>
#include <map>

#include "game/cards/card.h"
#include "game/dealer/klondike_dealer.h"

namespace klondike::robot {

namespace {

// The dealer keeps eight lists of each kind; columns use 0..6, the cells 0..4.
constexpr int kListCount = KlondikeDealer::kPileListCount;
// One tolerance serves positions, rotation, scale and turn alike, each in its own unit; a
// difference has to exceed it to count.
constexpr float kRestTolerance = 0.01f;
// How the dealer shows a resting card.
constexpr float kCardScale = 0.5f;
constexpr uint8_t kOpaque = 255;

// Keeps the dealer's order, so an index in the returned pile names the same card as in the
// dealer's list.
Pile seen(const KlondikeDealer::CardList& cards) {
    Pile out;
    out.reserve(cards.size());
    for (const auto& card : cards) {
        out.push_back(model::Card{card->getCardID(), card->getFaceSide()});
    }
    return out;
}

// How a resting card looks against what the table says of it: the side it shows (the face
// picture alone when it is up, the back alone when it is down, each turned fully in), its scale
// and its colour (the hint's tint when it is lit).
std::vector<std::string> poseBreaches(const Card& card) {
    std::vector<std::string> out;
    const engine::Node* face = card.getPicture(Card::kFaceTag);
    const engine::Node* back = card.getPicture(Card::kBackTag);
    const bool up = card.getFaceSide();
    const engine::Node* shown = up ? face : back;
    const engine::Node* hidden = up ? back : face;
    // The null test comes first because the later ones dereference the picture. A visible picture
    // that is only half turned in, at 0.5, is off by 0.5 and still counts as not shown.
    if (shown == nullptr || !shown->isVisible() ||
        std::fabs(shown->getTurn() - 1.f) > kRestTolerance) {
        out.push_back(std::string("does not show its ") + (up ? "face" : "back") +
                      ", which the table has up");
    }
    // A missing picture on the hidden side is no breach, unlike one on the shown side.
    if (hidden != nullptr && hidden->isVisible()) {
        out.push_back(std::string("shows its ") + (up ? "back" : "face") + " as well");
    }
    if (std::fabs(card.getScaleX() - kCardScale) > kRestTolerance ||
        std::fabs(card.getScaleY() - kCardScale) > kRestTolerance) {
        out.push_back("is drawn at scale " + std::to_string(card.getScaleX()) + " x " +
                      std::to_string(card.getScaleY()));
    }
    if (card.getOpacity() != kOpaque) {
        out.push_back("is drawn at opacity " + std::to_string(card.getOpacity()));
    }
    // Only the face's colour is compared, and that also when the card lies face down, so a tint
    // left on a hidden face is reported.
    const engine::Color3 tint = card.getIsPickUp() ? Card::kHintColour : engine::Color3::WHITE;
    if (face != nullptr && !(face->getColor() == tint)) {
        out.push_back("has its face tinted " + std::to_string(face->getColor().r) + "," +
                      std::to_string(face->getColor().g) + "," +
                      std::to_string(face->getColor().b));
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
            // The range test guards the index into seenCount. A card with a bad ID is reported
            // here and not counted.
            if (id < 0 || id >= kCardCount) {
                out.push_back(name + ": a card with ID " + std::to_string(id));
                continue;
            }
            ++seenCount[static_cast<size_t>(id)];
        }
    };
    // Goes through the spare lists too, so that a stray card is counted wherever it lies.
    for (int c = 0; c < kListCount; ++c) {
        count(dealer.getRowCards(c), "row list " + std::to_string(c));
        count(dealer.getCellCards(c), "cell list " + std::to_string(c));
    }
    count(dealer.getDeckCards(), "stock");
    // The count alone would miss a card that lies only in a spare list: its count is 1, which
    // passes the last loop. Hence spare lists must also be empty.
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
    // Zero means the card is lost, two or more that it is held more than once.
    for (int id = 0; id < kCardCount; ++id) {
        const int n = seenCount[static_cast<size_t>(id)];
        if (n != 1) {
            out.push_back(model::cardName(id) + " lies in " + std::to_string(n) + " piles");
        }
    }
    return out;
}

std::vector<std::string> restingBreaches(const KlondikeDealer& dealer) {
    std::vector<std::string> out;
    // Maps each child of the dealer to its index, which stands for the drawing order: a higher
    // index is drawn later and so lies above.
    std::map<const engine::Node*, size_t> drawn;
    const auto& children = dealer.getChildren();
    for (size_t k = 0; k < children.size(); ++k) {
        drawn[children[k].get()] = k;
    }
    // ordered: the pile's cards overlap where they are drawn, so each must lie above the one below
    // (the stock's all lie back up on one spot).
    auto check = [&](const KlondikeDealer::CardList& cards, const std::string& name,
                     bool ordered = true) {
        for (size_t k = 0; k < cards.size(); ++k) {
            const Card& card = *cards[k];
            const std::string what = name + ": " + model::cardName(card.getCardID());
            const engine::Vec2 at = card.getPosition();
            const engine::Vec2 rest = card.getCardPosition();
            if (std::fabs(at.x - rest.x) > kRestTolerance ||
                std::fabs(at.y - rest.y) > kRestTolerance) {
                out.push_back(what + " stands at (" + std::to_string(at.x) + ", " +
                              std::to_string(at.y) + "), away from its place (" +
                              std::to_string(rest.x) + ", " + std::to_string(rest.y) + ")");
            }
            if (std::fabs(card.getRotation()) > kRestTolerance) {
                out.push_back(what + " is turned by " + std::to_string(card.getRotation()));
            }
            for (const std::string& breach : poseBreaches(card)) {
                out.push_back(what + " " + breach);
            }
            const auto found = drawn.find(&card);
            if (found == drawn.end()) {
                // Such a card is in a pile but is not a direct child of the dealer, so it has no
                // index to compare.
                out.push_back(what + " is not on the table");
            } else if (ordered && k > 0) {
                // Comparing neighbours is enough to order a whole pile. With child indices 10, 14,
                // 12 from the bottom up, the third card is reported, as 14 > 12. If the card below
                // has no index, its own pass has already reported it.
                const auto below = drawn.find(cards[k - 1].get());
                if (below != drawn.end() && below->second > found->second) {
                    out.push_back(what + " is drawn beneath " +
                                  model::cardName(cards[k - 1]->getCardID()));
                }
            }
        }
    };
    // Spare lists are left out here; partitionBreaches reports any card in them.
    for (int c = 0; c < kColumnCount; ++c) {
        check(dealer.getRowCards(c), "column " + std::to_string(c));
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        check(dealer.getCellCards(f), "foundation " + std::to_string(f));
    }
    check(dealer.getCellCards(kWasteCell), "waste");
    check(dealer.getDeckCards(), "stock", false);
    return out;
}

}  // namespace klondike::robot
