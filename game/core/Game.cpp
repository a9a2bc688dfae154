/*
 * Hands screen building to the installed GameShell and throws while there is none; only the
 * drawing scale is worked out here.
 */
#include "Game.h"

#include "GameShell.h"

#include <algorithm>

namespace game {

void Game::createUI(bool isLoadingScreen) { GameShell::get().createUI(isLoadingScreen); }

void Game::showAppLoadingScreen() { GameShell::get().showAppLoadingScreen(); }

void Game::removeAppLoadingScreen() { GameShell::get().removeAppLoadingScreen(); }

void Game::layoutScreen(bool largeGui) { GameShell::get().layoutScreen(largeGui); }

double Game::scaleFor(int width, int height, bool largeGui) {
    // The tighter side decides: 1920 x 1080 gives 2, while 1920 x 540 gives 1.
    const double scale = std::min(static_cast<double>(height) / baseGameHeight, static_cast<double>(width) / baseGameWidth);
    return largeGui || scale < 1 ? scale : 1;
}

}  // namespace game
