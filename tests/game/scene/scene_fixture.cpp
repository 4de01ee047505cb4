/*
 * Drives the main game scene through simulated touches and frames, and reads the dealer's piles
 * back for checks. start() builds a game from the chosen settings and keeps its scene; arrange()
 * may then rewrite the card ids before waitForPlay() runs on until play begins, the order
 * startInPlay() follows. Taps and drags go through the game's touch driver, at points worked out
 * from the dealer or a menu. The methods that touch or read the game need start() to have
 * succeeded first. Layouts and failure text share two-character card names such as Ah, which
 * cardNamed() and nameOf() convert to and from ids.
 */
#include "scene_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/view.h"
#include "game/app/control_pictures.h"
#include "game/app/game_manager.h"
#include "game/cards/card_id.h"
#include "game/scene/scene_state.h"
#include "tests/support/pack_without.h"
#include "tests/support/scene_start.h"
#include "tests/support/table_touches.h"

namespace klondike::testing {

namespace {

// The order of both strings is part of the id mapping: a suit's number is its index, and a rank is
// its index plus one.
constexpr const char* kRanks = "A23456789TJQK";
constexpr const char* kSuits = "shcd";
constexpr int kDragSteps = 6;

// Splits on any run of whitespace, so the trailing spaces sortedLayout() leaves add no empty word.
std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

}  // namespace

// Th gives suit index 1 and rank index 9, so cardId(1, 10). A bad name marks the test as failed
// but still returns 0, a usable id, so the caller carries on.
int cardNamed(const std::string& name) {
    const char* r = name.size() == 2 ? std::strchr(kRanks, name[0]) : nullptr;
    const char* s = name.size() == 2 ? std::strchr(kSuits, name[1]) : nullptr;
    if (r == nullptr || s == nullptr) {
        ADD_FAILURE() << "not a card name: " << name;
        return 0;
    }
    return cardId(static_cast<int>(s - kSuits), static_cast<int>(r - kRanks) + 1);
}

std::string nameOf(int id) {
    return std::string{kRanks[rank(id) - 1], kSuits[suit(id)]};
}

// Positions are compared exactly, with no tolerance, so two snapshots match only if the cards rest
// at the very same coordinates.
bool CardState::operator==(const CardState& other) const {
    return id == other.id && up == other.up && rest.x == other.rest.x && rest.y == other.rest.y &&
           slot == other.slot;
}

bool Table::operator==(const Table& other) const {
    return columns == other.columns && foundations == other.foundations && waste == other.waste &&
           stock == other.stock;
}

// Writes one card as name@x,y, with the name in brackets when it is face down and #slot added when
// the slot is not 0: a face-down Ah at 10,20 in slot 2 reads [Ah]@10,20#2.
std::string Table::describe() const {
    std::ostringstream out;
    auto pile = [&out](const char* name, const std::vector<CardState>& cards) {
        out << name << ":";
        for (const CardState& card : cards) {
            const std::string text = nameOf(card.id);
            out << ' ' << (card.up ? text : "[" + text + "]") << '@' << card.rest.x << ','
                << card.rest.y;
            if (card.slot != 0) {
                out << '#' << card.slot;
            }
        }
        out << " | ";
    };
    // These arrays are indexed by pile number, so each needs a name for every column or
    // foundation.
    const char* columnNames[] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6"};
    const char* foundationNames[] = {"f0", "f1", "f2", "f3"};
    for (size_t i = 0; i < columns.size(); ++i) {
        pile(columnNames[i], columns[i]);
    }
    for (size_t i = 0; i < foundations.size(); ++i) {
        pile(foundationNames[i], foundations[i]);
    }
    pile("waste", waste);
    pile("stock", stock);
    return out.str();
}

Layout sortedLayout() {
    // Aces to sevens ordered by rank, then suit; the columns take them layer by layer from the
    // top, so every card lies under cards that go to the foundations before it.
    std::vector<int> low;
    std::vector<int> high;
    for (int r = 1; r <= kKingRank; ++r) {
        for (int s = 0; s < kSuitCount; ++s) {
            (r <= 7 ? low : high).push_back(cardId(s, r));
        }
    }
    Layout layout;
    std::array<std::vector<std::string>, 7> columns;
    size_t next = 0;
    // Column c ends up with c + 1 cards, top first, which uses up the 28 low cards. The first
    // layer gives As, Ah, Ac, Ad, 2s, 2h, 2c to columns 0 to 6; the second starts with 2d in
    // column 1.
    for (int depth = 0; depth < 7; ++depth) {
        for (int column = depth; column < 7; ++column) {
            columns[column].push_back(nameOf(low[next++]));
        }
    }
    for (int column = 0; column < 7; ++column) {
        for (const std::string& name : columns[column]) {
            layout.columns[column] += name + " ";
        }
    }
    // Groups of three, the lowest last off the stock: in draw-three mode it lands on top of the
    // waste; in draw-one mode it comes after the two that wait for it.
    for (size_t group = 0; group < high.size(); group += 3) {
        // The test before the decrement lets an unsigned k run 2, 1, 0 and stop. The first group
        // 8s, 8h, 8c is thus written 8c 8h 8s. Indexing by group + k relies on the count of high
        // cards being a multiple of three, here 24.
        for (size_t k = 3; k-- > 0;) {
            layout.stock += nameOf(high[group + k]) + " ";
        }
    }
    return layout;
}

void SceneTest::TearDown() {
    // The game's asset root can lie inside pack_, so the game is released before the folder.
    game_.reset();
    pack_.reset();
}

// The cast is to a reference, so it throws std::bad_cast if the context holds another kind of
// audio.
engine::RecordingAudio& SceneTest::audio() {
    return dynamic_cast<engine::RecordingAudio&>(context().audio());
}

void SceneTest::start(const SceneStart& how) {
    // A failed ASSERT only returns from this method, so callers that go on to use the scene must
    // check for fatal failures, as startInPlay() does.
    ASSERT_TRUE(
        std::filesystem::exists(std::filesystem::path(KLONDIKE_PACK_DIR) / GameApp::kSpriteSheet))
        << "the stand-in asset pack is missing: build the asset_pack target";

    GameSetup setup;
    if (how.missingPictures.empty()) {
        setup.assetRoot = KLONDIKE_PACK_DIR;
    } else {
        pack_ = std::make_unique<TempDir>("klondike-pack");
        setup.assetRoot =
            packWithout(KLONDIKE_PACK_DIR, pack_->path() / "pack", how.missingPictures).string();
    }
    setup.platform = how.iOS ? engine::Platform::iPhone : engine::Platform::Android;
    setup.language = how.japanese ? engine::Language::Japanese : engine::Language::English;
    setup.seed = how.seed;
    // The optional settings are put in the setup only when asked for; otherwise their keys are
    // left out of it. settingFlag and SoundSetting are always written.
    if (how.startUpCount) {
        setup.integers["StartUpCount"] = *how.startUpCount;
    }
    if (how.reviewDone) {
        setup.flags["reviewDone"] = true;
    }
    setup.integers["settingFlag"] = how.settingFlag;
    setup.integers["SoundSetting"] = how.soundSetting;
    if (how.winnableDeals) {
        setup.flags["WinnableDeals"] = true;
    }
    setup.design = engine::Size(design::kWidth, design::kTallHeight);
    game_.reset();  // the last run goes before the next is made
    game_ = std::make_unique<TestGame>(setup, "klondike-scene");

    expectControlPictureSizes(context().textures());
    const StartedScene started = startMainScene(context(), how.iOS, how.japanese);
    root_ = started.root;
    scene_ = started.game;
    ASSERT_NE(scene_, nullptr);
    frames(1);
}

void SceneTest::startInPlay(const SceneStart& how, const std::optional<Layout>& layout) {
    start(how);
    // The leading colons pick GoogleTest's namespace; a plain testing:: here would mean
    // klondike::testing.
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    // The ids are swapped before play is waited for. Without a layout the cards stay as the game
    // dealt them.
    if (layout) {
        arrange(*layout);
    }
    waitForPlay();
}

void SceneTest::frames(int count) {
    game_->touches().frames(count);
}

void SceneTest::advance(float seconds) {
    game_->touches().advance(seconds);
}

void SceneTest::waitForPlay(float limit) {
    // The testing:: prefix reaches the free function, which the member of the same name would
    // otherwise hide. The point helpers below do the same.
    if (!testing::waitForPlay(game_->touches(), *scene_, limit)) {
        FAIL() << "play did not start; state " << int(scene_->getSceneState());
    }
}

void SceneTest::down(engine::Vec2 at) {
    game_->touches().down(at);
}

void SceneTest::move(engine::Vec2 at) {
    game_->touches().move(at);
}

void SceneTest::up(engine::Vec2 at) {
    game_->touches().up(at);
}

// Does not settle afterwards, so a caller that needs the result must let frames pass, as
// tapColumn() does through settle().
void SceneTest::tapAt(engine::Vec2 at) {
    game_->touches().tap(at);
}

void SceneTest::drag(engine::Vec2 from, engine::Vec2 to, float hold) {
    engine::TouchDriver& touches = game_->touches();
    // One is added to the frames of the hold, so a hold that comes to zero frames still passes 1.
    touches.dragAtPixel(touches.pixelOf(from), touches.pixelOf(to),
                        1 + engine::TouchDriver::framesIn(hold), kDragSteps);
    settle();
}

engine::Vec2 SceneTest::columnCardPoint(int column, int depth) {
    // Depth counts down from the top card, which is 0. A missing card fails the test without
    // stopping it, as ASSERT cannot be used in a method that returns a value; the zero point then
    // stands in for the answer.
    const std::optional<engine::Vec2> at = testing::columnCardPoint(dealer(), column, depth);
    EXPECT_TRUE(at) << "column " << column << " has no card " << depth << " below its top";
    return at.value_or(engine::Vec2::ZERO);
}

engine::Vec2 SceneTest::foundationPoint(int cell) {
    return testing::foundationPoint(dealer(), cell);
}

engine::Vec2 SceneTest::wastePoint() {
    const std::optional<engine::Vec2> at = testing::wastePoint(dealer());
    EXPECT_TRUE(at) << "the waste is empty";
    return at.value_or(engine::Vec2::ZERO);
}

engine::Vec2 SceneTest::stockPoint() {
    return testing::stockPoint(dealer());
}

engine::Vec2 SceneTest::columnDropPoint(int column) {
    return testing::columnDropPoint(dealer(), column);
}

void SceneTest::tapColumn(int column, int depth) {
    tapAt(columnCardPoint(column, depth));
    settle();
}

void SceneTest::tapWaste() {
    advance(0.15f);  // a card just dealt is still on its way to the waste
    tapAt(wastePoint());
    settle();
}

void SceneTest::tapFoundation(int cell) {
    tapAt(foundationPoint(cell));
    settle();
}

void SceneTest::touchStock() {
    tapAt(stockPoint());
}

void SceneTest::dragColumn(int column, int depth, engine::Vec2 to) {
    drag(columnCardPoint(column, depth), to);
}

void SceneTest::dragWaste(engine::Vec2 to) {
    // The same wait as in tapWaste(), for a card still on its way.
    advance(0.15f);
    drag(wastePoint(), to);
}

void SceneTest::dragFoundation(int cell, engine::Vec2 to) {
    drag(foundationPoint(cell), to);
}

void SceneTest::pressBarButton(int tag) {
    pressMenuItem(MainScene::kTagActionMenu, tag);
}

void SceneTest::pressMenuItem(int menuTag, int itemTag) {
    engine::Node* menu = scene_->getChildByTag(menuTag);
    ASSERT_NE(menu, nullptr) << "no menu " << menuTag;
    engine::Node* item = menu->getChildByTag(itemTag);
    ASSERT_NE(item, nullptr) << "no item " << itemTag << " in menu " << menuTag;
    // The item's position is relative to its menu, so the menu converts it to world space. The tap
    // is not followed by settle().
    tapAt(menu->convertToWorldSpace(item->getPosition()));
}

// Changes only the ids of cards already dealt, never the pile sizes. A text may name fewer cards
// than its pile holds, but not more; a star or an unnamed place gets any card left over.
void SceneTest::arrange(const Layout& layout) {
    std::array<std::vector<int>, 7> columns;  // top first; -1 for any card
    std::vector<int> stock;                   // top first
    std::set<int> named;
    auto read = [&named](const std::string& text, std::vector<int>& out) {
        for (const std::string& word : tokens(text)) {
            if (word == "*") {
                out.push_back(-1);
                continue;
            }
            const int id = cardNamed(word);
            // A card named twice fails the test, but both places still receive the id.
            EXPECT_TRUE(named.insert(id).second) << "named twice: " << word;
            out.push_back(id);
        }
    };
    // Every column and the stock are read before any id is handed out, or nextFree() could give
    // away a card that a later pile names.
    for (int c = 0; c < 7; ++c) {
        read(layout.columns[c], columns[c]);
    }
    read(layout.stock, stock);
    int free = 0;
    // Gives the lowest id not yet used and marks it as taken. The counter only climbs, which is
    // enough because ids are never given back.
    auto nextFree = [&named, &free] {
        while (named.count(free) != 0) {
            ++free;
        }
        named.insert(free);
        return free;
    };
    for (int c = 0; c < 7; ++c) {
        const auto& cards = dealer().getRowCards(c);
        ASSERT_LE(columns[c].size(), cards.size()) << "column " << c;
        for (size_t depth = 0; depth < cards.size(); ++depth) {
            const int id = depth < columns[c].size() ? columns[c][depth] : -1;
            // The top card is last in the dealer's list while the text starts with it. In a column
            // of three, "Ah *" puts Ah at index 2 and free cards at 1 and 0.
            cards[cards.size() - 1 - depth]->setCardID(id >= 0 ? id : nextFree());
        }
    }
    const auto& deck = dealer().getDeckCards();
    ASSERT_LE(stock.size(), deck.size());
    for (size_t k = 0; k < deck.size(); ++k) {
        const int id = k < stock.size() ? stock[k] : -1;
        deck[deck.size() - 1 - k]->setCardID(id >= 0 ? id : nextFree());
    }
}

// Copies the values out of the cards, so a table taken before a move can be compared with one
// taken after it.
Table SceneTest::table() {
    auto states = [](const KlondikeDealer::CardList& cards) {
        std::vector<CardState> out;
        for (const auto& card : cards) {
            out.push_back(CardState{card->getCardID(), card->getFaceSide(), card->getCardPosition(),
                                    card->getPlayPos()});
        }
        return out;
    };
    Table t;
    for (int c = 0; c < 7; ++c) {
        t.columns[c] = states(dealer().getRowCards(c));
    }
    for (int f = 0; f < 4; ++f) {
        t.foundations[f] = states(dealer().getCellCards(f));
    }
    // The waste sits in the same cell lists as the foundations, which are cells 0 to 3.
    t.waste = states(dealer().getCellCards(kWasteCell));
    t.stock = states(dealer().getDeckCards());
    return t;
}

int SceneTest::foundationCards() {
    int count = 0;
    for (int f = 0; f < 4; ++f) {
        count += static_cast<int>(dealer().getCellCards(f).size());
    }
    return count;
}

// Plays greedily until all but the given number of cards are on the foundations. Each step taps
// one column card, or else the waste, or else touches the stock. Cards are never moved between
// columns on purpose, so the deal must be one that yields to this, as sortedLayout() is arranged
// to.
void SceneTest::playOut(int leave) {
    constexpr int kMaxSteps = 400;
    const int target = kCardCount - leave;
    // The step limit ends a game that keeps going through the stock without progress.
    for (int step = 0; step < kMaxSteps && foundationCards() < target; ++step) {
        bool moved = false;
        for (int c = 0; c < 7 && !moved; ++c) {
            const auto& cards = dealer().getRowCards(c);
            if (cards.empty() || !cards.back()->getFaceSide()) {
                continue;
            }
            const bool king = dealer().checkRowBackIsKing(c, 0, false);
            // The dealer is asked first where the card would go, and the tap is made only if the
            // answer passes isCellResult().
            if (isCellResult(dealer().searchCell(c, 0, false, king))) {
                tapColumn(c);
                moved = true;
            }
        }
        if (moved) {
            continue;
        }
        const auto& waste = dealer().getCellCards(kWasteCell);
        if (!waste.empty()) {
            const bool king = dealer().checkRowBackIsKing(kWasteCell, 0, true);
            if (isCellResult(dealer().searchCell(kWasteCell, 0, true, king))) {
                tapWaste();
                continue;
            }
        }
        // With both piles empty and no column card to play, touching the stock cannot help, so the
        // test stops here and prints the table.
        ASSERT_FALSE(waste.empty() && dealer().getDeckCards().empty()) << table().describe();
        touchStock();
        advance(0.12f);
    }
    // Fails when the steps ran out, and also when more cards than the target were already up at
    // the start.
    ASSERT_EQ(foundationCards(), target) << table().describe();
}

bool SceneTest::logged(const Strings& lines, const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Looks only at the dealer's direct children and passes over those that are not sprites.
int SceneTest::dealerSpritesNamed(const std::string& frame) {
    int count = 0;
    for (const auto& child : dealer().getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            count += sprite->pictureName() == frame ? 1 : 0;
        }
    }
    return count;
}

}  // namespace klondike::testing
