// Deep runs in the real game headless: a first play saves slot 0 on a story floor with a hero made
// strong for the depth; the deep run loads that slot from the title and plays the floor with the
// pointer and keys: on floors 25 and 50 he walks into the boss and beats it; on floor 80 he walks the sorcerer's tunnel, hears each column out, fights what the
// sorcerer calls and then the sorcerer himself, watches the dying sorcerer's scene and takes the
// stairs it leaves to floor 81. The story switches, the story progress and what reached the
// stand-in store client are checked at the end.
#include "game/floor/Monster.h"
#include "game/data/Achievements.h"
#include "game/data/SWITCH.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/Stairs.h"
#include "game/kit/MessageWindow.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"
#include "game/map/MapState.h"

using game::GameData;
using game::MapState;
using game::Tile;
using testing_game::GameDriver;
using testing_game::heroFree;
using testing_game::makeHeroStrong;
using testing_game::onBuiltFloor;
using testing_game::storeRecords;

namespace {

MapState* map() { return game::G::mapState.get(); }

bool switchOn(int id) {
    return id >= 0 && id < static_cast<int>(GameData::gameSwitches.size()) && GameData::gameSwitches[id];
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
