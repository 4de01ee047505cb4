/*
 * Shows a single scene that exercises sprites, sheet frames, actions, labels and a timer without
 * any game logic. launch() sets up the view, loads the sheet, builds the scene and hands it to the
 * stage; after that the turning card and the clock run on their own. Going to the background
 * pauses that same stage, and coming back resumes it.
 */
#include "desktop/showcase_app.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/actions_compose.h"
#include "engine/actions_instant.h"
#include "engine/actions_motion.h"
#include "engine/context.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "game/app/design.h"

namespace klondike::desktop {

namespace {

constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr float kContentScale = 2.0f;
constexpr const char* kBackground = "bg/back_ground1.jpg";
constexpr const char* kFont = "HiraKakuProN-W6";
constexpr const char* kSuits = "shcd";
constexpr int kRanks = 13;
constexpr float kCardScale = 0.5f;  // 50 x 75 units
constexpr float kFanStep = 20.0f;   // between cards of a row, units
constexpr float kRowStep = 84.0f;   // between rows, units
constexpr float kTurnSeconds = 1.0f;
constexpr float kClockInterval = 1.0f;

// Suit letter and two-digit rank, so 's' and 1 give "s01.png".
std::string frameName(char suit, int rank) {
    char name[16];
    std::snprintf(name, sizeof(name), "%c%02d.png", suit, rank);
    return name;
}

}  // namespace

bool ShowcaseApp::launch() {
    engine::Context& context = engine::ctx();
    engine::View* view = context.view();
    // A view that the context already holds is kept; one is made only when there is none.
    if (view == nullptr) {
        context.setView(std::make_unique<engine::View>("Klondike"));
        view = context.view();
    }
    view->setAnimationInterval(kFrameInterval);
    const engine::Size frame = view->getFrameSize();
    view->setContentScaleFactor(kContentScale);
    // The width in units is fixed and the height follows the frame's shape, so a 720x1280 frame is
    // 16/9 as high as wide. The visible size read below depends on this call.
    view->setDesignResolutionSize(design::kWidth, frame.height * design::kWidth / frame.width);
    // Must come before the cards, which are looked up by frame name.
    context.frames().addFramesFromFile(kSpriteSheet);

    engine::Scene* scene = engine::Scene::create();
    const engine::Size size = view->getVisibleSize();
    engine::Sprite* felt = engine::Sprite::create(kBackground);
    felt->setPosition(size.width / 2, size.height / 2);
    scene->addChild(felt, -1);

    // Four fanned rows, one suit each, from the ace on the left.
    const float left = (size.width - (kRanks - 1) * kFanStep) / 2;
    const float top = size.height - 150.0f;
    for (int s = 0; s < 4; ++s) {
        for (int rank = 1; rank <= kRanks; ++rank) {
            engine::Sprite* card = engine::Sprite::createWithFrameName(frameName(kSuits[s], rank));
            card->setScale(kCardScale);
            // Twelve steps of 20 span 240 units, centred on the width; the fourth row lies 252
            // units below the first.
            card->setPosition(left + (rank - 1) * kFanStep, top - s * kRowStep);
            // The rank as z-order puts each card over its left neighbour. Rows can share these
            // values: 84 units apart, cards 75 high don't overlap.
            scene->addChild(card, rank);
        }
    }
    // A card back that turns to show its face.
    engine::Sprite* back = engine::Sprite::createWithFrameName("z01.png");
    back->setPosition(size.width / 2, 95.0f);
    scene->addChild(back, 20);
    // The back turns from 0 to 90 degrees, where it is edge-on and the picture can change unseen.
    // The face then goes from 270 to 360, not on from 90, which would show it mirrored.
    back->runAction(engine::Sequence::create(
        {engine::OrbitTurn::create(kTurnSeconds, 1, 0, 0, 90, 0, 0),
         engine::CallFunc::create([back] { back->setSpriteFrame("h01.png"); }),
         engine::OrbitTurn::create(kTurnSeconds, 1, 0, 270, 90, 0, 0)}));

    engine::Label* title = engine::Label::create("Klondike", kFont, 28);
    title->setPosition(size.width / 2, size.height - 40.0f);
    scene->addChild(title, 30);
    engine::Label* titleJa = engine::Label::create("クロンダイク ソリティア", kFont, 18);
    titleJa->setColor(engine::Color3(255, 230, 120));
    titleJa->setPosition(size.width / 2, size.height - 72.0f);
    scene->addChild(titleJa, 30);

    engine::Label* clock = engine::Label::create("00:00", kFont, 14);
    clock->setPosition(size.width - 30.0f, 20.0f);
    scene->addChild(clock, 30);
    // Shared because the callback outlives launch() and its count must last between calls.
    auto seconds = std::make_shared<int>(0);
    clock->schedule(
        [clock, seconds](float) {
            ++*seconds;
            char text[16];
            // Minutes wrap at 100 to keep two digits: 5999 shows 99:59, 6000 shows 00:00.
            std::snprintf(text, sizeof(text), "%02d:%02d", *seconds / 60 % 100, *seconds % 60);
            clock->setString(text);
        },
        kClockInterval, "clock");

    context.stage().runWithScene(scene);
    return true;
}

void ShowcaseApp::enterBackground() {
    engine::ctx().stage().pause();
}

void ShowcaseApp::enterForeground() {
    engine::ctx().stage().resume();
}

}  // namespace klondike::desktop
