#include "Game.h"

#include "GameShell.h"

namespace game {

void Game::createUI(bool isLoadingScreen) { GameShell::get().createUI(isLoadingScreen); }

void Game::showAppLoadingScreen() { GameShell::get().showAppLoadingScreen(); }

void Game::removeAppLoadingScreen() { GameShell::get().removeAppLoadingScreen(); }

void Game::layoutScreen(bool largeGui) { GameShell::get().layoutScreen(largeGui); }

}  // namespace game
