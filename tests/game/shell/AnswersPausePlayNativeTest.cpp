// Nothing runs under a window, in the real game with injected native input: the hero stands still
// from the first frame of the skill tree's darkening, whatever he walks towards (a stat gem of
// choice, the stairs, a monster, a forge); the tree opens alone and, once closed, the step he meant
// opens its own window alone. The minimap, the hotkey editor and the found-item notice's menu stay
// shut while the menu lock is held (the wings' flight, the floor change's bars); the notice opens
// the menu only where the menu may open. Each play ends with the game answering.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "game/battle/Battle.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/Forge.h"
#include "game/floor/MapData.h"
#include "game/floor/Monster.h"
#include "game/floor/StatGem.h"
#include "game/floor/Stairs.h"
#include "game/floor/Tile.h"
#include "game/kit/BasicButton.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/FoundItemWindow.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/root/UILevelUp.h"
#include "game/town/SkillTreeMenu.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/MiniMap.h"
#include "game/ui/StatGemChooseButton.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using runtime::Ref;
using testing_game::clickButton;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::middleOf;
using testing_game::onStage;

// Named: the test programs are built a few files to a unit.
namespace answers_pause {

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }

// What the hero's step onto an object opens.
bool ringOpen() { return root()->chooseMenuOpen; }
bool stairsAsk() { return root()->yesNoWinOpen && root()->yesNoWin == game::YesNoWindow::STAIRS_CONFIRMATION; }
bool battleOn() { return scene()->inBattle; }
bool forgeMenuOpen() { return root()->menuOpen; }

// Set-up by direct call, as input cannot put it there in time: an object on a free cell beside
// the hero; the key that walks onto it.
SDL_Keycode objectBeside(const std::function<Ref<game::TileObject>(game::Tile*)>& make) {
    auto* s = scene();
    static constexpr std::tuple<SDL_Keycode, int, int> dirs[] = {
        {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};
    for (auto [key, dx, dy] : dirs) {
        game::Tile* tile = s->mapData->tileAt(s->hero->lev_x + dx, s->hero->lev_y + dy);
        if (!tile || tile->wall || tile->hole || tile->hidden || tile->fakeWall || tile->tObj) continue;
        auto object = make(tile);
        tile->tObj = object;
        s->mapData->tileObjects.push_back(object);
        s->addToObjectRow(tile->lev_y, object);
        return key;
    }
    ADD_FAILURE() << "no free cell beside the hero";
    return SDLK_UNKNOWN;
}

struct Towards {
    const char* what;
    std::function<SDL_Keycode()> place;  // puts the object beside the hero, gives the key towards it
    std::function<bool()> opened;        // what the step onto it opens
};

const Towards TOWARDS[] = {
    {"a stat gem of choice",
     [] { return objectBeside([](game::Tile* t) { return runtime::make<game::StatGem>(t, game::StatGem::TYPE_CHOOSE); }); },
     ringOpen},
    {"the stairs", [] { return objectBeside([](game::Tile* t) { return runtime::make<game::Stairs>(t); }); }, stairsAsk},
    {"a monster",
     [] {
         testing_game::makeHeroStrong();
         return testing_game::batBeside(1);
     },
     battleOn},
    {"a forge", [] { return objectBeside([](game::Tile* t) { return runtime::make<game::Forge>(t); }); }, forgeMenuOpen},
};

// Closes what the step opened, as a player does.
GameDriver& closeWhatTheStepOpened(GameDriver& d, const std::string& what) {
    auto frame = std::make_shared<int>(0);
    return expectWithin(d, "what the step onto " + what + " opened is closed", [frame] {
        const bool open = root()->chooseMenuOpen || root()->yesNoWinOpen || root()->menuOpen || scene()->inBattle ||
                          root()->messageWinOpen;
        if (!open && testing_game::mapStill() && testing_game::heroFree()) {
            GameDriver::sendKey(SDLK_ESCAPE, false);
            return true;
        }
        const int f = (*frame)++ % 20;
        if (f == 12) GameDriver::sendKey(SDLK_ESCAPE, false);
        if (f != 10) return false;
        if (root()->messageWinOpen) {
            auto up = testing_game::messagesUp();
            if (!up.empty()) testing_game::clickAt(middleOf(testing_game::firstButtonOf(up.back())));
        } else if (root()->chooseMenuOpen) {
            testing_game::clickAt(middleOf(root()->levelUp().chooseIcons[game::StatGem::TYPE_HP]));
        } else if (root()->yesNoWinOpen) {
            testing_game::clickAt(middleOf(testing_game::answerButton(root()->yesNoWin, false)));
        } else if (root()->menuOpen) {
            GameDriver::sendKey(SDLK_ESCAPE, true);
        }
        return false;
    }, 1200);
}

// "Skill Points Available!" clicked with an arrow held towards an object beside the hero (pressed
// in the frame of the click, or 8 frames into the darkening): the hero keeps his cell and nothing
// opens until the tree, which opens alone; Escape shuts it, and the step the player then makes opens
// the object's own window alone.
TEST(AnswersPause, TheHeroStandsStillThroughTheSkillTreesDarkeningWhateverHeWalksTowards) {
    for (const Towards& row : TOWARDS) {
        for (int arrowAfter : {0, 8}) {
            SCOPED_TRACE(std::string(row.what) + ", arrow " + std::to_string(arrowAfter) + " frames after the click");
            GameDriver d("pause-skill-tree-" + std::string(row.what).substr(0, 5) + "-" + std::to_string(arrowAfter));
            testing_game::playToTown(d);
            testing_game::walkToFloorZero(d);
            testing_game::skillPointsOffered(d);
            auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
            auto cell = std::make_shared<std::pair<int, int>>();
            d.then(std::string(row.what) + " beside the hero", [&row, key, cell] {
                *key = row.place();
                *cell = {scene()->hero->lev_x, scene()->hero->lev_y};
            });
            d.then("pointer down on \"Skill Points Available!\"", [] {
                const auto at = middleOf(root()->skillPointsButton);
                GameDriver::press(static_cast<int>(at.x), static_cast<int>(at.y));
            });
            // The click is the pointer's release; the arrow "at once" goes down in the same frame.
            d.until("pointer up" + std::string(arrowAfter == 0 ? " with the arrow down" : ""),
                    [] { return !GameDriver::pressHeld(); }, [key, arrowAfter] {
                        if (arrowAfter == 0) GameDriver::sendKey(*key, true);
                    }, GameDriver::PRESS_FRAMES * 2);
            auto frames = std::make_shared<int>(0);
            auto moved = std::make_shared<std::string>();
            expectWithin(d, "the skill tree opens", [&row, key, cell, frames, moved, arrowAfter] {
                const int f = ++*frames;
                if (arrowAfter > 0 && f == arrowAfter) GameDriver::sendKey(*key, true);
                if (f == arrowAfter + 30) GameDriver::sendKey(*key, false);
                if (moved->empty() && (scene()->hero->lev_x != cell->first || scene()->hero->lev_y != cell->second ||
                                       scene()->midMove || row.opened()))
                    *moved = "frame " + std::to_string(f) + ": " + testing_game::gameState();
                return testing_game::skillTreeUp();
            }, 600);
            d.then("let the arrow go", [key] { GameDriver::sendKey(*key, false); });
            expectNow(d, "the hero kept his cell and nothing opened under the darkening", [moved] {
                if (!moved->empty()) ADD_FAILURE() << "the hero moved or a window opened: " << *moved;
                return moved->empty();
            });
            expectNow(d, "the tree is alone", [&row] {
                return !row.opened() && !root()->menuOpen && !root()->chooseMenuOpen && !root()->yesNoWinOpen &&
                       !scene()->inBattle && G::pauseGame.heldOnlyBy(game::Lock::Holder::SkillTree);
            });
            d.wait(20).tap(SDLK_ESCAPE);
            expectWithin(d, "Escape shuts the tree", [] { return !root()->skillTreeOpen && !root()->skillTreeMenu; }, 120);
            expectWithin(d, "the map runs again", [] { return !G::pauseGame && testing_game::heroFree(); }, 120);
            // The step the player meant, now.
            d.then("the arrow towards the object", [key] { GameDriver::sendKey(*key, true); });
            expectWithin(d, std::string("the step opens what ") + row.what + " opens", row.opened, 120);
            d.then("let the arrow go", [key] { GameDriver::sendKey(*key, false); });
            expectNow(d, "no skill tree over it", [] { return !root()->skillTreeOpen; });
            closeWhatTheStepOpened(d, row.what);
            // The answer check steps to a free cell: the object beside the hero goes first.
            d.then("the object taken away", [] {
                auto* s = scene();
                for (auto& object : s->mapData->tileObjects)
                    if (object->tile && std::abs(object->tile->lev_x - s->hero->lev_x) + std::abs(object->tile->lev_y - s->hero->lev_y) <= 1 &&
                        (object.cast<game::StatGem>() || object.cast<game::Stairs>() || object.cast<game::Forge>()))
                        object->tile->tObj = nullptr;
            });
            testing_game::gameAnswers(d, std::string("after ") + row.what);
            EXPECT_EQ(testing_game::playRestoringDraws(d), "");
        }
    }
}

// A non-wings find, so no first-find hint comes with the notice.
void showFoundItemNotice() {
    runtime::Ref<game::ItemData> potion;
    for (const auto& data : game::ItemData::CONSUMABLES)
        if (!potion && !data->wings) potion = data;
    // The notice as a find brings it, by direct call: a chest's find is up to chance.
    scene()->showFoundItemWindow(GameData::addItem(runtime::make<game::Item>(potion), 1));
}

framework::Point foundItemNoticeMiddle() {
    auto n = scene()->foundItemWin;
    return testing_game::centreOnStage(n, n->winWidth, n->winHeight);
}

// During the wings' flight and the floor change's bars the menu lock is held: the minimap's map,
// the hotkey editor and the menu from the found-item notice stay shut, as the menu does, and the

// The press a loop of clicks left down comes up; what its click opened, once it stands, is shut
// by Escape.
GameDriver& letTheLastPressGo(GameDriver& d, std::function<bool()> opened) {
    auto shut = std::make_shared<bool>(false);
    d.untilLetGo("the last press comes up").wait(3).until("what it opened stands", [opened] {
        return !opened() || GameDriver::windowsStand();
    }, {}, 60);
    d.then("Escape, if it opened something", [opened, shut] {
        *shut = opened();
        if (*shut) GameDriver::sendKey(SDLK_ESCAPE, true);
    });
    d.then("Escape let go", [shut] {
        if (*shut) GameDriver::sendKey(SDLK_ESCAPE, false);
    });
    return d.until("it is shut", [opened] { return !opened(); }, {}, 60);
}

// flight and the change go on.
TEST(AnswersPause, TheMinimapTheHotkeyEditorAndTheNoticeStayShutWhileTheMenuLockIsHeld) {
    struct Row {
        const char* what;
        std::function<framework::Point()> at;
        std::function<bool()> open;
        bool notice;
    };
    const Row rows[] = {{"the minimap", [] { return middleOf(root()->miniMap->button); }, [] { return root()->mapOpen; }, false},
                        {"the hotkey editor",
                         [] {
                             auto b = root()->hotkeys->editButton;
                             return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
                         },
                         [] { return root()->hotkeysOpen; }, false},
                        {"the found-item notice", foundItemNoticeMiddle, [] { return root()->menuOpen; }, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameDriver d(std::string("pause-menu-lock-") + std::string(row.what).substr(4, 5));
        testing_game::playToTown(d);
        testing_game::walkToFloorZero(d);
        if (row.notice) d.then("the found-item notice", showFoundItemNotice);
        // The floor change's bars: the stairs' Yes by a direct call, as walking to them takes long.
        d.then("the way down taken", [] { scene()->startMapTransition(); });
        d.until("the bars are running", [] { return scene()->mapTransition && root()->transitionProgress > 2; }, {}, 120);
        auto everOpen = std::make_shared<bool>(false);
        auto clicks = std::make_shared<int>(0);
        expectWithin(d, std::string("the floor change ends with ") + row.what + " clicked through it", [&row, everOpen, clicks] {
            if (row.open()) *everOpen = true;
            if (scene()->mapTransition && ++*clicks % 6 == 0) testing_game::clickAt(row.at());
            return !scene()->mapTransition && !scene()->building;
        }, 900);
        expectNow(d, std::string(row.what) + " never opened during the bars", [everOpen] { return !*everOpen; });
        // (The last press, down during the bars, may come up after them, where its click acts.)
        letTheLastPressGo(d, row.open);
        // The wings' flight.
        testing_game::flyTheWings(d);
        d.until("the hero flies", [] { return scene()->usingWings; }, {}, 120);
        // (A key or a click on the map lets the notice go: it comes again once the hero flies.)
        if (row.notice) d.then("the found-item notice again", showFoundItemNotice);
        auto flightClicks = std::make_shared<int>(0);
        expectWithin(d, std::string("the run summary comes with ") + row.what + " clicked through the flight",
                     [&row, everOpen, flightClicks] {
                         if (row.open()) *everOpen = true;
                         if (scene()->usingWings && ++*flightClicks % 6 == 0) testing_game::clickAt(row.at());
                         return root()->escapeLootOpen && testing_game::shownFully(root()->escapeLootWindow);
                     },
                     900);
        expectNow(d, std::string(row.what) + " never opened during the flight", [everOpen] { return !*everOpen; });
        letTheLastPressGo(d, row.open);
        clickButton(d, "Close of the run summary", [] { return testing_game::firstButtonOf(root()->escapeLootWindow); });
        expectWithin(d, "the summary is gone", [] { return !root()->escapeLootOpen; }, 120);
        testing_game::gameAnswers(d, std::string("after ") + row.what);
        EXPECT_EQ(testing_game::playRestoringDraws(d), "");
    }
}

// The found-item notice, clicked where the menu may not open (over the hotkey editor, over the
// map), opens no menu; clicked in plain play, it opens the menu
// with the item selected.
TEST(AnswersPause, TheFoundItemNoticeOpensTheMenuOnlyWhereTheMenuMayOpen) {
    GameDriver d("pause-found-item");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.until("the hero is free", [] { return testing_game::heroFree() && !G::disableMenu; }, {}, 300);
    auto showNotice = showFoundItemNotice;
    auto noticeMiddle = foundItemNoticeMiddle;
    auto noticeStands = [] { return !testing_game::cannotBeAimedAt(G::mapState->foundItemWin); };
    struct Row {
        const char* what;
        std::function<void()> open;       // a click on the HUD
        std::function<bool()> isOpen;
        std::function<void()> close;
    };
    const Row rows[] = {
        // First, while no notice stands over the minimap.
        {"the map",
         [] {
             testing_game::clickAt(testing_game::centreOnStage(root()->miniMap, game::MiniMap::MAP_WIDTH,
                                                               game::MiniMap::MAP_HEIGHT));
         },
         [] { return root()->mapOpen; }, [] { root()->closeMap(); }},
        {"the hotkey editor",
         [] {
             auto b = root()->hotkeys->editButton;
             testing_game::clickAt(testing_game::centreOnStage(b, b->winWidth, b->winHeight));
         },
         [] { return root()->hotkeysOpen; }, [] { root()->closeHotkeyWindow(); }},
    };
    for (const Row& row : rows) {
        // Clicked before the notice comes (the notice may stand over the minimap), once the HUD's
        // buttons answer and no window fades out over them.
        d.until("the HUD's buttons answer", [] {
            return !root()->hotkeys->editButton->disabled && !root()->miniMap->button->disabled &&
                   !root()->tweeningOutWindow();
        }, {}, 120).wait(10);
        d.then(std::string(row.what) + " clicked open", [&row] { row.open(); });
        expectWithin(d, std::string(row.what) + " is open", row.isOpen, 30);
        d.then("the found-item notice over it", showNotice);
        // A player aims at the notice once it stands (its entrance over).
        d.until("the notice stands", noticeStands, {}, 60);
        d.then("the notice clicked", [noticeMiddle] { testing_game::clickAt(noticeMiddle()); }).wait(10);
        expectNow(d, std::string("no menu over ") + row.what, [] { return !root()->menuOpen; });
        d.then(std::string(row.what) + " closed", row.close);
        expectWithin(d, "the map runs with no menu", [] { return !G::pauseGame && !root()->menuOpen && testing_game::heroFree(); },
                     120);
    }
    // In plain play it opens the menu.
    d.then("the notice again", showNotice).until("the notice stands again", noticeStands, {}, 60);
    d.then("the notice clicked", [noticeMiddle] { testing_game::clickAt(noticeMiddle()); });
    expectWithin(d, "the menu opens from the notice", [] { return root()->menuOpen; }, 30).wait(20).tap(SDLK_ESCAPE);
    expectWithin(d, "Escape shuts it", [] { return !root()->menuOpen && !G::pauseGame; }, 60);
    testing_game::gameAnswers(d, "after the found-item notice");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

}  // namespace answers_pause
