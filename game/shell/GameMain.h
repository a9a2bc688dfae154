#pragma once
// The application's engine game. Its constructor fixes the engine options, reads the screen
// size, prepares every static table of the game in a fixed order, loads the saved settings and
// then starts the engine game with the exploration state first. It builds the screen for
// Game's static operations (through GameShellHook) and owns the start-up loading screen.
#include "AppLoadingScreen.h"
#include "engine/EngGame.h"
#include "game/core/Game.h"

namespace game {

class GameMain : public engine::EngGame, public Game {
    RUNTIME_CLASS(GameMain)
public:
    GameMain();
    explicit GameMain(runtime::NoInit n) : engine::EngGame(n) {}

    static inline runtime::Ref<AppLoadingScreen> appLoadingScreen;

    static void createUI(bool isLoadingScreen = false);
    static void showAppLoadingScreen();
    static void removeAppLoadingScreen();
    static void layoutScreen(bool largeGui);

    void onFocus(const runtime::Ref<framework::Event>& event) override {}
    void onFocusLost(const runtime::Ref<framework::Event>& event) override {}

private:
    struct EngineOptions {
        int width;
        int height;
        int frameRate;
        bool fullscreen;
    };
    explicit GameMain(const EngineOptions& options);
    // Everything the constructor does before the engine game is made.
    static EngineOptions prepare();
    // The game's own answers to the data model's, the HUD's and the shell's hooks.
    static void installHooks();
};

}  // namespace game
