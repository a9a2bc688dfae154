// Escape and I through the sorcerer's and the demon's scenes in the real game headless: pressed in
// turn every other frame from the scene's first frame to its last, they open no menu, and each
// timed stretch (the sorcerer's death from his stab to his reward, the demon's rising from the
// widened hole to the battle, his death from the last blow to the victory message) takes its
// frames as it does without them. Midway through each stretch the window is resized: the notice's
// click leaves the scene its menu and movement locks. After each scene the menu opens and shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "game/core/G.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/floor/FloorRandom.h"
#include "game/kit/MessageWindow.h"
#include "game/map/DemonScene.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/PressThrough.h"
#include "tests/support/TestPictures.h"

using game::G;
using game::GameData;
using game::MapState;
using testing_game::GameDriver;

namespace scene_keys {

MapState* map() { return G::mapState.get(); }
game::UI* ui() { return game::Game::ui.get(); }

// What a timed stretch of a scene showed under Escape and I.
struct Stretch {
    int start = -1, end = -1;               // G::frameCount on its first and its last frame
    bool menuLocked = false, movementLocked = false;  // just after the notice's click
    bool menuAfterNotice = false;            // open a few frames after the click
};

// Escape and I every other frame until `begun` holds, then `noticeAt` frames of the stretch, a
// window resized to `w` x `h` and its notice clicked away (the keys pressed under it too), then
// the keys on until `ended` holds.
GameDriver& stretchUnderKeys(GameDriver& d, const std::string& scene, std::function<bool()> begun,
                             std::function<bool()> ended, int noticeAt, int w, int h, std::shared_ptr<Stretch> seen) {
    testing_game::pressThrough(d, "the lead to " + scene, [begun, seen] {
        if (!begun()) return false;
        // A stretch that began in an earlier step keeps the frame that step saw it begin on.
        if (seen->start < 0) seen->start = G::frameCount;
        return true;
    }, 2000, 2);
    testing_game::pressThrough(d, scene + " before the notice", [left = std::make_shared<int>(noticeAt)] {
        return --*left <= 0;
    }, noticeAt + 1, 2);
    d.then("the player drags the window to " + std::to_string(w) + " x " + std::to_string(h),
           [w, h] { SDL_SetWindowSize(SDL_GetWindowFromID(1), w, h); })
        .until("the notice is up during " + scene, [] { return ui()->resizeScreenOpen; }, {}, 30);
    testing_game::pressFor(d, "the notice during " + scene, 20);
    d.click(480, 270).until("the notice has gone during " + scene, [] { return !ui()->resizeScreenOpen; },
                            [seen] {
                                seen->menuLocked = G::disableMenu;
                                seen->movementLocked = map()->disableMovement;
                            }, 30);
    d.tap(SDLK_ESCAPE).wait(3).then("Escape after the notice", [seen] { seen->menuAfterNotice = ui()->menuOpen; });
    return testing_game::pressThrough(d, scene + " after the notice", [ended, seen] {
        if (!ended()) return false;
        seen->end = G::frameCount;
        return true;
    }, 2000, 2);
}

void expectStretch(const std::string& scene, const Stretch& seen, int frames) {
    std::printf("[figures] %s under Escape and I and a resize notice: %d frames (%d without), locks after the "
                "notice menu %d movement %d\n",
                scene.c_str(), seen.end - seen.start, frames, seen.menuLocked, seen.movementLocked);
    EXPECT_NEAR(seen.end - seen.start, frames, 1) << scene;
    EXPECT_TRUE(seen.menuLocked) << scene;
    EXPECT_TRUE(seen.movementLocked) << scene;
    EXPECT_FALSE(seen.menuAfterNotice) << scene;
}

bool freeWithMenu() { return testing_game::heroFree() && !G::disableMenu && !map()->inBattle; }

// Floor 80 from a save: the sorcerer, done with his columns, stands as the boss in the tunnel; the
// hero walks into him and wins, and the wounded sorcerer's walk, speech, stab and death run under
// the keys to the reward.
TEST(SceneKeys, TheSorcerersSceneRunsOnTimeUnderEscapeIAndAResizeNotice) {
    const std::string saved = testing_game::makeSlotSaveOnFloor("scene-keys-80-save", 80, [] {
        game::FloorRandom::setSource(game::FloorRandom::seeded(24));
        testing_game::makeHeroStrong();
    });
    ASSERT_FALSE(saved.empty());
    auto death = std::make_shared<Stretch>();
    GameDriver d("scene-keys-sorcerer");
    testing_game::playSlotZeroOf(d, saved).until("floor 80 is loaded and the hero free", [] {
        return testing_game::onBuiltFloor(80) && !G::disableMenu;
    });
    d.then("the sorcerer has spoken at his columns and stands as the boss", [] {
        ASSERT_TRUE(map()->mapData->sorcererNPC);
        map()->sorcererPhase = 3;
        map()->sorcerorDoneTalking();
        ASSERT_TRUE(map()->mapData->sorcererMonster && map()->mapData->sorcererMonster->get_visible());
    });
    testing_game::walkUntil(d, "the fight with the sorcerer", SDLK_RIGHT, [] { return map()->inBattle; })
        .until("the sorcerer falls and his scene begins", [] { return map()->sorcererWounded; }, {}, 3000);
    stretchUnderKeys(d, "the sorcerer's death", [] { return map()->sorcererDieing; },
                     [] { return !map()->sorcererDieing; }, 150, 800, 600, death);
    d.until("the hero is free by the reward", freeWithMenu, {}, 120)
        .then("the reward is laid", [] {
            EXPECT_TRUE(GameData::getSwitch(game::SWITCH::SORCERER_DEAD));
            EXPECT_FALSE(map()->mapData->stairsTiles.empty());
        })
        .shotTo(testing_support::pictureFile("scene-keys-sorcerer.png"));
    testing_game::menuOpensAndShows(d, "after the sorcerer's scene");
    ASSERT_EQ(d.play(), "");
    expectStretch("the sorcerer's death", *death, MapState::CRYSTAL_FALL_TIME);
}

// Floor 100 from a save: the hero steps onto the demon's trigger; his speech, the widening hole and
// his rising run under the keys to the battle; the hero wins, and the death runs under the keys to
// the victory message. Both messages closed, the hero walks and opens the menu.
TEST(SceneKeys, TheDemonsScenesRunOnTimeUnderEscapeIAndAResizeNotice) {
    const std::string saved = testing_game::makeSlotSaveOnFloor("scene-keys-100-save", 100, [] {
        GameData::setSwitch(game::SWITCH::SORCERER_DEAD, true);
        GameData::storyProgress = 9;
        testing_game::gemUpTo(90000, GameData::maxMP, 20000, 5000, GameData::magic);
    });
    ASSERT_FALSE(saved.empty());
    auto rising = std::make_shared<Stretch>(), death = std::make_shared<Stretch>();
    GameDriver d("scene-keys-demon");
    testing_game::playSlotZeroOf(d, saved).until("floor 100 is loaded with the demon", [] {
        return testing_game::onBuiltFloor(100) && !G::disableMenu && map()->mapData->demonNPC;
    });
    testing_game::walkUntil(d, "the demon's trigger", SDLK_UP, [] { return map()->currentSpeech != nullptr; });
    stretchUnderKeys(d, "the demon's rising", [] { return map()->demonRising; }, [] { return map()->inBattle; },
                     300, 800, 600, rising);
    d.until("the demon falls", [] { return map()->demonDieing; }, [death] { death->start = G::frameCount; }, 6000);
    stretchUnderKeys(d, "the demon's death", [] { return map()->demonDieing; }, [] {
        return ui()->messageWinOpen && ui()->messageWindow == game::MessageWindow::WIN_BEAT_THE_DEMON();
    }, 200, 1024, 640, death);
    d.until("the victory message is in", [] { return testing_game::shownFully(ui()->messageWindow); }, {}, 120)
        .shotTo(testing_support::pictureFile("scene-keys-demon.png"));
    testing_game::clickButton(d, "OK of the victory message",
                              [] { return testing_game::firstButtonOf(ui()->messageWindow); });
    d.until("the new game plus message is in", [] {
        return ui()->messageWinOpen && ui()->messageWindow == game::MessageWindow::WIN_NEW_GAME_PLUS() &&
               testing_game::shownFully(ui()->messageWindow);
    });
    // Half a second after the first OK: sooner, the two clicks are one double click, whose second
    // half leaves the window its first brought up.
    d.wait(30);
    testing_game::clickButton(d, "OK of the new game plus message",
                              [] { return testing_game::firstButtonOf(ui()->messageWindow); });
    d.until("the hero is free by the reward", freeWithMenu, {}, 120);
    testing_game::menuOpensAndShows(d, "after the demon's scenes");
    ASSERT_EQ(d.play(), "");
    expectStretch("the demon's rising", *rising, MapState::DEMON_RISING_FRAMES);
    expectStretch("the demon's death", *death, MapState::DEMON_DEATH_FRAMES);
}

}  // namespace scene_keys
