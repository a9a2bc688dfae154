// Floors taken up again from the slot after play changed them, in the real game headless. On floor
// 1 the hero opens a chest and takes a gold bag set beside him, wounds a bat before he runs from
// it and finds the secret room; the settings tab's Save, Exit To Title, Play and the slot bring the
// floor back as he left it: the chest and the bag drawn opened, the bat as wounded, the room open
// with its objects shown and no entrance left to find, the hero where he stood. On the sorcerer's
// floor the run is saved and taken up after each of his steps: he stands where he backed away to,
// the monsters he called stand, and from the third step on the boss waits in his place; the tunnel
// is then walked on to the end of his scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/geom/Rectangle.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/floor/Chest.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/GoldBag.h"
#include "game/floor/MapData.h"
#include "game/floor/Monster.h"
#include "game/floor/NPC.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::GameData;
using game::Tile;
using runtime::Ref;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::heroFree;

// Named: the test programs are built a few files to a unit.
namespace floor_restore_play {

game::MapState* map() { return game::G::mapState.get(); }
game::UI* root() { return game::Game::ui.get(); }

// The settings tab's Save, its Exit To Title answered Yes, then Play and slot 0 from the title,
// until `floor` is built from the slot and the hero free.
GameDriver& saveLeaveAndTakeUp(GameDriver& d, int floor, const std::string& when) {
    testing_game::openSettingsTab(d);
    testing_game::clickButton(d, "Save " + when, [] { return root()->saveButton; });
    testing_game::clickButton(d, "Exit To Title " + when, [] { return root()->settingsExitButton; });
    d.until("the exit is asked about " + when, [] { return testing_game::questionShown(root()->exitYesNoWin); }, {}, 60);
    testing_game::clickButton(d, "Yes " + when, [] { return testing_game::answerButton(root()->exitYesNoWin, true); });
    testing_game::untilTitle(d);
    testing_game::clickButton(d, "Play " + when, [] { return root()->startButton; });
    d.until("the slot window is in " + when,
            [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); });
    testing_game::clickButton(d, "slot 0 " + when, [] {
        auto window = root()->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    return d.until("floor " + std::to_string(floor) + " is taken up " + when,
                   [floor] { return testing_game::onBuiltFloor(floor) && !game::G::disableMenu; }, {}, 1200);
}

// The cell of its sheet an object shows, and whether it shows at all.
struct Look {
    double x = -1, y = -1;
    bool shown = false;
    bool operator==(const Look& o) const { return x == o.x && y == o.y && shown == o.shown; }
};
Look lookOf(const Ref<game::TileObject>& o) {
    Look look;
    if (!o) return look;
    look.shown = testing_game::onStage(o) && o->get_alpha() > 0;
    if (auto r = o->bitmap ? o->bitmap->get_scrollRect() : nullptr) {
        look.x = r->x;
        look.y = r->y;
    }
    return look;
}

// A monster's cell: a walk goes through its fight.
bool monsterOn(Tile* t) { return t->tObj.cast<game::Monster>() != nullptr; }

// Walks by taps into the object on `target` until `done` holds: a monster in the way is walked
// into first and its fight fought out.
GameDriver& walkInto(GameDriver& d, const std::string& what, std::shared_ptr<Tile*> target, std::function<bool()> done) {
    auto walk = std::make_shared<testing_game::TapWalk>();
    return expectWithin(d, what, [target, walk, done] {
        if (done()) return true;
        if (!*target || !heroFree() || map()->inBattle) return false;
        Tile* next = *target;
        const auto way = testing_game::wayTo(*target, monsterOn);
        for (std::size_t i = 1; i + 1 < way.size(); ++i)
            if (monsterOn(way[i])) {
                next = way[i];
                break;
            }
        testing_game::tapTowards(*walk, 30, next);
        return false;
    }, 3000);
}

// An object made on a free cell beside the hero, as the floor's own are kept; its cell, and the
// arrow that walks into it in `key`.
Tile* placeBesideHero(const std::function<Ref<game::TileObject>(Tile*)>& make, SDL_Keycode& key) {
    const auto beside = testing_game::freeBesideHero();
    if (!beside.tile) return nullptr;
    auto o = make(beside.tile);
    o->mapState = map();
    beside.tile->tObj = o;
    map()->mapData->tileObjects.push_back(o);
    map()->addToObjectRow(beside.tile->lev_y, o);
    key = beside.key;
    return beside.tile;
}

// Holds the arrow `key` until `done` holds, then lets it go and waits for the hero to be free.
GameDriver& walkIntoBeside(GameDriver& d, const std::string& what, std::shared_ptr<SDL_Keycode> key,
                           std::function<bool()> done) {
    d.then("hold the arrow: " + what, [key] { GameDriver::sendKey(*key, true); });
    expectWithin(d, what, done, 300).then("let the arrow go", [key] { GameDriver::sendKey(*key, false); });
    return expectWithin(d, "the hero is free after: " + what, heroFree, 600);
}

// What the play changed on floor 1 and how it looked as the run was saved.
struct Changed {
    Tile *chest = nullptr, *bag = nullptr, *monster = nullptr;
    Look chestLook, bagLook;
    int monsterHP = 0, monsterFull = 0;
    std::pair<int, int> hero;
    std::vector<std::pair<int, int>> cells;  // of the chest, the bag and the monster, as the run was saved

    // The cells as they were left, on the floor built anew from the slot.
    void onTheFloorTakenUp() {
        auto at = [](const std::pair<int, int>& xy) { return map()->mapData->tileAt(xy.first, xy.second); };
        chest = at(cells[0]);
        bag = at(cells[1]);
        monster = at(cells[2]);
    }
};

TEST(FloorRestorePlay, FloorOneComesBackAsThePlayLeftIt) {
    auto c = std::make_shared<Changed>();
    auto target = std::make_shared<Tile*>(nullptr);
    GameDriver d("floor-restore-one");
    // Under this seed floor 1 has a secret room.
    testing_game::untilTitle(d).then("seed the dungeon's floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(2)); });
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] { testing_game::makeHeroStrong(); });
    d.then("the stairs", [target] { *target = map()->mapData->stairsTiles.front().get(); });
    walkInto(d, "the hero reaches the stairs", target, [] { return map()->stairsWinOpen || map()->mapTransition; });
    testing_game::answerTheStairs(d, SDLK_q);
    d.until("floor 1 is built with its secret room", [] { return testing_game::onBuiltFloor(1); }, {}, 2400);
    expectNow(d, "floor 1 has a secret room", [] { return map()->mapData->hasSecret; });

    // Set-up by direct calls: a chest and a gold bag beside the hero (the floor's own may lie behind
    // its monsters), each walked into.
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a closed chest beside the hero", [c, key] {
        c->chest = placeBesideHero([](Tile* t) { return runtime::make<game::Chest>(t, game::Chest::TYPE_NORMAL); }, *key);
        ASSERT_TRUE(c->chest);
    });
    walkIntoBeside(d, "the chest opens", key, [c] { return c->chest->tObj->activated; });
    testing_game::okEveryMessage(d, "after the chest");
    d.then("a gold bag beside the hero", [c, key] {
        c->bag = placeBesideHero([](Tile* t) { return runtime::make<game::GoldBag>(t); }, *key);
        ASSERT_TRUE(c->bag);
    });
    walkIntoBeside(d, "the bag is taken", key, [c] { return c->bag->tObj->activated; });
    d.then("a bat of 1,000,000 HP beside the hero", [c, key] {
        Ref<game::Monster> bat;
        *key = testing_game::batBeside(1000000, &bat);
        ASSERT_TRUE(bat);
        c->monster = bat->tile;
        c->monsterFull = bat->hp;
    });
    testing_game::walkIntoTheBat(d, key);
    expectWithin(d, "the hero strikes it", [c] { return c->monster->tObj.cast<game::Monster>()->hp < c->monsterFull; }, 300);
    testing_game::clickPoint(d, "a free cell to run", [] {
        const auto& entry = map()->battleEntryTilePoint;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}})
            if (Tile* t = map()->mapData->tileAt(static_cast<int>(entry->x) + dx, static_cast<int>(entry->y) + dy);
                t && t->isAGoodPath() && !t->tObj)
                return testing_game::cellOnStage(t->lev_x, t->lev_y);
        ADD_FAILURE() << "no free cell beside the fight";
        return framework::Point(0, 0);
    });
    expectWithin(d, "the run ends the fight", [] { return !map()->inBattle && heroFree(); }, 400);
    // The cell before the secret entrance on the way there, walked to; then a step into it.
    auto entrance = std::make_shared<std::pair<SDL_Keycode, Tile*>>(SDLK_UNKNOWN, nullptr);
    d.then("the cell before the secret entrance", [target, entrance] {
        Tile* secret = map()->mapData->secretEntranceTile.get();
        const auto way = testing_game::wayTo(secret, monsterOn);
        ASSERT_GE(way.size(), 2u) << "a way to the secret entrance";
        *target = way[way.size() - 2];
        const int dx = secret->lev_x - (*target)->lev_x, dy = secret->lev_y - (*target)->lev_y;
        *entrance = {dx < 0 ? SDLK_LEFT : dx > 0 ? SDLK_RIGHT : dy < 0 ? SDLK_UP : SDLK_DOWN, *target};
    });
    walkInto(d, "the hero stands before the secret entrance", target, [entrance] {
        return heroFree() && map()->hero->lev_x == entrance->second->lev_x && map()->hero->lev_y == entrance->second->lev_y;
    });
    auto into = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("the arrow into the entrance", [entrance, into] { *into = entrance->first; });
    walkIntoBeside(d, "the secret room opens", into, [] { return map()->secretRevealed; });
    d.then("the floor as it is left", [c] {
        c->chestLook = lookOf(c->chest->tObj);
        c->bagLook = lookOf(c->bag->tObj);
        c->monsterHP = c->monster->tObj.cast<game::Monster>()->hp;
        c->hero = {map()->hero->lev_x, map()->hero->lev_y};
        for (const Tile* t : {c->chest, c->bag, c->monster}) c->cells.emplace_back(t->lev_x, t->lev_y);
        EXPECT_LT(c->monsterHP, c->monsterFull);
    });
    saveLeaveAndTakeUp(d, 1, "on floor 1").then("the same cells", [c] { c->onTheFloorTakenUp(); });
    expectNow(d, "the floor as it was left", [c] {
        auto chest = c->chest->tObj.cast<game::Chest>();
        auto bag = c->bag->tObj.cast<game::GoldBag>();
        auto monster = c->monster->tObj.cast<game::Monster>();
        EXPECT_TRUE(chest && chest->activated && lookOf(chest) == c->chestLook) << "the chest drawn opened";
        EXPECT_TRUE(bag && bag->activated && lookOf(bag) == c->bagLook) << "the bag drawn taken";
        EXPECT_TRUE(monster && monster->hp == c->monsterHP) << "the monster as wounded";
        EXPECT_TRUE(map()->secretRevealed);
        EXPECT_FALSE(map()->mapData->hasSecret) << "no entrance left to find";
        for (const auto& o : map()->mapData->hiddenObjects)
            EXPECT_TRUE(o->get_visible() && o->get_alpha() >= 1) << "the room's objects shown";
        EXPECT_EQ(std::make_pair(map()->hero->lev_x, map()->hero->lev_y), c->hero);
        return true;
    });
    testing_game::gameAnswers(d, "on floor 1 taken up");
    ASSERT_EQ(d.play(), "");
}

// The monsters the sorcerer called, on their cells: cell, kind and HP.
using MonsterRecord = std::tuple<int, int, int, int>;
std::vector<MonsterRecord> monstersOnTheFloor() {
    std::vector<MonsterRecord> out;
    const auto& boss = map()->mapData->sorcererMonster;
    for (const auto& o : map()->mapData->tileObjects)
        if (auto m = o.cast<game::Monster>(); m && o.get() != boss.get() && m->tile && m->tile->tObj == o)
            out.emplace_back(m->tile->lev_x, m->tile->lev_y, m->data->id, m->hp);
    std::sort(out.begin(), out.end());
    return out;
}

// Where the sorcerer stands: the character's column, or the boss's once he has taken the place.
struct SorcererSeen {
    int phase = -1, column = -1;
    bool character = false, bossShown = false;
    std::vector<MonsterRecord> monsters;
    bool operator==(const SorcererSeen& o) const {
        return phase == o.phase && column == o.column && character == o.character && bossShown == o.bossShown &&
               monsters == o.monsters;
    }
};
SorcererSeen sorcererNow() {
    SorcererSeen seen;
    const auto& floor = *map()->mapData;
    seen.phase = map()->sorcererPhase;
    if (auto npc = floor.sorcererNPC.cast<game::NPC>()) {
        seen.character = true;
        seen.column = npc->tile->lev_x;
    }
    if (auto boss = floor.sorcererMonster.cast<game::Monster>(); boss && boss->get_visible() && boss->tile->tObj == boss) {
        seen.bossShown = testing_game::onStage(boss);
        if (!seen.character) seen.column = boss->tile->lev_x;
    }
    seen.monsters = monstersOnTheFloor();
    return seen;
}

// The sorcerer's floor saved and taken up at each of his steps, 0 (nothing said yet) to 4 (the
// boss in his place). After the third step the character comes back as the boss: the fourth column
// then says nothing and counts the step. The tunnel is walked on to the end of his scene.
TEST(FloorRestorePlay, TheSorcerersFloorComesBackAtEachOfHisSteps) {
    const std::string saved = testing_game::makeSlotSaveOnFloor("floor-restore-80-save", 80, [] {
        game::FloorRandom::setSource(game::FloorRandom::seeded(24));
        testing_game::makeHeroStrong();
    });
    ASSERT_FALSE(saved.empty());
    auto left = std::make_shared<SorcererSeen>();
    auto speeches = std::make_shared<std::vector<int>>();
    GameDriver d("floor-restore-80");
    testing_game::playSlotZeroOf(d, saved).until("floor 80 is loaded", [] {
        return testing_game::onBuiltFloor(80) && !game::G::disableMenu;
    });
    for (int step = 0; step <= 4; ++step) {
        const std::string when = "at the sorcerer's step " + std::to_string(step);
        auto lastX = std::make_shared<std::pair<double, int>>(-1, 0);
        d.until("the sorcerer stands " + when, [step, speeches, lastX] {
            const auto* s = map();
            if (s->currentSpeech && (speeches->empty() || speeches->back() != s->sorcererPhase))
                speeches->push_back(s->sorcererPhase);
            auto npc = s->mapData->sorcererNPC;
            const double x = npc ? npc->get_x() : -1;
            *lastX = {x, x == lastX->first ? lastX->second + 1 : 0};
            if (s->sorcererPhase != step) {
                testing_game::sorcerersTunnelStep();
                return false;
            }
            // His step made: the speech heard out, then he stands still.
            GameDriver::sendKey(SDLK_RIGHT, false);
            if (s->currentSpeech) testing_game::tapKey(SDLK_SPACE);
            return !s->currentSpeech && lastX->second >= 3 && !s->inBattle && heroFree();
        }, {}, 3000);
        d.then("the floor as it is left " + when, [left] { *left = sorcererNow(); });
        saveLeaveAndTakeUp(d, 80, when);
        expectNow(d, "the sorcerer's floor as it was left " + when, [left, step] {
            const SorcererSeen now = sorcererNow();
            EXPECT_EQ(now.phase, left->phase) << step;
            EXPECT_EQ(now.column, left->column) << step;
            EXPECT_EQ(now.character, step < 3) << step;
            EXPECT_EQ(now.bossShown, step >= 3) << step;
            EXPECT_EQ(now.monsters, left->monsters) << step;
            return now == *left || step == 3;
        });
    }
    d.until("the sorcerer is beaten and his scene over", testing_game::sorcerersTunnelStep, {}, 6000);
    testing_game::gameAnswers(d, "after the sorcerer's scene");
    ASSERT_EQ(d.play(), "");
    const std::vector<int> spoke = {0, 1, 2};
    EXPECT_EQ(*speeches, spoke) << "the three first columns speak, the fourth no more once he is the boss";
    EXPECT_TRUE(GameData::getSwitch(game::SWITCH::SORCERER_DEAD));
}

}  // namespace floor_restore_play
