/*
 * Passes each screen request made through the GameShell interface straight to the matching static
 * of GameMain, keeping no state of its own.
 */
#include "GameShellHook.h"

#include "GameMain.h"

namespace game {

void GameShellHook::createUI(bool isLoadingScreen) { GameMain::createUI(isLoadingScreen); }

void GameShellHook::showAppLoadingScreen() { GameMain::showAppLoadingScreen(); }

void GameShellHook::removeAppLoadingScreen() { GameMain::removeAppLoadingScreen(); }

void GameShellHook::layoutScreen(bool largeGui) { GameMain::layoutScreen(largeGui); }

}  // namespace game
