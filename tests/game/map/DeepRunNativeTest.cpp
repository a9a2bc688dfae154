// Deep runs in the real game headless: a first play saves slot 0 on a story floor with a hero made
// strong for the depth; the deep run loads that slot from the title and plays the floor with the
// pointer and keys: on floors 25 and 50 he walks into the boss and beats it; on floor 80 he walks the sorcerer's tunnel, hears each column out, fights what the
// sorcerer calls and then the sorcerer himself, watches the dying sorcerer's scene and takes the
// stairs it leaves to floor 81. The story switches, the story progress and what reached the
// stand-in store client are checked at the end. On an early floor the tenth secret room and a
// swept floor reach the store client too.
#include "game/battle/Monster.h"
#include "game/data/Achievements.h"
#include "game/data/SWITCH.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/GoldBag.h"
#include "game/floor/SecretEntrance.h"
#include "game/floor/Stairs.h"
#include "game/kit/MessageWindow.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::GameData;
using game::MapState;
using game::Tile;
using testing_game::GameDriver;
using testing_game::heroFree;
using testing_game::onBuiltFloor;
using testing_game::storeRecords;

namespace {

MapState* map() { return game::G::mapState.get(); }

bool switchOn(int id) {
    return id >= 0 && id < static_cast<int>(GameData::gameSwitches.size()) && GameData::gameSwitches[id];
}

// A hero of the depth: far above what lives there, and never stopped by a level-up's choice.
void makeHeroStrong() {
    GameData::level = 90;
    GameData::nextLevelAt = 1 << 30;
    GameData::maxHP = GameData::hp = 60000;
    GameData::maxMP = GameData::mp = 2000;
    GameData::attack = 30000;
    GameData::defense = 5000;
    GameData::magic = 500;
}

// The save of a first play: slot 0 mid-run on `floor` with a strong hero, the dungeon seeded.
std::string saveOnFloor(int floor) {
    return testing_game::makeSlotSaveOnFloor("deep-" + std::to_string(floor) + "-save", floor, [] {
        game::FloorRandom::setSource(game::FloorRandom::seeded(24));
        makeHeroStrong();
    });
}

// From the title into slot 0 of the save, until its floor is built and the hero free.
void startDeepRun(GameDriver& d, const std::string& saved, int floor) {
    testing_game::playSlotZeroOf(d, saved).until("floor " + std::to_string(floor) + " is loaded",
                                                 [floor] { return onBuiltFloor(floor); });
}

// One frame of a key tapped every other frame: down, then up.
void tapKey(SDL_Keycode key) {
    static bool down = false;
    down = !down;
    GameDriver::sendKey(key, down);
}

// Walks to `target` whenever the hero is free, answers the stairs' question with yes, hears out
// every speech and waits for `floor` to be built.
void walkOnto(GameDriver& d, const std::string& what, std::function<Tile*()> target, int floor) {
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the hero reaches " + what,
            [target, walk] {
                if (map()->stairsWinOpen || map()->mapTransition) return true;
                if (map()->currentSpeech) tapKey(SDLK_SPACE);
                else if (heroFree() && !map()->inBattle)
                    if (Tile* t = target()) testing_game::tapTowards(*walk, 30, t);
                return false;
            },
            {}, 6000)
        .then("Q, yes, to the stairs question", [] {
            if (map()->stairsWinOpen) GameDriver::sendKey(SDLK_q, true);
        })
        .then("release Q", [] { GameDriver::sendKey(SDLK_q, false); })
        .until("floor " + std::to_string(floor) + " is built", [floor] { return onBuiltFloor(floor); });
}

Tile* firstStairs() {
    auto& stairs = map()->mapData->stairsTiles;
    return stairs.empty() ? nullptr : stairs.front().get();
}

Tile* bossTile() {
    for (const auto& o : map()->mapData->tileObjects)
        if (auto m = o.cast<game::Monster>(); m && m->isBoss && m->tile && m->tile->tObj == o) return m->tile;
    return nullptr;
}

// The floor's boss fought, then its stairs down taken.
void beatTheBossOf(GameDriver& d, int floor, int bossSwitch) {
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the boss of floor " + std::to_string(floor) + " is beaten",
            [bossSwitch, walk] {
                if (switchOn(bossSwitch) && !map()->inBattle && heroFree()) return true;
                if (map()->currentSpeech) tapKey(SDLK_SPACE);
                else if (heroFree() && !map()->inBattle)
                    if (Tile* t = bossTile()) testing_game::tapTowards(*walk, 30, t);
                return false;
            },
            {}, 6000);
    walkOnto(d, "the stairs below the boss", firstStairs, floor + 1);
}

TEST(DeepRun, TheBossesOfFloorsTwentyFiveAndFiftyFallAndTheirStairsLeadOn) {
    struct Case {
        int floor, bossSwitch;
        const char* achievement;  // what the store hears at once, if anything
    };
    for (const Case& c : {Case{25, game::SWITCH::SPIDER_DEAD, nullptr}, Case{50, game::SWITCH::YETI_DEAD, "minibossSlayer"}}) {
        SCOPED_TRACE(c.floor);
        const std::string saved = saveOnFloor(c.floor);
        ASSERT_FALSE(saved.empty());
        GameDriver d("deep-" + std::to_string(c.floor));
        startDeepRun(d, saved, c.floor);
        beatTheBossOf(d, c.floor, c.bossSwitch);
        ASSERT_EQ(d.play(), "");
        EXPECT_TRUE(switchOn(c.bossSwitch));
        EXPECT_EQ(GameData::currentFloor, c.floor + 1);
        if (c.achievement) {
            EXPECT_NE(storeRecords().find(c.achievement), std::string::npos);
        }
    }
}

TEST(DeepRun, FloorEightysSorcererIsWalkedUpToBeatenAndFloorEightyOneReached) {
    struct Seen {
        int storyBefore = 0;
        bool bossShown = false;
        bool holeOpened = false;
        bool soulsBeforeSwitch = false;
        std::string last;  // where the walk stood on its last frame
    };
    auto seen = std::make_shared<Seen>();
    const std::string saved = saveOnFloor(80);
    ASSERT_FALSE(saved.empty());
    GameDriver d("deep-80");
    startDeepRun(d, saved, 80);
    d.then("the sorcerer's floor is laid", [seen] {
        ASSERT_TRUE(map()->mapData->sorcererNPC);
        EXPECT_EQ(map()->sorcererPhase, 0);
        seen->storyBefore = GameData::storyProgress;
    });
    // Right along the tunnel: each column's speech heard out, each called monster fought.
    d.until("the sorcerer is beaten and his reward laid",
            [seen] {
                seen->last = "hero " + std::to_string(map()->hero->lev_x) + "," + std::to_string(map()->hero->lev_y) +
                             " phase " + std::to_string(map()->sorcererPhase) + " battle " +
                             std::to_string(map()->inBattle) + " speech " + std::to_string(!!map()->currentSpeech) +
                             " locked " + std::to_string(map()->disableMovement) + " paused " +
                             std::to_string(game::G::pauseGame) + " dead " +
                             std::to_string(switchOn(game::SWITCH::SORCERER_DEAD)) + " dying " +
                             std::to_string(map()->sorcererDieing) + " wounded " + std::to_string(map()->sorcererWounded);
                if (map()->sorcererPhase == 4 && map()->mapData->sorcererMonster &&
                    map()->mapData->sorcererMonster->get_visible())
                    seen->bossShown = true;
                if (auto* hole = map()->mapData->soulCrystal ? map()->mapData->soulCrystal->tile : nullptr)
                    if (hole->tObj && hole->tObj->objType == game::TileObject::TYPE_CRYSTAL_HOLE) seen->holeOpened = true;
                if (switchOn(game::SWITCH::SORCERER_DEAD) && !map()->sorcererWounded && !map()->sorcererDieing &&
                    !map()->dieingSorcererNPC && !map()->currentSpeech && heroFree()) {
                    GameDriver::sendKey(SDLK_RIGHT, false);
                    return true;
                }
                if (map()->currentSpeech) {
                    GameDriver::sendKey(SDLK_RIGHT, false);
                    tapKey(SDLK_SPACE);
                } else if (heroFree() && !map()->inBattle && !switchOn(game::SWITCH::SORCERER_DEAD)) {
                    GameDriver::sendKey(SDLK_RIGHT, true);
                }
                return false;
            },
            {}, 6000)
        .then("the store has not heard of the sorcerer before the switch", [seen] {
            seen->soulsBeforeSwitch = storeRecords().find("1000Souls") != std::string::npos;
        });
    walkOnto(d, "the stairs the sorcerer left", [] { return map()->mapData->stairsTiles.back().get(); }, 81);
    d.then("a next start-up reports the story's achievements", [] { game::Achievements::setupSteam(); }).wait(2);
    ASSERT_EQ(d.play(), "") << seen->last;
    EXPECT_TRUE(seen->bossShown);
    EXPECT_TRUE(seen->holeOpened);
    EXPECT_TRUE(switchOn(game::SWITCH::SORCERER_DEAD));
    EXPECT_EQ(GameData::storyProgress, 9);
    EXPECT_EQ(GameData::currentFloor, 81);
    EXPECT_GE(GameData::deepestFloor, 81);
    EXPECT_FALSE(seen->soulsBeforeSwitch) << "the kill itself sends nothing before the switch is set";
    EXPECT_NE(storeRecords().find("1000Souls"), std::string::npos);
}

}  // namespace

// On a dungeon floor with a secret room and a gold bag, the hero walks by taps beside the room's
// hidden entrance and into it with a key, then onto the gold bag: the tenth secret room and the
// last object of a swept floor reach the stand-in store client; the counts are set just short.
namespace {

Tile* goldBagTile() {
    for (const auto& o : map()->mapData->tileObjects)
        if (auto bag = o.cast<game::GoldBag>(); bag && bag->tile && bag->tile->tObj == o &&
                                                !testing_game::wayTo(bag->tile).empty())
            return bag->tile;
    return nullptr;
}

// The secret room's entrance and an open cell beside it that the hero can reach, with the key
// that steps from there into the entrance.
struct Approach {
    Tile* entrance = nullptr;
    Tile* beside = nullptr;
    SDL_Keycode key = 0;
};
Approach secretApproach() {
    Approach a;
    auto* floor = map()->mapData.get();
    a.entrance = floor->secretEntranceTile.get();
    if (!a.entrance || !a.entrance->tObj.cast<game::SecretEntrance>()) return {};
    static constexpr std::tuple<int, int, SDL_Keycode> sides[] = {
        {0, 1, SDLK_UP}, {0, -1, SDLK_DOWN}, {1, 0, SDLK_LEFT}, {-1, 0, SDLK_RIGHT}};
    for (auto [dx, dy, key] : sides) {
        Tile* t = floor->tileAt(a.entrance->lev_x + dx, a.entrance->lev_y + dy);
        if (t && !t->hidden && t->isAGoodPath() && !t->tObj && !testing_game::wayTo(t).empty()) {
            a.beside = t;
            a.key = key;
            return a;
        }
    }
    return {};
}

bool heroOn(const Tile* t) { return map()->hero->lev_x == t->lev_x && map()->hero->lev_y == t->lev_y; }

// Walks by taps onto `target` whenever the hero is free; battles on the way are fought out.
void walkByTapsOnto(GameDriver& d, const std::string& what, std::function<Tile*()> target) {
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the hero stands on " + what,
            [target, walk] {
                Tile* t = target();
                if (t && heroOn(t) && heroFree()) return true;
                if (t && heroFree() && !map()->inBattle) testing_game::tapTowards(*walk, 30, t);
                return false;
            },
            {}, 3000);
}

}  // namespace

TEST(DeepRun, TheTenthSecretRoomAndASweptFloorReachTheStore) {
    auto approach = std::make_shared<Approach>();
    auto bag = std::make_shared<Tile*>(nullptr);
    GameDriver d("floor-achievements");
    testing_game::untilTitle(d).then("seed the dungeon's floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, makeHeroStrong);
    // Floor after floor until one has both; each floor is left once it stands built.
    auto checked = std::make_shared<std::string>();
    auto left = std::make_shared<int>(-1);
    d.until("a floor with a secret room and a gold bag",
            [approach, bag, checked, left] {
                if (!testing_game::onBuiltFloor(GameData::currentFloor) || GameData::currentFloor == *left) return false;
                *approach = secretApproach();
                *bag = approach->entrance ? goldBagTile() : nullptr;
                *checked += " floor " + std::to_string(GameData::currentFloor) + (approach->entrance ? " entrance" : "") +
                            (approach->beside ? " beside" : "") + (*bag ? " bag" : "");
                if (approach->beside && *bag) return true;
                *left = GameData::currentFloor;
                map()->goToNextFloor();
                return false;
            },
            {}, 6000);
    d.then("nine secret rooms found before this one", [] { GameData::secretRoomsFound = 9; });
    walkByTapsOnto(d, "the cell beside the entrance", [approach] { return approach->beside; });
    d.then("no record yet", [] { EXPECT_EQ(storeRecords().find("moreThanMeetsTheEye"), std::string::npos); })
        .then("press into the entrance", [approach] { GameDriver::sendKey(approach->key, true); })
        .until("the entrance opens", [approach] { return approach->entrance->tObj->activated; },
               [approach] { GameDriver::sendKey(approach->key, false); }, 120)
        .until("the hero is free again", heroFree, {}, 600)
        .then("all but one of the floor's objects found", [] {
            EXPECT_EQ(GameData::secretRoomsFound, 10);
            EXPECT_NE(storeRecords().find("moreThanMeetsTheEye"), std::string::npos) << storeRecords();
            EXPECT_EQ(storeRecords().find("floorSweeper"), std::string::npos);
            map()->foundFloorObjects = map()->mapData->numFloorObjects - 1;
        });
    walkByTapsOnto(d, "the gold bag", [bag] { return *bag; });
    d.until("the bag is taken", [bag] { return !(*bag)->tObj || (*bag)->tObj->activated; }, {}, 60);
    // On past the floor's last object: the menu opens.
    d.tap(SDLK_i).until("the menu is open", [] { return game::Game::ui->menuOpen; });
    const std::string outcome = d.play();
    game::FloorRandom::setSource({});
    ASSERT_EQ(outcome, "") << "floors seen:" << *checked;
    EXPECT_NE(storeRecords().find("floorSweeper"), std::string::npos) << storeRecords();
}
