/*
 * Opens the help and options screens by pushing a factory-built scene on the engine's stage, and
 * closes them by popping the stage. Opening, animated or not, goes through pushScreen, which looks
 * up the factory registered for that kind. A factory must therefore be registered before its
 * screen can open.
 */
#include <utility>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/stage.h"
#include "game/app/game_manager.h"

namespace klondike {
namespace {

constexpr float kTransitionSeconds = 0.5f;

const char* screenName(ScreenKind kind) {
    return kind == ScreenKind::Help ? "help" : "options";
}

}  // namespace

// The slots are function-local statics, built on first use, so registration does not depend on the
// order in which globals are initialised.
GameManager::ScreenFactory& GameManager::screenFactory(ScreenKind kind) {
    static ScreenFactory help;
    static ScreenFactory options;
    return kind == ScreenKind::Help ? help : options;
}

void GameManager::setScreenFactory(ScreenKind kind, ScreenFactory factory) {
    screenFactory(kind) = std::move(factory);
}

void GameManager::pushScreen(ScreenKind kind, bool animated) {
    displayBottomAd(false);
    const ScreenFactory& factory = screenFactory(kind);
    // Calling an empty std::function throws, so a missing factory is turned into the same null
    // that a factory may return.
    engine::Scene* scene = factory ? factory() : nullptr;
    if (scene == nullptr) {
        engine::log("no_%s_screen", screenName(kind));
        return;
    }
    engine::ctx().stage().pushScene(
        scene,
        animated ? engine::Transition::moveInFromBottom(kTransitionSeconds) : engine::Transition{});
}

void GameManager::reopenScreen(ScreenKind kind) {
    pushScreen(kind, false);
}

void GameManager::callHelpView() {
    pushScreen(ScreenKind::Help);
}

void GameManager::callOptionView() {
    pushScreen(ScreenKind::Options);
}

void GameManager::closeHelpView() {
    engine::ctx().stage().popScene(engine::Transition::slideInFromRight(kTransitionSeconds));
}

void GameManager::closeOptionView() {
    engine::ctx().stage().popScene(engine::Transition::slideInFromLeft(kTransitionSeconds));
}

}  // namespace klondike
