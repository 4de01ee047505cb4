// The stock and the waste: draw results and fan slots in both modes, turning the waste back, the
// two undos, and long random sequences of all of them.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "dealer_fixture.h"

namespace klondike::testing {
namespace {

// Waste fan x of slots 0, 1, 2 in the normal layout (the waste point is 249).
constexpr float kSlotX[] = {209, 229, 249};

// The slot also fixes the expected x, through kSlotX.
struct Expected {
    const char* card;
    int slot;
};

// Compares the waste from its bottom card up. The y of 369 ties it to the normal layout on the
// short screen, and the node check requires that all moves have ended.
void expectWaste(const KlondikeDealer::CardList& waste, std::vector<Expected> expected) {
    // A fatal check, so the loop cannot index past the shorter list. It leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(waste.size(), expected.size()) << "waste: " << pileText(waste, true);
    for (size_t k = 0; k < expected.size(); ++k) {
        const Card* card = waste[k].get();
        const std::string what = "waste card " + std::to_string(k) + " of " + pileText(waste, true);
        EXPECT_EQ(card->getCardID(), id(expected[k].card)) << what;
        EXPECT_EQ(card->getPlayPos(), expected[k].slot) << what;
        EXPECT_EQ(card->getCardPosition(), engine::Vec2(kSlotX[expected[k].slot], 369)) << what;
        EXPECT_EQ(card->getPosition(), card->getCardPosition()) << what << " (node)";
        EXPECT_TRUE(card->getFaceSide()) << what;
        // Waste z-orders run upwards from 24 without gaps, so each card covers the one before it.
        EXPECT_EQ(card->getLocalZOrder(), 24 + static_cast<int>(k)) << what;
    }
}

TEST_F(DealerTest, DrawOneFillsTheFanThenShiftsIt) {
    table("s: 2c 3c 4c 5c 6c 7c");
    // The result packs two counts as ten times the cards drawn plus the cards shifted in the fan.
    // 10 is one card with no shift. The last card listed for the stock is its top, so 7c comes
    // first.
    EXPECT_EQ(dealer().openDeck(false, false), 10);
    EXPECT_EQ(dealer().openDeck(false, false), 10);
    EXPECT_EQ(dealer().openDeck(false, false), 10);
    settle();
    expectWaste(waste(), {{"7c", 0}, {"6c", 1}, {"5c", 2}});
    EXPECT_EQ(dealer().openDeck(false, false), 12) << "slots 2 and 1 move to 1 and 0";
    settle();
    expectWaste(waste(), {{"7c", 0}, {"6c", 0}, {"5c", 1}, {"4c", 2}});
    // The fan is full again, so 5c and 4c each move down one slot; the cards already in slot 0
    // stay and are not counted.
    EXPECT_EQ(dealer().openDeck(false, false), 12);
    settle();
    expectWaste(waste(), {{"7c", 0}, {"6c", 0}, {"5c", 0}, {"4c", 1}, {"3c", 2}});
    EXPECT_EQ(placed_, 0) << "the player's draws send no event";
}

TEST_F(DealerTest, DrawOneAfterTheTopCardLeftTakesTheNextSlot) {
    table("w: 7c 6c@1 5c@2; s: 2c 3c");
    // The top card leaves for a column; the cards below keep their slots.
    ASSERT_EQ(dealer().replaceCell(4, 1, 0, false, true, 0, 0), 2) << "its former slot";
    settle();
    // The free slot comes from the top card, not from the number of cards in the waste. With 6c in
    // slot 1 the draw fills slot 2 and shifts nothing, hence 10 and not 12.
    EXPECT_EQ(dealer().openDeck(false, false), 10) << "top card in slot 1: the new card takes 2";
    settle();
    expectWaste(waste(), {{"7c", 0}, {"6c", 1}, {"3c", 2}});
}

TEST_F(DealerTest, DrawThreeClosesUpThePreviousFan) {
    table("s: 2d 3d 4d 5d 6d 7d 8d 9d");
    EXPECT_EQ(dealer().openDeck(true, false), 30);
    settle();
    expectWaste(waste(), {{"9d", 0}, {"8d", 1}, {"7d", 2}});
    // Before the three new cards fan out, the old fan closes up into slot 0. Only 8d and 7d have
    // to move for that, which gives 3 x 10 + 2.
    EXPECT_EQ(dealer().openDeck(true, false), 32) << "two of the three move, slot 0 already is";
    settle();
    expectWaste(waste(), {{"9d", 0}, {"8d", 0}, {"7d", 0}, {"6d", 0}, {"5d", 1}, {"4d", 2}});
    // A short last draw fills the fan from slot 0, so 3d and 2d take slots 0 and 1 and slot 2
    // stays empty.
    EXPECT_EQ(dealer().openDeck(true, false), 22) << "two cards left, two closed up";
    settle();
    expectWaste(
        waste(),
        {{"9d", 0}, {"8d", 0}, {"7d", 0}, {"6d", 0}, {"5d", 0}, {"4d", 0}, {"3d", 0}, {"2d", 1}});
    EXPECT_TRUE(stock().empty());
}

TEST_F(DealerTest, TurnBackPutsTheFirstDrawnCardOnTop) {
    table("w: 2c 3c 4c@1 5c@2");
    const int zOf5c = waste().back()->getLocalZOrder();
    takeLog();
    // The minus sign marks a turn-back and the last digit counts the cards outside slot 0, here 4c
    // and 5c. Undo needs that digit, because turning back sets the slots to 0.
    EXPECT_EQ(dealer().openDeck(true, false), -12) << "two fanned cards";
    EXPECT_TRUE(logged(takeLog(), "deck_close"));
    settle();
    EXPECT_TRUE(waste().empty());
    // The waste is reversed into the stock. 2c, drawn first, ends at the back of the list, which
    // is the end that draws take from.
    EXPECT_EQ(ids(stock()), (std::vector<int>{id("5c"), id("4c"), id("3c"), id("2c")}));
    for (const auto& card : stock()) {
        EXPECT_FALSE(card->getFaceSide());
        EXPECT_EQ(card->getPlayPos(), 0);
        EXPECT_EQ(card->getCardPosition(), engine::Vec2(294, 369));
        EXPECT_EQ(card->getPosition(), engine::Vec2(294, 369));
    }
    EXPECT_EQ(stock().front()->getLocalZOrder(), zOf5c) << "z-orders are not changed";

    // The next pass turns the cards in the same order as the first.
    EXPECT_EQ(dealer().openDeck(false, false), 10);
    EXPECT_EQ(waste().back()->getCardID(), id("2c"));
}

TEST_F(DealerTest, NothingToTurnBack) {
    table("c0: Ks");
    takeLog();
    // With both piles empty the result is still a turn-back, with no fanned cards. No event
    // follows, although the call asks for an automatic draw.
    EXPECT_EQ(dealer().openDeck(false, true), -10);
    EXPECT_TRUE(logged(takeLog(), "deck_close"));
    world().frames(10);
    EXPECT_EQ(placed_, 0);
    EXPECT_EQ(pileIntegrity(dealer(), 1), "");
}

TEST_F(DealerTest, UndoOfATurnBackRebuildsTheFan) {
    table("w: 2c 3c 4c@1 5c@2");
    ASSERT_EQ(dealer().openDeck(true, false), -12);
    settle();
    takeLog();
    // -1 asks for the undo of a turn-back, and 2 says how many cards to fan out again. They are
    // the top two of the rebuilt waste, so 4c gets slot 1 and 5c slot 2.
    EXPECT_TRUE(dealer().placeBackDeck(true, -1, 2));
    EXPECT_TRUE(logged(takeLog(), "moved_count2:2"));
    settle();
    expectWaste(waste(), {{"2c", 0}, {"3c", 0}, {"4c", 1}, {"5c", 2}});
    EXPECT_TRUE(stock().empty());
}

TEST_F(DealerTest, UndoOfADrawRestoresTheShiftedSlots) {
    table("s: 2c 3c 4c 5c 6c 7c");
    for (int i = 0; i < 3; ++i) {
        dealer().openDeck(false, false);
    }
    // This fourth draw is the one undone below; the three before it only fill the fan.
    ASSERT_EQ(dealer().openDeck(false, false), 12);
    settle();
    takeLog();
    // One card returns to the stock and the two shifted ones go up a slot again. The arguments are
    // the two digits of the result 12.
    EXPECT_TRUE(dealer().placeBackDeck(false, 1, 2));
    const auto log = takeLog();
    EXPECT_TRUE(logged(log, "moved_count1:2"));
    // 5c is the third waste card again, so slot 2 goes with z-order 24 + 2, and 6c below it with
    // 25.
    EXPECT_TRUE(logged(log, "disp_val_z_order PP:2 :26")) << joined(log);
    EXPECT_TRUE(logged(log, "disp_val_z_order PP:1 :25")) << joined(log);
    settle();
    expectWaste(waste(), {{"7c", 0}, {"6c", 1}, {"5c", 2}});
    ASSERT_EQ(stock().back()->getCardID(), id("4c"));
    EXPECT_FALSE(stock().back()->getFaceSide());
    EXPECT_EQ(stock().back()->getPosition(), engine::Vec2(294, 369));

    // Undo of a draw of three.
    table("s: 2d 3d 4d 5d 6d 7d 8d 9d");
    dealer().openDeck(true, false);
    ASSERT_EQ(dealer().openDeck(true, false), 32);
    settle();
    dealer().placeBackDeck(true, 3, 2);
    settle();
    expectWaste(waste(), {{"9d", 0}, {"8d", 1}, {"7d", 2}});
    // The draw took 6d, 5d and 4d in that order, so they go back as 4d, 5d, 6d and the next draw
    // would turn up the same cards.
    EXPECT_EQ(ids(stock()), (std::vector<int>{id("2d"), id("3d"), id("4d"), id("5d"), id("6d")}));
}

TEST_F(DealerTest, AutomaticDrawsSendOnePlacedEach) {
    table("s: 2c 3c 4c 5c 6c 7c");
    dealer().openDeck(true, true);
    // Five frames are 0.083 s; the sixth completes the 0.1 s move and brings the event.
    world().frames(5);
    EXPECT_EQ(placed_, 0) << "at the end of the 0.1 s move";
    world().frames(1);
    EXPECT_EQ(placed_, 1);
    settle();
    EXPECT_EQ(placed_, 1) << "once for three cards";
    dealer().openDeck(false, true);
    settle();
    EXPECT_EQ(placed_, 2);
    // Four of the six cards are drawn by now, so this call takes the last two. The next one
    // follows without a frame between them and finds the stock empty. Each still sends its own
    // event, taking the count from 2 to 4.
    dealer().openDeck(true, true);
    dealer().openDeck(true, true);  // turn-back
    settle();
    EXPECT_EQ(placed_, 4);
    dealer().openDeck(true, false);
    settle();
    EXPECT_EQ(placed_, 4);
}

TEST_F(DealerTest, DeckTopZOrderRenumbersTheWaste) {
    table("w: 2c 3c 4c");
    waste()[1]->setLocalZOrder(90);
    // The result is the next free z-order: 24 plus three cards. An empty waste gives 24.
    EXPECT_EQ(dealer().checkDeckTopZOrder(), 27);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(waste()[k]->getLocalZOrder(), 24 + static_cast<int>(k));
    }
    table("c0: Ks");
    EXPECT_EQ(dealer().checkDeckTopZOrder(), 24);
}

// What undo must give back of the stock and the waste. The stock cards' z-orders are left out:
// they keep whatever z-order they had (all lie face down on one spot).
struct PileCard {
    int id;
    bool up;
    int slot;
    // The place where the card belongs, not where its node is, so that states can be compared
    // while cards still move.
    engine::Vec2 rest;
    int z;
    bool operator==(const PileCard& o) const {
        return id == o.id && up == o.up && slot == o.slot && rest == o.rest && z == o.z;
    }
};

struct StockAndWaste {
    std::vector<PileCard> stock;
    std::vector<PileCard> waste;
    bool operator==(const StockAndWaste& o) const { return stock == o.stock && waste == o.waste; }
};

StockAndWaste snapshot(const KlondikeDealer& dealer) {
    StockAndWaste s;
    for (const auto& card : dealer.getDeckCards()) {
        s.stock.push_back({card->getCardID(), card->getFaceSide(), card->getPlayPos(),
                           card->getCardPosition(), 0});
    }
    for (const auto& card : dealer.getCellCards(kWasteCell)) {
        s.waste.push_back({card->getCardID(), card->getFaceSide(), card->getPlayPos(),
                           card->getCardPosition(), card->getLocalZOrder()});
    }
    return s;
}

std::string describe(const StockAndWaste& s) {
    std::ostringstream out;
    out << "stock:";
    for (const auto& c : s.stock) {
        // Brackets mark a face-down card. Stock cards print no slot or place, as they all share
        // one spot.
        out << ' ' << (c.up ? "" : "[") << cardName(c.id) << (c.up ? "" : "]");
    }
    out << "  waste:";
    for (const auto& c : s.waste) {
        out << ' ' << cardName(c.id) << '@' << c.slot << " z" << c.z << pointText(c.rest);
    }
    return out.str();
}

// The undo record of a draw result, as the scene keeps it.
struct StockMove {
    int8_t drawn;
    int8_t shifted;
};
// Splits a draw result into the two arguments placeBackDeck takes: 32 becomes {3, 2}, -12 becomes
// {-1, 2} and -10 becomes {-1, 0}. A negative value is negated before the remainder is taken,
// because in C++ -12 % 10 is -2.
StockMove record(int8_t v) {
    if (v > 0) {
        return {static_cast<int8_t>(v / 10), static_cast<int8_t>(v % 10)};
    }
    return {-1, static_cast<int8_t>((-v) % 10)};
}

// Every card on the table rests where its node is, and shows the side it says is up.
std::string restingFaults(const KlondikeDealer& dealer) {
    std::string faults;
    // Gathers the faults as text instead of stopping at the first, so a failing test lists them
    // together. An empty string means none were found.
    auto check = [&faults](const KlondikeDealer::CardList& cards) {
        for (const auto& card : cards) {
            if (card->getPosition() != card->getCardPosition()) {
                faults += " " + cardName(card->getCardID()) + " at " +
                          pointText(card->getPosition()) + " rests at " +
                          pointText(card->getCardPosition()) + ";";
            }
            const engine::Node* face = card->getPicture(Card::kFaceTag);
            // A card without a face picture is skipped; otherwise the picture must be visible
            // exactly when the card says it is face up.
            if (face != nullptr && face->isVisible() != card->getFaceSide()) {
                faults += " " + cardName(card->getCardID()) + " shows the wrong side;";
            }
        }
    };
    check(dealer.getDeckCards());
    check(dealer.getCellCards(kWasteCell));
    return faults;
}

// A long random sequence of draws and turn-backs from a seeded deal, then every step undone one
// by one back to the deal: each undo gives back the stock and waste of the step before.
TEST_F(DealerTest, UndoingEachStepOfALongSequenceGivesBackEveryState) {
    for (bool drawThree : {true, false}) {
        for (uint64_t seed : {3u, 11u, 2024u}) {
            SCOPED_TRACE((drawThree ? "draw three, seed " : "draw one, seed ") +
                         std::to_string(seed));
            start(kShortScreen, kNormal, seed);
            dealAndSettle();
            std::vector<StockAndWaste> before;
            std::vector<StockMove> moves;
            // 60 steps cross several turn-backs. Drawing three empties the 24 cards in 8 draws, so
            // every ninth step turns back; drawing one, every 25th does.
            for (int step = 0; step < 60; ++step) {
                // Taken before the draw, so before[step] is the state that undoing moves[step]
                // must restore.
                before.push_back(snapshot(dealer()));
                moves.push_back(record(dealer().openDeck(drawThree, false)));
                settle();
                ASSERT_EQ(pileIntegrity(dealer()), "") << "after step " << step;
            }
            // Undo runs strictly backwards, because each record fits only the state its own move
            // left behind.
            for (int step = 59; step >= 0; --step) {
                const StockMove m = moves[static_cast<size_t>(step)];
                dealer().placeBackDeck(drawThree, m.drawn, m.shifted);
                settle();
                const StockAndWaste now = snapshot(dealer());
                ASSERT_TRUE(now == before[static_cast<size_t>(step)])
                    << "undo of step " << step << " (drawn " << int(m.drawn) << ", shifted "
                    << int(m.shifted) << ")\n  want " << describe(before[static_cast<size_t>(step)])
                    << "\n  got  " << describe(now);
                ASSERT_EQ(restingFaults(dealer()), "") << "undo of step " << step;
            }
            EXPECT_TRUE(waste().empty());
            EXPECT_EQ(stock().size(), 24u);
        }
    }
}

// Draws, turn-backs and undos in random order, some in quick succession while cards still move:
// every card stays in exactly one pile and ends where it rests, showing the side that is up.
TEST_F(DealerTest, RandomDrawsTurnBacksAndUndosKeepEveryCardInOnePile) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeds 3, 6, 9 and 12 play left-handed and even seeds draw three, so both draw modes meet
        // both layouts.
        start(kShortScreen, seed % 3 == 0 ? kLeftHanded : kNormal, seed);
        dealAndSettle();
        // The standard fixes the output of mt19937 for a given seed, and plain remainders keep the
        // choices the same on every library, so a failing seed can be replayed.
        std::mt19937 random(static_cast<uint32_t>(seed));
        const bool drawThree = seed % 2 == 0;
        std::vector<StockAndWaste> before;
        std::vector<StockMove> moves;
        for (int step = 0; step < 150; ++step) {
            const bool quick = random() % 4 == 0;
            // With nothing left to undo, the step becomes a draw. before and moves grow and shrink
            // together, so their last entries belong to the same step.
            if (!moves.empty() && random() % 3 == 0) {
                dealer().placeBackDeck(drawThree, moves.back().drawn, moves.back().shifted);
                moves.pop_back();
                if (!quick) {
                    settle();
                    ASSERT_TRUE(snapshot(dealer()) == before.back())
                        << "step " << step << "\n  want " << describe(before.back()) << "\n  got  "
                        << describe(snapshot(dealer()));
                }
                // Popped only after the comparison, which still needs the state. A quick undo
                // skips the comparison but has to drop its entry too.
                before.pop_back();
            } else {
                before.push_back(snapshot(dealer()));
                moves.push_back(record(dealer().openDeck(drawThree, false)));
            }
            if (quick) {
                // One frame is shorter than a card's move, so the next step finds cards still on
                // their way.
                world().frames(1);
            } else {
                settle();
            }
            ASSERT_EQ(pileIntegrity(dealer()), "") << "after step " << step;
        }
        // The last step may have been a quick one, so the cards must arrive before their places
        // and faces are checked.
        settle();
        EXPECT_EQ(restingFaults(dealer()), "");
    }
}

}  // namespace
}  // namespace klondike::testing
