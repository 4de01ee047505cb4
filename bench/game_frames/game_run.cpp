/*
 * Drives a launched game through its touch driver: drag, tap, advance and frame end up in the
 * runFrame hook, which steps the session, draws the stage and stores both times when recording is
 * on. The card helpers work on the dealer of the current scene, so they need a launch that
 * succeeded. A scripted win gives the dealt cards new IDs first, waits for play, then sends cards
 * up one by one, with a settling time after each move so that the next decision sees its result.
 */
#include "bench/game_frames/game_run.h"

#include <benchmark/benchmark.h>

#include "engine/sprite.h"
#include "game/cards/card_id.h"
#include "game/scene/scene_state.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"
#include "tests/support/table_touches.h"

namespace bench {

namespace {

using klondike::KlondikeDealer;

// The same seed for every run, so that repeated runs of a phase start from the same random
// sequence.
constexpr uint64_t kSeed = 7;
// A start counter that is neither the first start (layout question) nor a review start.
constexpr int kStartUpCount = 3;
constexpr float kDragHoldSeconds = 0.1f;

}  // namespace

GameRun::GameRun(int settingFlag, const std::string& pictureCache) {
    const bool asWindow = !pictureCache.empty();
    if (asWindow) {
        fonts_.prepare();
    }
    klondike::testing::GameSetup setup;
    setup.assetRoot = KLONDIKE_PACK_DIR;
    setup.seed = kSeed;
    setup.integers = {{"StartUpCount", kStartUpCount}, {"settingFlag", settingFlag}};
    setup.frame = engine::Size(kFrameWidth, kFrameHeight);
    setup.viewName = klondike::GameApp::kViewName;
    world_ = std::make_unique<klondike::testing::TestGame>(setup, "klondike-bench");
    world_->context().setFontBackend(&fontBackend_);
    // Every frame the driver runs comes through here and draws into target_, which is made only
    // after a successful launch. When error() is set there is no target, and no frame may be run.
    touches().runFrame = [this](const engine::TouchDriver::Input& input) { timedFrame(input); };
    if (!world_->session().launch(klondike::createGameApp())) {
        error_ = "the application did not start";
        return;
    }
    target_ = std::make_unique<engine::OffscreenTarget>(fonts_, kFrameWidth, kFrameHeight);
    if (asWindow) {
        pictures_ = std::make_unique<engine::PictureDiskCache>(pictureCache);
        target_->pictures().setDiskCache(pictures_.get());
        target_->renderer().setIncremental(true);
        target_->pictures().setBackground(true);
    }
}

// The target goes first: it draws with fonts_ and holds a raw pointer to pictures_, and both are
// still alive here because members are destroyed after this body.
GameRun::~GameRun() {
    target_.reset();
    world_.reset();
}

// Draws the stage again, without stepping it, into a new target that has no earlier frame and no
// disk cache, then compares all pixels. It bypasses timedFrame, so it adds nothing to the recorded
// times.
std::string GameRun::checkLastFrame() {
    engine::OffscreenTarget whole(fonts_, kFrameWidth, kFrameHeight);
    whole.render(world_->context().stage());
    return whole.pixels() == target_->pixels() ? "" : "the last frame differs from a whole drawing";
}

// The cost of the input counts as update time, together with the step. Each step advances the game
// by the same kFrame however long the frame took. Both lists grow together, so index i is the same
// frame in update and draw.
void GameRun::timedFrame(const engine::TouchDriver::Input& input) {
    const Clock::time_point start = Clock::now();
    if (input) {
        input();
    }
    world_->session().step(engine::TouchDriver::kFrame);
    const Clock::time_point stepped = Clock::now();
    target_->render(world_->context().stage());
    benchmark::DoNotOptimize(target_->pixels().data());
    const Clock::time_point drawn = Clock::now();
    if (times_ != nullptr) {
        times_->update.push_back(msBetween(start, stepped));
        times_->draw.push_back(msBetween(stepped, drawn));
    }
}

bool GameRun::waitForPlay() {
    return klondike::testing::waitForPlay(touches(), *scene());
}

void GameRun::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    touches().dragAtPixel(touches().pixelOf(from), touches().pixelOf(to),
                          1 + engine::TouchDriver::framesIn(kDragHoldSeconds), steps);
    advance(kMoveSettleSeconds);
}

// Named IDs must be distinct, below kCardCount, and each must have a dealt card to land on;
// otherwise the unnamed IDs run out before the cards do.
void GameRun::arrange(const std::array<std::vector<int>, 7>& columns,
                      const std::vector<int>& stock) {
    std::vector<bool> named(klondike::kCardCount, false);
    for (const auto& column : columns) {
        for (int id : column) {
            if (id >= 0) {
                named[id] = true;
            }
        }
    }
    for (int id : stock) {
        named[id] = true;
    }
    int free = 0;
    // Returns the wanted ID at position k, or else the lowest ID not yet used. free only moves
    // forward, and marking the ID keeps it from being given twice.
    auto pick = [&](const std::vector<int>& wanted, size_t k) {
        if (k < wanted.size() && wanted[k] >= 0) {
            return wanted[k];
        }
        while (named[free]) {
            ++free;
        }
        named[free] = true;
        return free;
    };
    for (int c = 0; c < 7; ++c) {
        const auto& cards = dealer().getRowCards(c);
        for (size_t depth = 0; depth < cards.size(); ++depth) {
            // The top card is the last element, so depth 0 is the back: in a column of four,
            // depths 0 to 3 are indices 3 to 0.
            cards[cards.size() - 1 - depth]->setCardID(pick(columns[c], depth));
        }
    }
    const auto& deck = dealer().getDeckCards();
    for (size_t k = 0; k < deck.size(); ++k) {
        deck[deck.size() - 1 - k]->setCardID(pick(stock, k));
    }
}

int GameRun::foundationCards() {
    int count = 0;
    for (int f = 0; f < klondike::kFoundationCount; ++f) {
        count += static_cast<int>(dealer().getCellCards(f).size());
    }
    return count;
}

// Each step either sends one card up or touches the stock, which also turns the waste back when
// the stock is empty. With both empty nothing more can come, so it gives up; kMaxSteps ends a
// stock that goes round without a playable card. A later call with a smaller leave carries on from
// the same table.
bool GameRun::playOut(int leave) {
    constexpr int kMaxSteps = 400;
    const int target = klondike::kCardCount - leave;
    for (int step = 0; step < kMaxSteps && foundationCards() < target; ++step) {
        if (playOneToFoundation()) {
            continue;
        }
        if (dealer().getDeckCards().empty() &&
            dealer().getCellCards(klondike::kWasteCell).empty()) {
            return false;
        }
        tap(dealer().getAnchorPos(KlondikeDealer::kStockAnchor));
        advance(0.12f);
    }
    return foundationCards() == target;
}

int GameRun::particles() {
    int count = 0;
    for (const auto& child : dealer().getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            // rfind from position 0 can match only at the start, so this is a prefix test.
            count += sprite->pictureName().rfind("particle_", 0) == 0 ? 1 : 0;
        }
    }
    return count;
}

// Columns are tried from left to right before the waste, and at most one card moves per call.
// False means that nothing could go up and the table was not touched.
bool GameRun::playOneToFoundation() {
    for (int c = 0; c < klondike::kColumnCount; ++c) {
        const auto& cards = dealer().getRowCards(c);
        if (cards.empty() || !cards.back()->getFaceSide()) {
            continue;
        }
        const bool king = dealer().checkRowBackIsKing(c, 0, false);
        if (klondike::isCellResult(dealer().searchCell(c, 0, false, king))) {
            tap(cards.back()->getCardPosition());
            advance(kMoveSettleSeconds);
            return true;
        }
    }
    const int waste = klondike::kWasteCell;
    if (dealer().getCellCards(waste).empty()) {
        return false;
    }
    const bool king = dealer().checkRowBackIsKing(waste, 0, true);
    if (!klondike::isCellResult(dealer().searchCell(waste, 0, true, king))) {
        return false;
    }
    advance(0.15f);  // a card just dealt is still on its way to the waste
    // The position is read after the wait, so the tap aims at where the card is by then.
    tap(dealer().getCellCards(waste).back()->getCardPosition());
    advance(kMoveSettleSeconds);
    return true;
}

// The 28 low cards fill the columns exactly (7 + 6 + ... + 1). The first layer, the column tops,
// takes the four aces and three twos; the next layer begins with the last two.
void arrangeWinnable(GameRun& run) {
    std::vector<int> low;
    std::vector<int> high;
    for (int r = klondike::kAceRank; r <= klondike::kKingRank; ++r) {
        for (int s = 0; s < klondike::kSuitCount; ++s) {
            (r <= 7 ? low : high).push_back(klondike::cardId(s, r));
        }
    }
    std::array<std::vector<int>, 7> columns;
    size_t next = 0;
    for (int depth = 0; depth < 7; ++depth) {
        for (int column = depth; column < 7; ++column) {
            columns[column].push_back(low[next++]);
        }
    }
    std::vector<int> stock;
    for (size_t group = 0; group < high.size(); group += 3) {
        // Each group is stored in reverse: high[2], high[1], high[0]. Drawn three at a time,
        // high[0] comes out last and lies on top of the waste.
        for (size_t k = 3; k-- > 0;) {
            stock.push_back(high[group + k]);
        }
    }
    run.arrange(columns, stock);
}

}  // namespace bench
