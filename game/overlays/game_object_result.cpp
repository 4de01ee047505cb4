// The victory banner: two pictures slide in from the sides, a third grows in the middle.
#include "engine/action.h"
#include "engine/context.h"
#include "engine/sprite.h"
#include "game/overlays/game_object.h"

namespace klondike {

namespace {

constexpr const char* kVictoryPicture = "str/victory.png";
constexpr const char* kWinnerPicture = "str/winner.png";
const engine::Rect kBannerTopCut{{0.f, 0.f}, {256.f, 96.f}};
const engine::Rect kBannerBottomCut{{0.f, 176.f}, {256.f, 32.f}};
const engine::Rect kWinnerCut{{0.f, 128.f}, {256.f, 64.f}};

// The banner sits this much higher than its pictures' nominal places.
constexpr int8_t kVictoryOffsetY = -70;
// Nominal rise of the top picture and drop of the bottom one from the middle of the screen.
constexpr float kBannerTopRise = 96.f;
constexpr float kBannerBottomDrop = 48.f;
// Extra gap between the two pictures that belongs to the victory kind.
constexpr float kVictoryGap = 20.f;

constexpr float kSlideInTime = 0.25f;
constexpr float kGrowTime = 0.25f;
constexpr float kEaseRate = 3.f;
constexpr float kStringDelay = 0.2f;
constexpr float kSlideOutTime = 0.5f;

// Action tags, so that an exit is not started twice and a pending picture can be cancelled.
constexpr int kActionShowString = 1;
constexpr int kActionExit = 2;

// Banner pictures that putAwayResult takes away (tag 4 belongs to other games' banners).
constexpr int kFirstExitTag = 1;
constexpr int kLastExitTag = 4;
constexpr int kLastRightwardTag = 2;

}  // namespace

void GameObject::renderResult(int type) {
    resultType = static_cast<int8_t>(type);
    if (type != kResultVictory) {
        return;  // other result kinds belong to other card games
    }
    resultOffsetY = kVictoryOffsetY;
    const engine::Size size = engine::ctx().visibleSize();
    const float offset = static_cast<float>(resultOffsetY);

    auto* top = engine::Sprite::create(kVictoryPicture, kBannerTopCut);
    top->setPosition(-size.width / 2.f, size.height / 2.f + kBannerTopRise - kVictoryGap - offset);
    top->runAction(engine::EaseOut::create(
        engine::MoveBy::create(kSlideInTime, engine::Vec2{size.width, 0.f}), kEaseRate));
    addChild(top, 0, kTagBannerTop);

    auto* bottom = engine::Sprite::create(kVictoryPicture, kBannerBottomCut);
    bottom->setPosition(size.width * 3.f / 2.f,
                        size.height / 2.f - kBannerBottomDrop + kVictoryGap - offset);
    bottom->runAction(engine::EaseOut::create(
        engine::MoveBy::create(kSlideInTime, engine::Vec2{-size.width, 0.f}), kEaseRate));
    addChild(bottom, 0, kTagBannerBottom);

    auto* later = engine::Sequence::create(
        {engine::Delay::create(kStringDelay),
         engine::CallFunc::create([this, type] { renderResultString(type); })});
    later->setTag(kActionShowString);
    runAction(later);
}

void GameObject::renderResultString(int type) {
    if (type != kResultVictory) {
        return;
    }
    const engine::Size size = engine::ctx().visibleSize();
    auto* winner = engine::Sprite::create(kWinnerPicture, kWinnerCut);
    winner->setPosition(size.width / 2.f, size.height / 2.f - static_cast<float>(resultOffsetY));
    winner->setScale(0.f);
    winner->runAction(engine::EaseOut::create(engine::ScaleTo::create(kGrowTime, 1.f), kEaseRate));
    addChild(winner, 0, kTagBannerString);
}

void GameObject::putAwayResult(bool) {
    if (resultType <= 0) {
        return;
    }
    // A banner taken away before its third picture appeared must not get it afterwards.
    stopActionByTag(kActionShowString);
    const float width = engine::ctx().visibleSize().width;
    for (int tag = kFirstExitTag; tag <= kLastExitTag; ++tag) {
        engine::Node* picture = getChildByTag(tag);
        if (picture == nullptr || picture->getActionByTag(kActionExit) != nullptr) {
            continue;
        }
        const float dx = tag <= kLastRightwardTag ? width : -width;
        auto* exit = engine::Sequence::create(
            {engine::EaseIn::create(engine::MoveBy::create(kSlideOutTime, engine::Vec2{dx, 0.f}),
                                    kEaseRate),
             engine::RemoveSelf::create()});
        exit->setTag(kActionExit);
        picture->runAction(exit);
    }
}

}  // namespace klondike
