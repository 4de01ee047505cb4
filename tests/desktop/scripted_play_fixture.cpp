/*
 * Starts scripted game sessions for the play tests and reads their JSON dumps. Each session is
 * launched with a seed, settings and a store directory under the test's own directory, and that
 * store outlives the session until freshStore removes it. A search over seeds lets a simple player
 * work through deals until one has all its cards open, and hands that session over still running.
 * The auto-place run then carries such a game on to the win, collecting sounds and log lines on
 * the way. The free functions at the end turn a dump into plain values that tests can compare.
 */
#include "tests/desktop/scripted_play_fixture.h"

#include "tests/desktop/game_screen.h"
#include "tests/desktop/touch_player.h"
#include "tests/support/temp_dir.h"

namespace klondike::desktop::scripted {

namespace {

namespace fs = std::filesystem;

// Deals tried before the search gives up; the simple player opens about one in seven.
constexpr uint64_t kMaxSeeds = 40;
constexpr double kAutoPlaceStep = 0.25;
// 240 steps of 0.25 s give the run at most 60 seconds of game time.
constexpr int kAutoPlaceSteps = 240;

}  // namespace

std::vector<std::string> ScriptedPlayTest::options(uint64_t seed,
                                                   const std::vector<std::string>& settings,
                                                   bool laterStart) const {
    std::vector<std::string> args = {
        "--lang", "en", "--store", (dir_ / "store").string(), "--seed", std::to_string(seed)};
    if (laterStart) {
        // Comes before the caller's settings, so both reach the command line in a fixed order.
        args.insert(args.end(), {"--set", "StartUpCount=3"});
    }
    for (const auto& setting : settings) {
        args.insert(args.end(), {"--set", setting});
    }
    return args;
}

std::unique_ptr<ScriptedSession> ScriptedPlayTest::start(uint64_t seed,
                                                         const std::vector<std::string>& settings,
                                                         bool laterStart) const {
    return std::make_unique<ScriptedSession>(dir_, options(seed, settings, laterStart));
}

// remove_all accepts a directory that does not exist, so this can be called before the first
// session.
void ScriptedPlayTest::freshStore() const {
    fs::remove_all(dir_ / "store");
}

// On success the caller owns a live session and has to finish it. On failure the result is nullptr
// with a test failure already recorded, and neither uses nor seed has been written.
std::unique_ptr<ScriptedSession> ScriptedPlayTest::openAWinnableDeal(
    const std::vector<std::string>& settings, std::map<std::string, int>* uses, uint64_t* seed) {
    for (uint64_t s = 1; s <= kMaxSeeds; ++s) {
        freshStore();
        auto session = start(s, settings);
        session->wait(kDealSeconds);
        TouchPlayer player(*session, true);
        TouchPlayer::Outcome outcome = player.play();
        if (outcome == TouchPlayer::Outcome::Broken) {
            ADD_FAILURE() << "seed " << s << ": " << player.failure() << "\nthe script:\n"
                          << session->script();
            return nullptr;
        }
        if (outcome == TouchPlayer::Outcome::AllOpen) {
            if (uses != nullptr) {
                *uses = player.uses();
            }
            if (seed != nullptr) {
                *seed = s;
            }
            return session;
        }
        // The session is ended before the next round deletes the store it was using. A bad exit
        // code is recorded but the search goes on.
        EXPECT_EQ(session->finish(), 0) << "seed " << s << ": " << session->errors();
    }
    ADD_FAILURE() << "the player opened none of the deals 1.." << kMaxSeeds;
    return nullptr;
}

AutoPlaceRun ScriptedPlayTest::finishByAutoPlace(ScriptedSession& session, bool undoOnce) {
    AutoPlaceRun run;
    session.tap(kAutoPlaceX, kAutoPlaceY);
    for (int i = 0; i < kAutoPlaceSteps; ++i) {
        session.wait(kAutoPlaceStep);
        // Step 1 is the second one, so the undo comes 0.5 s after auto-place was tapped, while
        // cards may still be moving.
        if (undoOnce && i == 1) {
            session.tap(kUndoX, kBarY);
        }
        Json dump = session.dump();
        for (const auto& effect : dump["audio"]["effects"]) {
            run.effects.push_back(effect.get<std::string>());
        }
        for (const auto& line : dump["log"]) {
            run.log.push_back(line.get<std::string>());
        }
        // Tested after the effects and log lines are copied, so those of the winning step are
        // included. If the win does not come in time, won is left as it was constructed.
        if (stateOf(dump) == kStateWon) {
            run.won = dump;
            break;
        }
    }
    return run;
}

int stateOf(const Json& dump) {
    return dump.at("scene").at("state").get<int>();
}

int storeValue(const Json& dump, const std::string& key, int absent) {
    const Json& store = dump.at("store");
    if (!store.contains(key)) {
        return absent;
    }
    const Json& value = store[key];
    // Booleans count as 1 or 0, so a stored true and a stored 1 both give 1.
    return value.is_boolean() ? static_cast<int>(value.get<bool>()) : value.get<int>();
}

bool has(const Json& strings, const std::string& text) {
    for (const auto& entry : strings) {
        // Matches a whole entry, not a part of one.
        if (entry == text) {
            return true;
        }
    }
    return false;
}

// Gives one list of ids per pile: columns, foundations, waste, then stock. Empty piles keep their
// place as empty lists, so two results are equal only if every card lies in the same pile at the
// same depth. Whether a card is face up is not compared.
std::vector<std::vector<int>> tableIds(const Json& dump) {
    std::vector<std::vector<int>> piles;
    auto add = [&](const Json& pile) {
        std::vector<int> ids;
        for (const auto& card : pile) {
            ids.push_back(card.at("id").get<int>());
        }
        piles.push_back(ids);
    };
    const Json& table = dump.at("table");
    for (const auto& pile : table.at("columns")) {
        add(pile);
    }
    for (const auto& pile : table.at("foundations")) {
        add(pile);
    }
    add(table.at("waste"));
    add(table.at("stock"));
    return piles;
}

}  // namespace klondike::desktop::scripted
