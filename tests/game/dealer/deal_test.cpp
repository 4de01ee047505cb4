// The shuffle and the deal on the engine's clock, retries, and clearing the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "dealer_fixture.h"
#include "engine/random.h"

namespace klondike::testing {
namespace {

using Deal = std::array<int, 52>;

// The picture numbers of the table, in dealing order (columns left to right, bottom up, then the
// stock from the bottom).
Deal dealtPictures(const KlondikeDealer& dealer) {
    // A picture number is the card ID plus one, so IDs 0 to 51 become 1 to 52, the same numbering
    // and order as getSavedDeal, which lets the two be compared place by place.
    Deal out{};
    size_t k = 0;
    for (int c = 0; c < 7; ++c) {
        for (const auto& card : dealer.getRowCards(c)) {
            out[k++] = card->getCardID() + 1;
        }
    }
    for (const auto& card : dealer.getDeckCards()) {
        out[k++] = card->getCardID() + 1;
    }
    return out;
}

TEST_F(DealerTest, EveryColumnTopCardLandsAt095Seconds) {
    // The top card of column c has index c, so its wait is (7 - c + c) x 0.1 = 0.7 s whatever the
    // column. With 0.25 s of travel all seven land together on frame 57, at 60 frames a second.
    deal();
    const engine::Vec2 start = dealer().getAnchorPos(KlondikeDealer::kDealStartAnchor);
    // Column 0 waits 0.7 s; column 6's bottom card 0.1 s.
    world().frames(41);
    EXPECT_EQ(column(0)[0]->getPosition(), start) << "still waiting before 0.7 s";
    EXPECT_EQ(column(6)[0]->getPosition(), column(6)[0]->getCardPosition())
        << "column 6's bottom card started at 0.1 s";
    EXPECT_EQ(column(6)[6]->getPosition(), start) << "column 6's top waits 0.7 s too";
    world().frames(15);  // 0.933 s
    for (int c = 0; c < 7; ++c) {
        EXPECT_NE(column(c)[static_cast<size_t>(c)]->getPosition(),
                  column(c)[static_cast<size_t>(c)]->getCardPosition())
            << "column " << c << " top card not there yet";
    }
    world().frames(1);  // 0.95 s
    for (int c = 0; c < 7; ++c) {
        for (const auto& card : column(c)) {
            EXPECT_EQ(card->getPosition(), card->getCardPosition())
                << "column " << c << " has landed: " << pointText(card->getPosition());
        }
    }
}

TEST_F(DealerTest, EachDealtCardStartsAfterItsOwnDelay) {
    // Card i of column c starts after (7 - c + i) x 0.1 s and lands 0.25 s later.
    for (int c : {0, 3, 6}) {
        for (int i = 0; i <= c; ++i) {
            SCOPED_TRACE("column " + std::to_string(c) + " card " + std::to_string(i));
            start(kShortScreen, kNormal);
            deal();
            const Card* card = column(c)[static_cast<size_t>(i)].get();
            // One tenth of a second is 6 frames. Card 2 of column 3 starts at (7 - 3 + 2) x 6 =
            // 36: after 35 frames it still lies at the start, after 50 it is on its way, and on
            // frame 51 it lands.
            const int startFrame = (7 - c + i) * 6;
            world().frames(startFrame - 1);
            EXPECT_EQ(card->getPosition(), dealer().getAnchorPos(3));
            world().frames(15);
            EXPECT_NE(card->getPosition(), card->getCardPosition());
            world().frames(1);
            EXPECT_EQ(card->getPosition(), card->getCardPosition());
        }
    }
}

TEST_F(DealerTest, StockComesInFromItsOwnSide) {
    for (int mode : {kNormal, kLeftHanded}) {
        start(kShortScreen, mode);
        deal();
        // The stock starts beyond the screen edge on its own side: left of zero in left-handed
        // mode, past the right edge otherwise.
        const float x = mode == kLeftHanded ? -45.0f : 365.0f;
        EXPECT_EQ(stock().back()->getPosition(), engine::Vec2(x, 369)) << "mode " << mode;
        world().frames(14);
        EXPECT_NE(stock().back()->getPosition(), stock().back()->getCardPosition());
        world().frames(1);
        EXPECT_EQ(stock().back()->getPosition(), dealer().getAnchorPos(2)) << "lands at 0.25 s";
    }
}

TEST_F(DealerTest, NewDealDrawsFiftyTwoNumbersAndRetryNone) {
    // Laying out the dealer may have used the source already, so the counter is cleared to measure
    // the deal alone: one number for each of the 52 places, the last one included.
    context().random().resetCalls();
    dealAndSettle();
    EXPECT_EQ(context().random().calls(), 52u);
    const Deal first = dealtPictures(dealer());
    Deal sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int n = 1; n <= 52; ++n) {
        EXPECT_EQ(sorted[static_cast<size_t>(n - 1)], n) << "a permutation of 1..52";
    }
    for (size_t k = 0; k < 52; ++k) {
        EXPECT_EQ(dealer().getSavedDeal()[k], first[k]) << "saved in dealing order, place " << k;
    }

    // A game is played a little, then dealt again from the saved order.
    dealer().openDeck(true, false);
    // Moves column 6's top card onto column 0, so together with the draw the piles no longer match
    // the dealing order, and the retry has to take it from the saved deal.
    dealer().replaceCell(6, 0, 0, false, false, 0, 0);
    settle();
    dealer().putAwayAllCard(true);
    // The last cards are gone at 0.95 s, so one second clears the table before the next deal.
    world().run(1.0f);
    context().random().resetCalls();
    dealAndSettle(true);
    EXPECT_EQ(context().random().calls(), 0u) << "a retry shuffles nothing";
    EXPECT_EQ(dealtPictures(dealer()), first) << "the same 52 picture numbers";
    for (int c = 0; c < 7; ++c) {
        for (int i = 0; i <= c; ++i) {
            const Card* card = column(c)[static_cast<size_t>(i)].get();
            EXPECT_EQ(card->getPosition(), dealer().columnCardPosition(c, i, false));
            EXPECT_EQ(card->getFaceSide(), i == c);
        }
    }
    EXPECT_TRUE(waste().empty());
    EXPECT_EQ(pileIntegrity(dealer()), "");

    // A new deal is a different one.
    dealAndSettle();
    EXPECT_NE(dealtPictures(dealer()), first);
}

TEST_F(DealerTest, SeededDealsRepeat) {
    start(kShortScreen, kNormal, 20240601);
    deal();
    const Deal a = dealtPictures(dealer());
    // Screen height and layout mode both change while the seed stays, so a deal that depended on
    // either would differ here.
    start(kTallScreen, kReverse, 20240601);
    deal();
    EXPECT_EQ(dealtPictures(dealer()), a) << "the seed alone decides the deal";
    start(kShortScreen, kNormal, 20240602);
    deal();
    EXPECT_NE(dealtPictures(dealer()), a);
}

// The shuffle takes r mod (numbers left) from the source and removes that number.
TEST_F(DealerTest, ShuffleDrawsFromTheRandomSourceInOrder) {
    start(kShortScreen, kNormal, 77);
    engine::Random reference;
    reference.seed(77);
    std::vector<int> left;
    for (int n = 1; n <= 10; ++n) {
        left.push_back(n);
    }
    std::vector<int> expected;
    for (int k = 0; k < 10; ++k) {
        // With ten numbers left, r = 23 gives index 3 and takes the 4, and the next draw is taken
        // modulo 9. The erase keeps the rest in order, and filling the gap with the last number
        // instead would produce a different deal. Nothing may draw from the world's source before
        // stockShuffle, or the two sequences drift apart.
        const size_t j = reference.next() % left.size();
        expected.push_back(left[j]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(j));
    }
    int out[10] = {};
    dealer().stockShuffle(10, out, -1);
    EXPECT_EQ(std::vector<int>(out, out + 10), expected);
    EXPECT_EQ(std::vector<int>(dealer().getSavedDeal(), dealer().getSavedDeal() + 10), expected);
}

TEST_F(DealerTest, DealClearsTheExceptionalCase) {
    // The queen cannot go onto the king because both are spades, so with the stock used up the
    // third step has to be a turn-back.
    table("s: Ks; w: Qs");
    dealer().autoPlace(true);  // draws the king
    settle();
    dealer().autoPlace(true);  // the king goes to an empty column
    settle();
    dealer().autoPlace(true);  // the queen fits nowhere: the waste is turned back
    ASSERT_TRUE(dealer().getIsExceptionalCase()) << text();
    dealer().putAwayAllCard(true);
    world().run(1.0f);
    deal();
    EXPECT_FALSE(dealer().getIsExceptionalCase());
}

TEST_F(DealerTest, PutAwaySendsEveryCardOffTheRightEdge) {
    table("c0: Ks; c3: #2c 9h; f1: Ah; w: 4c; s: 8d 9d");
    dealer().putAwayAllCard(true);
    const engine::Vec2 away(340, 369);
    // The stock goes at once, column 3 after 0.4 s, cells like their columns, column 0 last.
    world().frames(15);
    EXPECT_EQ(stock()[0]->getParent(), nullptr) << "stock removed at 0.25 s";
    EXPECT_EQ(column(0)[0]->getParent(), &dealer());
    // Column 3 waits 24 frames and travels 15. The 15 frames already run are taken off, which
    // brings the total to 39, or 0.65 s.
    world().frames(24 + 15 - 15);  // 0.65 s
    EXPECT_EQ(column(3)[1]->getParent(), nullptr) << "column 3 removed at 0.65 s";
    EXPECT_EQ(cell(1)[0]->getParent(), &dealer()) << "foundation 1 waits 0.6 s";
    world().frames(15);  // 0.9 s
    EXPECT_EQ(cell(1)[0]->getParent(), nullptr);
    EXPECT_EQ(waste()[0]->getParent(), nullptr) << "the waste (cell 4) waits 0.3 s";
    EXPECT_EQ(column(0)[0]->getParent(), &dealer());
    world().frames(3);  // 0.95 s
    EXPECT_EQ(column(0)[0]->getParent(), nullptr);
    EXPECT_EQ(column(0)[0]->getPosition(), away);
    // Removal from the scene and removal from the lists are separate: putAwayAllCard only takes
    // the nodes off the dealer, and reset empties the piles and the move count.
    EXPECT_EQ(column(0).size(), 1u) << "the lists keep their cards until reset";
    dealer().reset(true);
    EXPECT_TRUE(column(0).empty());
    EXPECT_TRUE(stock().empty());
    EXPECT_TRUE(cell(1).empty());
    EXPECT_EQ(dealer().getMoveCount(), 0);
}

TEST_F(DealerTest, PutAwayWaitsForTheStockInLeftHandedMode) {
    start(kShortScreen, kLeftHanded);
    table("c6: Ks; s: 8d");
    dealer().putAwayAllCard(true);
    // Here the stock waits 0.6 s, 36 frames, before its 15 frames of travel, so it is still on the
    // table after 50 and gone after 51. In normal mode it leaves without a wait.
    world().frames(36 + 14);
    EXPECT_EQ(stock()[0]->getParent(), &dealer());
    world().frames(1);
    EXPECT_EQ(stock()[0]->getParent(), nullptr) << "0.6 s + 0.25 s";
    EXPECT_EQ(column(6)[0]->getParent(), nullptr) << "column 6 goes after 0.1 s";
}

TEST_F(DealerTest, ResetReleasesTheCards) {
    dealAndSettle();
    // Adds a reference of its own, so the card outlives reset and its count can still be read. A
    // count above two after the put-away would mean that something besides the pile still holds
    // the card.
    engine::RefPtr<Card> kept = column(6).back();
    dealer().putAwayAllCard(true);
    world().run(1.0f);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->referenceCount(), 2u) << "the pile and this test";
    dealer().reset(true);
    EXPECT_EQ(kept->referenceCount(), 1u) << "only this test";
    // One more frame shows that no release was still pending, which would take away the test's own
    // reference.
    world().frames(1);
    EXPECT_EQ(kept->referenceCount(), 1u);
}

}  // namespace
}  // namespace klondike::testing
