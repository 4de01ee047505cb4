/*
 * Turns the state of the running game into JSON for the script's dump. addGameState first names
 * the screen on top, then reads the current main scene, which may lie under that screen, and its
 * dealer. The helpers each build one object or array from those, and nothing they read is changed.
 * Members come out in the order they are assigned, because ordered_json keeps it.
 */
#include "script/game_state_json.h"

#include "engine/scene.h"
#include "game/dealer/klondike_dealer.h"
#include "game/menus/help_view_scene.h"
#include "game/menus/option_view_scene.h"
#include "game/scene/main_scene.h"
#include "game/scene/position_watch.h"

namespace klondike::script {

namespace {

// Whether a child of the scene is of that type.
template <class T>
bool holds(engine::Scene* scene) {
    // Looks at direct children only, not at deeper ones; the cast also accepts classes derived
    // from T.
    for (const auto& child : scene->getChildren()) {
        if (dynamic_cast<T*>(child.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// "game", "options" or "help": the screen on top; "" for a scene that is none of them.
const char* screenName(engine::Scene* running) {
    if (running == nullptr) {
        return "";
    }
    // The game is tried first, so a scene in which findIn finds a MainScene is "game" whatever
    // else it holds.
    if (MainScene::findIn(running) != nullptr) {
        return "game";
    }
    if (holds<OptionViewScene>(running)) {
        return "options";
    }
    if (holds<HelpViewScene>(running)) {
        return "help";
    }
    return "";
}

nlohmann::ordered_json sceneJson(const MainScene& scene) {
    nlohmann::ordered_json out;
    out["state"] = scene.getSceneState();
    out["time"] = scene.getElapsedTime();
    out["score"] = scene.getScore();
    out["moves"] = scene.getPlayMoveCount();
    // Only the length of the history is written, not the moves.
    out["history"] = scene.getMoveHistory().size();
    out["recycle"] = scene.getRecycleCount();
    out["drawThree"] = scene.getIsDrawThree();
    out["reverse"] = scene.getIsReverseType();
    out["leftHanded"] = scene.getIsLeftHanded();
    out["showParam"] = scene.getIsShowParam();
    out["showRate"] = scene.getIsShowRate();
    out["recordInvalid"] = scene.getIsRecordInvalid();
    out["autoMode"] = scene.getIsAutoMode();
    out["touchActive"] = scene.getIsTouchActive();
    out["buttonsEnabled"] = scene.getIsButtonEnabled();
    out["playMenuOpen"] = scene.getIsPlayMenuOpen();
    out["autoPlaceButton"] = scene.getIsAutoPlaceButtonOn();
    out["hintShown"] = scene.getIsHintShown();
    out["resumed"] = scene.getIsResumed();
    return out;
}

// The deal's number (null when not known) and what the solver has proven of the game in play.
nlohmann::ordered_json dealJson(const MainScene& scene, const KlondikeDealer& dealer) {
    nlohmann::ordered_json out;
    const uint64_t number = dealer.getDealNumber();
    // A deal number of 0 stands for unknown and is written as null, which a default-made json
    // value is. Both branches are wrapped so that they have one type.
    out["number"] = number != 0 ? nlohmann::ordered_json(number) : nlohmann::ordered_json();
    out["winnable"] = scene.isDealProvenWinnable();
    out["lost"] = scene.getPositionWatch().isLost();
    const int undo = scene.getPositionWatch().undoMoves();
    // The unknown marker becomes null, so a reader cannot take it for a count of moves.
    out["undo"] =
        undo != WatchOutcome::kUnknown ? nlohmann::ordered_json(undo) : nlohmann::ordered_json();
    out["searching"] = scene.getPositionWatch().isSearching();
    return out;
}

// One pile from its bottom card to its top.
nlohmann::ordered_json pileJson(const KlondikeDealer::CardList& cards) {
    // Made an array from the start, so that an empty pile is written as [] and not as null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& card : cards) {
        nlohmann::ordered_json c;
        c["id"] = card->getCardID();
        c["up"] = card->getFaceSide();
        c["x"] = card->getCardPosition().x;
        c["y"] = card->getCardPosition().y;
        // The drawing order is given beside the place in the array, so a dump shows when the two
        // disagree.
        c["z"] = card->getLocalZOrder();
        c["slot"] = card->getPlayPos();
        c["lit"] = card->getIsPickUp();
        out.push_back(std::move(c));
    }
    return out;
}

nlohmann::ordered_json tableJson(const KlondikeDealer& dealer) {
    nlohmann::ordered_json columns = nlohmann::ordered_json::array();
    // The index in "columns" is the row number the dealer uses, and empty columns keep their
    // place.
    for (int row = 0; row < kColumnCount; ++row) {
        columns.push_back(pileJson(dealer.getRowCards(row)));
    }
    nlohmann::ordered_json foundations = nlohmann::ordered_json::array();
    for (int cell = 0; cell < kFoundationCount; ++cell) {
        foundations.push_back(pileJson(dealer.getCellCards(cell)));
    }
    nlohmann::ordered_json out;
    out["columns"] = std::move(columns);
    out["foundations"] = std::move(foundations);
    out["waste"] = pileJson(dealer.getCellCards(kWasteCell));
    out["stock"] = pileJson(dealer.getDeckCards());
    return out;
}

}  // namespace

void addGameState(nlohmann::ordered_json& out, engine::Scene* running) {
    const char* screen = screenName(running);
    // Taken from MainScene itself and not from running: with the options or help on top, running
    // is that screen's scene, while the game's members are still wanted.
    const MainScene* game = MainScene::current();
    // screenName returns a literal in every case, never null, so its first character can be read;
    // an empty name leaves out untouched.
    if (*screen == '\0' || game == nullptr) {
        return;
    }
    out["screen"] = screen;
    out["scene"] = sceneJson(*game);
    // Without a dealer the dump still has "screen" and "scene", but neither "table" nor "deal".
    if (const KlondikeDealer* dealer = game->getCardDealer()) {
        out["table"] = tableJson(*dealer);
        out["deal"] = dealJson(*game, *dealer);
    }
}

}  // namespace klondike::script
