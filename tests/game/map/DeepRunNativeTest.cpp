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
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/Chest.h"
#include "game/floor/NPC.h"
#include "game/floor/SoulCrystal.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/SoundsHeard.h"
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

// The pickaxe's table id, and a wall above the sorcerer's tunnel between its start and the first
// column.
constexpr int PICKAXE_ID = 200;
constexpr int DIG_X = 6, DIG_Y = 15;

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

// Walks to `target` whenever the hero is free, answers the stairs' question with yes, hears out
// every speech and waits for `floor` to be built.
void walkOnto(GameDriver& d, const std::string& what, std::function<Tile*()> target, int floor) {
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the hero reaches " + what,
            [target, walk] {
                if (map()->stairsWinOpen || map()->mapTransition) return true;
                if (map()->currentSpeech) testing_game::tapKey(SDLK_SPACE);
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
                if (map()->currentSpeech) testing_game::tapKey(SDLK_SPACE);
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
                return testing_game::sorcerersTunnelStep();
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
                if (map()->currentSpeech) testing_game::tapKey(SDLK_SPACE);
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
                testing_game::tapKey(SDLK_SPACE);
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

// The sorcerer's floor at `fps` frames a second as it is seen and heard, each moment noted at the
// frame it shows.
struct SorcererTimeline {
    int fps = 60;
    testing_game::EffectStarts sounds{{"daggerDraw", "stab", "demonSummon"}};
    std::vector<std::string> speeches;  // the labels of the speeches opened, in order
    runtime::Ref<game::Speech> speech;
    std::vector<int> fullColumns;  // at each step of the sorcerer, the monsters filling a column
    int phase = 0, stepFrame = -1, stepCount = 0;
    std::vector<int> stepFrames;  // frames the sorcerer took to back away, each step
    double sorcererX = 0;
    std::vector<int> crystalCells;  // frames the crystal's cell changed, while it hovers
    double crystalCell = -1;
    int walkIn = -1, sacrificeSpeech = -1, dagger = -1, stab = -1, summon = -1, gone = -1, hole = -1,
        crystalOff = -1, reward = -1;
    runtime::Ref<game::TileObject> crystal;  // the soul crystal, kept past its end
    Tile* crystalTile = nullptr;
    std::vector<int> stabCells;  // frames the dying sorcerer's cell changed after the stab
    double stabCell = -1;

    static double cellX(const runtime::Ref<game::BitmapSprite>& sprite) {
        auto r = sprite && sprite->bitmap ? sprite->bitmap->get_scrollRect() : nullptr;
        return r ? r->x + r->y * 10000 : -1;
    }

    // The column whose cells from row 1 to the last but one all hold monsters, or -1.
    static int fullColumn() {
        auto* floor = map()->mapData.get();
        for (int x = 0; x < floor->width; ++x) {
            bool full = true;
            for (int y = 1; y <= floor->height - 2 && full; ++y)
                full = floor->tileAt(x, y)->tObj.cast<game::Monster>() != nullptr;
            if (full) return x;
        }
        return -1;
    }

    void frame(int n) {
        auto* s = map();
        for (const auto& name : sounds.look()) {
            if (name == "daggerDraw" && dagger < 0) dagger = n;
            if (name == "stab" && stab < 0) stab = n;
            if (name == "demonSummon" && summon < 0) summon = n;
        }
        if (s->currentSpeech && s->currentSpeech != speech && s->currentSpeech->speechData) {
            speeches.push_back(s->currentSpeech->speechData->type.str());
            if (speeches.back() == "speech" && s->dieingSorcererNPC && sacrificeSpeech < 0) sacrificeSpeech = n;
        }
        speech = s->currentSpeech;
        if (s->sorcererPhase != phase) {
            phase = s->sorcererPhase;
            if (phase <= 3) {
                fullColumns.push_back(fullColumn());
                stepFrame = n;
                if (s->mapData->sorcererNPC) sorcererX = s->mapData->sorcererNPC->get_x();
            }
        }
        if (stepFrame >= 0 && s->mapData->sorcererNPC) {
            const double x = s->mapData->sorcererNPC->get_x();
            if (x == sorcererX && n > stepFrame + 1) {
                stepFrames.push_back(n - 1 - stepFrame);
                stepFrame = -1;
            }
            sorcererX = x;
        }
        if (auto crystal = s->mapData->soulCrystal.cast<game::SoulCrystal>(); crystal && !crystal->falling &&
            crystalCells.size() < 12) {
            const double cell = cellX(crystal->crystal);
            if (crystalCell >= 0 && cell != crystalCell) crystalCells.push_back(n);
            crystalCell = cell;
        }
        if (s->dieingSorcererNPC && walkIn < 0) walkIn = n;
        if (auto npc = s->dieingSorcererNPC.cast<game::NPC>(); npc && stab >= 0) {
            const double cell = cellX(npc->animSprite);
            if (stabCell >= 0 && cell != stabCell) stabCells.push_back(n);
            stabCell = cell;
        }
        if (stab >= 0 && !s->dieingSorcererNPC && gone < 0) gone = n;
        if (!crystal && s->mapData->soulCrystal) {
            crystal = s->mapData->soulCrystal;
            crystalTile = crystal->tile;
        }
        if (crystalTile) {
            const auto& on = crystalTile->tObj;
            if (hole < 0 && on && on->objType == game::TileObject::TYPE_CRYSTAL_HOLE && testing_game::onStage(on)) hole = n;
            if (hole >= 0 && crystalOff < 0 && !testing_game::onStage(crystal)) crystalOff = n;
        }
        const int c = s->mapData->width / 2;
        if (reward < 0 && hole >= 0)
            if (auto chest = s->mapData->tileAt(c, c - 2)->tObj.cast<game::Chest>(); chest && testing_game::onStage(chest))
                reward = n;
    }
};

// The sorcerer's floor from the save, at 60 and at 30 frames a second (chosen in the options at
// the title). A wall dug with the pickaxe from the hotkey bar before the first column: each of the
// first three columns then speaks of digging and the sorcerer calls a full column of monsters
// before he backs away, in a second; the fourth speaks as ever. The sorcerer is beaten; his dying
// self walks in for a second and a half, speaks, draws his dagger ("daggerDraw"), and a second
// later stabs ("stab", "demonSummon"); his thirteen cells change every 20 frames at 60 and every 10
// at 30, the crystal's every 3 and every 2. The hole opens 314 frames after the stab at 60 (157 at
// 30: the same seconds), the crystal goes 6 (3) later and the reward 86 (43) after the hole. The
// hero takes the stairs it left to floor 81.
class SorcererPlay : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { GameDriver::restoreFreshSettings(); }
};

TEST_P(SorcererPlay, ThePickaxeRoadAndTheSorcerersTimingsInSeconds) {
    const int fps = GetParam();
    static const std::string saved = saveOnFloor(80);
    ASSERT_FALSE(saved.empty());
    auto t = std::make_shared<SorcererTimeline>();
    t->fps = fps;
    GameDriver d("sorcerer-" + std::to_string(fps));
    GameDriver* driver = &d;
    testing_game::playSlotZeroOf(d, saved, [fps](GameDriver& d) {
        if (fps == 30) testing_game::chooseThirtyFramesASecond(d);
    }).until("floor 80 is loaded", [] { return onBuiltFloor(80) && !game::G::disableMenu; });
    d.then("a pickaxe on the hotkey bar's third slot", [] {
        auto bar = game::Game::ui->hotkeys;
        for (const auto& slot : bar->slots) slot->setItem(nullptr);
        bar->slots[2]->setItem(GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(PICKAXE_ID)), 1));
    });
    auto watch = [t, driver] { t->frame(driver->frames()); };
    d.until("the crystal's cells are watched", [watch, t] {
        watch();
        return t->crystalCells.size() >= 12;
    }, {}, 120);
    d.tap(SDLK_3);
    d.until("the key arms the tile choice", [] { return map()->choosingTile; }, {}, 30).wait(10);
    testing_game::clickPoint(d, "a wall above the tunnel", [] { return testing_game::cellOnStage(DIG_X, DIG_Y); });
    d.until("the wall is dug and the choice over", [] {
        return !map()->mapData->tileAt(DIG_X, DIG_Y)->wall && !map()->choosingTile && heroFree();
    }, {}, 120);
    d.until("the sorcerer is beaten and his reward laid", [watch] {
        watch();
        return testing_game::sorcerersTunnelStep();
    }, {}, 8000);
    walkOnto(d, "the stairs the sorcerer left", [] { return map()->mapData->stairsTiles.back().get(); }, 81);
    ASSERT_EQ(d.play(), "");

    const int k = 60 / fps;  // frames at 60 to one here
    std::printf("[ figures  ] %d fps: walk-in %d, speech %d, dagger %d, stab %d, gone %d, hole %d, crystal off %d, "
                "reward %d\n",
                fps, t->walkIn, t->sacrificeSpeech, t->dagger, t->stab, t->gone, t->hole, t->crystalOff, t->reward);
    const std::vector<std::string> speeches = {"pickaxe", "pickaxe", "pickaxe", "fourthTrigger", "speech"};
    EXPECT_EQ(t->speeches, speeches);
    ASSERT_EQ(t->fullColumns.size(), 3u);
    for (std::size_t i = 0; i < t->fullColumns.size(); ++i) EXPECT_GE(t->fullColumns[i], 0) << "step " << i + 1;
    for (int frames : t->stepFrames) EXPECT_NEAR(frames, fps, 2) << "the sorcerer backs away in a second";
    for (std::size_t i = 1; i < t->crystalCells.size(); ++i)
        EXPECT_EQ(t->crystalCells[i] - t->crystalCells[i - 1], fps == 60 ? 3 : 2) << i;
    EXPECT_NEAR(t->sacrificeSpeech - t->walkIn, 90 / k, 2) << "the walk-in lasts a second and a half";
    EXPECT_NEAR(t->stab - t->dagger, fps, 2) << "a second between the dagger and the stab";
    EXPECT_EQ(t->summon, t->stab);
    ASSERT_EQ(t->stabCells.size(), 12u) << "thirteen cells";
    for (std::size_t i = 1; i < t->stabCells.size(); ++i) EXPECT_EQ(t->stabCells[i] - t->stabCells[i - 1], 20 / k) << i;
    // The clock ticks where the frame count meets the phase the stab set: the first cell comes
    // within a cell's frames, the end a cell's frames after the last.
    EXPECT_GT(t->stabCells.front() - t->stab, 0);
    EXPECT_LE(t->stabCells.front() - t->stab, 20 / k);
    EXPECT_EQ(t->gone - t->stabCells.back(), 20 / k) << "he goes a cell's frames after his last cell";
    EXPECT_NEAR(t->hole - t->stab, 314 / k, 2);
    EXPECT_EQ(t->crystalOff - t->hole, 6 / k);
    EXPECT_EQ(t->reward - t->hole, 86 / k);
    EXPECT_EQ(GameData::currentFloor, 81);
}

INSTANTIATE_TEST_SUITE_P(Rates, SorcererPlay, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param) + "Fps"; });

}  // namespace

}  // namespace deep_run
