#include "menu_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/store.h"
#include "engine/view.h"
#include "game/app/control_pictures.h"
#include "game/app/game_manager.h"
#include "game/menus/menu_screens.h"

namespace klondike::testing {

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kDesignWidth = 320.f;
constexpr float kContentScale = 2.f;
// Long enough for the 0.5 s transitions of the screens.
constexpr float kTransitionWait = 0.6f;

}  // namespace

void MenuTest::start(const Design& design, bool japanese,
                     const std::map<std::string, int>& stored) {
    std::string pattern = (std::filesystem::temp_directory_path() / "klondike-menus-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;

    engine::Context::Config config;
    config.assetRoot = KLONDIKE_PACK_DIR;
    config.storeDir = dir_;
    config.platform = engine::Platform::Android;
    context_ = std::make_unique<engine::Context>(config);
    auto view = std::make_unique<engine::View>(
        "test", engine::Size(kDesignWidth * kContentScale, design.height * kContentScale));
    view->setDesignResolutionSize(kDesignWidth, design.height, engine::View::Policy::ShowAll);
    view->setContentScaleFactor(kContentScale);
    context_->setView(std::move(view));
    expectControlPictureSizes(context_->textures());

    for (const auto& [key, value] : stored) {
        context_->store().setInteger(key, value);
    }
    context_->store().flush();

    GameManager::resetForTests();
    GameManager* manager = GameManager::getInstance();
    manager->setBgType(design.bgType);
    manager->setIsJapanese(japanese);
    registerMenuScreens();

    game_ = engine::Scene::create();
    game_->setTag(kGameSceneTag);
    stage().runWithScene(game_.get());
    frames(1);
    takeLog();
    audio().takeCalls();
    context_->hostCalls().take();
}

void MenuTest::TearDown() {
    GameManager::resetForTests();
    game_.reset();
    context_.reset();
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

engine::RecordingAudio& MenuTest::audio() {
    return dynamic_cast<engine::RecordingAudio&>(context_->audio());
}

int MenuTest::runningTag() const {
    engine::Scene* running = context_->stage().getRunningScene();
    return running != nullptr ? running->getTag() : -1;
}

void MenuTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        stage().step(kFrame);
    }
}

void MenuTest::advance(float seconds) {
    frames(static_cast<int>(std::lround(seconds / kFrame)));
}

void MenuTest::press(engine::Vec2 point) {
    context_->events().touchBegan(context_->view()->designToPixel(point));
}

void MenuTest::moveTo(engine::Vec2 point) {
    context_->events().touchMoved(context_->view()->designToPixel(point));
}

void MenuTest::release(engine::Vec2 point) {
    context_->events().touchEnded(context_->view()->designToPixel(point));
}

void MenuTest::tap(engine::Vec2 point) {
    press(point);
    frames(1);
    release(point);
    frames(1);
}

void MenuTest::backKey() {
    context_->events().keyReleased(engine::KeyCode::Back);
    frames(1);
}

void MenuTest::openOptions() {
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
    engine::Store reread(dir_);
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
