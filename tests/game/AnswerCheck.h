#pragma once
// Whether the real game still answers a player after a play: the checks a play ends with, and a
// line of the state for what it reports when the game does not answer. Also the steps the plays
// share on the way: a question answered, asked from the settings tab, escape wings on the bar, the
// death text clicked away to the town.
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "framework/display/DisplayObjectContainer.h"
#include "game/core/AppInfo.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/MapData.h"
#include "game/floor/Tile.h"
#include "game/kit/BasicButton.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/FloorBuilder.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/root/UILevelUp.h"
#include "game/root/UIModals.h"
#include "game/floor/StatGem.h"
#include "game/town/SkillTreeMenu.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/UIButtonPanel.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

namespace testing_game {

// The menu lock and the map's movement lock, read as booleans here and nowhere else in the plays.
struct LocksHeld {
    bool menu = false;
    bool movement = false;
};
inline LocksHeld locksHeld() {
    const auto* map = game::G::mapState.get();
    return {static_cast<bool>(game::G::disableMenu), map && static_cast<bool>(map->disableMovement)};
}

// Shown on the stage: in the display list up to the stage, visible all the way and not faded out.
inline bool onStage(const runtime::Ref<framework::DisplayObject>& object) {
    if (!object || !object->get_stage()) return false;
    for (auto at = object; at; at = at->get_parent())
        if (!at->get_visible() || at->get_alpha() <= 0) return false;
    return true;
}

// Every object of type T under `root` that is shown on the stage.
template <class T>
std::vector<runtime::Ref<T>> shownOfType(const runtime::Ref<framework::DisplayObjectContainer>& root) {
    std::vector<runtime::Ref<T>> found;
    std::function<void(const runtime::Ref<framework::DisplayObjectContainer>&)> walk = [&](const auto& c) {
        for (int i = 0; i < c->get_numChildren(); ++i) {
            auto child = c->getChildAt(i);
            if (auto t = child.template cast<T>()) {
                if (onStage(child)) found.push_back(t);
            } else if (auto inner = child.template cast<framework::DisplayObjectContainer>()) {
                walk(inner);
            }
        }
    };
    if (root) walk(root);
    return found;
}

// Message windows and questions a player can click: shown and not fading out.
template <class T>
std::vector<runtime::Ref<T>> clickableOfType() {
    std::vector<runtime::Ref<T>> open;
    for (const auto& w : shownOfType<T>(game::Game::ui))
        if (w->get_mouseChildren()) open.push_back(w);
    return open;
}
inline std::vector<runtime::Ref<game::MessageWindow>> messagesUp() { return clickableOfType<game::MessageWindow>(); }
inline std::vector<runtime::Ref<game::YesNoWindow>> questionsUp() { return clickableOfType<game::YesNoWindow>(); }

// One line of what stands: the locks, the pause, the windows open and the cover.
inline std::string gameState() {
    using game::G;
    using game::GameData;
    std::ostringstream s;
    const auto* ui = game::Game::ui.get();
    const auto* map = G::mapState.get();
    const LocksHeld locks = locksHeld();
    s << "[menu lock " << locks.menu << ", movement lock " << locks.movement << ", paused " << G::pauseGame;
    if (!ui) return s.str() + ", no UI]";
    s << ", open:";
    const std::pair<const char*, bool> open[] = {
        {"menu", ui->menuOpen},           {"message", ui->messageWinOpen},     {"question", ui->yesNoWinOpen},
        {"map", ui->mapOpen},             {"hotkey editor", ui->hotkeysOpen},             {"skill tree", ui->skillTreeOpen},   {"summary", ui->escapeLootOpen},
        {"effects", ui->activeEffectsOpen}, {"resize notice", ui->resizeScreenOpen},
        {"loading", ui->loadingScreenOpen}, {"slots", ui->slotWinOpen},        {"title", ui->titleShowing},
        {"settings", ui->settingsOpen},     {"start floors", ui->chooseFloorWin_ && onStage(ui->chooseFloorWin_)}};
    for (const auto& [name, is] : open)
        if (is) s << " " << name << ";";
    s << " messages shown " << messagesUp().size() << ", questions shown " << questionsUp().size();
    s << ", death text " << onStage(ui->deathText);
    if (const auto& black = ui->overBlack)
        s << ", cover " << (black->get_parent() ? "on" : "off") << " visible " << black->get_visible() << " alpha "
          << black->get_alpha();
    s << ", HUD " << onStage(ui->mainLayer);
    s << ", in cave " << GameData::inCave << " floor " << GameData::currentFloor;
    if (map)
        s << ", transition " << map->mapTransition << " building " << map->building << " hero "
          << (map->hero ? std::to_string(map->hero->lev_x) + "," + std::to_string(map->hero->lev_y) : "none")
          << (map->hero && map->hero->get_visible() ? " shown" : " hidden") << " HP " << GameData::hp
          << (map->currentSpeech ? ", a speech up" : "") << (map->forcedMove ? ", a forced step" : "");
    return s.str() + "]";
}

// Waits up to `budget` frames for `done`; running out fails the test with what was awaited and
// the state, and the play stops there.
inline GameDriver& expectWithin(GameDriver& d, const std::string& what, std::function<bool()> done, int budget) {
    auto waited = std::make_shared<int>(0);
    return d.until(what, [=] {
        if (done()) return true;
        if (++*waited == budget) ADD_FAILURE() << "not within " << budget << " frames: " << what << " " << gameState();
        return false;
    }, {}, budget);
}

// A check that fails with the state.
inline GameDriver& expectNow(GameDriver& d, const std::string& what, std::function<bool()> holds) {
    return d.then(what, [what, holds] { EXPECT_TRUE(holds()) << what << " " << gameState(); });
}

// The middle of the game's screen, where a click on the "Screen Resized" notice lands.
inline framework::Point screenMiddle() {
    return framework::Point(game::Game::gameWidth * 0.5, game::Game::gameHeight * 0.5);
}

// The window made w x h by the player, and the "Screen Resized" notice clicked away.
inline GameDriver& resizeAndClickTheNotice(GameDriver& d, int w, int h) {
    d.then("the window made " + std::to_string(w) + " x " + std::to_string(h),
           [w, h] { SDL_SetWindowSize(SDL_GetWindowFromID(1), w, h); });
    expectWithin(d, "the notice is up", [] { return game::Game::ui->resizeScreenOpen; }, 60).wait(10);
    clickPoint(d, "the notice", screenMiddle);
    return expectWithin(d, "the notice takes the click", [] { return !game::Game::ui->resizeScreenOpen; }, 60);
}

// At the title, the screen a player has: the window dragged to w x h and the notice clicked away
// (the window opens at the game's own size), and the small interface chosen in the title's options
// when !large and not `chosen` already (a save that holds the choice).
inline GameDriver& fitTheScreen(GameDriver& d, int w, int h, bool large, bool chosen = false) {
    using game::Game;
    untilTitle(d);
    if (w != game::AppInfo::WIDTH || h != game::AppInfo::HEIGHT) resizeAndClickTheNotice(d, w, h);
    if (large || chosen) return d;
    clickButton(d, "Options", [] { return Game::ui->optionsButton; });
    d.until("the options are shown", [] { return Game::ui->settingsOpen && shownFully(Game::ui->optionsWindow); });
    chooseInterface(d, false);
    clickButton(d, "Close", [] { return firstButtonOf(Game::ui->optionsWindow); });
    return d.until("the options have gone",
                   [] { return !Game::ui->settingsOpen && !Game::ui->optionsWindow->get_parent(); });
}

// A click at `at`: the pointer moves there and goes down now, and comes up as a player's press
// does, while the play goes on (GameDriver::press).
inline void clickAt(const framework::Point& at, int holdFrames = GameDriver::PRESS_FRAMES) {
    GameDriver::press(static_cast<int>(at.x), static_cast<int>(at.y), holdFrames);
}

// OK clicked on the top message window while any is up, one click every 20 frames, until none is
// open or shown; `watch`, when given, sees each frame how many are up.
inline GameDriver& okEveryMessage(GameDriver& d, const std::string& where, std::function<void(int)> watch = {}) {
    auto frame = std::make_shared<int>(0);
    return expectWithin(d, "every message window closed by its OK " + where, [=] {
        const auto up = messagesUp();
        if (watch) watch(static_cast<int>(up.size()));
        // Between one window and the next the cover alone is up, and the next is still to come.
        const bool next = game::Game::ui->messageWinOpen || game::Game::ui->modals().messageHandingOver();
        if (up.empty() && shownOfType<game::MessageWindow>(game::Game::ui).empty() && !next) return true;
        if (!up.empty() && (*frame)++ % 20 == 0) {
            const auto ok = firstButtonOf(up.back());
            if (ok) clickAt(centreOnStage(ok, ok->buttonWidth, ok->buttonHeight));
        }
        return false;
    }, 200);
}

// The "Yes" and "No" buttons of a question, in that order.
inline runtime::Ref<game::BasicButton> answerButton(const runtime::Ref<game::YesNoWindow>& window, bool yes) {
    std::vector<runtime::Ref<game::BasicButton>> buttons;
    for (int i = 0; window && i < window->get_numChildren(); ++i)
        if (auto b = window->getChildAt(i).cast<game::BasicButton>()) buttons.push_back(b);
    return buttons.size() == 2 ? buttons[yes ? 0 : 1] : nullptr;
}

// The question is the one up, and fully shown.
inline bool questionShown(const runtime::Ref<game::YesNoWindow>& window) {
    const auto* ui = game::Game::ui.get();
    return ui->yesNoWinOpen && ui->yesNoWin == window && shownFully(window);
}

// I, then the settings tab.
inline GameDriver& openSettingsTab(GameDriver& d) {
    using game::Game;
    d.tap(SDLK_i).until("the menu is open", [] { return Game::ui->menuOpen && shownFully(Game::ui->panel()); }, {}, 60);
    clickButton(d, "the settings tab", [] { return Game::ui->panel()->settingsButton; });
    return d.wait(10);
}

// I, the settings tab and a button on it, until its question is in.
inline GameDriver& askFromTheSettingsTab(GameDriver& d, const std::string& what,
                                   std::function<runtime::Ref<game::BasicButton>()> button,
                                   std::function<runtime::Ref<game::YesNoWindow>()> question) {
    openSettingsTab(d);
    clickButton(d, what, std::move(button));
    return d.until("the question of " + what + " is in", [question] { return questionShown(question()); }, {}, 60);
}

// "Exit To Title" from the settings tab, until its question is in.
inline GameDriver& askExitToTitle(GameDriver& d) {
    return askFromTheSettingsTab(d, "Exit To Title", [] { return game::Game::ui->settingsExitButton; },
                           [] { return game::Game::ui->exitYesNoWin; });
}

// Escape wings in the hotkey bar's first slot, set by a direct call: a drop would take too long.
inline void wingsOnTheBar() {
    runtime::Ref<game::ItemData> wings;
    for (const auto& data : game::ItemData::CONSUMABLES)
        if (!wings && data->wings) wings = data;
    ASSERT_TRUE(wings);
    auto bar = game::Game::ui->hotkeys;
    for (const auto& slot : bar->slots) slot->setItem(nullptr);
    bar->slots[0]->setItem(game::GameData::addItem(runtime::make<game::Item>(wings), 1));
}

// Escape wings put on the bar, their hotkey pressed and "Yes" clicked on their question.
inline GameDriver& flyTheWings(GameDriver& d) {
    using game::YesNoWindow;
    d.then("wings on the bar", wingsOnTheBar).tap(SDLK_1).until("the wings ask", [] {
        return questionShown(YesNoWindow::ESCAPE_WINGS_CONFIRMATION);
    });
    return clickButton(d, "Yes", [] { return answerButton(YesNoWindow::ESCAPE_WINGS_CONFIRMATION, true); });
}

// A free cell beside the hero (none of the four: SDLK_UNKNOWN) and the key that steps onto it.
inline SDL_Keycode stepToFreeCell(std::pair<int, int>* to = nullptr) {
    const auto* map = game::G::mapState.get();
    if (!map || !map->mapData || !map->hero) return SDLK_UNKNOWN;
    static constexpr std::tuple<SDL_Keycode, int, int> steps[] = {
        {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};
    for (auto [key, dx, dy] : steps) {
        game::Tile* t = map->mapData->tileAt(map->hero->lev_x + dx, map->hero->lev_y + dy);
        if (!t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj || !t->isAGoodPath()) continue;
        if (to) *to = {t->lev_x, t->lev_y};
        return key;
    }
    return SDLK_UNKNOWN;
}

// The map looks still: built, no floor change nor the town's intro, the hero standing.
inline bool mapStill() {
    const auto* map = game::G::mapState.get();
    return map && map->mapData && !map->building && !map->mapTransition && !map->titleIntroPlaying && !map->moving &&
           !map->midMove;
}

// The game answers as a player finds it, once what was open is closed: Escape opens the menu,
// which is drawn, and Escape shuts it; an arrow key walks the hero one cell.
inline GameDriver& gameAnswers(GameDriver& d, const std::string& where) {
    using game::Game;
    using game::G;
    expectWithin(d, "the map is still " + where, mapStill, 600).wait(30);
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape opens the menu " + where, [] { return Game::ui->menuOpen; }, 30).wait(20);
    expectNow(d, "the menu is drawn " + where, [] { return onStage(Game::ui->mainLayer) && Game::ui->menuOpen; });
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape shuts the menu " + where, [] { return !Game::ui->menuOpen && !G::pauseGame; }, 30);
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    auto to = std::make_shared<std::pair<int, int>>();
    d.then("an arrow key towards a free cell " + where, [key, to] {
        *key = stepToFreeCell(to.get());
        EXPECT_NE(*key, SDLK_UNKNOWN) << "no free cell beside the hero " << gameState();
        if (*key != SDLK_UNKNOWN) GameDriver::sendKey(*key, true);
    });
    expectWithin(d, "the arrow walks the hero one cell " + where, [to] {
        const auto* map = game::G::mapState.get();
        return map->hero->lev_x == to->first && map->hero->lev_y == to->second;
    }, 60);
    return d.then("let the arrow go", [key] {
        if (*key != SDLK_UNKNOWN) GameDriver::sendKey(*key, false);
    }).until("the hero stops " + where, mapStill, {}, 120);
}

// The death text comes, shown fully.
inline GameDriver& untilDeathText(GameDriver& d, const std::string& where) {
    return expectWithin(d, "the death text shows " + where, [] {
        const auto& text = game::Game::ui->deathText;
        return onStage(text) && text->get_alpha() >= 1;
    }, 8 * 60);
}

// A click on the death text takes the hero to town.
inline GameDriver& clickToTown(GameDriver& d, const std::string& where) {
    d.wait(10).click(static_cast<int>(game::Game::gameWidth * 0.5), static_cast<int>(game::Game::gameHeight * 0.5));
    return expectWithin(d, "the town is back after the fall " + where, [] {
        return !game::GameData::inCave && !onStage(game::Game::ui->deathText) && mapStill() &&
               game::G::mapState->hero->get_visible();
    }, 600);
}

// The death text comes, says what the player must read, and a click takes the hero to town.
inline GameDriver& deathTextThenTown(GameDriver& d, const std::string& where) {
    untilDeathText(d, where);
    expectNow(d, "it reads \"You were never seen again.\" " + where,
              [] { return game::Game::ui->deathText->text.str() == "You were never seen again."; });
    expectNow(d, "the town's layers were made while the screen darkened " + where,
              [] { return game::G::mapState->builder().preparedLayers().size() == 2; });
    clickToTown(d, where);
    return expectNow(d, "the town took them " + where,
                     [] { return game::G::mapState->builder().preparedLayers().empty(); });
}

// At the title the game answers "Play" with the slots.
inline GameDriver& titleAnswers(GameDriver& d, const std::string& where) {
    using game::Game;
    expectWithin(d, "the title is up " + where, [] {
        return Game::ui->titleShowing && onStage(Game::ui->startButton) && mapStill();
    }, 600).wait(30);
    expectNow(d, "nothing of a run over the title " + where, [] {
        return !Game::ui->menuOpen && messagesUp().empty() && questionsUp().empty() && !onStage(Game::ui->mainLayer);
    });
    clickButton(d, "Play " + where, [] { return Game::ui->startButton; });
    return expectWithin(d, "Play opens the slots " + where,
                        [] { return Game::ui->slotWinOpen && shownFully(Game::ui->slotWindow); }, 120);
}

// The ring of stat choices at rest, its buttons where they stop.
inline bool ringAtRest() {
    const auto* ui = game::Game::ui.get();
    if (!ui->chooseMenuOpen) return false;
    for (const auto& b : game::Game::ui->levelUp().chooseIcons)
        if (b->get_x() != b->targetPoint->x || b->get_y() != b->targetPoint->y) return false;
    return true;
}

// A level-up (its experience set by a direct call) and "HP + 10" chosen on the ring: the
// "Skill Points Available!" button starts to slide in.
inline GameDriver& hpChosenOnALevelUp(GameDriver& d) {
    using game::Game;
    using game::GameData;
    d.then("experience for one level", [] {
        GameData::exp = GameData::nextLevelAt;
        GameData::checkForLevelUp();
    }).until("the ring is up and at rest", ringAtRest);
    return clickPoint(d, "HP + 10", [] {
        auto b = Game::ui->levelUp().chooseIcons[game::StatGem::TYPE_HP];
        return centreOnStage(b, b->buttonWidth, b->buttonHeight);
    });
}

// A level-up on a floor, "HP + 10" chosen on the ring, and the "Skill Points Available!" button
// slid in and standing (its entrance over).
inline GameDriver& skillPointsOffered(GameDriver& d) {
    using game::Game;
    hpChosenOnALevelUp(d);
    return d.until("the skill points button is in", [] {
        const auto& b = Game::ui->skillPointsButton;
        return !Game::ui->chooseMenuOpen && onStage(b) && std::abs(b->get_x() - (Game::gameWidth - b->buttonWidth)) < 0.5 &&
               !cannotBeAimedAt(b) && !onStage(Game::ui->statChooseMenu) && heroFree();
    }, {}, 120);
}

// The skill tree is open, built and drawn.
inline bool skillTreeUp() {
    const auto* ui = game::Game::ui.get();
    return ui->skillTreeOpen && ui->skillTreeMenu && !ui->skillTreeMenu->building && !ui->loadingScreenOpen &&
           onStage(ui->skillTreeMenu);
}

}  // namespace testing_game
