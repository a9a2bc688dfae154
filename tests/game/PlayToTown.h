#pragma once
// The road from the title to play, as a player takes it with the pointer: "Play", the first save
// slot, an adventurer, then the town intro to its end (the first-start hint closed with its OK).
// Meant for a fresh save folder, where slot 0 is empty. Scripts that go on from the town call
// playToTown first and add their own steps after it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "framework/display/DisplayObject.h"
#include "framework/geom/Point.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/floor/Tile.h"
#include "game/kit/BasicButton.h"
#include "game/kit/ItemIcon.h"
#include "game/core/C.h"
#include "game/town/UISettingsDetails.h"
#include "game/town/UIShop.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/map/MapState.h"
#include "game/map/Speech.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/shell/GameMain.h"
#include "game/root/UI.h"
#include "game/root/UIHud.h"
#include "game/ui/UIChooseHeroWindow.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/GameDriver.h"

namespace testing_game {

// The centre of a display object in stage pixels.
inline framework::Point centreOnStage(const runtime::Ref<framework::DisplayObject>& object, double w, double h) {
    auto p = object->localToGlobal(runtime::make<framework::Point>(w * 0.5, h * 0.5));
    return framework::Point(p->x, p->y);
}

// The centre of a button (a BasicButton, a stat gem's choice) in stage pixels.
template <class Button>
framework::Point middleOf(const runtime::Ref<Button>& b) {
    return centreOnStage(b, b->buttonWidth, b->buttonHeight);
}

// One frame of a click repeated every `period` frames (more than a press lasts) at (x, y): the
// pointer moves there and goes down on the first frame, and comes up as a player's press does;
// frame counts the calls.
inline void tapEvery(int& frame, int period, int x, int y) {
    if (frame++ % period == 0) GameDriver::press(x, y);
}

// Clicks the point where() gives at the moment of the click: down, then up as a player's press
// lasts (`holdFrames` frames). A player aims at what stands: the click waits for every open
// window's entrance to end.
inline GameDriver& clickPoint(GameDriver& d, const std::string& what, std::function<framework::Point()> where,
                              int holdFrames = GameDriver::PRESS_FRAMES) {
    d.until("the windows stand before the click on " + what, GameDriver::windowsStand, {}, 120);
    d.then("pointer down on " + what, [where, holdFrames] {
        const auto at = where();
        GameDriver::press(static_cast<int>(at.x), static_cast<int>(at.y), holdFrames);
    });
    return d.untilLetGo("pointer up on " + what);
}

// How long a player's press lasts: 100 ms at 60 frames a second.
constexpr int PRESS_FRAMES = 6;

// A player's press on the point where() gives as the button goes down, once every open window
// stands (at once when not `aimed`: a test of a press in an entrance): the pointer moves there, the
// button goes down and comes up `hold` frames later at the same place, kept in `at` if given.
inline GameDriver& pressPoint(GameDriver& d, const std::string& what, std::function<framework::Point()> where,
                              int hold = PRESS_FRAMES, bool aimed = true,
                              std::shared_ptr<framework::Point> at = nullptr) {
    if (!at) at = std::make_shared<framework::Point>();
    if (aimed) d.until("the windows stand before the press on " + what, GameDriver::windowsStand, {}, 120);
    d.then("pointer down on " + what, [at, where] {
        *at = where();
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
    });
    if (hold > 1) d.wait(hold - 1);
    return d.then("pointer up on " + what + " after " + std::to_string(hold) + " frames", [at] {
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
    });
}

// Whether a press on `object` now would be spent: it lies in a window still in its entrance.
inline bool cannotBeAimedAt(const runtime::Ref<framework::DisplayObject>& object) {
    return object && game::Game::ui && game::Game::ui->hud().pressSpent(object.get());
}

// Clicks the centre of the button that pick() gives at the moment of the click, once the player
// can have aimed at it (its window's entrance over).
inline GameDriver& clickButton(GameDriver& d, const std::string& what,
                               std::function<runtime::Ref<game::BasicButton>()> pick) {
    auto at = std::make_shared<framework::Point>();
    d.until("find " + what + " standing whole", [pick, at] {
        auto button = pick();
        if (button) *at = middleOf(button);
        return button && !cannotBeAimedAt(button);
    }, {}, 120);
    return clickPoint(d, what, [at] { return *at; });
}

// The first BasicButton child of a window (the hero window's guy, a message window's OK).
inline runtime::Ref<game::BasicButton> firstButtonOf(const runtime::Ref<framework::DisplayObjectContainer>& window) {
    if (!window) return nullptr;
    for (int i = 0; i < window->get_numChildren(); ++i)
        if (auto button = window->getChildAt(i).cast<game::BasicButton>()) return button;
    return nullptr;
}

// Every text shown in a slot's summary in the open slot window, in order.
inline std::vector<std::string> slotSummaryTexts(int slot) {
    std::vector<std::string> texts;
    std::function<void(const runtime::Ref<framework::DisplayObjectContainer>&)> walk = [&](const auto& c) {
        for (int i = 0; i < c->get_numChildren(); ++i) {
            auto child = c->getChildAt(i);
            if (auto t = child.template cast<game::TextSprite>()) texts.push_back(t->text.str());
            else if (auto inner = child.template cast<framework::DisplayObjectContainer>()) walk(inner);
        }
    };
    auto window = game::Game::ui->slotWindow.cast<game::UISlotWindow>();
    if (window) walk(window->slotDetails[static_cast<std::size_t>(slot)]);
    return texts;
}

inline bool shownFully(const runtime::Ref<framework::DisplayObject>& window) {
    return window && window->get_parent() && window->get_visible() && window->get_alpha() >= 1;
}

// With the options' settings shown, the interface size chosen ("Large" or "Small") and rebuilt.
inline GameDriver& chooseInterface(GameDriver& d, bool large) {
    clickButton(d, large ? "Large" : "Small", [large] {
        auto* details = game::Game::ui->settingsDetails().get();
        return large ? details->GUISizeLargeButton : details->GUISizeSmallButton;
    });
    return d.until("the interface is rebuilt", [large] {
        return game::GameData::guiSizeLarge == large && !game::Game::ui->loadingScreenOpen &&
               !game::G::mapState->changingGUISize;
    });
}

// Waits for the title over the built town, once the start-up cover (which fades out over it for a
// second and takes clicks until it leaves) is gone.
inline GameDriver& untilTitle(GameDriver& d) {
    using game::Game;
    using game::G;
    return d.until("the title is up over the built town", [] {
        return Game::ui && Game::ui->titleShowing && Game::ui->logo && Game::ui->logo->get_parent() && G::mapState &&
               !G::mapState->building && !(game::GameMain::appLoadingScreen && game::GameMain::appLoadingScreen->get_parent());
    });
}

// Holds `key` until `arrived` holds, lets go and waits for the hero to stand still.
inline GameDriver& walkUntil(GameDriver& d, const std::string& what, NativeKey key, std::function<bool()> arrived) {
    using game::G;
    d.then("hold " + std::string(SDL_GetKeyName(key.sym)) + " " + what, [key] { GameDriver::sendKey(key, true); });
    d.until(what, std::move(arrived), [key] { GameDriver::sendKey(key, false); }, 600);
    return d.until("the hero stops " + what, [] { return !G::mapState->moving && !G::mapState->midMove; });
}

// Answers the stairs' question with `key` (Q yes, E no) once the player has seen it; a floor change
// already under way without the question is left to go on.
inline GameDriver& answerTheStairs(GameDriver& d, SDL_Keycode key) {
    using game::G;
    const std::string name = SDL_GetKeyName(key);
    return d
        .until("the stairs question is seen",
               [] { return G::mapState->mapTransition || GameDriver::seenOpen(game::HudWindow::Question); })
        .then(name + " to the stairs question",
              [key] {
                  if (G::mapState->stairsWinOpen) GameDriver::sendKey(key, true);
              })
        .then("release " + name, [key] { GameDriver::sendKey(key, false); });
}

// The town is built behind the title and the start-up's loading cover, which takes clicks while
// it fades, is gone.
inline bool townReady() {
    using game::G;
    const auto& cover = game::GameMain::appLoadingScreen;
    return G::mapState && G::mapState->mapData && !G::mapState->building && G::mapState->hero && game::Game::ui &&
           (!cover || !cover->get_parent());
}

// The open shop's stock icon of its cheapest entry, or null.
inline runtime::Ref<game::ItemIcon> cheapestShopIcon() {
    runtime::Ref<game::ItemIcon> best;
    for (const auto& entry : game::Game::ui->shop()->shopScroller->currentItems)
        if (auto icon = entry.template cast<game::ItemIcon>())
            if (!best || icon->item->data->value < best->item->data->value) best = icon;
    return best;
}

// Taps the cheapest stock item until the shop has it selected: pressed and let go a frame later,
// tapped again after a while if a slow machine's frames let the list still move under the first.
inline GameDriver& selectCheapestShopItem(GameDriver& d) {
    auto frame = std::make_shared<int>(0);
    return d.until("the cheapest stock item is selected", [frame] {
        if (game::Game::ui->shop()->shopItemSelected) return true;
        auto icon = cheapestShopIcon();
        if (!icon) return false;
        const auto at = centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
        tapEvery(*frame, 30, static_cast<int>(at.x), static_cast<int>(at.y));
        return false;
    });
}

// From the bar door after the intro, round the townsfolk and the guard's post onto the entrance
// at (10, 8), until floor 0 is built and the hero may move; `then` runs on that frame.
inline GameDriver& walkToFloorZero(GameDriver& d, std::function<void()> then = {}) {
    using game::G;
    using game::GameData;
    auto heroX = [] { return G::mapState->hero->lev_x; };
    auto heroY = [] { return G::mapState->hero->lev_y; };
    d.until("the hero stands at the bar door", [=] { return heroX() == 14 && heroY() == 12; });
    walkUntil(d, "to row 14", SDLK_DOWN, [=] { return heroY() == 14; });
    walkUntil(d, "to column 9", SDLK_LEFT, [=] { return heroX() == 9; });
    walkUntil(d, "to row 8", SDLK_UP, [=] { return heroY() == 8; });
    return d.then("hold Right onto the entrance", [] { GameDriver::sendKey(SDLK_RIGHT, true); })
        .until("the run starts", [] { return GameData::inCave || G::mapState->mapTransition; },
               [] { GameDriver::sendKey(SDLK_RIGHT, false); }, 600)
        .until("floor 0 is built and the hero free",
               [] {
                   auto* s = G::mapState.get();
                   return GameData::inCave && GameData::currentFloor == 0 && s->mapData && !s->building &&
                          !s->mapTransition && !s->moving && !s->midMove && !s->disableMovement;
               },
               std::move(then));
}

// The town's way into the dungeon, on cell (10, 8).
inline game::TileObject* townEntrance() { return game::G::mapState->mapData->tiles[10][8]->tObj.get(); }

// The hero stands still and the keys are his.
inline bool heroFree() {
    const auto* s = game::G::mapState.get();
    return !s->moving && !s->midMove && !s->findingPath && !s->disableMovement && !s->mapTransition &&
           !game::G::pauseGame && !game::Game::ui->messageWinOpen;
}

// A tile beside the hero that he can step on without meeting anything, and the key that goes there.
struct Beside {
    game::Tile* tile = nullptr;
    SDL_Keycode key = 0;
};
inline Beside freeBesideHero() {
    static constexpr std::tuple<SDL_Keycode, int, int> dirs[] = {
        {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};
    auto* s = game::G::mapState.get();
    for (auto [key, dx, dy] : dirs) {
        game::Tile* t = s->mapData->tileAt(s->hero->lev_x + dx, s->hero->lev_y + dy);
        if (t && !t->wall && !t->hole && !t->hidden && !t->fakeWall && !t->tObj) return {t, key};
    }
    return {};
}

// The run stands on that floor, built and drawn, and the hero is free.
inline bool onBuiltFloor(int floor) {
    const auto* s = game::G::mapState.get();
    return game::GameData::inCave && game::GameData::currentFloor == floor && s->mapData && !s->building &&
           !s->mapTransition && heroFree();
}

// Stat gems enough for at least these totals, and the totals they make with what is worn: a hero
// the game can make, so a save brings him back as he is.
inline void gemUpTo(int maxHP, int maxMP, int attack, int defense, int magic) {
    using game::GameData;
    auto gems = [](int& count, int& total, int want, int step) {
        const int more = std::max(0, (want - total + step - 1) / step);
        count += more;
        total += more * step;
    };
    gems(GameData::hpGems, GameData::maxHP, maxHP, GameData::GEM_HP_STEP);
    gems(GameData::mpGems, GameData::maxMP, maxMP, GameData::GEM_MP_STEP);
    gems(GameData::attGems, GameData::attack, attack, 1);
    gems(GameData::defGems, GameData::defense, defense, 1);
    gems(GameData::magGems, GameData::magic, magic, 1);
    GameData::hp = GameData::maxHP;
    GameData::mp = GameData::maxMP;
}

// A hero of the deep floors: far above what lives there, and never stopped by a level-up's choice.
inline void makeHeroStrong() {
    using game::GameData;
    GameData::level = 90;
    GameData::nextLevelAt = 1 << 30;
    gemUpTo(60000, 2000, 30000, 5000, 500);
}

// The stand-in store client's file of what this player has unlocked.
inline std::string storeRecords() {
    std::ifstream in(std::string(std::getenv("XDG_DATA_HOME")) + "/storeclient/user-stats");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// From the open slot window: slot 0, the first adventurer, the town's intro and its first-start
// hint, until the hero is free to walk.
inline GameDriver& startSlotZeroInTown(GameDriver& d) {
    using game::Game;
    using game::G;
    clickButton(d, "slot 0", [] {
        auto window = Game::ui->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    d.until("the hero window is in", [] { return Game::ui->chooseHeroWinOpen && shownFully(Game::ui->chooseHeroWin); });
    clickButton(d, "the first adventurer", [] { return firstButtonOf(Game::ui->chooseHeroWin); });
    d.until("the town intro has ended", [] {
        return G::mapState && !G::mapState->titleIntroPlaying && G::mapState->hero &&
               G::mapState->hero->get_visible() && Game::ui->messageWinOpen && shownFully(Game::ui->messageWindow);
    });
    clickButton(d, "OK of the first-start hint", [] { return firstButtonOf(Game::ui->messageWindow); });
    return d.until("the hero is free to walk", [] {
        return !Game::ui->messageWinOpen && !G::mapState->disableMovement && !G::disableMenu && !G::pauseGame;
    });
}

inline GameDriver& playToTown(GameDriver& d) {
    using game::Game;
    untilTitle(d);
    clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window is in", [] { return Game::ui->slotWinOpen && shownFully(Game::ui->slotWindow); });
    return startSlotZeroInTown(d);
}

// A save folder of its own whose slot 0 stands mid-run on `floor`: a first play goes through the
// town to floor 0, where `setUp` makes the hero fit for the depth; the run is sent on to `floor`,
// which is built and saved. Returns the folder.
inline std::string makeSlotSaveOnFloor(const std::string& name, int floor, std::function<void()> setUp) {
    GameDriver d(name);
    const std::string folder = std::getenv("XDG_DATA_HOME");
    playToTown(d);
    walkToFloorZero(d, [floor, setUp] {
        setUp();
        game::GameData::currentFloor = floor - 1;
        game::GameData::deepestFloor = std::max(game::GameData::deepestFloor, floor - 1);
        game::G::mapState->goToNextFloor();
    });
    d.until("floor " + std::to_string(floor) + " is built and saved",
            [floor] { return onBuiltFloor(floor) && !game::G::disableMenu; },
            [] { game::Data::saveAllData(false); });
    const std::string outcome = d.play();
    if (!outcome.empty()) ADD_FAILURE() << name << ": " << outcome;
    return outcome.empty() ? folder : "";
}

// At the title, the options opened, 30 frames a second chosen and the options closed again.
inline GameDriver& chooseThirtyFramesASecond(GameDriver& d) {
    using game::Game;
    clickButton(d, "Options", [] { return Game::ui->optionsButton; });
    d.until("the options are in", [] { return Game::ui->settingsOpen && shownFully(Game::ui->optionsWindow); });
    clickButton(d, "30", [] { return Game::ui->settingsDetails()->fps30Button; });
    d.until("the game runs at 30", [] { return Game::frameRate == 30; }, {}, 60);
    clickButton(d, "Close", [] { return firstButtonOf(Game::ui->optionsWindow); });
    return d.until("the options have gone",
                   [] { return !Game::ui->settingsOpen && !Game::ui->optionsWindow->get_parent(); });
}

// The title of a play over a copy of the save folder `saved` (where `atTitle`, if given, plays its
// steps first), then "Play" and its slot 0.
inline GameDriver& playSlotZeroOf(GameDriver& d, const std::string& saved,
                                  const std::function<void(GameDriver&)>& atTitle = {}) {
    std::filesystem::copy(saved, std::getenv("XDG_DATA_HOME"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    untilTitle(d);
    if (atTitle) atTitle(d);
    clickButton(d, "Play", [] { return game::Game::ui->startButton; });
    d.until("the slot window is in",
            [] { return game::Game::ui->slotWinOpen && shownFully(game::Game::ui->slotWindow); });
    return clickButton(d, "slot 0", [] {
        auto window = game::Game::ui->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
}

// From the title to floor 0, where the hero walks up to the shop's keeper until his options are
// up and settled.
inline GameDriver& keeperOffersTheShop(GameDriver& d) {
    playToTown(d);
    walkToFloorZero(d);
    walkUntil(d, "until the keeper speaks", SDLK_UP, [] { return game::G::mapState->currentSpeech != nullptr; });
    return d.until("the keeper's options are up", [] {
        const auto& speech = game::G::mapState->currentSpeech;
        return speech && speech->optionsOpen;
    }, {}, 300).wait(30);
}

}  // namespace testing_game
