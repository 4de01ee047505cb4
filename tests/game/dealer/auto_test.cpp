// Automatic placement step by step and whole games played out by it, the all-open test, and the
// hint highlights.
#include <gtest/gtest.h>

#include <cctype>

#include <set>

#include "dealer_fixture.h"

namespace klondike::testing {
namespace {

// The waste is addressed as a cell: 0 to 3 are the foundations and 4 comes after them, so this
// index means the waste only together with a true cell flag.
constexpr int kWaste = 4;

// The narrow fields are cast to int because a stream writes an int8_t as a character, which would
// make a value such as -1 unreadable in a message.
std::string moveText(const MOVE_DATA& m) {
    std::ostringstream out;
    out << "{drawn " << int(m.drawn) << ", fanPos " << int(m.fanPos) << ", openedRow "
        << int(m.openedRow) << ", toCell " << m.toCell << ", fromCell " << m.fromCell << ", toPile "
        << m.toPile << ", fromPile " << m.fromPile << ", depth " << int(m.depth) << ", drawThree "
        << m.drawThree << ", reverseType " << m.reverseType << "}";
    return out.str();
}

// Compares field by field with non-fatal checks, so one run shows every field that differs, and
// each message carries both records whole. A field added to MOVE_DATA has to be added here and in
// moveText, or a difference in it goes unnoticed.
void expectMove(const MOVE_DATA& m, const MOVE_DATA& want, const std::string& where) {
    const std::string message = where + "\n  got  " + moveText(m) + "\n  want " + moveText(want);
    EXPECT_EQ(m.drawn, want.drawn) << message;
    EXPECT_EQ(m.fanPos, want.fanPos) << message;
    EXPECT_EQ(m.openedRow, want.openedRow) << message;
    EXPECT_EQ(m.toCell, want.toCell) << message;
    EXPECT_EQ(m.fromCell, want.fromCell) << message;
    EXPECT_EQ(m.toPile, want.toPile) << message;
    EXPECT_EQ(m.fromPile, want.fromPile) << message;
    EXPECT_EQ(m.depth, want.depth) << message;
    EXPECT_EQ(m.drawThree, want.drawThree) << message;
    EXPECT_EQ(m.reverseType, want.reverseType) << message;
}

// Expected record for one card (depth 0) that goes to a foundation and turns no card (openedRow
// -1). reverseType keeps the value a new MOVE_DATA has, and since expectMove compares it, the
// dealer's record must carry that value too.
MOVE_DATA toFoundation(int from, int to, bool fromCell, int fanPos, bool drawThree) {
    MOVE_DATA m;
    m.drawn = 0;
    m.fanPos = static_cast<int8_t>(fanPos);
    m.openedRow = -1;
    m.toCell = true;
    m.fromCell = fromCell;
    m.toPile = to;
    m.fromPile = from;
    m.depth = 0;
    m.drawThree = drawThree;
    return m;
}

// Expected record for the stock: a positive drawn is the number of cards dealt, -1 a turn-back.
// fanPos is the fan position of the waste's top card before the step, so 2 for "2d 3d@1 4d@2".
// Both piles are 0, not -1, which keeps a draw distinct from nothing().
MOVE_DATA stockMove(int drawn, int fanPos, bool drawThree) {
    MOVE_DATA m;
    m.drawn = static_cast<int8_t>(drawn);
    m.fanPos = static_cast<int8_t>(fanPos);
    m.openedRow = -1;
    m.toCell = false;
    m.fromCell = false;
    m.toPile = 0;
    m.fromPile = 0;
    m.drawThree = drawThree;
    return m;
}

struct StepCase {
    const char* name;
    const char* table;
    bool drawThree;
    MOVE_DATA expected;
    const char* movedCard;  // where it must end: the top of the destination pile
};

// Reuses the foundation record with the waste as source and flips only toCell. drawThree is fixed
// to true, so it fits draw-three cases only.
MOVE_DATA wasteToColumn(int to, int fanPos) {
    MOVE_DATA m = toFoundation(kWaste, to, true, fanPos, true);
    m.toCell = false;
    return m;
}

// Nothing done: no destination (toPile -1), a record of no kind.
MOVE_DATA nothing(bool drawThree) {
    MOVE_DATA m;
    m.toPile = -1;
    m.drawThree = drawThree;
    return m;
}

// Tables list each pile bottom first: c is a column, f a foundation, w the waste with @n as fan
// position, s the stock. Several cases offer more than one legal step to pin the order of choice:
// in "f0: Ah; c2: 3h; c5: As; c6: 2h" the 3h does not fit yet, and the ace in column 5 wins over
// the 2h in column 6 because its column is further left.
const StepCase kSteps[] = {
    {"the two of spades to its foundation", "f2: As; c4: 2s; w: 9d", true,
     toFoundation(4, 2, false, 0, true), "2s"},
    {"an ace to the foundation reserved for its suit (hearts: 0)", "f2: As; c0: Ah", true,
     toFoundation(0, 0, false, 0, true), "Ah"},
    {"clubs reserve foundation 1", "f2: As; c6: Ac", true, toFoundation(6, 1, false, 0, true),
     "Ac"},
    {"diamonds reserve foundation 3", "f2: As; c1: Ad", false, toFoundation(1, 3, false, 0, false),
     "Ad"},
    {"a suit keeps the foundation it is on", "f0: Ad..4d; c3: 5d", true,
     toFoundation(3, 0, false, 0, true), "5d"},
    {"the leftmost column first", "f0: Ah; c2: 3h; c5: As; c6: 2h", true,
     toFoundation(5, 1, false, 0, true), "As"},
    {"a column card before the waste card", "f0: Ah; w: 2h@2; c3: Ad", true,
     toFoundation(3, 3, false, 0, true), "Ad"},
    {"the waste card to its foundation", "f1: Ah; w: 3c 2h@2; c0: 9s", true,
     toFoundation(kWaste, 1, true, 2, true), "2h"},
    {"the waste card onto a column", "c3: 8c; w: 7h@1", true, wasteToColumn(3, 1), "7h"},
    {"a waste king to the leftmost empty column", "c0: 5d; c2: 9s; w: Kh", true,
     wasteToColumn(1, 0), "Kh"},
    {"nothing fits: draw three", "c0: 9s; s: 2c 3c 4c 5c", true, stockMove(3, 0, true), nullptr},
    {"nothing fits: draw one", "c0: 9s; s: 2c 3c 4c 5c", false, stockMove(1, 0, false), nullptr},
    {"a draw closes the fan up", "c0: 9s; w: 2d 3d@1 4d@2; s: 2c 3c 4c 5c", true,
     stockMove(3, 2, true), nullptr},
    {"a turn-back", "c0: 9s; w: 2d 3d@1 4d@2", true, stockMove(-1, 2, true), nullptr},
    {"both piles empty: a turn-back of nothing", "c0: 9s", true, stockMove(-1, 0, true), nullptr},
};

class AutoStep : public DealerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AutoStep, TakesTheNextStep) {
    const StepCase& c = GetParam();
    table(c.table);
    // Counted before the step, since these tables hold only a few cards and pileIntegrity needs to
    // know how many must still be there afterwards. The waste is added once by name, so the cell
    // loop stops at the four foundations.
    const size_t total = [this] {
        size_t n = stock().size() + waste().size();
        for (int i = 0; i < 7; ++i) {
            n += column(i).size() + (i < 4 ? cell(i).size() : 0);
        }
        return n;
    }();
    const MOVE_DATA m = dealer().autoPlace(c.drawThree);
    expectMove(m, c.expected, std::string(c.name) + text());
    if (c.movedCard != nullptr) {
        const auto& pile = m.toCell ? cell(m.toPile) : column(m.toPile);
        ASSERT_FALSE(pile.empty());
        // Checked before any frame runs: the card must be in its new pile's list as soon as
        // autoPlace returns, while its node is still travelling. The next check then times that
        // travel, 6 frames being 0.1 s at 60 frames a second.
        EXPECT_EQ(pile.back()->getCardID(), id(c.movedCard)) << text();
        EXPECT_EQ(framesToLand(world(), pile.back().get()), 6) << "the fast duration";
    }
    // Two outcomes send no event: a record without a destination, and a turn-back with both piles
    // empty. The second has toPile 0 like a real stock move, so it is told apart by drawn -1,
    // fanPos 0 and the empty lists. The real turn-back in the table has fanPos 2 and counts as
    // moved.
    const bool moved =
        m.toPile >= 0 && !(m.drawn == -1 && m.fanPos == 0 && waste().empty() && stock().empty());
    settle();
    EXPECT_EQ(placed_, moved ? 1 : 0) << "one PLACED per step that moved something";
    EXPECT_EQ(pileIntegrity(dealer(), total), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoStep, ::testing::ValuesIn(kSteps), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in a parameter name, so "a
    // turn-back" becomes "a_turn_back". Two cases must not become equal this way, as duplicate
    // names are rejected. The cast is needed because isalnum is undefined for negative char
    // values.
    for (const char* ch = info.param.name; *ch; ++ch) {
        name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
    }
    return name;
});

// The scene's answer to automatic placement: each step that moved something ends with "PLACED",
// on which the uncovered card is turned and the next step asked for. Returns the number of steps
// taken, or -1 when the chain had not ended after `limit` steps.
class AutoPlayTest : public DealerTest {
  protected:
    // Faults are reported through the string while the return value stays a positive step number,
    // so a caller has to check both. The string is never cleared here and must come in empty.
    int playOut(bool drawThree, int limit, std::string* fault) {
        for (int step = 1; step <= limit; ++step) {
            const int before = placed_;
            const MOVE_DATA m = dealer().autoPlace(drawThree);
            if (m.toPile < 0 || m.fromPile < 0) {
                return step;  // nothing done
            }
            // Stops on the frame in which PLACED arrives, so the next step is asked for right
            // after the event. 60 frames, one second, is the limit for a step that sends none.
            for (int frame = 0; frame < 60 && placed_ == before; ++frame) {
                world().frames(1);
            }
            const std::string integrity = pileIntegrity(dealer());
            if (!integrity.empty()) {
                *fault = "step " + std::to_string(step) + ": " + integrity;
                return step;
            }
            if (placed_ == before) {
                return step;  // no event: the chain stops (a turn-back of nothing)
            }
            // The equal case has returned above, so the count has risen here, and exactly one
            // event per step is allowed. A second one would make a listener that answers each
            // event ask for two next steps.
            if (placed_ > before + 1) {
                *fault = "step " + std::to_string(step) + " sent more than one PLACED";
                return step;
            }
            // Has to come before the next autoPlace, so that a card uncovered by this step is face
            // up when the dealer searches again.
            dealer().openFrontCard(false);
            if (dealer().checkAceCellFull(true)) {
                return step;
            }
        }
        return -1;
    }
};

// The fault this guards against: in draw-three mode a stock of 3k + 1 cards ends each pass with
// a one-card draw that closes the fan up, so the turn-back had no fanned card and the chain dealt
// the same groups for ever, the ten of spades always in the middle of a group.
TEST_F(AutoPlayTest, TurnBackWithoutFannedCardsStillEndsTheChain) {
    // Four stock cards are 3 x 1 + 1: the first draw takes Ks, Ts and Js, the second Qs alone.
    // Foundation 3 ends at 9s, so Ts is the only card that can go there, and Js, Qs and Ks have to
    // wait for it.
    table("f0: Ah..Kh; f1: Ac..Kc; f2: Ad..Kd; f3: As..9s; s: Qs Js Ts Ks");
    std::string fault;
    const int steps = playOut(true, 200, &fault);
    EXPECT_EQ(fault, "");
    ASSERT_GT(steps, 0) << "the chain never ended:" << text();
    EXPECT_TRUE(dealer().checkAceCellFull(true)) << text();
    // The flag and the log line show that the game was won by way of the exceptional turn-back and
    // not through some other order of draws.
    EXPECT_TRUE(dealer().getIsExceptionalCase());
    EXPECT_TRUE(logged(takeLog(), "check_exceptional_case"));
}

TEST_F(AutoPlayTest, AfterAnExceptionalTurnBackDrawsAreSingleAndTheEndComes) {
    table("c0: 9s; w: 2d 3d@1 4d@2");
    // Drops the lines logged so far, so the check below can find only what this autoPlace writes.
    takeLog();
    expectMove(dealer().autoPlace(true), stockMove(-1, 2, true), "turn-back");
    EXPECT_TRUE(logged(takeLog(), "check_exceptional_case"));
    EXPECT_TRUE(dealer().getIsExceptionalCase());
    settle();
    for (int i = 0; i < 3; ++i) {
        const MOVE_DATA m = dealer().autoPlace(true);
        EXPECT_EQ(m.drawn, 1) << "one card at a time in draw-three mode too, draw " << i;
        settle();
    }
    // In the exceptional case an empty stock ends the chain instead of causing a second turn-back.
    // The three cards were drawn one by one, none fitted, and they stay on the waste.
    expectMove(dealer().autoPlace(true), nothing(true), "the stock is empty again");
    EXPECT_EQ(waste().size(), 3u);
}

// Tables made by playing a won table backwards: the chain plays every one of them out.
TEST_F(AutoPlayTest, RandomOpenTablesArePlayedOutInBothModes) {
    for (bool drawThree : {true, false}) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            // Gives 0 to 11 stock cards whose remainder by three is seed % 3, so the last draw of
            // a draw-three pass can be one, two or three cards. Seed 1 gives 3 + 1 = 4, seed 11
            // gives 9 + 2 = 11 and seed 12 gives none.
            const int stockCount = static_cast<int>(seed % 4) * 3 + static_cast<int>(seed % 3);
            const std::string layout = TableBuilder::randomOpenTable(seed, stockCount, 8);
            SCOPED_TRACE(layout);
            table(layout);
            // Checks the built table first, so a bad layout is not blamed on the chain. The trace
            // above prints the layout, which is enough to lay the same table again.
            ASSERT_EQ(pileIntegrity(dealer()), "");
            std::string fault;
            const int steps = playOut(drawThree, 400, &fault);
            ASSERT_EQ(fault, "");
            ASSERT_GT(steps, 0) << "the chain never ended (draw " << (drawThree ? 3 : 1) << ")"
                                << text();
            EXPECT_TRUE(dealer().checkAceCellFull(true)) << "not played out:" << text();
        }
    }
}

// The same tables with their columns shuffled: many games get stuck, and every chain ends with a
// step that does nothing or with the game won, never looping.
TEST_F(AutoPlayTest, StuckTablesEndTheChainInBothModes) {
    int stuck = 0;
    for (bool drawThree : {true, false}) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            const int stockCount = static_cast<int>(seed % 5) * 2 + 1;
            const std::string layout = TableBuilder::randomOpenTable(seed, stockCount, 8, true);
            SCOPED_TRACE(layout);
            table(layout);
            std::string fault;
            const int steps = playOut(drawThree, 400, &fault);
            ASSERT_EQ(fault, "");
            ASSERT_GT(steps, 0) << "the chain never ended (draw " << (drawThree ? 3 : 1) << ")"
                                << text();
            if (!dealer().checkAceCellFull(true)) {
                ++stuck;
                // A chain that ended without a win must have nothing left to do when asked again.
                // With stock and waste both empty the answer is a turn-back of nothing, which has
                // toPile 0, hence the second half of the condition.
                const MOVE_DATA again = dealer().autoPlace(drawThree);
                EXPECT_TRUE(again.toPile < 0 || (stock().empty() && waste().empty()))
                    << "a stuck chain stays stuck:" << text();
            }
        }
    }
    // Without at least one stuck table the check inside the loop would never run and the test
    // would pass without testing anything.
    EXPECT_GT(stuck, 0) << "some of the shuffled tables cannot be played out";
}

// A simple player that uses the dealer's own searches: cards to the foundations, whole face-up
// runs that uncover a face-down card, waste cards wherever they fit, otherwise a draw. Returns
// true once every column card is face up.
bool playUntilAllOpen(KlondikeDealer& dealer, TableWorld& world, bool drawThree) {
    // Counts draws in a row with no card placed. A deal leaves 24 cards in the stock, so 60
    // fruitless draws are more than two passes even one card at a time, and the game is given up
    // as stuck.
    int idle = 0;
    for (int move = 0; move < 1000 && idle < 60; ++move) {
        if (dealer.checkAllOpen(0, false)) {
            return true;
        }
        bool done = false;
        for (int c = 0; c < 7 && !done; ++c) {
            const int s = dealer.checkSerialCount(c, 0);
            if (s < 0) {
                continue;
            }
            const int top = dealer.searchCell(c, 0, false, false);
            if (isCellResult(top)) {
                dealer.replaceCell(c, resultIndex(top), 0, true, false, 0, 0);
                done = true;
                break;
            }
            // The run must be the whole face-up part with a face-down card under it. For "#5c 9d
            // 8s" the depth s is 1 and two cards are face up, so 1 + 1 = 2 holds. Without this
            // condition a run could go back and forth between two columns, resetting idle each
            // time without opening anything.
            const bool uncovers =
                dealer.checkBackSideCount(c) > 0 && s + 1 == dealer.checkFaceSideCount(c);
            const bool king = dealer.checkRowBackIsKing(c, s, false);
            const int dest = dealer.searchCell(c, s, false, king);
            if (uncovers && dest >= 0 && !isCellResult(dest)) {
                dealer.replaceCell(c, dest, s, false, false, 0, 0);
                done = true;
            }
        }
        if (!done) {
            const bool king = dealer.checkRowBackIsKing(4, 0, true);
            const int dest = dealer.searchCell(4, 0, true, king);
            if (dest >= 0) {
                dealer.replaceCell(4, resultIndex(dest), 0, isCellResult(dest), true, 0, 0);
                done = true;
            }
        }
        if (done) {
            idle = 0;
        } else {
            dealer.openDeck(drawThree, false);
            ++idle;
        }
        world.frames(16);
        dealer.openFrontCard(false);
        world.frames(13);
    }
    // The loop looks only at the start of a round, so a table opened by the very last move is
    // noticed here.
    return dealer.checkAllOpen(0, false);
}

TEST_F(AutoPlayTest, SeededDealsThatOpenUpArePlayedOut) {
    int reached = 0;
    for (uint64_t seed = 1; seed <= 80 && reached < 5; ++seed) {
        // Odd seeds play draw-three and even seeds draw-one. The seed also fixes the deal, so the
        // number in the trace is enough to repeat a failing game.
        const bool drawThree = seed % 2 == 1;
        start(kShortScreen, kNormal, seed);
        dealAndSettle();
        if (!playUntilAllOpen(dealer(), world(), drawThree)) {
            continue;
        }
        ++reached;
        SCOPED_TRACE("seed " + std::to_string(seed) + text());
        std::string fault;
        const int steps = playOut(drawThree, 400, &fault);
        EXPECT_EQ(fault, "");
        EXPECT_GT(steps, 0) << "the chain never ended";
        EXPECT_EQ(pileIntegrity(dealer()), "");
    }
    EXPECT_GE(reached, 3) << "seeded deals that the simple player opens up";
}

TEST_F(DealerTest, AllOpenLooksAtTheBottomCards) {
    // The first argument names a column and the flag says its uncovered card is still to be
    // turned. Only that column is allowed one face-down card: #5c under 9d passes for (3, true)
    // but not for (3, false) or (2, true).
    table("c0: Ks Qh; c3: #5c 9d; c6: 4s");
    EXPECT_TRUE(dealer().checkAllOpen(3, true)) << "one face-down card whose turn is to come";
    EXPECT_FALSE(dealer().checkAllOpen(3, false));
    EXPECT_FALSE(dealer().checkAllOpen(2, true)) << "column 3 is not the pending one";
    table("c0: Ks Qh; c3: #5c #2d 9d; c6: 4s");
    EXPECT_FALSE(dealer().checkAllOpen(3, true)) << "two face-down cards";
    table("c0: Ks Qh; c6: 4s; w: 3d; s: #Kd");
    EXPECT_TRUE(dealer().checkAllOpen(0, false)) << "the stock and waste are not looked at";
    table("");
    EXPECT_TRUE(dealer().checkAllOpen(0, false));
}

std::set<int> lit(const KlondikeDealer& dealer) {
    std::set<int> out;
    auto collect = [&out](const KlondikeDealer::CardList& cards) {
        for (const auto& card : cards) {
            if (card->getIsPickUp()) {
                out.insert(card->getCardID());
            }
        }
    };
    // Looks through all eight lists of both kinds, beyond the seven columns and five cells in
    // play, so a card lit in the wrong place shows up in the exact set comparison.
    for (int i = 0; i < 8; ++i) {
        collect(dealer.getRowCards(i));
        collect(dealer.getCellCards(i));
    }
    collect(dealer.getDeckCards());
    return out;
}

TEST_F(DealerTest, HintLightsExactlyTheSelection) {
    table("c2: #Kd #Qc 9s 8h 7c; c5: 6h; f1: As; w: 4d 5d@1 Jh@2");
    // Depth counts from the top card, so 1 selects 8h and 7c and leaves the face-up 9s dark. In
    // the colour checks below, index 4 is the 7c and index 2 the 9s.
    EXPECT_TRUE(dealer().setHintForcus(2, 1, false, false));
    EXPECT_EQ(lit(dealer()), (std::set<int>{id("8h"), id("7c")})) << text();
    world().frames(3);
    EXPECT_EQ(column(2)[4]->getPicture(Card::kFaceTag)->getColor(), engine::Color3(150, 255, 200));
    EXPECT_EQ(column(2)[2]->getPicture(Card::kFaceTag)->getColor(), engine::Color3::WHITE);
    EXPECT_TRUE(dealer().setHintForcus(kWaste, 2, true, false)) << "a cell lights its top card";
    EXPECT_TRUE(dealer().setHintForcus(1, 0, true, false));
    EXPECT_TRUE(dealer().setHintForcus(5, 9, false, false)) << "deeper than the column: all of it";
    // Hints add up: a later call does not put out the cards an earlier one lit, so the selections
    // of all four calls are in the set.
    EXPECT_EQ(lit(dealer()), (std::set<int>{id("8h"), id("7c"), id("Jh"), id("As"), id("6h")}))
        << text();
    EXPECT_FALSE(dealer().setHintForcus(0, 0, false, false)) << "empty column";
    EXPECT_FALSE(dealer().setHintForcus(2, 0, true, false)) << "empty foundation";
    EXPECT_FALSE(dealer().setHintForcus(-1, 0, false, false));

    EXPECT_EQ(dealer().resetCardForcus(true), 0);
    EXPECT_TRUE(lit(dealer()).empty()) << text();
    world().frames(3);
    for (const Card* card : {column(2)[4].get(), waste().back().get(), cell(1).back().get()}) {
        EXPECT_EQ(card->getPicture(Card::kFaceTag)->getColor(), engine::Color3::WHITE);
    }
}

TEST_F(DealerTest, ClearingReachesOnlyTheTopCardOfEachCell) {
    table("c0: 9s; w: 4d 5d@1; s: 2c 3c");
    dealer().setHintForcus(kWaste, 0, true, false);
    dealer().openDeck(false, false);  // covers the lit five
    settle();
    dealer().resetCardForcus(true);
    EXPECT_EQ(lit(dealer()), (std::set<int>{id("5d")})) << "still lit under the new top card";
    // replaceCell carries out the move without asking whether it fits, so the three of clubs can
    // go onto the nine of spades just to uncover the five.
    dealer().replaceCell(kWaste, 0, 0, false, true, 0, 0);  // the three goes away
    settle();
    dealer().resetCardForcus(true);
    EXPECT_TRUE(lit(dealer()).empty()) << "cleared once it is the top card again";
}

}  // namespace
}  // namespace klondike::testing
