/*
 * Plays one seeded deal by touch and checks the game after each step against an account kept apart
 * from it. In playDeal a step reads the table, presses auto-place if it is offered or else asks
 * the player for a move, works out the table that must result, waits for rest and compares. Tally
 * keeps the expected score, moves and turn-backs, fed by callbacks that RobotGame calls during the
 * touches and frames, so they must be set before the touch and cleared after it. A history of
 * earlier tables gives the expected result of an undo. A breach found after a step ends the deal,
 * while a win leads on to a check of the next deal.
 */
#include "robot_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "game/dealer/klondike_dealer.h"
#include "game/resume/saved_game.h"
#include "game/resume/saved_game_check.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"

namespace klondike::robot {

namespace {

constexpr int kMaxSteps = 700;
// The deal ends when this many steps in a row brought nothing new.
constexpr int kPatience = 80;
constexpr float kDealLimit = 6.f;        // seconds until play starts
constexpr float kMoveLimit = 10.f;       // seconds for the cards of one step to come to rest
constexpr float kAutoPlaceLimit = 60.f;  // seconds for automatic placement to run out
constexpr float kResultDelay = 2.1f;     // the result accepts a touch after 2 s
constexpr int kPenaltyEvery = 10;        // seconds
constexpr int kPenalty = 2;
constexpr int kFullTable = 52;

// Turning the waste back: free three times in draw-three mode, then 20; always 100 in draw-one.
constexpr int kFreeRecyclesDrawThree = 3;
constexpr int kRecycleCostDrawThree = 20;
constexpr int kRecycleCostDrawOne = 100;

// One step of the robot's own that undo may take back.
struct Done {
    // The whole table as it stood before the step, which is what an undo must bring back.
    Table before;
    bool stock = false;
    bool turnBack = false;
    bool toFoundation = false;
    bool fromCell = false;
};

// How far the deal has come: cards on the foundations, face-down cards turned, cards out of the
// stock and waste. It only grows while the robot plays forward.
int progressOf(const Table& t) {
    // Stock and waste are counted together, so drawing and turning back change nothing. A fresh
    // deal stands at -42, from its 21 face-down cards; turning one up adds 2, and sending the
    // waste card to a foundation adds 3 + 1 = 4.
    const int offStock = 24 - static_cast<int>(t.stock.size() + t.waste.size());
    return 3 * t.foundationCards() - 2 * t.faceDownColumnCards() + offStock;
}

bool playing(MainScene& scene) {
    return scene.getSceneState() == scene_state::kInPlay;
}

// The limit covers only the wait for play to start, 6 s being about 360 frames; the cards then get
// kMoveLimit on top to settle. True means both in play and at rest.
bool waitForPlay(RobotGame& game, float limit) {
    for (int i = 0; i < static_cast<int>(limit / RobotGame::kFrame) && !playing(game.scene());
         ++i) {
        game.frames(1);
    }
    return playing(game.scene()) && game.waitIdle(kMoveLimit);
}

// Each line goes on a new indented line of its own, and an empty list gives an empty text, so the
// result can be appended straight to a message.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "\n  " + line;
    }
    return out;
}

// The deal as it must look when play starts: seven columns of 1..7 cards with only the top card
// up, 24 cards in the stock, nothing counted yet.
std::vector<std::string> freshDealBreaches(RobotGame& game) {
    // Gathers what is wrong instead of stopping at the first finding, so one failure shows the
    // whole state of the deal.
    std::vector<std::string> out;
    const Table t = game.table();
    for (int c = 0; c < 7; ++c) {
        if (static_cast<int>(t.columns[c].size()) != c + 1) {
            out.push_back("column " + std::to_string(c) + " holds " +
                          std::to_string(t.columns[c].size()) + " cards");
        }
    }
    if (t.stock.size() != 24 || !t.waste.empty() || t.foundationCards() != 0) {
        out.push_back("the stock, waste and foundations are not as dealt");
    }
    // Column c hides c cards under its top one: 0 + 1 + ... + 6 = 21.
    if (t.faceDownColumnCards() != 21) {
        out.push_back(std::to_string(t.faceDownColumnCards()) + " face-down column cards");
    }
    MainScene& scene = game.scene();
    // The elapsed time must still be zero, so this has to be called as soon as play has started
    // and before a full second passes.
    if (scene.getElapsedTime() != 0 || scene.getScore() != 0 || scene.getPlayMoveCount() != 0) {
        out.push_back("the counters do not start at zero");
    }
    for (const std::string& line : partitionBreaches(game.dealer())) {
        out.push_back(line);
    }
    for (const std::string& line : model::breaches(t, true)) {
        out.push_back(line);
    }
    for (const std::string& line : game.panelBreaches()) {
        out.push_back(line);
    }
    return out;
}

}  // namespace

// Called each frame with whole seconds, so a repeated value does nothing. Walking second by second
// keeps each penalty even when the time jumps: going from 9 to 21 passes 10 and 20 and costs 4.
// The floor applies to each penalty, so a score of 3 goes to 1 and then to 0.
void Tally::clock(int elapsed) {
    while (seconds < elapsed) {
        ++seconds;
        if (seconds % kPenaltyEvery == 0) {
            score = std::max(0, score - kPenalty);
        }
    }
}

// The foundation reward comes before the one for leaving a cell, so waste to foundation gives 10
// and not 15. Uncovering a card is added to either: column to foundation with a card turned up
// gives 15.
void Tally::cardMove(bool toFoundation, bool fromCell, bool uncovered) {
    ++moves;
    score += toFoundation ? 10 : fromCell ? 5 : 0;
    score += uncovered ? 5 : 0;
}

// The count goes up first, so in draw-three the third turn-back is still free and the fourth costs
// 20. The score stops at zero, and the move count is left alone.
void Tally::turnBack() {
    ++recycles;
    if (drawThree && recycles > kFreeRecyclesDrawThree) {
        score = std::max(0, score - kRecycleCostDrawThree);
    } else if (!drawThree) {
        score = std::max(0, score - kRecycleCostDrawOne);
    }
}

// An undo counts as a further move. The order of the tests is the reverse of cardMove, and the
// amounts do not mirror it: waste to column earned 5 and loses 10, column to foundation earned 10
// and loses 5. The reward for an uncovered card is kept, and there is no floor at zero here.
void Tally::undoCardMove(bool toFoundation, bool fromCell) {
    ++moves;
    score -= fromCell ? 10 : toFoundation ? 5 : 0;
}

// The count is tested before it goes down, so that undoing the fourth turn-back in draw-three
// gives its 20 back. The full cost returns even where the charge stopped at zero: in draw-one a
// score of 30 falls to 0 and comes back as 100.
void Tally::undoTurnBack() {
    if (drawThree && recycles > kFreeRecyclesDrawThree) {
        score += kRecycleCostDrawThree;
    } else if (!drawThree && recycles > 0) {
        score += kRecycleCostDrawOne;
    }
    --recycles;
}

DealOutcome playDeal(const GameStart& how, bool drawThree) {
    DealOutcome outcome;
    RobotGame game(how);
    const std::string deal =
        "seed " + std::to_string(how.seed) + (drawThree ? " (draw three)" : " (draw one)");
    // The constructor reports a missing scene only as a test failure, so this has to come before
    // scene() is used. A failure recorded earlier in the same test ends the deal here too.
    if (::testing::Test::HasFailure()) {
        outcome.end = "no game";
        return outcome;
    }
    MainScene& scene = game.scene();
    Tally tally;
    tally.drawThree = drawThree;
    // Set before play starts, so that the tally sees the clock from its first second.
    game.onClock = [&tally](int elapsed) { tally.clock(elapsed); };

    if (!waitForPlay(game, kDealLimit)) {
        ADD_FAILURE() << deal << ": play does not start; state " << int(scene.getSceneState());
        outcome.end = "fault";
        return outcome;
    }
    if (scene.getIsDrawThree() != drawThree) {
        ADD_FAILURE() << deal << ": the scene plays the other draw mode";
    }
    if (const auto breaches = freshDealBreaches(game); !breaches.empty()) {
        ADD_FAILURE() << deal << ": the deal" << joined(breaches) << "\n"
                      << game.table().describe();
        outcome.end = "fault";
        return outcome;
    }

    // The player is seeded with the deal's own seed, so a failing seed repeats both the cards and
    // the choices.
    Player player(static_cast<uint32_t>(how.seed), drawThree, true);
    std::vector<Done> history;
    // Set at the first press of auto-place and never cleared. From then on card moves are dragged
    // and an undo is expected to change nothing.
    bool autoMode = false;
    int best = progressOf(game.table());
    int sinceBest = 0;

    for (int step = 0; step < kMaxSteps; ++step) {
        outcome.steps = step;
        const Table before = game.table();
        // Empties the log, so that a fault shows only what the game wrote during this step.
        game.context().log().take();
        std::string doing;
        // Reports and marks the outcome but does not leave the deal; each caller returns right
        // after it.
        auto fault = [&](const std::string& what) {
            ADD_FAILURE() << deal << ", step " << step << " (" << doing << "): " << what
                          << "\nbefore: " << before.describe()
                          << "\nnow:    " << game.table().describe()
                          << "\nthe game's log of the step:" << joined(game.context().log().take());
            outcome.end = "fault";
        };

        // Unless a branch below replaces it, the step must leave the table as it was; a hint
        // relies on this.
        Table expected = before;
        // Stands for the button press, so that the hint checks further down pass over a step in
        // which the player chose nothing.
        PlayerMove::Kind kind = PlayerMove::AutoPlace;
        if (auto button =
                game.menuItemPoint(MainScene::kTagAutoPlaceMenu, MainScene::kTagAutoPlaceButton)) {
            doing = "press auto-place";
            outcome.autoPlaced = true;
            autoMode = true;
            // The placed cards were not moves of the robot, so the tables kept so far no longer
            // tell what an undo would bring.
            history.clear();
            tally.scoreKnown = false;
            game.tap(*button);
            if (!game.waitIdle(kAutoPlaceLimit)) {
                fault("automatic placement does not come to rest");
                return outcome;
            }
            // The tally does not follow the rewards of automatic placement, so the score is taken
            // over from the scene. Moves and turn-backs are not, and the checks below still hold
            // them to their earlier values.
            tally.score = scene.getScore();
            tally.scoreKnown = true;
            expected = game.table();
            // As the expected table was just read from the game, the later comparison cannot fail;
            // this is the test that the button did something.
            if (expected.foundationCards() <= before.foundationCards()) {
                fault("automatic placement placed nothing");
                return outcome;
            }
        } else {
            // In auto mode an undo may be chosen even with an empty history, because nothing is
            // taken from it then.
            const std::optional<PlayerMove> move =
                player.choose(before, !history.empty() || autoMode);
            if (!move) {
                outcome.end = "nothing to do";
                break;
            }
            doing = move->describe(before);
            kind = move->kind;
            switch (move->kind) {
                case PlayerMove::CardMove: {
                    const Pile& from = before.pile(move->from);
                    // The card just under the moved ones: with 5 cards and depth 1, cards 3 and 4
                    // move and this is 2. When the whole pile moves the unsigned value wraps
                    // round, so the size test below must come before it is used as an index.
                    const size_t below = from.size() - 2 - static_cast<size_t>(move->depth);
                    const bool uncovered = move->from.kind == PileRef::Column &&
                                           from.size() > static_cast<size_t>(move->depth) + 1 &&
                                           !from[below].up;
                    // The last flag is true for a foundation as well as for the waste, as both are
                    // cells.
                    Done done{before, false, false, move->to.kind == PileRef::Foundation,
                              move->from.kind != PileRef::Column};
                    // Once automatic placement has begun, every card that a tap sends off makes
                    // it go on by itself; dropped cards do not.
                    const PlayerMove::Touch touch =
                        autoMode && !move->refused ? PlayerMove::Drag : move->touch;
                    const auto pick = game.pickPoint(move->from, move->depth);
                    // A tap has no destination point; repeating the pick lets one test for null
                    // cover both.
                    const auto drop = touch == PlayerMove::Drag ? game.dropPoint(move->to) : pick;
                    if (!pick || !drop) {
                        fault("no point on the screen for it");
                        return outcome;
                    }
                    if (!move->refused) {
                        // Booked as the finger lifts, before the frame that may bring a time
                        // penalty. The order matters because of the floor: from 0, a reward of 10
                        // and then the penalty give 8, but the other way round gives 10. A refused
                        // move sets no callback and so books nothing.
                        game.onTouchUp = [&tally, done, uncovered] {
                            tally.cardMove(done.toFoundation, done.fromCell, uncovered);
                        };
                    }
                    switch (touch) {
                        case PlayerMove::Tap:
                            game.tap(*pick);
                            break;
                        case PlayerMove::Flick:
                            game.flick(*pick);
                            break;
                        case PlayerMove::Wobble:
                            game.wobble(*pick);
                            break;
                        case PlayerMove::Drag:
                            game.drag(*pick, *drop);
                            break;
                    }
                    ++(touch == PlayerMove::Drag ? outcome.drags : outcome.taps);
                    outcome.refused += move->refused ? 1 : 0;
                    expected = player.predict(before, *move);
                    // A refused move leaves nothing to take back.
                    if (!move->refused) {
                        history.push_back(done);
                    }
                    break;
                }
                case PlayerMove::Stock: {
                    // A touch on an empty stock turns the waste back instead of drawing.
                    const bool turnBack = before.stock.empty();
                    const auto at = game.stockPoint();
                    if (!at) {
                        fault("the stock is not on the screen");
                        return outcome;
                    }
                    // The stock answers when the finger lands, unlike a card move, so this is
                    // booked at touch down.
                    game.onTouchDown = [&tally, turnBack] {
                        turnBack ? tally.turnBack() : tally.draw();
                    };
                    game.tap(*at);
                    ++outcome.stockTouches;
                    expected = player.predict(before, *move);
                    history.push_back(Done{before, true, turnBack, false, false});
                    break;
                }
                case PlayerMove::Undo: {
                    const auto at =
                        game.menuItemPoint(MainScene::kTagActionMenu, MainScene::kTagUndoButton);
                    if (!at) {
                        fault("the undo button is not on the screen");
                        return outcome;
                    }
                    // The history has an entry here, because outside auto mode the player is told
                    // it may undo only when there is one. In auto mode the expected table stays
                    // the one before the press.
                    if (!autoMode) {
                        const Done done = history.back();
                        history.pop_back();
                        expected = done.before;
                        // Undoing a plain draw books nothing.
                        game.onTouchUp = [&tally, done] {
                            if (!done.stock) {
                                tally.undoCardMove(done.toFoundation, done.fromCell);
                            } else if (done.turnBack) {
                                tally.undoTurnBack();
                            }
                        };
                    }
                    game.tap(*at);
                    ++outcome.undos;
                    break;
                }
                case PlayerMove::Hint: {
                    const auto at =
                        game.menuItemPoint(MainScene::kTagActionMenu, MainScene::kTagHintButton);
                    if (!at) {
                        fault("the hint button is not on the screen");
                        return outcome;
                    }
                    game.tap(*at);
                    ++outcome.hints;
                    break;
                }
                case PlayerMove::AutoPlace:
                    break;
            }
            // Cleared so that the next step's touch does not book this one again.
            game.onTouchDown = nullptr;
            game.onTouchUp = nullptr;
            if (!game.waitIdle(kMoveLimit)) {
                fault("the cards do not come to rest");
                return outcome;
            }
        }

        // Checked before the tables are compared, since a card lost or held twice would show there
        // only as a confusing difference.
        if (!game.partitionFault().empty()) {
            fault(game.partitionFault());
            return outcome;
        }
        const Table now = game.table();
        if (!model::sameCards(now, expected)) {
            fault("the table is not as expected:\nwanted: " + expected.describe());
            return outcome;
        }
        // Comes after the table comparison, so the last move is verified too, and before the
        // checks below, which expect a game still in play.
        if (scene.getSceneState() == scene_state::kWon) {
            outcome.won = true;
            outcome.end = "won";
            break;
        }
        if (now.foundationCards() == kFullTable) {
            fault("every card is home but the game is not won");
            return outcome;
        }
        // From here on findings are collected, so that one fault shows the table, panel and
        // counters together.
        std::vector<std::string> breaches = model::breaches(now, true);
        for (const std::string& line : game.restingBreaches()) {
            breaches.push_back(line);
        }
        for (const std::string& line : game.panelBreaches()) {
            breaches.push_back(line);
        }
        if (!playing(scene)) {
            breaches.push_back("the scene left play: state " +
                               std::to_string(scene.getSceneState()));
        }
        if (scene.getPlayMoveCount() != tally.moves) {
            breaches.push_back("moves " + std::to_string(scene.getPlayMoveCount()) + ", expected " +
                               std::to_string(tally.moves));
        }
        if (tally.scoreKnown && scene.getScore() != tally.score) {
            breaches.push_back("score " + std::to_string(scene.getScore()) + ", expected " +
                               std::to_string(tally.score));
        }
        if (scene.getRecycleCount() != tally.recycles) {
            breaches.push_back("turn-backs " + std::to_string(scene.getRecycleCount()) +
                               ", expected " + std::to_string(tally.recycles));
        }
        // The game as it would be kept now replays from its deal: its file would be carried on.
        if (const std::string refused = checkSavedGame(scene.captureGame()); !refused.empty()) {
            breaches.push_back("the kept game would be refused: " + refused);
        }
        // A hint lights cards; the next touch on the table (not on a button) puts it out.
        if (kind == PlayerMove::Hint && scene.getIsHintShown() && game.litCards() == 0) {
            breaches.push_back("a hint is shown but no card is lit");
        }
        if ((kind == PlayerMove::CardMove || kind == PlayerMove::Stock) && scene.getIsHintShown()) {
            breaches.push_back("the hint is still shown after a touch on the table");
        }
        // Only the columns count; the stock and waste may still hold cards when the button
        // appears.
        const bool allOpen = now.faceDownColumnCards() == 0;
        if (!autoMode && scene.getIsAutoPlaceButtonOn() != allOpen) {
            breaches.push_back(std::string("the auto-place button is ") +
                               (allOpen ? "missing though every card is open"
                                        : "shown though cards are face down"));
        }
        if (!breaches.empty()) {
            fault("after the step:" + joined(breaches));
            return outcome;
        }

        const int progress = progressOf(now);
        // Progress has to pass the best value so far, not just recover after an undo. Running out
        // of patience ends the deal without a failure, as some deals cannot be won.
        if (progress > best) {
            best = progress;
            sinceBest = 0;
        } else if (++sinceBest >= kPatience) {
            outcome.end = "no progress";
            break;
        }
    }
    // The other ways out of the loop have set a text, so an empty one means that the steps ran
    // out.
    if (outcome.end.empty()) {
        outcome.end = "step limit";
    }
    if (!outcome.won) {
        return outcome;
    }

    // The result: the next touch, once allowed, deals a new game.
    game.frames(static_cast<int>(kResultDelay / RobotGame::kFrame));
    // The centre of the view is taken into the dealer's space only because pixelOfDealerPoint
    // converts it back out; the tap lands in the middle of the screen.
    game.tap(game.pixelOfDealerPoint(game.dealer().convertToNodeSpace(engine::Vec2(
        game.context().visibleSize().width / 2.f, game.context().visibleSize().height / 2.f))));
    // The tally still listens to the clock but is not compared again; the new deal's smaller times
    // leave it unchanged.
    if (!waitForPlay(game, kDealLimit)) {
        ADD_FAILURE() << deal << ": no new game after the win; state "
                      << int(scene.getSceneState());
        return outcome;
    }
    // A bad second deal fails the test, but the outcome still says the first one was won.
    if (const auto breaches = freshDealBreaches(game); !breaches.empty()) {
        ADD_FAILURE() << deal << ": the deal after the win" << joined(breaches) << "\n"
                      << game.table().describe();
    }
    return outcome;
}

}  // namespace klondike::robot
