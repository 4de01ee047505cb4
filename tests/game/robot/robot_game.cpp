/*
 * Runs the whole game in-process and plays it as a finger would. The constructor and relaunch both
 * go through startScene, which hooks the touch driver so that each frame it runs passes through
 * checkedFrame: the session steps, the card partition is checked, and the clock watcher is called.
 * The point methods turn cards, pile pictures and buttons into view pixels, or null when there is
 * nothing to touch, and the gesture methods take those pixels. All of it rests on scene_, a plain
 * pointer that startScene replaces, so a failed start leaves nothing that may be used.
 */
#include "robot_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/events.h"
#include "engine/host_session.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "engine/touch_driver.h"
#include "engine/view.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"
#include "game/cards/card.h"
#include "game/dealer/klondike_dealer.h"
#include "game/overlays/parameter_layer.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "tests/support/scene_start.h"

namespace klondike::robot {

namespace {

// Pixels per design unit; flick and wobble multiply by it because their slides are given in units
// while touches are given in pixels.
constexpr float kContentScale = testing::kTestContentScale;
// An earlier start is on record: the game deals at once (no first-run dialog, no review request).
constexpr int kEarlierStarts = 1;
constexpr int kHoldFrames = 4;  // 0.067 s, past the 0.05 s that makes a touch a drag
constexpr int kDragSteps = 4;
// A flick slides this far before 0.05 s pass; a wobble stays under the 5 units of a drag.
constexpr float kFlickUnits = 20.f;
constexpr float kWobbleUnits = 4.f;
// Dealer children: the pile pictures.
constexpr int kFoundationPicture = KlondikeDealer::kFoundationPictureTag;
constexpr int kStockPicture = KlondikeDealer::kStockPictureTag;
constexpr int kColumnPicture = KlondikeDealer::kColumnPictureTag;
// The narrowest visible strip of a covered card that the robot aims at (design units).
constexpr float kLeastStrip = 2.f;

// Searches the node and then its whole subtree, stopping at the first running action, since a card
// or button deep in the tree can move while its ancestors are still.
bool anyActionIn(const engine::Node& node) {
    if (node.getNumberOfRunningActions() > 0) {
        return true;
    }
    for (const auto& child : node.getChildren()) {
        if (anyActionIn(*child)) {
            return true;
        }
    }
    return false;
}

// A missing child, or one that is not a label, gives "(none)". That equals none of the expected
// texts, so panelBreaches reports it instead of reading through null.
std::string panelText(const ParameterLayer& panel, int tag) {
    const auto* label = dynamic_cast<const engine::Label*>(panel.getChildByTag(tag));
    return label == nullptr ? "(none)" : label->getString();
}

}  // namespace

// Minutes are not carried into hours: 75 gives "1:15" and 3600 gives "60:00".
std::string clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

RobotGame::RobotGame(const GameStart& how) {
    // The setup is kept as a member because relaunch hands the same one to restart.
    setup_.assetRoot = KLONDIKE_PACK_DIR;
    setup_.seed = how.seed;
    setup_.integers = {{"StartUpCount", kEarlierStarts}, {"settingFlag", how.settingFlag}};
    setup_.design = engine::Size(design::kWidth, how.designHeight);
    setup_.viewName = "robot";
    game_ = std::make_unique<testing::TestGame>(setup_, "klondike-robot");
    startScene();
}

void RobotGame::startScene() {
    // A restart makes a new session and driver: the hooks go on each.
    engine::TouchDriver& touches = game_->touches();
    // The driver passes the touch to deliver, or an empty function for a plain frame. The touch
    // goes in before the step, so the frame that follows already works on it.
    touches.runFrame = [this](const engine::TouchDriver::Input& input) {
        if (input) {
            input();
        }
        checkedFrame();
    };
    // Only the beginning and the end of a touch are passed on; the other phases call nothing. Both
    // callbacks are looked up at the moment of the touch, so a caller may set or clear them
    // between touches.
    touches.afterTouch = [this](engine::HostEvent::Kind phase) {
        if (phase == engine::HostEvent::Kind::TouchBegan && onTouchDown) {
            onTouchDown();
        } else if (phase == engine::HostEvent::Kind::TouchEnded && onTouchUp) {
            onTouchUp();
        }
    };
    scene_ = testing::startMainScene(context(), false, false).game;
    // The failure does not stop the test, so the caller has to look for it. The first frame is
    // skipped here because checkedFrame reads the dealer through scene_.
    if (scene_ == nullptr) {
        ADD_FAILURE() << "the game scene was not created";
        return;
    }
    frames(1);
}

// A quit writes the game first, while the old scene still exists; a kill skips that, leaving the
// store as the last save left it. The pointer is cleared before the restart so that it cannot lead
// to the old scene. The callbacks and any partition fault already found carry over to the next
// run.
void RobotGame::relaunch(bool quit) {
    if (quit) {
        scene_->keepGame();
    }
    scene_ = nullptr;
    game_->restart(setup_);
    startScene();
}

RobotGame::~RobotGame() = default;

KlondikeDealer& RobotGame::dealer() {
    return *scene_->getCardDealer();
}

Table RobotGame::table() {
    return readTable(dealer());
}

void RobotGame::frames(int count) {
    game_->touches().frames(count);
}

void RobotGame::checkedFrame() {
    game_->session().step(kFrame);
    // Once a fault is held the check is skipped, so the text names the frame where the trouble
    // began and not a later consequence.
    if (partitionFault_.empty()) {
        const std::vector<std::string> breaches = partitionBreaches(dealer());
        if (!breaches.empty()) {
            partitionFault_ = "frame " + std::to_string(context().stage().frameNumber()) + ": " +
                              breaches.front() + "; " + table().describe();
        }
    }
    if (onClock) {
        onClock(scene_->getElapsedTime());
    }
}

// No running scene, or a transition under way, counts as busy.
bool RobotGame::idle() {
    const engine::Scene* running = context().stage().getRunningScene();
    return running != nullptr && !context().stage().isInTransition() && !anyActionIn(*running);
}

// The limit becomes a whole number of frames, so 10 s gives 600. A game already at rest uses no
// frame, and the test after the loop covers the last frame run.
bool RobotGame::waitIdle(float limit) {
    const int most = static_cast<int>(std::lround(limit / kFrame));
    for (int i = 0; i < most; ++i) {
        if (idle()) {
            return true;
        }
        frames(1);
    }
    return idle();
}

engine::Vec2 RobotGame::pixelOfDealerPoint(engine::Vec2 point) {
    return context().view()->designToPixel(dealer().convertToWorldSpace(point));
}

engine::Vec2 RobotGame::pixelOfNode(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return context().view()->designToPixel(
        node.convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
}

std::optional<engine::Vec2> RobotGame::pickPoint(PileRef pile, int depth) {
    const KlondikeDealer::CardList* cards = nullptr;
    switch (pile.kind) {
        case PileRef::Column:
            cards = &dealer().getRowCards(pile.index);
            break;
        case PileRef::Foundation:
            cards = &dealer().getCellCards(pile.index);
            break;
        case PileRef::Waste:
            cards = &dealer().getCellCards(kWasteCell);
            break;
        case PileRef::Stock:
            return stockPoint();
    }
    const int n = static_cast<int>(cards->size());
    // Only a column can give up a covered card; the other piles offer their top card alone.
    if (depth < 0 || depth >= n || (pile.kind != PileRef::Column && depth > 0)) {
        return std::nullopt;
    }
    // Cards are stored bottom first, with the top card at the back: of 5 cards, depth 0 is index 4
    // and depth 2 is index 2.
    const Card& card = *(*cards)[static_cast<size_t>(n - 1 - depth)];
    engine::Vec2 at = card.getCardPosition();
    if (depth > 0) {
        // The strip of this card that the card lying on it leaves visible: above it when the
        // column grows downwards, below it when it grows upwards (reverse layout).
        const Card& above = *(*cards)[static_cast<size_t>(n - depth)];
        const float halfHeight = card.getBoundingBox().size.height / 2.f;
        const float gap = at.y - above.getCardPosition().y;
        // With the two cards almost on the same spot there is no strip to aim at.
        if (std::fabs(gap) < kLeastStrip) {
            return std::nullopt;
        }
        // Aims at the middle of the strip. With a half height of 40 and the covering card 20
        // lower, the strip runs from 20 to 40 above the centre and the point is 40 - 10 = 30
        // above; with the covering card 20 higher it is -40 + 10 = 30 below.
        at.y += gap > 0.f ? halfHeight - gap / 2.f : -halfHeight - gap / 2.f;
    }
    return pixelOfDealerPoint(at);
}

std::optional<engine::Vec2> RobotGame::dropPoint(PileRef pile) {
    const KlondikeDealer::CardList* cards = nullptr;
    int pictureTag = 0;
    switch (pile.kind) {
        case PileRef::Column:
            cards = &dealer().getRowCards(pile.index);
            pictureTag = kColumnPicture + pile.index;
            break;
        case PileRef::Foundation:
            cards = &dealer().getCellCards(pile.index);
            pictureTag = kFoundationPicture + pile.index;
            break;
        // Cards are never dropped on these two, so the caller gets null.
        case PileRef::Waste:
        case PileRef::Stock:
            return std::nullopt;
    }
    if (!cards->empty()) {
        return pixelOfDealerPoint(cards->back()->getCardPosition());
    }
    const engine::Node* picture = dealer().getChildByTag(pictureTag);
    if (picture == nullptr) {
        return std::nullopt;
    }
    return pixelOfDealerPoint(picture->getPosition());
}

std::optional<engine::Vec2> RobotGame::stockPoint() {
    const auto& deck = dealer().getDeckCards();
    if (!deck.empty()) {
        return pixelOfDealerPoint(deck.back()->getCardPosition());
    }
    const engine::Node* picture = dealer().getChildByTag(kStockPicture);
    if (picture == nullptr) {
        return std::nullopt;
    }
    return pixelOfDealerPoint(picture->getPosition());
}

std::optional<engine::Vec2> RobotGame::menuItemPoint(int menuTag, int itemTag) {
    const engine::Node* menu = scene_->getChildByTag(menuTag);
    // A menu in motion is refused because the point would be out of date by the time the finger
    // lands.
    if (menu == nullptr || anyActionIn(*menu)) {
        return std::nullopt;
    }
    const engine::Node* item = menu->getChildByTag(itemTag);
    if (item == nullptr) {
        return std::nullopt;
    }
    return pixelOfNode(*item);
}

void RobotGame::down(engine::Vec2 pixel) {
    game_->touches().downAtPixel(pixel);
}

void RobotGame::moveTo(engine::Vec2 pixel) {
    game_->touches().moveAtPixel(pixel);
}

void RobotGame::up(engine::Vec2 pixel) {
    game_->touches().upAtPixel(pixel);
}

void RobotGame::tap(engine::Vec2 pixel) {
    game_->touches().tapAtPixel(pixel);
}

void RobotGame::drag(engine::Vec2 from, engine::Vec2 to) {
    game_->touches().dragAtPixel(from, to, 1 + kHoldFrames, kDragSteps);
}

// With no hold, the finger is up after two frames, about 0.033 s, so the touch stays a tap despite
// the slide.
void RobotGame::flick(engine::Vec2 pixel) {
    const float far = kFlickUnits * kContentScale;
    const engine::Vec2 to(pixel.x + far, pixel.y - far);
    down(pixel);
    moveTo(to);
    up(to);
}

// The hold outlasts 0.05 s, so only the shortness of the slide keeps this a tap.
void RobotGame::wobble(engine::Vec2 pixel) {
    const float near = kWobbleUnits * kContentScale;
    const engine::Vec2 to(pixel.x + near, pixel.y + near);
    down(pixel);
    frames(kHoldFrames);
    moveTo(to);
    up(to);
}

int RobotGame::litCards() {
    int lit = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        for (const auto& card : dealer().getRowCards(c)) {
            lit += card->getIsPickUp() ? 1 : 0;
        }
    }
    // The bound is inclusive so that the waste is looked at too.
    for (int cell = 0; cell <= kWasteCell; ++cell) {
        const auto& cards = dealer().getCellCards(cell);
        // The whole condition decides between 1 and 0, and the emptiness test comes first because
        // back() needs a card.
        lit += !cards.empty() && cards.back()->getIsPickUp() ? 1 : 0;
    }
    return lit;
}

std::vector<std::string> RobotGame::panelBreaches() {
    std::vector<std::string> out;
    // Outside play, or with the panel switched off, there is nothing to compare and the result is
    // empty.
    if (scene_->getSceneState() != scene_state::kInPlay || !scene_->getIsShowParam()) {
        return out;
    }
    const ParameterLayer& panel = *scene_->getParameterLayer();
    if (!panel.isVisible()) {
        out.push_back("the panel is hidden");
    }
    // The order must match that of the tags below, as the loop pairs them by index.
    const std::string expected[] = {
        "Time " + clockText(scene_->getElapsedTime()),
        "Score " + std::to_string(scene_->getScore()),
        "Move " + std::to_string(scene_->getPlayMoveCount()),
    };
    const int tags[] = {ParameterLayer::kTagTime, ParameterLayer::kTagScore,
                        ParameterLayer::kTagMove};
    for (int k = 0; k < 3; ++k) {
        const std::string shown = panelText(panel, tags[k]);
        if (shown != expected[k]) {
            out.push_back("the panel shows \"" + shown + "\" for \"" + expected[k] + "\"");
        }
    }
    return out;
}

std::vector<std::string> RobotGame::restingBreaches() {
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // argument.
    return robot::restingBreaches(dealer());
}

}  // namespace klondike::robot
