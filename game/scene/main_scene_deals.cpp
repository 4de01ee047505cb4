// New Game under the winnable-deals option: the next deal proven winnable, searched in the
// background during play so that a deal never waits for it.
#include "engine/context.h"
#include "engine/random.h"
#include "game/cards/card_id.h"
#include "game/cards/shuffle.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "game/scene/position_watch.h"
#include "game/scene/winnable_deals.h"

namespace klondike {

void MainScene::followWinnableDeals() {
    if (!isWinnableOnly) {
        winnableDeals->clear();
    } else if (!winnableDeals->covers(isDrawThree)) {
        winnableDeals->search(winnableSearchStart(), isDrawThree);
    }
}

bool MainScene::isDealProvenWinnable() const {
    const uint64_t number = cardDealer->getDealNumber();
    return positionWatch->isDealWinnable() || (number != 0 && number == provenWinnableDeal);
}

uint64_t MainScene::winnableSearchStart() {
    engine::Random& random = engine::ctx().random();
    if (random.isSeeded()) {
        // As the seeded source's own deal would: the number that starts the generator here, then
        // that deal's draws, so that the next start is the next seeded deal's number.
        const uint64_t number = random.seedHere();
        int order[kCardCount];
        shufflePictures(kCardCount, order, [] { return engine::random32(); });
        return number;
    }
    uint32_t number = 0;
    while (number == 0) {
        number = engine::random32();
    }
    return number;
}

}  // namespace klondike
