#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "game/app/game_manager.h"
#include "game/dealer/klondike_dealer.h"
#include "table_fixture.h"
#include "tests/game/cards/card_fixture.h"

namespace klondike::testing {

// The two screen heights of the phone designs.
constexpr float kShortScreen = 480.0f;
constexpr float kTallScreen = 568.0f;

// Layout modes: bit 0 reverse, bit 1 left-handed.
constexpr int kNormal = 0;
constexpr int kReverse = 1;
constexpr int kLeftHanded = 2;

// Each case gets a fresh world (context, phone view, running scene, seeded random source) with a
// Klondike dealer laid out in the scene, as the game scene builds it.
class DealerTest : public ::testing::Test {
  protected:
    void SetUp() override { start(kShortScreen, kNormal); }
    void TearDown() override { stop(); }

    // A new world of this screen height with the dealer laid out in this mode.
    void start(float height, int mode, uint64_t seed = 1) {
        stop();
        world_ = std::make_unique<TableWorld>(height, seed);
        GameManager::getInstance()->setBgType(height > kShortScreen ? 1 : 2);
        dealer_ = KlondikeDealer::create();
        ASSERT_NE(dealer_, nullptr);
        dealer_->initCardPosition(mode, false);
        world_->scene()->addChild(dealer_);
        placed_ = 0;
        world_->context().events().addCustomListener(kPlacedEvent,
                                                     [this](engine::CustomEvent*) { ++placed_; });
        world_->frames(1);
        world_->takeLog();
    }

    void stop() {
        dealer_ = nullptr;
        world_.reset();
        GameManager::resetForTests();
    }

    KlondikeDealer& dealer() { return *dealer_; }
    TableWorld& world() { return *world_; }
    engine::Context& context() { return world_->context(); }

    // Deals as the scene does (reset, then the deal).
    void deal(bool retry = false) {
        dealer_->reset(true);
        dealer_->initStockCardWithCut(1, 52, 0, retry);
    }
    // Deals and lets every card land.
    void dealAndSettle(bool retry = false) {
        deal(retry);
        settle();
    }
    // Lays a table from its string (see table_fixture.h) and lets the turned cards settle.
    void table(const std::string& text, int32_t moveCount = 0) {
        TableBuilder::build(*dealer_, text, moveCount);
        world_->frames(3);
    }

    // True while a card of the table or one of its pictures runs an action.
    bool animating() const {
        for (const auto& child : dealer_->getChildren()) {
            if (child->isRunningAnyAction()) {
                return true;
            }
            for (const auto& picture : child->getChildren()) {
                if (picture->isRunningAnyAction()) {
                    return true;
                }
            }
        }
        return false;
    }
    // Runs frames until nothing on the table moves (at most 10 s).
    void settle() {
        for (int i = 0; i < 600 && animating(); ++i) {
            world_->frames(1);
        }
        world_->frames(1);
    }

    // The card with this ID wherever it lies, or null.
    Card* findCard(int id) const {
        auto search = [id](const KlondikeDealer::CardList& cards) -> Card* {
            for (const auto& card : cards) {
                if (card->getCardID() == id) {
                    return card.get();
                }
            }
            return nullptr;
        };
        for (int i = 0; i < KlondikeDealer::kPileListCount; ++i) {
            if (Card* card = search(dealer_->getRowCards(i))) {
                return card;
            }
            if (Card* card = search(dealer_->getCellCards(i))) {
                return card;
            }
        }
        return search(dealer_->getDeckCards());
    }

    const KlondikeDealer::CardList& column(int row) const { return dealer_->getRowCards(row); }
    const KlondikeDealer::CardList& cell(int index) const { return dealer_->getCellCards(index); }
    const KlondikeDealer::CardList& waste() const { return dealer_->getCellCards(kWasteCell); }
    const KlondikeDealer::CardList& stock() const { return dealer_->getDeckCards(); }

    std::string text() const { return tableText(*dealer_); }
    std::vector<std::string> takeLog() { return world_->takeLog(); }
    bool logged(const std::vector<std::string>& lines, const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<TableWorld> world_;
    KlondikeDealer* dealer_ = nullptr;
    int placed_ = 0;
};

// Frames until the card's node reaches its resting position (at most 60; -1 if it never does).
inline int framesToLand(TableWorld& world, const Card* card) {
    for (int frame = 1; frame <= 60; ++frame) {
        world.frames(1);
        if (card->getPosition() == card->getCardPosition()) {
            return frame;
        }
    }
    return -1;
}

// The card IDs of a pile, bottom first.
inline std::vector<int> ids(const KlondikeDealer::CardList& cards) {
    std::vector<int> out;
    for (const auto& card : cards) {
        out.push_back(card->getCardID());
    }
    return out;
}

// Log lines for messages: "a | b | c".
inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += (out.empty() ? "" : " | ") + line;
    }
    return out;
}

// A point for messages: "(24, 278)".
inline std::string pointText(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

// Card from its short name in the table notation ("9s", "10h", "Kd").
inline int id(const std::string& name) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "shcd";
    const bool ten = name.rfind("10", 0) == 0;
    const int r = ten ? 10 : static_cast<int>(ranks.find(name[0])) + 1;
    const int s = static_cast<int>(suits.find(name[ten ? 2 : 1]));
    return cardId(s, r);
}

}  // namespace klondike::testing
