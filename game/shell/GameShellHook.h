#pragma once
// The shell's answer to GameShell: the engine game's screen building.
#include "game/core/GameShell.h"

namespace game {

class GameShellHook : public GameShell {
public:
    void createUI(bool isLoadingScreen) override;
    void showAppLoadingScreen() override;
    void removeAppLoadingScreen() override;
    void layoutScreen(bool largeGui) override;
};

}  // namespace game
