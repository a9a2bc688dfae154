#pragma once
// What the shell does for the game's own folders: (re)building the screen and the start-up
// cover. Installed by the shell; Game's static operations forward here.
#include "Installable.h"

namespace game {

class GameShell : public Installable<GameShell> {
public:
    virtual ~GameShell() = default;
    virtual void createUI(bool isLoadingScreen) = 0;
    virtual void showAppLoadingScreen() = 0;
    virtual void removeAppLoadingScreen() = 0;
    virtual void layoutScreen(bool largeGui) = 0;
};

}  // namespace game
