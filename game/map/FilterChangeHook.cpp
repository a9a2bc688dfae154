/*
 * Forwards the filter change's progress to the loading screen and its end to the exploration
 * state, skipping either when absent.
 */
#include "FilterChangeHook.h"

#include "MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"

namespace game {

void FilterChangeHook::filterProgress(double done) {
    if (Game::ui && Game::ui->loadingScreen) Game::ui->loadingScreen->update(done);
}

void FilterChangeHook::filterChangeFinished() {
    if (G::mapState) G::mapState->finishFilterChange();
}

}  // namespace game
