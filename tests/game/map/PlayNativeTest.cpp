// The real game played headless through injected keys: a walk from the town to the dungeon
// entrance, down the first floor's stairs to floor 1 and ten steps there; floor 1's stairs seen
// from two tiles away, unlike the floor near them; a battle on floor 1 won
// with a scripted generator, then the stairs to floor 2 (the nearest stairs the hero can walk to:
// a secret room's own stairs lie behind its hidden entrance); a dungeon frame with the inventory
// open; the data model's answers in the real game (the stat gem's label, a potion's "HP +n" and
// heal animation, a spell refused for MP, an attack spell charged once per hit, a chest's minimap
// cell); the first-visit hints of floors 3, 6, 8 and 10 closed after the floor change, the hero
// and the menu free again; the stairs shortcut button walking the hero onto floor 1's stairs;
// a pickaxe from the hotkey bar breaking a wall beside the hero, the floor around it kept as drawn
// and the walls beside it drawn anew, and the hero walking through; Telekinesis opening a chest three tiles away with two clicks; the
// tenth secret room's entrance and a floor's last object walked into, each then in the stand-in
// store's records. The walk, the stairs, the shortcut, the
// inventory frame, the wall break (and the cells around it before and after) and the opened chest
// are written to play-floor1.png, play-stairs.png, play-shortcut.png, play-inventory.png,
// play-pickaxe.png, play-pickaxe-around.png and play-telekinesis.png among the pictures.
//
// Each play starts from the title as a player does: "Play", an empty slot, an adventurer and the
// town intro. A run begins on floor 0, the entrance's shop floor, whose stairs lead to floor 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "tests/support/StbImage.h"

#include "framework/display/BitmapData.h"
#include "framework/geom/Matrix.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRandom.h"
#include "game/floor/Monster.h"
#include "game/data/DataFloor.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/floor/Chest.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/GoldBag.h"
#include "game/floor/SecretEntrance.h"
#include "game/floor/StatGem.h"
#include "game/floor/Tile.h"
#include "game/floor/TiledMap.h"
#include "game/map/MapState.h"
#include "game/map/MapWalking.h"
#include "game/map/TileChoice.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/YesNoWindow.h"
#include "game/kit/TextSprite.h"
#include "game/ui/FloorMap.h"
#include "game/ui/MiniMap.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/StairsShortcutButton.h"
#include "game/root/UI.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

using game::GameData;
using game::MapState;
using game::Tile;
using testing_game::GameDriver;
using testing_game::heroFree;
using testing_game::onBuiltFloor;

namespace {

MapState* map() { return game::G::mapState.get(); }
game::UI* ui() { return game::Game::ui.get(); }

int mapHeroX() { return map()->hero->lev_x; }
int mapHeroY() { return map()->hero->lev_y; }

// The four arrow keys and their steps.
struct Dir {
    SDL_Keycode key;
    int dx, dy;
};
constexpr Dir DIRS[] = {{SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};

// A tile the hero can step on without meeting anything.
bool freeTile(int x, int y) {
    const Tile* t = map()->mapData ? map()->mapData->tileAt(x, y) : nullptr;
    return t && !t->wall && !t->hole && !t->hidden && !t->fakeWall && !t->tObj;
}

// Title to town as a player goes: "Play", an empty slot, an adventurer, the intro and its hint.
// The dungeon's floors are seeded once the town stands behind the title.
void startInTown(GameDriver& d) {
    testing_game::untilTitle(d).then("seed the dungeon's floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    testing_game::playToTown(d).until("the hero is free in town", [] { return heroFree() && !GameData::inCave; });
}

// Holds `key` until `arrived` holds, then lets go and waits for the step to end.
void walk(GameDriver& d, const std::string& what, SDL_Keycode key, std::function<bool()> arrived) {
    d.then("hold " + std::string(SDL_GetKeyName(key)) + " " + what, [key] { GameDriver::sendKey(key, true); })
        .until(what, std::move(arrived), [key] { GameDriver::sendKey(key, false); }, 600)
        .until("the hero stops " + what, [] { return !map()->moving && !map()->midMove; });
}

// After the dungeon entrance: the run starts on its first floor, 0, the entrance's shop floor.
void enterTheDungeon(GameDriver& d) {
    d.then("the run starts as the choose-floor window does with one start point",
           [] {
               if (map()->mapTransition) return;
               GameData::runStartFloor = 0;
               map()->startingNewRun = true;
               map()->startMapTransition();
           })
        .until("the run's first floor is built and drawn", [] { return onBuiltFloor(0); });
}

// Every stairs tile of the floor (a secret room may have stairs of its own, behind its entrance).
std::vector<Tile*> stairsTiles() {
    std::vector<Tile*> out;
    for (const auto& o : map()->mapData->tileObjects)
        if (o->objType == game::TileObject::TYPE_STAIRS) out.push_back(o->tile);
    return out;
}

// The shortest way from the hero to the nearest stairs he can walk to, the stairs last, through
// monsters where they bar every way (the walk's own search goes round monsters). Empty when no
// stairs can be reached.
std::vector<Tile*> wayToTheStairs() {
    const std::vector<Tile*> stairs = stairsTiles();
    EXPECT_FALSE(stairs.empty());
    auto& floor = *map()->mapData;
    const int w = floor.width, h = floor.height;
    auto isStairs = [&stairs](Tile* t) { return std::find(stairs.begin(), stairs.end(), t) != stairs.end(); };
    std::vector<int> from(static_cast<size_t>(w * h), -2);
    std::deque<int> open{mapHeroX() * h + mapHeroY()};
    from[static_cast<size_t>(open.front())] = -1;
    int goal = -1;
    while (!open.empty() && goal < 0) {
        const int at = open.front();
        open.pop_front();
        for (const Dir& dir : DIRS) {
            Tile* t = floor.tileAt(at / h + dir.dx, at % h + dir.dy);
            if (!t) continue;
            const int k = t->lev_x * h + t->lev_y;
            if (from[static_cast<size_t>(k)] != -2) continue;
            if (!t->isAGoodPath() && !t->tObj.cast<game::Monster>() && !isStairs(t)) continue;
            from[static_cast<size_t>(k)] = at;
            if (isStairs(t)) {
                goal = k;
                break;
            }
            open.push_back(k);
        }
    }
    std::vector<Tile*> way;
    if (goal < 0) return way;
    for (int k = goal; k >= 0; k = from[static_cast<size_t>(k)]) way.insert(way.begin(), floor.tileAt(k / h, k % h));
    return way;
}

// The first monster on the way to the stairs, if any.
Tile* monsterOnTheWay(const std::vector<Tile*>& way) {
    for (Tile* t : way)
        if (t->tObj.cast<game::Monster>()) return t;
    return nullptr;
}

// Where a player clicks next on the way down: the first monster on the way to the stairs, else
// the stairs. Null when no stairs can be reached.
Tile* nextStopTowardTheStairs() {
    const std::vector<Tile*> way = wayToTheStairs();
    if (way.empty()) return nullptr;
    if (Tile* monster = monsterOnTheWay(way)) return monster;
    return way.back();
}

// To the stairs as a click on them does (they lie off screen), "yes" by key to the question, and
// the next floor built. A monster in the way is fought and the walk taken up again.
void takeTheStairs(GameDriver& d, int nextFloor) {
    const std::string to = "floor " + std::to_string(nextFloor);
    d.until("the hero reaches the stairs to " + to,
            [] {
                if (map()->stairsWinOpen || map()->mapTransition) return true;
                if (heroFree() && !map()->inBattle)
                    if (Tile* stop = nextStopTowardTheStairs()) map()->tryToMoveToTile(stop, true);
                return false;
            },
            {}, 6000);
    testing_game::answerTheStairs(d, SDLK_q).until(to + " is built and drawn", [nextFloor] { return onBuiltFloor(nextFloor); });
}

// One step by arrow key onto a free tile, never back onto `previous` unless nothing else is free.
void stepOnce(GameDriver& d, std::shared_ptr<std::pair<int, int>> previous, int n) {
    auto target = std::make_shared<Dir>(Dir{0, 0, 0});
    d.until("the hero is free for step " + std::to_string(n), heroFree, [previous, target] {
         const Dir* back = nullptr;
         const Dir* choice = nullptr;
         for (const Dir& dir : DIRS) {
             const int x = mapHeroX() + dir.dx, y = mapHeroY() + dir.dy;
             if (!freeTile(x, y)) continue;
             if (std::make_pair(x, y) == *previous) back = &dir;
             else if (!choice) choice = &dir;
         }
         if (!choice) choice = back;
         ASSERT_TRUE(choice) << "the hero is walled in at " << mapHeroX() << "," << mapHeroY();
         *target = *choice;
         *previous = {mapHeroX(), mapHeroY()};
         GameDriver::sendKey(target->key, true);
     }).until("step " + std::to_string(n) + " taken", [previous] {
        return std::make_pair(mapHeroX(), mapHeroY()) != *previous;
    }, [target] { GameDriver::sendKey(target->key, false); }, 120);
}

// Pixels of a PNG read back.
struct Picture {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    explicit Picture(const std::string& path) {
        int n = 0;
        px = stbi_load(path.c_str(), &w, &h, &n, 4);
    }
    ~Picture() { stbi_image_free(px); }
    uint32_t at(int x, int y) const {
        const unsigned char* p = px + (y * w + x) * 4;
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    std::set<uint32_t> colours(int x0, int y0, int x1, int y1) const {
        std::set<uint32_t> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.insert(at(x, y));
        return out;
    }
};

// The stage rectangle of a tile of the floor.
struct TileOnScreen {
    int x = 0, y = 0, size = 0;
};
TileOnScreen tileOnScreen(int tx, int ty) {
    auto canvas = map()->mapCanvas;
    auto p = canvas->localToGlobal(runtime::make<framework::Point>(tx * game::C::TILE_SIZE, ty * game::C::TILE_SIZE));
    return {static_cast<int>(p->x), static_cast<int>(p->y),
            static_cast<int>(game::C::TILE_SIZE * canvas->get_scaleX())};
}


// Puts the object that make() gives on a free tile beside the hero; returns the step onto it.
Dir placeBesideHero(const std::function<runtime::Ref<game::TileObject>(Tile*)>& make) {
    for (const Dir& dir : DIRS)
        if (freeTile(mapHeroX() + dir.dx, mapHeroY() + dir.dy)) {
            Tile* tile = map()->mapData->tileAt(mapHeroX() + dir.dx, mapHeroY() + dir.dy);
            auto object = make(tile);
            tile->tObj = object;
            map()->mapData->tileObjects.push_back(object);
            map()->addToObjectRow(tile->lev_y, object);
            return dir;
        }
    ADD_FAILURE() << "no free tile beside the hero at " << mapHeroX() << "," << mapHeroY();
    return DIRS[0];
}

// The kind of the first monster standing on the floor, or -1.
int aMonsterKindOfThisFloor() {
    for (const auto& o : map()->mapData->tileObjects)
        if (auto m = o.cast<game::Monster>()) return m->data->id;
    return -1;
}

// The texts among a container's children.
std::vector<std::string> textsIn(const runtime::Ref<framework::DisplayObjectContainer>& parent) {
    std::vector<std::string> out;
    for (int i = 0; parent && i < parent->get_numChildren(); ++i)
        if (auto t = parent->getChildAt(i).cast<game::TextSprite>()) out.push_back(t->get_text().toText());
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The first definition of a list that fits.
runtime::Ref<game::ItemData> firstOf(const game::ItemData::List& list, const std::function<bool(const game::ItemData&)>& fits) {
    for (const auto& d : list)
        if (fits(*d)) return d;
    ADD_FAILURE() << "no definition fits";
    return nullptr;
}

std::string buildFile(const char* name) { return testing_support::pictureFile(name); }

}  // namespace

TEST(Play, FromTheTownStartToTenStepsOnFloorOne) {
    const std::string png = buildFile("play-floor1.png");
    std::remove(png.c_str());
    GameDriver d("play-walk");
    startInTown(d);
    d.until("the hero stands at the bar door", [] { return mapHeroX() == 14 && mapHeroY() == 12; });
    // Round the townsfolk and the guard's post: down two rows, left to column 9, up to row 8 and
    // right onto the entrance at (10, 8).
    walk(d, "to row 14", SDLK_DOWN, [] { return mapHeroY() == 14; });
    walk(d, "to column 9", SDLK_LEFT, [] { return mapHeroX() == 9; });
    walk(d, "to row 8", SDLK_UP, [] { return mapHeroY() == 8; });
    walk(d, "onto the entrance", SDLK_RIGHT, [] { return mapHeroX() == 10; });
    d.until("the hero is on the dungeon entrance", [] { return mapHeroX() == 10 && mapHeroY() == 8; });
    enterTheDungeon(d);
    takeTheStairs(d, 1);
    auto previous = std::make_shared<std::pair<int, int>>(-1, -1);
    for (int n = 1; n <= 10; ++n) stepOnce(d, previous, n);
    auto heroRect = std::make_shared<TileOnScreen>();
    auto floorRect = std::make_shared<TileOnScreen>();
    d.until("the tenth step ends", heroFree, [=] {
         *heroRect = tileOnScreen(mapHeroX(), mapHeroY());
         *floorRect = tileOnScreen(previous->first, previous->second);
     })
        .wait(2)
        .snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    EXPECT_EQ(GameData::currentFloor, 1);
    EXPECT_TRUE(GameData::inCave);
    EXPECT_FALSE(ui()->titleShowing);
    EXPECT_FALSE(ui()->logo && ui()->logo->get_parent()) << "the title left with the first run";

    Picture pic(png);
    ASSERT_NE(pic.px, nullptr) << png;
    ASSERT_EQ(pic.w, 960);
    ASSERT_EQ(pic.h, 540);
    // The camera follows the hero: his tile is at the middle of the screen.
    EXPECT_NEAR(heroRect->x + heroRect->size / 2, 480, heroRect->size);
    EXPECT_NEAR(heroRect->y + heroRect->size / 2, 270, heroRect->size);
    // The tile he came from is floor, drawn and clear of fog: lit, textured pixels.
    const auto& f = *floorRect;
    auto floorColours = pic.colours(f.x, f.y, f.x + f.size, f.y + f.size);
    EXPECT_GE(floorColours.size(), 3u) << "a textured floor tile";
    EXPECT_FALSE(floorColours.count(0) && floorColours.size() == 1) << "not fog";
    int lit = 0;
    for (uint32_t c : floorColours) lit += c != 0 ? 1 : 0;
    EXPECT_GE(lit, 3);
    // The hero's tile shows colours the floor tile does not have: his sprite.
    const auto& h = *heroRect;
    int own = 0;
    for (uint32_t c : pic.colours(h.x, h.y - h.size / 2, h.x + h.size, h.y + h.size))
        own += floorColours.count(c) ? 0 : 1;
    EXPECT_GE(own, 5) << "the hero is drawn";
}

// The stairs down are drawn from the floor's tileset: on floor 1 the hero walks to two tiles
// before them and the frame shows them unlike the plain floor near them.
TEST(Play, FloorOnesStairsStandOutFromTheFloorNearThem) {
    const std::string png = buildFile("play-stairs.png");
    std::remove(png.c_str());
    struct Seen {
        Tile* stairs = nullptr;
        Tile* floor = nullptr;
        TileOnScreen stairsRect, floorRect;
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d("play-stairs");
    startInTown(d);
    enterTheDungeon(d);
    takeTheStairs(d, 1);
    d.until("the hero stands two tiles before floor 1's stairs",
            [seen] {
                if (!heroFree() || map()->inBattle) return false;
                const std::vector<Tile*> way = wayToTheStairs();
                EXPECT_FALSE(way.empty()) << "floor 1's stairs can be reached";
                if (way.empty()) return true;
                if (Tile* monster = monsterOnTheWay(way)) {
                    map()->tryToMoveToTile(monster, true);
                    return false;
                }
                if (way.size() > 3) {
                    map()->tryToMoveToTile(way[way.size() - 3], true);
                    return false;
                }
                seen->stairs = way.back();
                return true;
            },
            {}, 6000)
        .wait(90)  // the battle's numbers fade
        .then("the nearest plain floor tile to the stairs",
              [seen] {
                  ASSERT_TRUE(seen->stairs);
                  const int sx = seen->stairs->lev_x, sy = seen->stairs->lev_y;
                  for (int d = 1; d <= 3 && !seen->floor; ++d)
                      for (int dx = -d; dx <= d && !seen->floor; ++dx)
                          for (int dy : {d - std::abs(dx), std::abs(dx) - d}) {
                              const int x = sx + dx, y = sy + dy;
                              const Tile* below = map()->mapData->tileAt(x, y + 1);
                              // Nothing stands on it or below it (sprites rise into the tile above),
                              // and the hero is neither on it nor below it.
                              const bool hero = x == mapHeroX() && (y == mapHeroY() || y + 1 == mapHeroY());
                              if (freeTile(x, y) && !hero && !(below && below->tObj)) {
                                  seen->floor = map()->mapData->tileAt(x, y);
                                  break;
                              }
                          }
                  ASSERT_TRUE(seen->floor) << "the stairs at " << sx << "," << sy << " have plain floor near them";
                  seen->stairsRect = tileOnScreen(sx, sy);
                  seen->floorRect = tileOnScreen(seen->floor->lev_x, seen->floor->lev_y);
              })
        .wait(2)
        .snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    ASSERT_TRUE(seen->floor);

    Picture pic(png);
    ASSERT_NE(pic.px, nullptr) << png;
    const TileOnScreen& f = seen->floorRect;
    const TileOnScreen& s = seen->stairsRect;
    ASSERT_GE(s.x, 0);
    ASSERT_GE(s.y, 0);
    ASSERT_LE(s.x + s.size, pic.w);
    ASSERT_LE(s.y + s.size, pic.h);
    const std::set<uint32_t> floorColours = pic.colours(f.x, f.y, f.x + f.size, f.y + f.size);
    EXPECT_FALSE(floorColours.size() == 1 && floorColours.count(0)) << "the floor near the stairs is lit";
    // Most of the stairs' pixels show colours the plain floor has nowhere.
    int own = 0;
    for (int y = s.y; y < s.y + s.size; ++y)
        for (int x = s.x; x < s.x + s.size; ++x) own += floorColours.count(pic.at(x, y)) ? 0 : 1;
    EXPECT_GT(own, s.size * s.size / 2) << "the stairs at " << seen->stairs->lev_x << "," << seen->stairs->lev_y
                                        << " look like the floor near them";
}

// On floor 1 the hero walks toward the stairs a tile at a time until they are seen and the
// shortcut button pops up beside the minimap; a click on it walks him onto them and they ask
// "Go down to the next floor?"; "no" steps him back and the button stays. The last frame, with
// the button at rest, is written to play-shortcut.png.
TEST(Play, TheStairsShortcutWalksTheHeroOntoFloorOnesStairs) {
    const std::string png = buildFile("play-shortcut.png");
    std::remove(png.c_str());
    auto shortcut = [] { return ui()->stairsShortcutWindow; };
    struct Seen {
        Tile* stairs = nullptr;
        std::pair<int, int> clickedFrom, arrivedAt;
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d("play-shortcut");
    startInTown(d);
    enterTheDungeon(d);
    takeTheStairs(d, 1);
    d.then("the shortcut shows on floor 1's start only for stairs already seen",
           [shortcut] { EXPECT_EQ(shortcut()->get_visible(), map()->walking().knownStairs() != nullptr); })
        .until("a tile at a time toward the stairs until the shortcut shows",
               [shortcut] {
                   if (shortcut()->get_visible()) return true;
                   if (!heroFree() || map()->inBattle) return false;
                   const std::vector<Tile*> way = wayToTheStairs();
                   EXPECT_GE(way.size(), 2u) << "floor 1's stairs can be reached";
                   if (way.size() < 2) return true;
                   map()->tryToMoveToTile(way[1], true);
                   return false;
               },
               {}, 6000)
        .until("the button has grown into its place and the hero stands still",
               [shortcut] { return shortcut()->get_scaleX() == 1 && heroFree() && !map()->inBattle; },
               [seen] {
                   seen->stairs = map()->walking().knownStairs();
                   seen->clickedFrom = {mapHeroX(), mapHeroY()};
               });
    testing_game::clickButton(d, "the stairs shortcut", [shortcut] { return runtime::Ref<game::BasicButton>(shortcut()); });
    d.until("the hero arrives on the stairs and they ask", [] { return map()->stairsWinOpen; },
            [seen] {
                seen->arrivedAt = {mapHeroX(), mapHeroY()};
                EXPECT_TRUE(ui()->yesNoWinOpen);
                EXPECT_EQ(ui()->yesNoWin.get(), game::YesNoWindow::STAIRS_CONFIRMATION.get());
            },
            600);
    testing_game::answerTheStairs(d, SDLK_e)
        .until("the hero stepped back off the stairs", [] { return heroFree() && !map()->stairsWinOpen; })
        .wait(30)
        .snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    ASSERT_TRUE(seen->stairs);
    EXPECT_NE(seen->clickedFrom, std::make_pair(seen->stairs->lev_x, seen->stairs->lev_y));
    EXPECT_EQ(seen->arrivedAt, std::make_pair(seen->stairs->lev_x, seen->stairs->lev_y));
    EXPECT_EQ(GameData::currentFloor, 1);
    EXPECT_TRUE(shortcut()->get_visible()) << "the stairs were not taken";

    // Left of the minimap's lower edge, the stairs cell of floor 1's tileset at twice its size.
    auto button = shortcut();
    EXPECT_EQ(button->get_x(), 960 - 84 - 112);
    EXPECT_EQ(button->get_y(), 112 - 84);
    Picture pic(png);
    ASSERT_NE(pic.px, nullptr) << png;
    const int px = static_cast<int>(button->get_x()) + 10, py = static_cast<int>(button->get_y()) + 10;
    int opaque = 0, shown = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto argb = static_cast<uint32_t>(button->stairsBMD->getPixel32(x / 2, y / 2));
            if (argb >> 24 != 0xFF) continue;
            ++opaque;
            shown += pic.at(px + x, py + y) == (argb & 0xFFFFFF) ? 1 : 0;
        }
    EXPECT_GT(opaque, 64 * 64 / 2) << "the stairs picture is drawn";
    EXPECT_GT(shown, opaque * 9 / 10) << "the button shows it unchanged";
}

TEST(Play, AFloorOneBattleWonWithAScriptedGenerator) {
    struct Fight {
        SDL_Keycode key = 0;
        int gold = 0, exp = 0, level = 0, monsterGold = 0, monsterExp = 0;
        runtime::Ref<game::Monster> monster;
        runtime::Ref<game::Battle> battle;
    };
    auto fight = std::make_shared<Fight>();
    GameDriver d("play-battle");
    startInTown(d);
    enterTheDungeon(d);
    takeTheStairs(d, 1);
    d.then("a monster of this floor's kinds beside the hero", [fight] {
         const int kind = aMonsterKindOfThisFloor();
         ASSERT_NE(kind, -1) << "floor 1 has monsters";
         for (const Dir& dir : DIRS)
             if (freeTile(mapHeroX() + dir.dx, mapHeroY() + dir.dy)) {
                 Tile* tile = map()->mapData->tileAt(mapHeroX() + dir.dx, mapHeroY() + dir.dy);
                 fight->monster = runtime::make<game::Monster>(tile, kind);
                 tile->tObj = fight->monster;
                 map()->mapData->tileObjects.push_back(fight->monster);
                 map()->addToObjectRow(tile->lev_y, fight->monster);
                 fight->key = dir.key;
                 break;
             }
         ASSERT_TRUE(fight->monster) << "a free tile beside the hero";
         fight->monsterGold = fight->monster->data->gold;
         fight->monsterExp = fight->monster->data->exp;
         fight->gold = GameData::gold;
         fight->exp = GameData::exp;
         fight->level = GameData::level;
         // The fight replays: the same short script of draws over and over.
         auto draws = std::make_shared<int>(0);
         game::BattleRandom::setSource([draws] {
             static constexpr double script[] = {0.95, 0.5, 0.75, 0.25};
             return script[(*draws)++ % 4];
         });
         GameDriver::sendKey(fight->key, true);
     })
        .until("the hero walks into the monster", [] { return map()->inBattle; },
               [fight] {
                   GameDriver::sendKey(fight->key, false);
                   fight->battle = map()->battle.cast<game::Battle>();
               })
        .until("the battle is won and hands back", [] { return !map()->inBattle; }, {}, 4000)
        .then("rewards noted",
              [fight] {
                  ASSERT_TRUE(fight->battle);
                  EXPECT_TRUE(fight->battle->victory);
                  EXPECT_EQ(GameData::gold - fight->gold, fight->monsterGold);
                  if (GameData::level == fight->level) {
                      EXPECT_EQ(GameData::exp - fight->exp, fight->monsterExp);
                  }
                  EXPECT_EQ(fight->monster->tile ? fight->monster->tile->tObj.get() : nullptr, nullptr)
                      << "the monster's tile is freed";
              });
    takeTheStairs(d, 2);
    const std::string outcome = d.play();
    game::BattleRandom::setSource({});
    ASSERT_EQ(outcome, "");
    EXPECT_EQ(GameData::currentFloor, 2);
    EXPECT_FALSE(stairsTiles().empty()) << "floor 2 is built with its stairs";
    EXPECT_GT(GameData::exp + GameData::level, fight->exp + fight->level);
}

TEST(Play, ADungeonFrameWithTheInventoryOpen) {
    const std::string png = buildFile("play-inventory.png");
    std::remove(png.c_str());
    GameDriver d("play-inventory");
    startInTown(d);
    enterTheDungeon(d);
    takeTheStairs(d, 1);
    d.then("a few finds in the pack", [] {
         // Three healing potions (to the hotkey bar, as a chest's would go) and a weapon.
         runtime::Ref<game::ItemData> potion;
         for (const auto& data : game::ItemData::CONSUMABLES)
             if (!potion && data->hpRestore > 0) potion = data;
         ASSERT_TRUE(potion);
         GameData::addItem(runtime::make<game::Item>(potion), 3, true);
         GameData::addItem(runtime::make<game::Item>(game::ItemData::WEAPONS.at(0)));
     })
        .tap(SDLK_i)
        .until("the menu shows the inventory", [] { return ui()->menuOpen && ui()->inventoryOpen; })
        .wait(40)
        .snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    auto panel = ui()->inventory().cast<game::ItemInventory>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->itemScroller->currentItems.size(), 2u);

    Picture pic(png);
    ASSERT_NE(pic.px, nullptr) << png;
    ASSERT_EQ(pic.w, 960);
    ASSERT_EQ(pic.h, 540);
    // The panel along the bottom: a row of thirteen tab icons, then its plain body with the icons.
    EXPECT_GE(pic.colours(0, 362, 960, 405).size(), 20u) << "the tab icons";
    std::map<uint32_t, int> body;
    for (int y = 500; y < 530; ++y)
        for (int x = 300; x < 940; ++x) ++body[pic.at(x, y)];
    int most = 0;
    for (auto& [c, n] : body) most = std::max(most, n);
    EXPECT_GT(most, 30 * 640 / 2) << "the panel's own fill under the icons";
    EXPECT_GE(pic.colours(20, 425, 940, 505).size(), 20u) << "item icons in the row";
}

TEST(Play, TheDataModelsCallsShowInTheRealGame) {
    struct Seen {
        Dir step{};
        runtime::Ref<game::Chest> chest;
        uint32_t cellBefore = 0;
        int scale = 0;
        runtime::Ref<game::ItemData> potion, heal, attack;
        int hpBefore = 0, mpBefore = 0;
    };
    auto seen = std::make_shared<Seen>();
    // The attack spell waits in the battle for the hero's hit, its MP taken once.
    auto chargedOnce = [](const Seen& seen, const char* when) {
        auto battle = map()->battle.cast<game::Battle>();
        ASSERT_TRUE(battle);
        ASSERT_EQ(battle->magicEffect, seen.attack->name) << when;
        EXPECT_EQ(GameData::mp, seen.mpBefore - seen.attack->mpUse);
    };
    auto stepOnto = [seen](GameDriver& d, const std::string& what) {
        d.then("step onto " + what, [seen] { GameDriver::sendKey(seen->step.key, true); })
            .wait(4)
            .then("release the step", [seen] { GameDriver::sendKey(seen->step.key, false); })
            .until("the hero stands still after " + what, heroFree);
    };
    GameDriver d("play-hooks");
    startInTown(d);
    enterTheDungeon(d);
    takeTheStairs(d, 1);

    // A stat gem picked up floats its label over the hero.
    d.then("a max-HP gem beside the hero", [seen] {
        seen->step = placeBesideHero([](Tile* t) { return runtime::make<game::StatGem>(t, game::StatGem::TYPE_HP); });
    });
    stepOnto(d, "the gem");
    d.until("its label floats on the map canvas", [] { return has(textsIn(map()->mapCanvas), "MAX HP + 10"); });

    // A chest bumped open changes its minimap cell by the next frame.
    d.then("a chest beside the hero, drawn on the minimap", [seen] {
        seen->step = placeBesideHero([](Tile* t) { return runtime::make<game::Chest>(t, game::Chest::TYPE_NORMAL); });
        seen->chest = map()->mapData->tileAt(mapHeroX() + seen->step.dx, mapHeroY() + seen->step.dy)->tObj.cast<game::Chest>();
        auto floorMap = ui()->miniMap->map;
        floorMap->drawTile(seen->chest->tile->lev_x, seen->chest->tile->lev_y);
        seen->scale = floorMap->mapScale;
        seen->cellBefore = static_cast<uint32_t>(floorMap->mapBMD->getPixel32(
            seen->chest->tile->lev_x * seen->scale + seen->scale / 2, seen->chest->tile->lev_y * seen->scale + seen->scale / 2));
    });
    d.then("walk into the chest", [seen] { GameDriver::sendKey(seen->step.key, true); })
        .until("the chest opens", [seen] { return seen->chest->activated; }, [seen] { GameDriver::sendKey(seen->step.key, false); }, 300)
        .wait(1)
        .then("its minimap cell is redrawn", [seen] {
            auto floorMap = ui()->miniMap->map;
            const auto after = static_cast<uint32_t>(floorMap->mapBMD->getPixel32(
                seen->chest->tile->lev_x * seen->scale + seen->scale / 2, seen->chest->tile->lev_y * seen->scale + seen->scale / 2));
            EXPECT_NE(after, seen->cellBefore) << "the chest's symbol leaves the minimap";
        })
        .until("the hero is free again", heroFree, {}, 900);

    // A health potion from the hotkey bar: "HP +n" over the hero and the heal animation.
    d.then("a potion, a heal spell and an attack spell on the hotkey bar", [seen] {
        using game::ItemData;
        seen->potion = firstOf(ItemData::CONSUMABLES, [](const ItemData& i) { return i.hpRestore > 0 && !i.spell; });
        seen->heal = firstOf(ItemData::MAGICS, [](const ItemData& i) { return i.hpRestore > 0 && !i.attackMagic && i.mpUse > 0; });
        seen->attack = firstOf(ItemData::MAGICS, [](const ItemData& i) { return i.attackMagic && i.mpUse > 0; });
        auto bar = ui()->hotkeys.cast<game::HotkeyWindow>();
        for (const auto& slot : bar->slots) slot->setItem(nullptr);
        int n = 0;
        for (const auto& data : {seen->potion, seen->heal, seen->attack})
            bar->slots[n++]->setItem(GameData::addItem(runtime::make<game::Item>(data)));
        GameData::hp = 1;
    });
    d.tap(SDLK_1).until("the potion's label and the heal animation show on the hero", [seen] {
        auto hero = map()->hero;
        bool label = false;
        for (const std::string& t : textsIn(hero)) label = label || t.rfind("HP +", 0) == 0;
        return GameData::hp > 1 && label && hero->underLayer->get_numChildren() > 0 &&
               hero->overLayer->get_numChildren() > 0;
    });

    // The heal spell with too little MP floats "Not enough MP!".
    d.then("no MP left", [] { GameData::mp = 0; })
        .tap(SDLK_2)
        .until("the refusal floats over the map", [] { return has(textsIn(map()->overSprite), "Not enough MP!"); });

    // An attack spell used twice in one battle before the hero strikes is charged once.
    d.then("a monster beside the hero", [seen] {
        const int kind = aMonsterKindOfThisFloor();
        seen->step = placeBesideHero([kind](Tile* t) {
            auto monster = runtime::make<game::Monster>(t, kind);
            monster->hp = 1000000;  // outlives the hero's first hit
            return monster;
        });
        GameData::maxMP = GameData::mp = 100;
        GameData::hp = GameData::maxHP;
        GameDriver::sendKey(seen->step.key, true);
    })
        .until("the battle starts", [] { return map()->inBattle; }, [seen] {
            GameDriver::sendKey(seen->step.key, false);
        })
        .until("the hero's first swing is over", [] {
            auto battle = map()->battle.cast<game::Battle>();
            return battle && !battle->heroAttacking;
        }, [seen] {
            seen->mpBefore = GameData::mp;
            // The next swing waits while the spell is used twice.
            map()->battle.cast<game::Battle>()->heroTime = -600;
        })
        .tap(SDLK_3)
        .then("the spell is queued for the hero's next hit", [seen, chargedOnce] { chargedOnce(*seen, "the hero has not struck yet"); })
        .tap(SDLK_3)
        .then("the second use takes nothing", [seen, chargedOnce] { chargedOnce(*seen, "still before the hero's hit"); });
    ASSERT_EQ(d.play(), "");
}

// A first-visit hint opened while the stairs' floor change holds the hero and the menu: once the
// bars have opened and the hint is closed (by its OK button or by Escape), the hero walks again and
// Escape opens the menu.
struct FloorHint {
    const char* name;
    int floor;
    int id;
    const runtime::Ref<game::MessageWindow>& (*window)();
    bool byEscape;
};

void PrintTo(const FloorHint& hint, std::ostream* os) { *os << hint.name; }

class FirstVisitHint : public testing::TestWithParam<FloorHint> {};

TEST_P(FirstVisitHint, ClosedAfterTheFloorChangeLeavesTheHeroAndTheMenuFree) {
    const FloorHint hint = GetParam();
    GameDriver d(std::string("play-hint-") + hint.name);
    startInTown(d);
    enterTheDungeon(d);
    d.then("the run is one floor above the hint's as far as the stairs know",
           [hint] { GameData::currentFloor = hint.floor - 1; });
    d.until("the hero reaches the stairs",
            [] {
                if (map()->stairsWinOpen || map()->mapTransition) return true;
                if (heroFree() && !map()->inBattle)
                    if (Tile* stop = nextStopTowardTheStairs()) map()->tryToMoveToTile(stop, true);
                return false;
            },
            {}, 6000);
    testing_game::answerTheStairs(d, SDLK_q)
        .until("the floor is built, the bars have opened and the hint is up", [hint] {
            return GameData::currentFloor == hint.floor && map()->mapData && !map()->building &&
                   !map()->mapTransition && ui()->transitionLayer->get_numChildren() == 0 && ui()->messageWinOpen &&
                   ui()->messageWindow == hint.window();
        });
    d.untilSeen("the hint is seen", game::HudWindow::Message);
    if (hint.byEscape) d.tap(SDLK_ESCAPE);
    else testing_game::clickButton(d, "the hint's OK", [hint] { return testing_game::firstButtonOf(hint.window()); });
    d.until("the hint is closed", [] { return !ui()->messageWinOpen; })
        .until("the hero and the menu are free", [] { return heroFree() && !game::G::disableMenu; }, {}, 120);
    auto previous = std::make_shared<std::pair<int, int>>(-1, -1);
    auto from = std::make_shared<std::pair<int, int>>();
    d.then("where the hero stands", [from] { *from = {mapHeroX(), mapHeroY()}; });
    stepOnce(d, previous, 1);
    d.until("the step ends", heroFree)
        .then("the hero walked", [from] { EXPECT_NE(std::make_pair(mapHeroX(), mapHeroY()), *from); })
        .tap(SDLK_ESCAPE)
        .untilSeen("Escape opens the menu", game::HudWindow::Menu, 60)
        .tap(SDLK_ESCAPE)
        .until("Escape closes it again", [] { return !ui()->menuOpen && heroFree(); }, {}, 120);
    stepOnce(d, previous, 2);
    ASSERT_EQ(d.play(), "");
    EXPECT_TRUE(GameData::messageWins.at(hint.id));
}

INSTANTIATE_TEST_SUITE_P(
    Play, FirstVisitHint,
    testing::Values(FloorHint{"NewShopByOK", 10, game::MessageWindow::ID_NEW_SHOP, &game::MessageWindow::WIN_NEW_SHOP, false},
                    FloorHint{"NewShopByEscape", 10, game::MessageWindow::ID_NEW_SHOP, &game::MessageWindow::WIN_NEW_SHOP, true},
                    FloorHint{"RunAway", 3, game::MessageWindow::ID_RUN_AWAY, &game::MessageWindow::WIN_RUN_AWAY, false},
                    FloorHint{"BattleSpeed", 6, game::MessageWindow::ID_BATTLE_SPEED, &game::MessageWindow::WIN_BATTLE_SPEED, true},
                    FloorHint{"EnemyDetails", 8, game::MessageWindow::ID_ENEMY_DETAILS, &game::MessageWindow::WIN_ENEMY_DETAILS, false}),
    [](const testing::TestParamInfo<FloorHint>& info) { return std::string(info.param.name); });

namespace {

// Whether the tile at (x, y) is a wall.
bool wallAt(int x, int y) {
    const Tile* t = map()->mapData->tileAt(x, y);
    return t && t->wall;
}

// A wall the pickaxe can break (not on the floor's outer ring) beside a tile, and itself beside
// another wall, whose picture the break changes.
Tile* innerWallBeside(int x, int y) {
    for (const Dir& dir : DIRS) {
        Tile* t = map()->mapData->tileAt(x + dir.dx, y + dir.dy);
        if (!t || !t->wall || t->edgeTile || t->tObj || t->fakeWall) continue;
        for (const Dir& next : DIRS)
            if (wallAt(t->lev_x + next.dx, t->lev_y + next.dy)) return t;
    }
    return nullptr;
}

// Clicks the centre of the tile that pick() gives at the moment of the click.
GameDriver& clickTile(GameDriver& d, const std::string& what, std::function<Tile*()> pick) {
    auto at = std::make_shared<std::pair<int, int>>();
    d.then("pointer down on " + what, [what, pick, at] {
        Tile* t = pick();
        ASSERT_TRUE(t) << what;
        const TileOnScreen r = tileOnScreen(t->lev_x, t->lev_y);
        *at = {r.x + r.size / 2, r.y + r.size / 2};
        GameDriver::press(at->first, at->second);
    });
    return d.untilLetGo("pointer up on " + what);
}

}  // namespace

// The floor picture of the 3x3 cells around (x, y), copied out of the map's base bitmap.
runtime::Ref<framework::BitmapData> floorAround(int x, int y) {
    constexpr int T = game::C::TILE_SIZE;
    auto out = runtime::make<framework::BitmapData>(3 * T, 3 * T, true, 0);
    out->copyPixels(map()->baseBMD, runtime::make<framework::Rectangle>((x - 1) * T, (y - 1) * T, 3 * T, 3 * T),
                    runtime::make<framework::Point>(0, 0));
    return out;
}

// Whether cell (cx, cy) of two 3x3 floor pictures holds the same pixels.
bool sameCell(const runtime::Ref<framework::BitmapData>& a, const runtime::Ref<framework::BitmapData>& b, int cx, int cy) {
    constexpr int T = game::C::TILE_SIZE;
    for (int y = cy * T; y < (cy + 1) * T; ++y)
        for (int x = cx * T; x < (cx + 1) * T; ++x)
            if (a->getPixel32(x, y) != b->getPixel32(x, y)) return false;
    return true;
}

TEST(Play, APickaxeFromTheHotkeyBarBreaksAWallBesideTheHero) {
    // play-pickaxe.png: the frame with the debris; play-pickaxe-around.png: the 5x5 cells around
    // the wall before the break (left) and once the debris is gone (right), three times enlarged.
    const std::string png = buildFile("play-pickaxe.png");
    const std::string around = buildFile("play-pickaxe-around.png");
    std::remove(png.c_str());
    std::remove(around.c_str());
    struct Seen {
        Tile* wall = nullptr;
        runtime::Ref<game::Item> pickaxe;
        bool asking = false;
        runtime::Ref<framework::BitmapData> floorBefore, floorAfter, stageBefore, stageAfter;
        TileOnScreen corner;
        Dir into{};
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d("play-pickaxe");
    startInTown(d);
    enterTheDungeon(d);
    takeTheStairs(d, 1);
    d.until("the hero stands beside an inner wall",
            [] {
                if (!heroFree()) return false;
                if (innerWallBeside(mapHeroX(), mapHeroY())) return true;
                // The nearest free tile that has one, by a walk.
                auto& floor = *map()->mapData;
                std::set<std::pair<int, int>> seenTiles{{mapHeroX(), mapHeroY()}};
                std::deque<std::pair<int, int>> open{{mapHeroX(), mapHeroY()}};
                while (!open.empty()) {
                    auto [x, y] = open.front();
                    open.pop_front();
                    for (const Dir& dir : DIRS) {
                        const int nx = x + dir.dx, ny = y + dir.dy;
                        if (!freeTile(nx, ny) || !seenTiles.insert({nx, ny}).second) continue;
                        if (innerWallBeside(nx, ny)) {
                            map()->tryToMoveToTile(floor.tileAt(nx, ny), true);
                            return false;
                        }
                        open.push_back({nx, ny});
                    }
                }
                ADD_FAILURE() << "no inner wall near the hero";
                return true;
            })
        .then("two pickaxes found, the first hotkey slot takes them", [seen] {
            auto bar = ui()->hotkeys.cast<game::HotkeyWindow>();
            for (const auto& slot : bar->slots) slot->setItem(nullptr);
            seen->pickaxe = GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(200)), 2, true);
            ASSERT_EQ(bar->slots[0]->item(), seen->pickaxe);
            seen->wall = innerWallBeside(mapHeroX(), mapHeroY());
            for (const Dir& dir : DIRS)
                if (mapHeroX() + dir.dx == seen->wall->lev_x && mapHeroY() + dir.dy == seen->wall->lev_y) seen->into = dir;
        })
        .tap(SDLK_1)
        .until("the map asks for a tile",
               [] { return map()->choosingTile && testing_game::shownFully(ui()->chooseTileText); })
        .wait(30)
        .then("the floor around the wall as it stands", [seen] {
            seen->floorBefore = floorAround(seen->wall->lev_x, seen->wall->lev_y);
            seen->stageBefore = GameDriver::drawStage();
            seen->corner = tileOnScreen(seen->wall->lev_x - 2, seen->wall->lev_y - 2);
        });
    clickTile(d, "the wall", [seen] { return seen->wall; })
        .until("the wall breaks", [seen] { return !seen->wall->wall; }, {}, 30)
        .wait(6)
        .shotTo(png)
        .then("the second pickaxe keeps the map asking", [seen] { seen->asking = map()->choosingTile; })
        .until("the debris is gone", [] { return map()->mapEffects.empty(); }, {}, 300)
        .then("the floor around the broken wall", [seen, around] {
            seen->floorAfter = floorAround(seen->wall->lev_x, seen->wall->lev_y);
            seen->stageAfter = GameDriver::drawStage();
            // Before and after side by side, three times their size, 8 pixels apart.
            const TileOnScreen& c = seen->corner;
            const int side = 5 * c.size, big = 3 * side;
            auto both = runtime::make<framework::BitmapData>(2 * big + 8, big, false, 0xFFFFFFFF);
            int left = 0;
            for (const auto& shot : {seen->stageBefore, seen->stageAfter}) {
                both->draw(shot, runtime::make<framework::Matrix>(3, 0, 0, 3, left - 3.0 * c.x, -3.0 * c.y), nullptr,
                           std::nullopt, runtime::make<framework::Rectangle>(left, 0, big, big));
                left += big + 8;
            }
            GameDriver::writePng(both, around);
        })
        .tap(SDLK_ESCAPE)
        .until("Escape ends the choice of a tile", [] { return !map()->choosingTile && heroFree(); }, {}, 120)
        .then("walk into the broken wall", [seen] { GameDriver::sendKey(seen->into.key, true); })
        .until("the hero stands where the wall stood",
               [seen] { return mapHeroX() == seen->wall->lev_x && mapHeroY() == seen->wall->lev_y; },
               [seen] { GameDriver::sendKey(seen->into.key, false); }, 120)
        .until("the hero stands still", heroFree, {}, 120)
        .tap(SDLK_ESCAPE)
        .untilSeen("Escape opens the menu", game::HudWindow::Menu, 60)
        .tap(SDLK_ESCAPE)
        .until("Escape closes it again", [] { return !ui()->menuOpen && heroFree(); }, {}, 120);
    ASSERT_EQ(d.play(), "");
    ASSERT_TRUE(seen->wall);
    const int wx = seen->wall->lev_x, wy = seen->wall->lev_y;
    EXPECT_FALSE(game::DataFloor::get().tile(wx, wy).wall) << "the save writes the broken wall as floor";
    EXPECT_EQ(seen->pickaxe->amount, 1) << "one pickaxe spent";
    auto held = GameData::findHeldItem(nullptr, 200);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->amount, 1);
    EXPECT_TRUE(map()->pickaxeUsedThisFloor);
    EXPECT_TRUE(seen->asking) << "the second pickaxe keeps the map asking";

    // The broken cell is painted anew; the floor cells around keep every pixel (their details).
    ASSERT_TRUE(seen->floorBefore && seen->floorAfter);
    EXPECT_FALSE(sameCell(seen->floorBefore, seen->floorAfter, 1, 1)) << "the wall's cell became floor";
    for (int cy = 0; cy < 3; ++cy)
        for (int cx = 0; cx < 3; ++cx) {
            const Tile* t = map()->mapData->tileAt(wx - 1 + cx, wy - 1 + cy);
            if ((cx == 1 && cy == 1) || !t || t->wall || t->hole) continue;
            EXPECT_TRUE(sameCell(seen->floorBefore, seen->floorAfter, cx, cy))
                << "floor cell " << t->lev_x << "," << t->lev_y << " kept as drawn: " << around;
        }
    // Each wall beside it in line takes the piece of its new neighbourhood, a face towards the
    // new floor, rather than showing a hole cut into the wall mass.
    int walls = 0;
    for (const Dir& dir : DIRS) {
        if (!wallAt(wx + dir.dx, wy + dir.dy)) continue;
        ++walls;
        EXPECT_FALSE(sameCell(seen->floorBefore, seen->floorAfter, 1 + dir.dx, 1 + dir.dy))
            << "wall " << wx + dir.dx << "," << wy + dir.dy << " drawn anew beside the broken one: " << around;
    }
    EXPECT_GT(walls, 0) << "the broken wall stood beside another";

    Picture pic(png);
    ASSERT_NE(pic.px, nullptr) << png;
    // Debris over the broken wall: the tile shows more than a few colours.
    const TileOnScreen r = tileOnScreen(wx, wy);
    EXPECT_GE(pic.colours(r.x, r.y, r.x + r.size, r.y + r.size).size(), 8u);
}

TEST(Play, TelekinesisFromTheHotkeyBarOpensAChestThreeTilesAway) {
    const std::string png = buildFile("play-telekinesis.png");
    std::remove(png.c_str());
    struct Seen {
        runtime::Ref<game::Chest> chest;
        int mp = 0;
    };
    auto seen = std::make_shared<Seen>();
    auto chestTile = [seen] { return seen->chest->tile; };
    GameDriver d("play-telekinesis");
    startInTown(d);
    enterTheDungeon(d);
    takeTheStairs(d, 1);
    d.then("a chest on a free tile three steps away, the spell on the first hotkey slot", [seen] {
        for (int dx = -3; dx <= 3 && !seen->chest; ++dx)
            for (int dy : {3 - std::abs(dx), std::abs(dx) - 3}) {
                if (!freeTile(mapHeroX() + dx, mapHeroY() + dy)) continue;
                Tile* tile = map()->mapData->tileAt(mapHeroX() + dx, mapHeroY() + dy);
                seen->chest = runtime::make<game::Chest>(tile, game::Chest::TYPE_NORMAL);
                tile->tObj = seen->chest;
                seen->chest->mapState = map();
                map()->mapData->tileObjects.push_back(seen->chest);
                map()->addToObjectRow(tile->lev_y, seen->chest);
                break;
            }
        ASSERT_TRUE(seen->chest) << "a free tile three steps from " << mapHeroX() << "," << mapHeroY();
        auto bar = ui()->hotkeys.cast<game::HotkeyWindow>();
        for (const auto& slot : bar->slots) slot->setItem(nullptr);
        bar->slots[0]->setItem(GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(10040))));
        seen->mp = GameData::mp;
    });
    d.tap(SDLK_1).until("the map asks for a tile in reach", [] {
        return map()->choosingTile && map()->tileChoice().overGrid6x6Range->get_parent() &&
               testing_game::shownFully(ui()->chooseTileText);
    });
    clickTile(d, "the chest", chestTile);
    d.until("the chest is chosen", [seen] { return map()->tileChoice().selectedGridTile.get() == seen->chest->tile; }, {}, 30)
        .wait(30)
        .then("nothing is opened or paid yet", [seen] {
            EXPECT_FALSE(seen->chest->activated);
            EXPECT_EQ(GameData::mp, seen->mp);
        });
    clickTile(d, "the chest again", chestTile);
    d.until("the chest opens from afar", [seen] { return seen->chest->activated; }, {}, 30)
        .wait(2)
        .snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    EXPECT_EQ(GameData::mp, seen->mp - 12);
    EXPECT_FALSE(map()->choosingTile);
    EXPECT_EQ(std::abs(mapHeroX() - seen->chest->tile->lev_x) + std::abs(mapHeroY() - seen->chest->tile->lev_y), 3)
        << "the hero never walked";
}

// A find the achievement rules count, reported by the object the hero walks into: the tenth
// secret room's entrance, or the last floor object of floor 1. The store's records lack the
// achievement until the walk and hold it by a later poll; the hero then walks on and Escape opens
// and closes the menu.
struct CountedFind {
    const char* name;
    const char* achievement;
    void (*countSoFar)();  // the count one short of the rule
    runtime::Ref<game::TileObject> (*make)(Tile*);
};

void PrintTo(const CountedFind& find, std::ostream* os) { *os << find.name; }

class StoreHearsOf : public testing::TestWithParam<CountedFind> {};

TEST_P(StoreHearsOf, AFindTheHeroWalksInto) {
    const CountedFind find = GetParam();
    auto step = std::make_shared<Dir>();
    auto object = std::make_shared<runtime::Ref<game::TileObject>>();
    GameDriver d(std::string("play-store-") + find.name);
    startInTown(d);
    enterTheDungeon(d);
    takeTheStairs(d, 1);
    d.until("the hero is free on floor 1", heroFree)
        .then("the count one short and the object beside the hero", [find, step, object] {
            find.countSoFar();
            *step = placeBesideHero([&](Tile* t) { return *object = find.make(t); });
        })
        .wait(3)
        .then("the store has not heard of it yet", [find] {
            EXPECT_EQ(testing_game::storeRecords().find(find.achievement), std::string::npos) << find.achievement;
        })
        .then("walk into it", [step] { GameDriver::sendKey(step->key, true); })
        .until("the hero activates it", [object] { return (*object)->activated; },
               [step] { GameDriver::sendKey(step->key, false); }, 300)
        .until(std::string("the store's records hold ") + find.achievement,
               [find] { return testing_game::storeRecords().find(find.achievement) != std::string::npos; }, {}, 300)
        .until("the hero is free again", heroFree, {}, 600);
    auto previous = std::make_shared<std::pair<int, int>>(-1, -1);
    stepOnce(d, previous, 1);
    d.until("the step ends", heroFree)
        .tap(SDLK_ESCAPE)
        .untilSeen("Escape opens the menu", game::HudWindow::Menu, 60)
        .tap(SDLK_ESCAPE)
        .until("Escape closes it again", [] { return !ui()->menuOpen && heroFree(); }, {}, 120);
    ASSERT_EQ(d.play(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Play, StoreHearsOf,
    testing::Values(
        CountedFind{"TheTenthSecretRoom", "moreThanMeetsTheEye", [] { GameData::secretRoomsFound = 9; },
                    [](Tile* t) -> runtime::Ref<game::TileObject> { return runtime::make<game::SecretEntrance>(t); }},
        CountedFind{"TheFloorsLastObject", "floorSweeper",
                    [] {
                        ASSERT_GT(map()->mapData->numFloorObjects, 0);
                        map()->foundFloorObjects = map()->mapData->numFloorObjects - 1;
                    },
                    [](Tile* t) -> runtime::Ref<game::TileObject> { return runtime::make<game::GoldBag>(t); }}),
    [](const testing::TestParamInfo<CountedFind>& info) { return std::string(info.param.name); });
