/*
 * Sets up a test game for the menu screens, drives it by touches, keys and frames, and reads back
 * what it logs, plays and stores. A test first calls start(), which makes a new world with a plain
 * scene running; the other helpers need that world. Single touch phases go to the session without
 * a frame, while a tap or the back key also lets frames run. TearDown drops the scene before the
 * world it belongs to.
 */
#include "menu_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/store.h"
#include "engine/view.h"
#include "game/app/control_pictures.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"
#include "game/menus/menu_screens.h"

namespace klondike::testing {

namespace {

constexpr float kFrame = 1.f / 60.f;
// Long enough for the 0.5 s transitions of the screens.
constexpr float kTransitionWait = 0.6f;

}  // namespace

void MenuTest::start(const Design& design, bool japanese,
                     const std::map<std::string, int>& stored) {
    GameSetup setup;
    setup.assetRoot = KLONDIKE_PACK_DIR;
    setup.integers = stored;
    setup.design = engine::Size(design::kWidth, design.height);
    world_.reset();  // the last run goes before the next is made
    world_ = std::make_unique<TestGame>(setup, "klondike-menus");
    expectControlPictureSizes(context().textures());

    GameManager* manager = GameManager::getInstance();
    manager->setBgType(design.bgType);
    manager->setIsJapanese(japanese);
    registerMenuScreens();

    game_ = engine::Scene::create();
    game_->setTag(kGameSceneTag);
    stage().runWithScene(game_.get());
    // The first frame runs before the log, audio calls and host calls are emptied, so a test sees
    // only what it causes itself.
    frames(1);
    takeLog();
    audio().takeCalls();
    context().hostCalls().take();
}

void MenuTest::TearDown() {
    game_.reset();
    world_.reset();
}

engine::RecordingAudio& MenuTest::audio() {
    // A cast to a reference throws std::bad_cast if the context holds another kind of audio.
    return dynamic_cast<engine::RecordingAudio&>(context().audio());
}

int MenuTest::runningTag() const {
    engine::Scene* running = context().stage().getRunningScene();
    return running != nullptr ? running->getTag() : -1;
}

void MenuTest::frames(int count) {
    world_->touches().frames(count);
}

void MenuTest::advance(float seconds) {
    world_->touches().advance(seconds);
}

void MenuTest::press(engine::Vec2 point) {
    touch(engine::HostEvent::Kind::TouchBegan, point);
}

void MenuTest::moveTo(engine::Vec2 point) {
    touch(engine::HostEvent::Kind::TouchMoved, point);
}

void MenuTest::release(engine::Vec2 point) {
    touch(engine::HostEvent::Kind::TouchEnded, point);
}

void MenuTest::touch(engine::HostEvent::Kind phase, engine::Vec2 point) {
    world_->session().handle(engine::HostEvent::touch(phase, world_->touches().pixelOf(point)));
}

void MenuTest::tap(engine::Vec2 point) {
    world_->touches().tap(point);
}

void MenuTest::backKey() {
    world_->session().handle(engine::HostEvent::of(engine::HostEvent::Kind::BackReleased));
    frames(1);
}

void MenuTest::openOptions() {
    // The ASSERT below returns only from this helper, so the calling test still runs on after a
    // failure. Taking the log drops the lines written while opening.
    GameManager::getInstance()->callOptionView();
    advance(kTransitionWait);
    ASSERT_FALSE(stage().isInTransition());
    takeLog();
}

void MenuTest::openHelp() {
    GameManager::getInstance()->callHelpView();
    advance(kTransitionWait);
    ASSERT_FALSE(stage().isInTransition());
    takeLog();
}

Entries MenuTest::persisted() const {
    engine::Store reread(world_->storeDir().string());
    // Both iterators must come from one list. The map sorts by key, so comparisons do not depend
    // on the store's order.
    auto list = reread.entries();
    return Entries(list.begin(), list.end());
}

bool contains(const Strings& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const Strings& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += (out.empty() ? "" : " | ") + line;
    }
    return out;
}

}  // namespace klondike::testing
