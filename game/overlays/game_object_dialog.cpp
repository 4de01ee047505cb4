// The two question dialogs: pop-up, hide and the hit test of a touch on their buttons.
#include "engine/action.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/overlays/game_object.h"

namespace klondike {

namespace {

constexpr float kPopUpTime = 0.25f;
constexpr float kEaseRate = 3.f;
// Tag of the hide animation, so that a second answer during it does not start it again.
constexpr int kActionHide = 1;

// What differs between the two dialogs.
struct DialogFacts {
    int tag;
    const char* japanesePicture;
    const char* englishPicture;
    const char* leftLog;
    const char* rightLog;
};

constexpr DialogFacts kSettingFacts{GameObject::kTagSettingDialog, "frm/setting_dialog.png",
                                    "frm/setting_dialog_en.png", "dialog_button_yes",
                                    "dialog_button_no"};
constexpr DialogFacts kReviewFacts{GameObject::kTagReviewDialog, "frm/review_dialog.png",
                                   "frm/review_dialog_en.png", "dialog_button_jump_to_review",
                                   "dialog_button_after"};

}  // namespace

bool GameObject::popUpSettingDialog(bool show) {
    return popUpDialog(Dialog::Setting, show);
}

bool GameObject::popUpReviewDialog(bool show) {
    return popUpDialog(Dialog::Review, show);
}

int8_t GameObject::runSettingDialog(engine::Touch* touch) {
    return runDialog(Dialog::Setting, touch);
}

int8_t GameObject::runReviewDialog(engine::Touch* touch) {
    return runDialog(Dialog::Review, touch);
}

bool GameObject::popUpDialog(Dialog dialog, bool show) {
    const DialogFacts& facts = dialog == Dialog::Setting ? kSettingFacts : kReviewFacts;
    if (show) {
        // A dialog still leaving from an earlier answer gives way to the new one at once.
        removeChildByTag(facts.tag);
        const engine::Size size = engine::ctx().visibleSize();
        const bool japanese = GameManager::getInstance()->getIsJapanese();
        auto* picture =
            engine::Sprite::create(japanese ? facts.japanesePicture : facts.englishPicture);
        picture->setPosition(size.width / 2.f, size.height / 2.f);
        picture->setScale(0.f);
        picture->runAction(
            engine::EaseOut::create(engine::ScaleTo::create(kPopUpTime, 1.f), kEaseRate));
        addChild(picture, 0, facts.tag);
        return true;
    }
    engine::Node* picture = getChildByTag(facts.tag);
    if (picture == nullptr || picture->getActionByTag(kActionHide) != nullptr) {
        return true;
    }
    // The hide takes over from a pop-up that may still be growing.
    picture->stopAllActions();
    auto* hide = engine::Sequence::create(
        {engine::EaseIn::create(engine::ScaleTo::create(kPopUpTime, 0.f), kEaseRate),
         engine::RemoveSelf::create()});
    hide->setTag(kActionHide);
    picture->runAction(hide);
    return true;
}

int8_t GameObject::runDialog(Dialog dialog, engine::Touch* touch) {
    const DialogFacts& facts = dialog == Dialog::Setting ? kSettingFacts : kReviewFacts;
    const engine::View* view = engine::ctx().view();
    const engine::Vec2 point =
        view != nullptr ? view->convertToGL(touch->getLocationInView()) : touch->getLocation();
    engine::Node* picture = getChildByTag(facts.tag);
    if (picture == nullptr) {
        return kAnswerNone;
    }
    if (!picture->getBoundingBox().containsPoint(point)) {
        engine::log("out_of_dialog_area");
        return kAnswerNone;
    }
    // The halves are the screen's; the dialog is centred, so its lower half holds the buttons.
    const engine::Size size = engine::ctx().visibleSize();
    if (point.y > size.height / 2.f) {
        engine::log("in_dialog_area");
        return kAnswerNone;
    }
    if (point.x <= size.width / 2.f) {
        engine::log("%s", facts.leftLog);
        popUpDialog(dialog, false);
        if (dialog == Dialog::Review) {
            GameManager::getInstance()->jumpToReview();
        }
        return kAnswerLeft;
    }
    engine::log("%s", facts.rightLog);
    popUpDialog(dialog, false);
    return kAnswerRight;
}

}  // namespace klondike
