#pragma once
// Escape and I pressed through a scene of the real game: no menu may open while the scene holds
// the screen, and the menu opens and shows once it is over.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "tests/game/GameDriver.h"

namespace testing_game {

inline game::UI* uiRoot() { return game::Game::ui.get(); }

// Escape and I pressed in turn, one press each `period` frames (down on its first frame, up
// halfway), until `ended` holds. No menu may open meanwhile (each frame is looked at); the scene
// must end within `budget` frames. `frames`, when given, receives the frames the scene took.
inline GameDriver& pressThrough(GameDriver& d, const std::string& scene, std::function<bool()> ended, int budget,
                                int period = 6, std::shared_ptr<int> frames = nullptr) {
    auto frame = std::make_shared<int>(0);
    auto opened = std::make_shared<int>(-1);
    auto wasOpen = std::make_shared<bool>(false);
    auto openedAtEnd = std::make_shared<bool>(false);
    d.until(scene + " ends under Escape and I", [=] {
        const int f = (*frame)++;
        // A menu open before the scene (the settings tab of "Exit To Title") may stay until it goes.
        if (f == 0) *wasOpen = uiRoot()->menuOpen;
        // A key pressed in the scene's last frame may open the menu on its first free frame.
        const bool over = ended();
        if (uiRoot()->menuOpen && !*wasOpen && *opened < 0) {
            if (over) *openedAtEnd = true;
            else *opened = f;
        }
        *wasOpen = *wasOpen && uiRoot()->menuOpen;
        if (over) {
            if (frames) *frames = f;
            return true;
        }
        const SDL_Keycode key = (f / period) % 2 == 0 ? SDLK_ESCAPE : SDLK_i;
        if (f % period == 0) GameDriver::sendKey(key, true);
        if (f % period == period / 2) GameDriver::sendKey(key, false);
        return false;
    }, [=] {
        GameDriver::sendKey(SDLK_ESCAPE, false);
        GameDriver::sendKey(SDLK_i, false);
        EXPECT_LT(*opened, 0) << scene << ": the menu opened on its frame " << *opened
                              << (uiRoot()->mainLayer->get_visible() ? "" : ", behind a hidden HUD");
    }, budget);
    d.then("the menu stays shut after " + scene, [scene, openedAtEnd] {
        if (*openedAtEnd) GameDriver::sendKey(SDLK_ESCAPE, true);
        else EXPECT_FALSE(uiRoot()->menuOpen) << scene;
    });
    return d.wait(2).then("Escape up", [] { GameDriver::sendKey(SDLK_ESCAPE, false); }).until(
        "no menu after " + scene, [] { return !uiRoot()->menuOpen; }, {}, 30);
}

// Presses through `frames` frames of a scene that does not end by itself.
inline GameDriver& pressFor(GameDriver& d, const std::string& scene, int frames) {
    auto left = std::make_shared<int>(frames);
    return pressThrough(d, scene, [left] { return --*left <= 0; }, frames + 1);
}

// The menu opens by I and shows, and Escape shuts it again.
inline GameDriver& menuOpensAndShows(GameDriver& d, const std::string& where) {
    return d.tap(SDLK_i)
        .until("the menu opens " + where, [] { return uiRoot()->menuOpen; }, {}, 30)
        .wait(20)
        .then("it is drawn " + where, [where] {
            EXPECT_TRUE(uiRoot()->mainLayer->get_visible() && uiRoot()->mainLayer->get_alpha() > 0) << where;
        })
        .tap(SDLK_ESCAPE)
        .until("the menu shuts " + where, [] { return !uiRoot()->menuOpen && !game::G::pauseGame; }, {}, 30);
}

}  // namespace testing_game
