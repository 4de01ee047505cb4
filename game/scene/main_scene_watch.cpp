// The solver on the game in play: the lost-position notice and the deal's number.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "game/scene/position_watch.h"
#include "game/scene/scene_state.h"
#include "game/scene/winnable_deals.h"

namespace klondike {

namespace {

constexpr const char* kFont = "HiraKakuProN-W6";
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr engine::Color3 kBlack{0, 0, 0};

// The notice: two lines on a dark band just above the button bar.
constexpr float kNoticeY = 80.f;
constexpr float kNoticeHeight = 34.f;
constexpr float kNoticeMargin = 8.f;
constexpr uint8_t kNoticeOpacity = 200;
constexpr float kNoticeFontSize = 11.f;
constexpr float kNoticeLineGap = 8.f;
constexpr int kNoticeZ = 1;
constexpr const char* kLostLineEn = "This game can no longer be won.";
constexpr const char* kLostLineJa = "このゲームはもう勝てません。";
// While the moves back are still being searched.
constexpr const char* kAdviceLineEn = "Undo, or start a new game.";
constexpr const char* kAdviceLineJa = "手を戻すか、新しいゲームを始めてください。";
constexpr const char* kUndoOneLineEn = "Undo 1 move, or start a new game.";
constexpr const char* kUndoLineEn = "Undo %d moves, or start a new game.";
constexpr const char* kUndoLineJa = "%d手戻すか、新しいゲームを始めてください。";
// When no earlier position can be won either.
constexpr const char* kDealLostLineEn = "This deal cannot be won.";
constexpr const char* kDealLostLineJa = "このゲームは最初から勝てません。";
constexpr const char* kNewGameLineEn = "Start a new game.";
constexpr const char* kNewGameLineJa = "新しいゲームを始めてください。";

// The deal's number, above the play menu's buttons.
constexpr float kDealNumberY = 215.f;
constexpr float kDealNumberFontSize = 14.f;
constexpr int kDealNumberZ = 3;
// PRIu64 supplies the printf conversion for uint64_t on the platform in use, so the number passed
// in has to keep that type.
constexpr const char* kDealNumberEn = "Deal %" PRIu64;
constexpr const char* kDealNumberJa = "ゲーム番号 %" PRIu64;

}  // namespace

// Winnable deals are stepped first and in every scene state, so that search goes on while the play
// menu is open or no game is in play. The time argument is not used: progress is counted in calls.
void MainScene::watchPosition(float) {
    winnableDeals->step();
    followWinnableDeals();
    if (sceneState == scene_state::kInPlay && !isAutoMode) {
        // Cards still in motion are not read as a position, but a search already started gets its
        // frame below all the same.
        if (cardDealer->isTableAtRest()) {
            positionWatch->follow(*cardDealer, isDrawThree, moveHistory);
        }
        positionWatch->step();
    } else if (sceneState != scene_state::kPlayMenu) {
        // Reached in the remaining states, and also in play while auto mode runs, which empties
        // the notice. With the play menu open neither branch runs, so a lost verdict and its
        // notice stay as they were.
        positionWatch->forget();
    }
    const bool onTable = sceneState == scene_state::kInPlay || sceneState == scene_state::kPlayMenu;
    showLostNotice(onTable ? lostNoticeLines() : std::vector<std::string>{});
}

std::vector<std::string> MainScene::lostNoticeLines() const {
    if (!positionWatch->isLost()) {
        return {};
    }
    const bool japanese = GameManager::getInstance()->getIsJapanese();
    const int moves = positionWatch->undoMoves();
    if (moves == WatchOutcome::kNoneLeft) {
        return {japanese ? kDealLostLineJa : kDealLostLineEn,
                japanese ? kNewGameLineJa : kNewGameLineEn};
    }
    // Stands while the count is still unknown (0). A positive count replaces it: 1 takes the
    // English singular, 3 gives "Undo 3 moves, or start a new game."
    std::string advice = japanese ? kAdviceLineJa : kAdviceLineEn;
    if (moves > 0) {
        // The longest result is the Japanese line: 60 bytes of UTF-8 text, up to 10 digits and the
        // terminator, 71 in all. The English singular has no conversion, and snprintf ignores the
        // extra argument.
        char text[96];
        std::snprintf(text, sizeof text,
                      japanese ? kUndoLineJa : (moves == 1 ? kUndoOneLineEn : kUndoLineEn), moves);
        advice = text;
    }
    return {japanese ? kLostLineJa : kLostLineEn, advice};
}

void MainScene::showLostNotice(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    engine::Node* shown = getChildByTag(kTagLostNotice);
    // watchPosition comes here on each call, so nothing is rebuilt while text and node both match.
    // The node is checked too: if the notice has left the scene by other means, the same text
    // builds it again. A change of language alters the text and so replaces the notice.
    if (text == lostNoticeText && (shown != nullptr) == !lines.empty()) {
        return;
    }
    lostNoticeText = text;
    if (shown != nullptr) {
        removeChildByTag(kTagLostNotice);
    }
    if (lines.empty()) {
        return;
    }
    const engine::Size size = engine::ctx().visibleSize();
    // The band and the lines side by side in one node, so that the lines keep their own opacity.
    auto* holder = engine::Node::create();
    addChild(holder, kNoticeZ, kTagLostNotice);
    auto* band = engine::Sprite::createRect(
        engine::Size(size.width - 2 * kNoticeMargin, kNoticeHeight), kBlack);
    band->setOpacity(kNoticeOpacity);
    band->setPosition(size.width / 2.f, kNoticeY);
    holder->addChild(band);
    for (size_t k = 0; k < lines.size(); ++k) {
        auto* label = engine::Label::create(lines[k], kFont, kNoticeFontSize);
        label->setColor(kWhite);
        // The first line goes to 80 + 8 = 88 and any other to 80 - 8 = 72, so a third line would
        // lie on the second.
        label->setPosition(size.width / 2.f,
                           kNoticeY + (k == 0 ? kNoticeLineGap : -kNoticeLineGap));
        holder->addChild(label);
    }
}

// Each call with a nonzero number adds a new label without looking for one already there;
// kTagDealNumber is the handle for finding it later.
void MainScene::addDealNumberLabel() {
    const uint64_t number = cardDealer->getDealNumber();
    if (number == 0) {
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text,
                  GameManager::getInstance()->getIsJapanese() ? kDealNumberJa : kDealNumberEn,
                  number);
    auto* label = engine::Label::create(text, kFont, kDealNumberFontSize);
    label->setColor(kWhite);
    label->setPosition(engine::ctx().visibleSize().width / 2.f, kDealNumberY);
    addChild(label, kDealNumberZ, kTagDealNumber);
}

}  // namespace klondike
