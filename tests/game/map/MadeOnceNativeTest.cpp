// What the game makes once and shows again and again, played in the real game headless. Each case
// uses the object as a player does, lets that use end (its fade runs out, the hero flies home on
// escape wings, or the player exits to the title and starts another slot), uses it again and
// finds it drawn: hiding it changes pixels of the stage. The frame of each second use is written
// to made-once-<case>.png in the build folder. Then the town's rain splashes, made once, after
// trip after trip to the bar and back; and the theme of a slot's town after another slot's rain.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/geom/Rectangle.h"
#include "game/battle/Battle.h"
#include "game/core/Audio.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/floor/Monster.h"
#include "game/floor/TeleportTile.h"
#include "game/map/MapDisplay.h"
#include "game/kit/MessageWindow.h"
#include "game/map/TileChoice.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/UIButtonPanel.h"
#include "tests/game/ForgeWalk.h"
#include "tests/game/MapWalk.h"
#include "tests/support/TestPictures.h"

// Named apart: the test program's sources are compiled in batches, and other plays name their
// helpers alike.
namespace made_once {

using game::Game;
using game::GameData;
using game::Tile;
using testing_game::GameDriver;
using testing_game::heroFree;
using runtime::Ref;

game::MapState* map() { return game::G::mapState.get(); }
game::UI* ui() { return Game::ui.get(); }

// Stage pixels that change when `object` is hidden: what it adds to the picture.
int pixelsDrawn(const Ref<framework::DisplayObject>& object) {
    if (!object || !object->get_stage()) return 0;
    const auto with = GameDriver::drawStage();
    const bool visible = object->get_visible();
    object->set_visible(false);
    const auto without = GameDriver::drawStage();
    object->set_visible(visible);
    int changed = 0;
    for (int y = 0; y < with->get_height(); ++y)
        for (int x = 0; x < with->get_width(); ++x) changed += with->getPixel32(x, y) != without->getPixel32(x, y);
    return changed;
}

// The first text reading `text` among a container's children.
Ref<game::TextSprite> textIn(const Ref<framework::DisplayObjectContainer>& parent, const std::string& text) {
    for (int i = 0; parent && i < parent->get_numChildren(); ++i)
        if (auto t = parent->getChildAt(i).cast<game::TextSprite>(); t && t->get_text().toText() == text) return t;
    return nullptr;
}

// A cell the hero may step on with nothing on it.
bool freeTile(const Tile* t) { return t && !t->wall && !t->hole && !t->hidden && !t->fakeWall && !t->tObj; }

// A free cell `reach` steps or more from the hero, on screen clear of the HUD, that passes `fits`.
Tile* freeCellOnScreen(int reach, const std::function<bool(Tile*)>& fits) {
    auto* floor = map()->mapData.get();
    const double w = Game::gameWidth, h = Game::gameHeight;
    for (int d = reach; d < reach + 6; ++d)
        for (int x = map()->hero->lev_x - d; x <= map()->hero->lev_x + d; ++x)
            for (int y = map()->hero->lev_y - d; y <= map()->hero->lev_y + d; ++y) {
                Tile* t = floor->tileAt(x, y);
                if (!freeTile(t) || std::abs(x - map()->hero->lev_x) + std::abs(y - map()->hero->lev_y) < reach) continue;
                const auto p = testing_game::cellOnStage(x, y);
                if (p.x > 80 && p.x < w - 80 && p.y > 100 && p.y < h - 200 && fits(t)) return t;
            }
    return nullptr;
}

// One tap at the centre of a cell.
GameDriver& tapCell(GameDriver& d, const std::string& what, std::function<Tile*()> cell) {
    auto at = std::make_shared<framework::Point>();
    // A window and its cover take clicks while they fade out.
    d.until("nothing covers the map", [] {
        return (!ui()->overBlack->get_parent() || !ui()->overBlack->get_visible()) &&
               (!ui()->messageWindow || !ui()->messageWindow->get_parent());
    }, {}, 120);
    d.then("find " + what, [cell, at] {
        Tile* t = cell();
        ASSERT_TRUE(t) << "no cell found";
        *at = testing_game::cellOnStage(t->lev_x, t->lev_y);
    });
    d.then("pointer down on " + what, [at] {
        GameDriver::press(static_cast<int>(at->x), static_cast<int>(at->y));
    });
    return d.untilLetGo("pointer up on " + what);
}

// A free cell on screen that no way reaches: its four neighbours are walled off in the floor's
// data (the picture is left as it is), so a click on it is answered by the red marker.
Tile* cellWithNoWay() {
    Tile* t = freeCellOnScreen(3, [](Tile* c) {
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const Tile* n = map()->mapData->tileAt(c->lev_x + dx, c->lev_y + dy);
            if (!n || n->tObj) return false;
        }
        return true;
    });
    if (!t) return nullptr;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) map()->mapData->tileAt(t->lev_x + dx, t->lev_y + dy)->wall = true;
    return t;
}

// A free cell on screen the hero can walk to, east of him (away from the town's guard).
Tile* cellWithAWay() {
    return freeCellOnScreen(3, [](Tile* c) {
        return c->lev_x >= map()->hero->lev_x && map()->mapData->pathBetween(runtime::make<framework::Point>(map()->hero->lev_x, map()->hero->lev_y),
                                           runtime::make<framework::Point>(c->lev_x, c->lev_y), true);
    });
}

Ref<game::ItemData> named(const game::ItemData::List& list, const std::string& name) {
    for (const auto& d : list)
        if (d->name == name.c_str()) return d;
    ADD_FAILURE() << "no item named " << name;
    return nullptr;
}

// From the town to the run's floor 0, with the Heal spell on the hotkey bar's first slot, escape
// wings on its second and a magic pickaxe on its third, and a hero no monster there can hurt.
void downToFloorZero(GameDriver& d) {
    testing_game::walkToFloorZero(d, [] {
        testing_game::makeHeroStrong();
        auto bar = ui()->hotkeys.cast<game::HotkeyWindow>();
        for (const auto& slot : bar->slots) slot->setItem(nullptr);
        bar->slots[0]->setItem(GameData::addItem(runtime::make<game::Item>(named(game::ItemData::MAGICS, "Heal"))));
        bar->slots[1]->setItem(GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CONSUMABLES, "Escape Wings"))));
        bar->slots[2]->setItem(GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CONSUMABLES, "Magic Pickaxe"))));
    });
}

void toFloorZero(GameDriver& d) {
    testing_game::playToTown(d);
    downToFloorZero(d);
}

void inTown(GameDriver& d) {
    testing_game::playToTown(d).until("the hero is free in town", [] { return heroFree() && !GameData::inCave; });
}

// The Heal spell from the hotkey bar with no MP: "Not enough MP!" floats over the hero.
void healWithNoMP(GameDriver& d) { d.then("no MP left", [] { GameData::loseMP(GameData::mp); }).tap(SDLK_1); }

Ref<framework::DisplayObject> notEnoughMPOverTheMap() { return textIn(map()->overSprite, "Not enough MP!"); }

// A boss with more HP than the hero takes away in a fight stands beside him, and he walks into it.
void intoABossFight(GameDriver& d) {
    auto key = std::make_shared<SDL_Keycode>(0);
    d.then("a boss beside the hero", [key] {
        int kind = 0;
        for (const auto& o : map()->mapData->tileObjects)
            if (auto m = o.cast<game::Monster>()) kind = m->data->id;
        for (auto [k, dx, dy] : {std::tuple{SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}}) {
            Tile* t = map()->mapData->tileAt(map()->hero->lev_x + dx, map()->hero->lev_y + dy);
            if (!freeTile(t)) continue;
            auto boss = runtime::make<game::Monster>(t, kind);
            boss->isBoss = true;
            boss->hp = 1 << 30;
            t->tObj = boss;
            map()->mapData->tileObjects.push_back(boss);
            map()->addToObjectRow(t->lev_y, boss);
            *key = k;
            GameDriver::sendKey(k, true);
            return;
        }
        ADD_FAILURE() << "no free cell beside the hero";
    });
    d.until("the fight starts", [] { return map()->inBattle; }, [key] { GameDriver::sendKey(*key, false); }, 120)
        .until("the camera has settled on the fight", [] {
            auto battle = map()->battle.cast<game::Battle>();
            return battle && battle->cameraSet;
        })
        .wait(10);
}

// A click on a free cell beside the tile the fight was entered from: the hero would run.
void tryToRun(GameDriver& d) {
    tapCell(d, "a free cell to run to", [] {
        return freeCellOnScreen(2, [](Tile* c) {
            return map()->mapData->pathBetween(map()->battleEntryTilePoint,
                                               runtime::make<framework::Point>(c->lev_x, c->lev_y), true);
        });
    });
}

// The shared text's fade runs out and takes it off the map, and a second more passes.
void fadeRunsOut(GameDriver& d, std::function<Ref<framework::DisplayObject>()> text) {
    d.until("the fade runs out", [text] { return !text(); }, {}, 300).wait(60);
}

// The wings from the hotkey bar's second slot, by key, and the run's summary closed in town.
void flyHome(GameDriver& d) {
    d.tap(SDLK_2)
        .until("the wings are asked about", [] { return ui()->yesNoWinOpen; })
        .tap(SDLK_q)
        .until("the run's summary is up in the town",
               [] { return ui()->escapeLootOpen && testing_game::shownFully(ui()->escapeLootWindow) && !GameData::inCave; },
               {}, 2000)
        .wait(30);
    testing_game::clickButton(d, "Close of the summary", [] { return testing_game::firstButtonOf(ui()->escapeLootWindow); });
    d.until("the town is back", [] { return !ui()->escapeLootOpen && heroFree() && !game::G::disableMenu; });
}

// A hint that is up is closed by its OK.
void closeHintIfAny(GameDriver& d) {
    auto at = std::make_shared<framework::Point>(-1, -1);
    // (A player aims at the hint once it stands: its entrance over.)
    d.until("no hint is on its way", [] {
        return !ui()->messageWinOpen || (testing_game::shownFully(ui()->messageWindow) && GameDriver::windowsStand());
    });
    d.then("find OK of a hint", [at] {
        at->x = -1;
        if (auto ok = ui()->messageWinOpen ? testing_game::firstButtonOf(ui()->messageWindow) : nullptr)
            *at = testing_game::centreOnStage(ok, ok->buttonWidth, ok->buttonHeight);
    });
    d.then("pointer down on OK of a hint", [at] {
        if (at->x >= 0) GameDriver::press(static_cast<int>(at->x), static_cast<int>(at->y));
    });
    d.untilLetGo("pointer up on OK of a hint");
    d.until("the hint has closed", [] { return !ui()->messageWinOpen; });
}

// From the open slot window: the empty slot 1, the first adventurer and the town's intro, until the
// hero is free to walk. Slot 1 is a new game, so its first-start hint comes up, though slot 0 saw it.
void startSlotOneInTown(GameDriver& d) {
    testing_game::clickButton(d, "slot 1", [] {
        auto window = ui()->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[1] : nullptr;
    });
    d.until("the hero window is in", [] { return ui()->chooseHeroWinOpen && testing_game::shownFully(ui()->chooseHeroWin); });
    testing_game::clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(ui()->chooseHeroWin); });
    d.until("the town intro has ended", [] { return !map()->titleIntroPlaying && map()->hero->get_visible(); });
    d.until("slot 1's first-start hint is up", [] {
        return ui()->messageWinOpen && ui()->messageWindow == game::MessageWindow::WIN_INTRO() &&
               testing_game::shownFully(ui()->messageWindow);
    });
    closeHintIfAny(d);
    d.until("the hero is free to walk", [] {
        return !ui()->messageWinOpen && !map()->disableMovement && !game::G::disableMenu && !game::G::pauseGame;
    });
}

// From the open menu: its Exit to the title, and the next empty slot started in town.
void exitFromTheMenuToAnotherSlot(GameDriver& d) {
    d.until("the menu is open", [] { return ui()->menuOpen; }).wait(30);
    testing_game::clickButton(d, "the settings tab", [] { return ui()->panel()->settingsButton; });
    testing_game::clickButton(d, "Exit", [] { return ui()->settingsExitButton; });
    d.until("the exit is asked about", [] { return ui()->yesNoWinOpen; }).tap(SDLK_q);
    testing_game::untilTitle(d);
    testing_game::clickButton(d, "Play", [] { return ui()->startButton; });
    d.until("the slot window is in", [] { return ui()->slotWinOpen && testing_game::shownFully(ui()->slotWindow); });
    startSlotOneInTown(d);
}

// Escape opens the menu; its Exit to the title, and the next empty slot started in town.
void exitToAnotherSlot(GameDriver& d) {
    d.tap(SDLK_ESCAPE);
    exitFromTheMenuToAnotherSlot(d);
}

// At the floor's forge, a weapon and two ingredients in the crafting slots, and no MP for the
// two new properties.
void craftingWithNoMP(GameDriver& d) {
    toFloorZero(d);
    testing_game::openForgeHintClosed(d);
    auto held = std::make_shared<std::vector<Ref<game::Item>>>();
    d.then("a weapon and two ingredients in the bag", [held] {
        held->push_back(GameData::addItem(runtime::make<game::Item>(game::ItemData::WEAPONS.front())));
        for (const auto& data : game::ItemData::CRAFTINGS) {
            if (held->size() == 3) break;
            if (!data->craftProps.empty() && !(data->craftProps[0] == "hp") && !(data->craftProps[0] == "mp"))
                held->push_back(GameData::addItem(runtime::make<game::Item>(data)));
        }
        GameData::loseMP(GameData::mp);
        ui()->inventory()->updateItems();
    });
    testing_game::putIntoCraftingSlots(d, held, 3);
    d.until("the craft button waits for MP", [] {
        auto panel = ui()->crafting()->resultsDetails;
        return panel->get_visible() && panel->mpCost > 0 && panel->craftButton->disabled;
    });
}

void clickCraft(GameDriver& d) {
    testing_game::clickButton(d, "the craft button", [] { return ui()->crafting()->resultsDetails->craftButton; });
}

Ref<framework::DisplayObject> notEnoughMPAtTheForge() {
    return textIn(ui()->crafting()->resultsDetails, "Not enough MP!");
}

Ref<framework::DisplayObject> shownMarker() {
    return map()->tileFlash && map()->tileFlash->get_parent() ? map()->tileFlash : nullptr;
}

// After the second use the player goes on: the menu opens and closes by Escape.
void menuOpensAndCloses(GameDriver& d) {
    d.tap(SDLK_ESCAPE)
        .until("Escape opens the menu", [] { return ui()->menuOpen; }, {}, 60)
        .tap(SDLK_ESCAPE)
        .until("Escape closes it again", [] { return !ui()->menuOpen; }, {}, 120);
}

// The magic pickaxe from the hotkey bar's third slot: the grid of the tile choice covers the map.
void pickaxe(GameDriver& d) { d.tap(SDLK_3); }

Ref<framework::DisplayObject> shownGrid() {
    const auto& grid = map()->tileChoice().overGrid;
    return grid && grid->get_parent() ? grid : nullptr;
}

// With the tile choice open, the HUD's items button opens the menu, whose Exit leads to the title;
// slot 1 starts a new game and goes down to its floor 0.
void exitMidChoiceToAnotherSlotsDungeon(GameDriver& d) {
    testing_game::clickButton(d, "the items button", [] { return ui()->itemsButton; });
    exitFromTheMenuToAnotherSlot(d);
    downToFloorZero(d);
}

// The walk ends (a hint it brings up is closed), then the menu opens and closes by Escape.
void walkEndsAndMenu(GameDriver& d) {
    d.until("the hero stops", [] { return !map()->moving && !map()->midMove && !map()->findingPath; }, {}, 600);
    closeHintIfAny(d);
    d.until("the hero is free", heroFree, {}, 300);
    menuOpensAndCloses(d);
}

struct Reuse {
    const char* name;
    std::function<void(GameDriver&)> reach;
    std::function<void(GameDriver&)> use;
    std::function<void(GameDriver&)> end;
    std::function<void(GameDriver&)> useAgain;
    std::function<Ref<framework::DisplayObject>()> object;
    std::function<void(GameDriver&)> goOn;
};

void PrintTo(const Reuse& r, std::ostream* os) { *os << r.name; }

const Reuse REUSES[] = {
    {"NotEnoughMPAfterItsFade", toFloorZero, healWithNoMP, [](GameDriver& d) { fadeRunsOut(d, notEnoughMPOverTheMap); },
     healWithNoMP, notEnoughMPOverTheMap, menuOpensAndCloses},
    {"NotEnoughMPAfterAFlightHome", toFloorZero, healWithNoMP, flyHome, healWithNoMP, notEnoughMPOverTheMap,
     menuOpensAndCloses},
    {"CantRunAfterItsFade", [](GameDriver& d) { toFloorZero(d); intoABossFight(d); }, tryToRun,
     [](GameDriver& d) { fadeRunsOut(d, [] { return textIn(map()->overSprite, "Can't Run!"); }); }, tryToRun,
     [] { return textIn(map()->overSprite, "Can't Run!"); },
     [](GameDriver& d) { d.then("the boss falls", [] { map()->battle.cast<game::Battle>()->monster->hp = 1; })
                             .until("the fight is over", [] { return !map()->inBattle && heroFree(); }, {}, 600);
                         menuOpensAndCloses(d); }},
    {"NotEnoughMPAtTheForgeAfterItsFade", craftingWithNoMP, clickCraft,
     [](GameDriver& d) { fadeRunsOut(d, notEnoughMPAtTheForge); }, clickCraft, notEnoughMPAtTheForge,
     [](GameDriver& d) { d.tap(SDLK_ESCAPE).until("Escape closes the menu", [] { return !ui()->menuOpen && heroFree(); }, {}, 120);
                         menuOpensAndCloses(d); }},
    {"WalkMarkerAfterAFlightHome", toFloorZero, [](GameDriver& d) { tapCell(d, "a cell with no way there", cellWithNoWay); },
     flyHome, [](GameDriver& d) { tapCell(d, "a cell with a way there", cellWithAWay); }, shownMarker, walkEndsAndMenu},
    {"WalkMarkerAfterAnotherSlot", inTown, [](GameDriver& d) { tapCell(d, "a cell with no way there", cellWithNoWay); },
     exitToAnotherSlot, [](GameDriver& d) { tapCell(d, "a cell with a way there", cellWithAWay); }, shownMarker,
     walkEndsAndMenu},
    {"TileChoiceGridAfterAnotherSlot", toFloorZero, pickaxe, exitMidChoiceToAnotherSlotsDungeon, pickaxe, shownGrid,
     [](GameDriver& d) { d.tap(SDLK_ESCAPE).until("Escape ends the choice", [] { return !map()->choosingTile && heroFree(); }, {}, 120);
                         menuOpensAndCloses(d); }},
};

struct Look {
    Ref<framework::DisplayObject> object;
    int pixels = 0;
    bool destroyedAfterEnd = false;
};

// Waits for the object to show, lets three frames pass and measures what it draws.
void look(GameDriver& d, const Reuse& r, std::shared_ptr<Look> at) {
    d.until(std::string(r.name) + " shows", [r] { return static_cast<bool>(r.object()); }, {}, 120)
        .wait(3)
        .then("measure what it draws", [r, at] {
            at->object = r.object();
            at->pixels = pixelsDrawn(at->object);
        });
}

void playReuse(const Reuse& r) {
    const std::string png = testing_support::pictureFile(std::string("made-once-") + r.name + ".png");
    std::remove(png.c_str());
    GameDriver d(std::string("made-once-") + r.name);
    auto first = std::make_shared<Look>(), second = std::make_shared<Look>();
    r.reach(d);
    r.use(d);
    look(d, r, first);
    r.end(d);
    d.then("the first use is over", [first] {
        if (auto sprite = first->object.cast<game::BitmapSprite>()) first->destroyedAfterEnd = sprite->destroyed;
    });
    r.useAgain(d);
    look(d, r, second);
    d.shotTo(png);
    r.goOn(d);
    ASSERT_EQ(d.play(), "");
    ASSERT_TRUE(first->object);
    EXPECT_GT(first->pixels, 0);
    EXPECT_FALSE(first->destroyedAfterEnd);
    EXPECT_EQ(second->object.get(), first->object.get()) << "the one object, shown again";
    EXPECT_GT(second->pixels, 0) << "drawn on its second use";
    std::printf("[ figures  ] %s: %d pixels on the first use, %d on the second\n", r.name, first->pixels, second->pixels);
}

}  // namespace made_once

class MadeOnce : public testing::TestWithParam<made_once::Reuse> {};

TEST_P(MadeOnce, IsDrawnAgainAfterItsFirstUseEnds) { made_once::playReuse(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Objects, MadeOnce, testing::ValuesIn(made_once::REUSES),
                         [](const testing::TestParamInfo<made_once::Reuse>& info) { return std::string(info.param.name); });

namespace made_once {

std::string music() { return game::Audio::musicPlaying.toText(); }

struct Splashes {
    int alive = 0, placed = 0, showing = 0;
};

// The rain's splashes as they stand: alive (not destroyed), placed on the map, and placed alive.
Splashes countSplashes() {
    Splashes n;
    for (const auto& s : map()->display().rainSplashes) {
        const bool placed = s->get_parent().get() == map()->overSprite.get();
        n.alive += !s->destroyed;
        n.placed += placed;
        n.showing += placed && !s->destroyed;
    }
    return n;
}

// The story's rain falls on slot 0's town (the sorcerer is beaten while the player stands there):
// the next build of the town, after a trip to the bar, makes the 160 splashes; four more trips to
// the bar and back each leave them all alive and falling, and the bar plays the rain's music.
// Then the menu's Exit to the title and a new game in slot 1: its town is dry and plays the town's
// theme, in the town and in the bar, instead of the other slot's rain. The rain after the last trip
// is written to made-once-rain.png.
void playRainThenAnotherSlot() {
    const std::string png = testing_support::pictureFile("made-once-rain.png");
    std::remove(png.c_str());
    GameDriver d("made-once-rain");
    auto counts = std::make_shared<std::vector<Splashes>>();
    auto heard = std::make_shared<std::vector<std::string>>();
    auto hear = [heard](const std::string& where) {
        return [heard, where] { heard->push_back(where + ": " + music()); };
    };
    inTown(d);
    d.then("the sorcerer is beaten", [] {
        GameData::setSwitch(game::SWITCH::SORCERER_DEAD, true);
        GameData::storyProgress = 9;
    });
    testing_game::tripToTheBar(d, "0");
    d.then("the rain falls", [hear] {
        EXPECT_TRUE(map()->raining);
        EXPECT_EQ(map()->display().rainSplashes.size(), 160u);
        hear("town in the rain")();
    });
    for (int trip = 1; trip <= 4; ++trip) {
        testing_game::tripToTheBar(d, std::to_string(trip), hear("bar in the rain, trip " + std::to_string(trip)));
        d.wait(60).then("count the splashes after trip " + std::to_string(trip), [counts] {
            counts->push_back(countSplashes());
        });
    }
    d.shotTo(png);
    exitToAnotherSlot(d);
    d.then("slot 1's town", [hear] {
        EXPECT_FALSE(map()->raining);
        EXPECT_FALSE(ui()->rainLayer->get_visible());
        hear("another slot's town")();
    });
    testing_game::tripToTheBar(d, "in slot 1", hear("another slot's bar"));
    d.then("back in slot 1's town", hear("another slot's town again"));
    menuOpensAndCloses(d);
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(counts->size(), 4u);
    for (std::size_t i = 0; i < counts->size(); ++i) {
        const Splashes& n = (*counts)[i];
        std::printf("[ figures  ] after trip %zu: %d of 160 splashes alive, %d of %d placed alive\n", i + 1, n.alive,
                    n.showing, n.placed);
        EXPECT_EQ(n.alive, 160) << "after trip " << i + 1;
        EXPECT_GT(n.placed, 0) << "after trip " << i + 1;
        EXPECT_EQ(n.showing, n.placed) << "after trip " << i + 1;
    }
    for (const auto& h : *heard) std::printf("[ figures  ] music in the %s\n", h.c_str());
    const std::vector<std::string> expected = {
        "town in the rain: rain",
        "bar in the rain, trip 1: rain",
        "bar in the rain, trip 2: rain",
        "bar in the rain, trip 3: rain",
        "bar in the rain, trip 4: rain",
        "another slot's town: musicMainThemeLoop",
        "another slot's bar: musicMainThemeLoop",
        "another slot's town again: musicMainThemeLoop",
    };
    EXPECT_EQ(*heard, expected);
}

}  // namespace made_once

TEST(MadeOnceRain, SplashesFallAfterEveryTripAndAnotherSlotsDryTownPlaysItsTheme) { made_once::playRainThenAnotherSlot(); }
