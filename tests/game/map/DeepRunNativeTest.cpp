// Deep runs in the real game headless: a first play saves slot 0 on a story floor with a hero made
// strong for the depth; the deep run loads that slot from the title and plays the floor with the
// pointer and keys: on floors 25 and 50 he walks into the boss and beats it; on floor 80 he walks the sorcerer's tunnel, hears each column out, fights what the
// sorcerer calls and then the sorcerer himself, watches the dying sorcerer's scene and takes the
// stairs it leaves to floor 81. The story switches, the story progress and what reached the
// stand-in store client (the sorcerer's achievement as his switch is set) are checked. On floor 25
// the boss refuses the hero's runs.
#include <cstdio>
#include <tuple>
#include <utility>
#include <vector>

#include "game/battle/Battle.h"
#include "game/floor/Monster.h"
#include "game/kit/TextSprite.h"
#include "game/data/SWITCH.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/Stairs.h"
#include "game/kit/MessageWindow.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"
#include "game/map/MapState.h"
#include "tests/support/TestPictures.h"

using game::GameData;
using game::MapState;
using game::Tile;
using testing_game::GameDriver;
using testing_game::heroFree;
using testing_game::makeHeroStrong;
using testing_game::onBuiltFloor;
using testing_game::storeRecords;

// Named: the test programs are built a few files to a unit.
namespace deep_run {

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
            {}, 6000);
    testing_game::answerTheStairs(d, SDLK_q)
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
        bool soulsAtTheKill = false;     // the store had heard of the sorcerer while his battle ended
        bool soulsWithTheSwitch = false;  // and on the first frame of the story's switch
        bool switchSeen = false;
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
                if (map()->sorcererDied && !switchOn(game::SWITCH::SORCERER_DEAD))
                    seen->soulsAtTheKill = seen->soulsAtTheKill || storeRecords().find("1000Souls") != std::string::npos;
                if (switchOn(game::SWITCH::SORCERER_DEAD) && !seen->switchSeen) {
                    seen->switchSeen = true;
                    seen->soulsWithTheSwitch = storeRecords().find("1000Souls") != std::string::npos;
                }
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
            {}, 6000);
    walkOnto(d, "the stairs the sorcerer left", [] { return map()->mapData->stairsTiles.back().get(); }, 81);
    ASSERT_EQ(d.play(), "") << seen->last;
    EXPECT_TRUE(seen->bossShown);
    EXPECT_TRUE(seen->holeOpened);
    EXPECT_TRUE(switchOn(game::SWITCH::SORCERER_DEAD));
    EXPECT_EQ(GameData::storyProgress, 9);
    EXPECT_EQ(GameData::currentFloor, 81);
    EXPECT_GE(GameData::deepestFloor, 81);
    EXPECT_FALSE(seen->soulsAtTheKill) << "the kill itself sends nothing before new game plus";
    EXPECT_TRUE(seen->soulsWithTheSwitch) << "the store hears of the sorcerer as his switch is set";
    EXPECT_NE(storeRecords().find("1000Souls"), std::string::npos);
}

// Floor 25 reached straight from a first play's floor 0: the hero walks into the boss and, twice
// during the fight, clicks a free cell to run. Each time the one shared "Can't Run!" rises over
// him at full size in the 14-point outline font; no meter shows and the fight goes on until the
// boss falls. The frame of the second refusal is written to deep-cant-run.png among the
// pictures. The hero then walks on and opens the menu.
TEST(DeepRun, TheBossOfFloorTwentyFiveWillNotLetTheHeroRun) {
    struct Seen {
        runtime::Ref<game::Battle> battle;
        runtime::Ref<game::TextSprite> first, second;
        double scaleX = 0, scaleY = 0;
        runtime::Ref<game::SpriteFont> font;
        int shown = 0, bossHpAtSecond = 0;
        bool meter = false, running = false, restarted = false;
        framework::Point cell;
    };
    auto seen = std::make_shared<Seen>();
    // The "Can't Run!" texts over the map.
    auto refusals = [] {
        std::vector<runtime::Ref<game::TextSprite>> out;
        const auto& over = map()->overSprite;
        for (int i = 0; i < over->get_numChildren(); ++i)
            if (auto t = over->getChildAt(i).cast<game::TextSprite>(); t && t->get_text().toText() == "Can't Run!")
                out.push_back(t);
        return out;
    };
    // A free cell beside where the hero entered the fight, away from the boss.
    auto freeCell = [seen] {
        const auto& entry = map()->battleEntryTilePoint;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}}) {
            Tile* t = map()->mapData->tileAt(static_cast<int>(entry->x) + dx, static_cast<int>(entry->y) + dy);
            if (t && t->isAGoodPath()) {
                seen->cell = testing_game::cellOnStage(t->lev_x, t->lev_y);
                return;
            }
        }
        ADD_FAILURE() << "no free cell beside the battle";
    };
    const std::string png = testing_support::pictureFile("deep-cant-run.png");
    std::remove(png.c_str());
    GameDriver d("deep-cant-run");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] {
        game::FloorRandom::setSource(game::FloorRandom::seeded(24));
        makeHeroStrong();
        GameData::currentFloor = 24;
        GameData::deepestFloor = 24;
        map()->goToNextFloor();
    });
    d.until("floor 25 is built", [] { return onBuiltFloor(25); });
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the hero walks into the boss",
            [walk] {
                if (map()->inBattle) {
                    auto battle = map()->battle.cast<game::Battle>();
                    return battle && battle->monster->isBoss;
                }
                if (map()->currentSpeech) tapKey(SDLK_SPACE);
                else if (heroFree())
                    if (Tile* t = bossTile()) testing_game::tapTowards(*walk, 30, t);
                return false;
            },
            [] {
                // The boss outlives the hero's swings until the refusals are seen.
                map()->battle.cast<game::Battle>()->monster->hp = 1 << 30;
            },
            6000)
        .until("the camera has settled on the fight", [seen] {
            seen->battle = map()->battle.cast<game::Battle>();
            return seen->battle && seen->battle->cameraSet;
        }, [freeCell] { freeCell(); })
        .wait(10);
    auto clickCell = [seen](GameDriver& d, const std::string& what) {
        d.then("pointer down on a free cell to " + what, [seen] {
            GameDriver::press(static_cast<int>(seen->cell.x), static_cast<int>(seen->cell.y));
        }).untilLetGo("pointer up to " + what);
    };
    clickCell(d, "run");
    d.until("the refusal rises over the hero", [refusals] { return !refusals().empty(); }, [seen, refusals] {
        seen->first = refusals().front();
        seen->scaleX = seen->first->get_scaleX();
        seen->scaleY = seen->first->get_scaleY();
        seen->font = seen->first->font;
    }, 60)
        .wait(40);
    clickCell(d, "run again");
    d.until("the refusal starts over", [seen, refusals] {
        const auto now = refusals();
        return !now.empty() && now.back()->get_alpha() >= 0.99;
    }, [seen, refusals] {
        const auto now = refusals();
        seen->shown = static_cast<int>(now.size());
        seen->second = now.back();
        seen->meter = static_cast<bool>(seen->battle->runAwayMeter);
        seen->running = seen->battle->runningAway;
        seen->bossHpAtSecond = seen->battle->monster->hp;
    }, 60)
        .wait(4);
    d.shotTo(png);
    d.wait(120)
        .then("the fight went on", [seen] {
            EXPECT_TRUE(map()->inBattle);
            EXPECT_EQ(map()->battle.get(), seen->battle.get()) << "the same fight";
            EXPECT_LT(seen->battle->monster->hp, seen->bossHpAtSecond) << "the hero still strikes";
            EXPECT_FALSE(seen->battle->runningAway);
            seen->battle->monster->hp = 1;
        })
        .until("the boss falls and all is said", [] {
            if (map()->currentSpeech) {
                tapKey(SDLK_SPACE);
                return false;
            }
            return switchOn(game::SWITCH::SPIDER_DEAD) && !map()->inBattle && heroFree();
        }, {}, 3000);
    auto previous = std::make_shared<std::pair<int, int>>();
    auto key = std::make_shared<SDL_Keycode>(0);
    d.then("a step onto a free cell", [previous, key] {
        *previous = {map()->hero->lev_x, map()->hero->lev_y};
        for (auto [k, dx, dy] : {std::tuple{SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_LEFT, -1, 0}, {SDLK_UP, 0, -1}}) {
            Tile* t = map()->mapData->tileAt(previous->first + dx, previous->second + dy);
            if (t && t->isAGoodPath() && !t->tObj) {
                *key = k;
                break;
            }
        }
        ASSERT_NE(*key, 0);
        GameDriver::sendKey(*key, true);
    })
        .until("the hero walked", [previous] {
            return std::make_pair(map()->hero->lev_x, map()->hero->lev_y) != *previous;
        }, [key] { GameDriver::sendKey(*key, false); }, 120)
        .until("the hero stands still", heroFree, {}, 120)
        .tap(SDLK_ESCAPE)
        .untilSeen("Escape opens the menu", game::HudWindow::Menu, 60)
        .tap(SDLK_ESCAPE)
        .until("Escape closes it again", [] { return !game::Game::ui->menuOpen && heroFree(); }, {}, 120);
    ASSERT_EQ(d.play(), "");
    ASSERT_TRUE(seen->first);
    EXPECT_EQ(seen->second.get(), seen->first.get()) << "the one shared text, moved and tweened again";
    EXPECT_EQ(seen->shown, 1) << "one text over the map";
    EXPECT_EQ(seen->scaleX, 1);
    EXPECT_EQ(seen->scaleY, 1);
    EXPECT_EQ(seen->font.get(), game::TextSprite::MEDIEVAL_SANS_14_OUTLINE.get());
    EXPECT_FALSE(seen->meter) << "no run-away meter";
    EXPECT_FALSE(seen->running);
    EXPECT_TRUE(switchOn(game::SWITCH::SPIDER_DEAD));
}

}  // namespace

}  // namespace deep_run
