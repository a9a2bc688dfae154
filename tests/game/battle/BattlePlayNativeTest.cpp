// Fights in the real game with injected native input, on floor 0 beside a bat set there: an attack
// spell cast by its hotkey and a run by a click on a free cell leave no sword sparks on the hero,
// in that fight's end nor in the next; the monster's panel stays up through the hotkey editor
// opened in a fight, while outside a fight the editor hides the panel a held pointer showed; Escape
// stops a run and the fight goes on. The same hero falls twice in one session, from each side, and
// each fall faces the way its fight did. A fight's numbers as they float up: the hero's hits, an
// attack spell's, the bleed and drain ticks and the bat's harmless strikes, then an instant kill.
// Each play ends with the game answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/Battle.h"
#include "game/battle/BattleRandom.h"
#include "game/battle/DamageText.h"
#include "game/battle/Hero.h"
#include "game/battle/Particle.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/Element.h"
#include "game/data/MonsterData.h"
#include "game/floor/MapData.h"
#include "game/floor/Monster.h"
#include "game/floor/Tile.h"
#include "game/kit/TextSprite.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/GameDriver.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using runtime::Ref;
using testing_game::clickPoint;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace battle_play {

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }
game::Battle* battle() { return scene()->battle.get(); }

// The sparks on the hero's attack sprite.
int sparksOnTheSword() {
    const auto& sprite = scene()->hero->attackSprite;
    int sparks = 0;
    for (int i = 0; sprite && i < sprite->get_numChildren(); ++i) sparks += sprite->getChildAt(i).cast<game::Particle>() != nullptr;
    return sparks;
}

// A cell a bat can stand on and the hero walk onto: passable, clear of every object.
bool clearCell(game::Tile* t) { return t && !t->tObj && !t->hidden && t->isAGoodPath(); }

// The cells beside (x, y) that are clear.
std::vector<game::Tile*> clearCellsBeside(int x, int y) {
    std::vector<game::Tile*> cells;
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}})
        if (game::Tile* t = scene()->mapData->tileAt(x + dx, y + dy); clearCell(t)) cells.push_back(t);
    return cells;
}

// Room for a bat, a run and a step after: at least three clear cells beside (x, y).
bool roomForARun(int x, int y) { return clearCellsBeside(x, y).size() >= 3; }

// The nearest clear cell the hero can walk to with room beside it as `roomy` asks (floor 0's first
// cell lies in a pocket).
game::Tile* roomyCell(const std::function<bool(int, int)>& roomy) {
    game::Tile* best = nullptr;
    std::size_t bestWay = 0;
    auto* floor = scene()->mapData.get();
    for (int x = 0; x < floor->width; ++x)
        for (int y = 0; y < floor->height; ++y) {
            game::Tile* t = floor->tileAt(x, y);
            if (!clearCell(t) || !roomy(x, y)) continue;
            const auto way = testing_game::wayTo(t);
            if (!way.empty() && (!best || way.size() < bestWay)) {
                best = t;
                bestWay = way.size();
            }
        }
    return best;
}

// The hero walks by taps to a roomy cell and stands there.
GameDriver& walkToARoomyCell(GameDriver& d, std::function<bool(int, int)> roomy = roomForARun) {
    auto target = std::make_shared<game::Tile*>(nullptr);
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.then("find a roomy cell", [target, roomy] {
        *target = roomyCell(roomy);
        ASSERT_TRUE(*target) << "no roomy cell on the floor";
    });
    return expectWithin(d, "the hero stands on the roomy cell", [target, walk] {
        if (!*target) return true;
        if (scene()->hero->lev_x == (*target)->lev_x && scene()->hero->lev_y == (*target)->lev_y)
            return testing_game::heroFree();
        if (testing_game::heroFree()) testing_game::tapTowards(*walk, 30, *target);
        return false;
    }, 1200);
}

// The centre on the stage of a clear cell beside where the hero entered the fight.
framework::Point freeCellBesideTheFight() {
    const auto& entry = scene()->battleEntryTilePoint;
    const auto cells = clearCellsBeside(static_cast<int>(entry->x), static_cast<int>(entry->y));
    if (cells.empty()) {
        ADD_FAILURE() << "no free cell beside the fight";
        return framework::Point(0, 0);
    }
    return testing_game::cellOnStage(cells.front()->lev_x, cells.front()->lev_y);
}

// A bat of `hp` set beside the hero (a direct call: input cannot put one there), walked into.
GameDriver& fightABat(GameDriver& d, int hp) {
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a bat of " + std::to_string(hp) + " HP beside the hero", [key, hp] { *key = testing_game::batBeside(hp); });
    return testing_game::walkIntoTheBat(d, key);
}

// Flamestrike on hotkey 1, a hit, the hotkey in the fight and a click on a free cell before the
// next swing: the hero runs with the spell's sparks on his sword. After the escape none is left on
// the attack sprite he keeps, and the next fight shows none.
TEST(BattlePlay, ASpellsSparksGoWithAFightRunFrom) {
    GameDriver d("battle-sparks-run");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    walkToARoomyCell(d);
    // Set-up by direct calls: a hero who outlasts the bat, Flamestrike alone on the bar.
    d.then("a strong hero with Flamestrike on hotkey 1", [] {
        testing_game::makeHeroStrong();
        auto bar = root()->hotkeys;
        for (const auto& slot : bar->slots) slot->setItem(nullptr);
        auto fire = game::ItemData::findMagicDataByName("fire");
        ASSERT_TRUE(fire);
        bar->slots[0]->setItem(GameData::addItem(runtime::make<game::Item>(fire), 1));
    });
    fightABat(d, 1000000);
    auto hp = std::make_shared<int>(0);
    d.then("the bat's HP noted", [hp] { *hp = battle()->monster->hp; });
    expectWithin(d, "the hero's first hit", [hp] { return battle()->monster->hp < *hp; }, 300);
    d.tap(SDLK_1);
    expectWithin(d, "the spell's sparks on the sword", [] { return sparksOnTheSword() > 0; }, 30);
    clickPoint(d, "a free cell beside the fight", freeCellBesideTheFight);
    expectWithin(d, "the hero runs with sparks on his sword",
                 [] { return battle() && battle()->runningAway && sparksOnTheSword() > 0; }, 30);
    expectWithin(d, "the run ends the fight", [] { return !scene()->inBattle; }, 300);
    expectNow(d, "no spark is left on the hero's attack sprite", [] { return sparksOnTheSword() == 0; });
    expectWithin(d, "the hero is back where he entered the fight", testing_game::heroFree, 120);
    fightABat(d, 1);
    expectNow(d, "the next fight shows no spark on the sword", [] { return sparksOnTheSword() == 0; });
    d.wait(10);
    expectNow(d, "nor ten frames into it", [] { return sparksOnTheSword() == 0; });
    expectWithin(d, "the bat falls", [] { return !scene()->inBattle; }, 600);
    testing_game::gameAnswers(d, "after the fights");
    EXPECT_EQ(d.play(), "");
}

// A run begun by a click on a free cell and stopped by Escape: the text and the meter go, no menu
// opens, and the fight goes on to the bat's fall; a second run then leaves the fight.
TEST(BattlePlay, EscapeStopsARunAndTheFightGoesOn) {
    GameDriver d("battle-run-stopped");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    walkToARoomyCell(d);
    d.then("a strong hero", [] { testing_game::makeHeroStrong(); });
    fightABat(d, 1000000);
    clickPoint(d, "a free cell beside the fight", freeCellBesideTheFight);
    expectWithin(d, "the hero runs", [] { return battle() && battle()->runningAway; }, 30);
    d.wait(5).tap(SDLK_ESCAPE);
    expectWithin(d, "Escape stops the run", [] { return battle() && !battle()->runningAway; }, 10);
    expectNow(d, "its text and meter are gone, no menu opened", [] {
        return !battle()->runAwayText->get_parent() && !battle()->runAwayMeter->get_parent() && !root()->menuOpen &&
               scene()->inBattle;
    });
    auto hp = std::make_shared<int>(0);
    d.then("the bat's HP noted", [hp] { *hp = battle()->monster->hp; });
    expectWithin(d, "the hero strikes again", [hp] { return battle()->monster->hp < *hp; }, 300);
    clickPoint(d, "a free cell again", freeCellBesideTheFight);
    expectWithin(d, "the second run ends the fight", [] { return !scene()->inBattle; }, 300);
    expectWithin(d, "the hero is back where he entered the fight", testing_game::heroFree, 120);
    testing_game::gameAnswers(d, "after the stopped run");
    EXPECT_EQ(d.play(), "");
}

// The hotkey editor's button clicked in a fight and the editor closed (by a click on its cover, or
// on its button): the monster's panel stays up, shown whole, for the rest of the fight. Outside a
// fight the panel a pointer held on a monster showed goes when the editor opens.
TEST(BattlePlay, TheMonstersPanelStaysThroughTheHotkeyEditorInAFight) {
    auto panel = [] { return root()->enemyDetailsWindow.cast<game::EnemyDetailsWindow>(); };
    auto panelShown = [panel] { return panel()->showing && panel()->get_alpha() >= 1 && testing_game::onStage(panel()); };
    auto editorButton = [] {
        auto b = root()->hotkeys->editButton;
        return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
    };
    struct Row {
        const char* what;
        const char* name;  // of the play's save folder
        bool inFight;
        std::function<framework::Point()> close;
    };
    const Row rows[] = {
        {"in a fight, closed by the cover", "cover", true, [] { return framework::Point(game::Game::gameWidth * 0.5, 120); }},
        {"in a fight, closed by its button", "button", true, editorButton},
        {"outside a fight", "map", false, editorButton},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameDriver d(std::string("battle-panel-editor-") + row.name);
        testing_game::playToTown(d);
        testing_game::walkToFloorZero(d);
        walkToARoomyCell(d);
        d.then("a strong hero", [] { testing_game::makeHeroStrong(); });
        if (row.inFight) {
            // Some ten of his hits: the fight lasts past the editor's visit.
            fightABat(d, 300000);
        } else {
            auto bat = std::make_shared<Ref<game::Monster>>();
            d.then("a bat beside the hero", [bat] { testing_game::batBeside(1, bat.get()); });
            auto at = std::make_shared<framework::Point>();
            d.then("the pointer held on the bat", [bat, at] {
                *at = testing_game::cellOnStage((*bat)->tile->lev_x, (*bat)->tile->lev_y);
                GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
                GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
            });
            expectWithin(d, "the held pointer shows the bat's panel", [panel] { return panel()->showing; }, 120);
            d.then("the pointer let go", [at] {
                GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
            });
        }
        expectWithin(d, "the panel is in", panelShown, 120);
        clickPoint(d, "the hotkey editor's button", editorButton);
        expectWithin(d, "the editor is open", [] { return root()->hotkeysOpen; }, 30).wait(30);
        if (row.inFight) {
            expectNow(d, "the panel stays up over the editor", panelShown);
        } else {
            expectNow(d, "the editor hides the panel", [panel] { return !panel()->showing; });
        }
        clickPoint(d, "the editor's close", row.close);
        expectWithin(d, "the editor is closed", [] { return !root()->hotkeysOpen && !G::pauseGame; }, 30).wait(20);
        if (row.inFight) {
            expectNow(d, "the fight goes on with the panel up", [panelShown] { return scene()->inBattle && panelShown(); });
            expectWithin(d, "the bat falls", [] { return !scene()->inBattle; }, 2400);
            expectWithin(d, "the panel goes with the fight", [panel] { return !panel()->showing; }, 30);
        } else {
            expectNow(d, "the panel stays hidden", [panel] { return !panel()->showing; });
        }
        testing_game::gameAnswers(d, row.what);
        EXPECT_EQ(d.play(), "");
    }
}

// The hero falls to a bat on his left (he comes from the right: the swing and the fall are
// mirrored, the fall 12 pixels left of the swing), the death text is clicked away, and in the same
// session, the same figure, he falls to a bat on his right: the fall faces right, unmirrored, where
// the swing stands.
TEST(BattlePlay, TwoFallsInOneSessionEachFaceTheWayTheirFightDid) {
    struct Fall {
        const char* what;
        SDL_Keycode bat;  // the arrow that walks into it
        bool mirrored;
    };
    const Fall falls[] = {{"from the right", SDLK_LEFT, true}, {"from the left", SDLK_RIGHT, false}};
    auto firstHero = std::make_shared<const game::Hero*>(nullptr);
    GameDriver d("battle-two-falls");
    testing_game::playToTown(d);
    for (const Fall& fall : falls) {
        const int dx = fall.bat == SDLK_LEFT ? -1 : 1;
        testing_game::walkToFloorZero(d);
        walkToARoomyCell(d, [dx](int x, int y) { return clearCell(scene()->mapData->tileAt(x + dx, y)); });
        testing_game::fallToAKillerBat(d, fall.bat);
        expectNow(d, std::string("the fall ") + fall.what + " faces the way the swing did", [fall, firstHero] {
            const auto& hero = scene()->hero;
            if (!*firstHero) *firstHero = hero.get();
            EXPECT_EQ(hero.get(), *firstHero) << "the same figure falls";
            EXPECT_EQ(hero->attackSprite->flipped, fall.mirrored);
            const double swingX = fall.mirrored ? game::Hero::ATT_SPRITE_X_FLIPPED : game::Hero::ATT_SPRITE_X;
            EXPECT_EQ(hero->attackSprite->get_x(), swingX);
            return hero->dieMode && testing_game::onStage(hero->dieSprite) &&
                   hero->dieSprite->flipped == fall.mirrored &&
                   hero->dieSprite->bitmap->get_scaleX() == (fall.mirrored ? -1 : 1) &&
                   hero->dieSprite->get_x() == (fall.mirrored ? swingX - 12 : swingX);
        });
        testing_game::deathTextThenTown(d, fall.what);
    }
    testing_game::gameAnswers(d, "after the second fall");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// A number that floated up over the map: its text, kind, drawn height, where it rose (over the
// bat or the hero) and the frame it came.
struct Number {
    std::string text;
    int type = 0;
    double height = 0;
    bool overTheBat = false;
    int frame = 0;
};

// The numbers that came up since the last call: every DamageText on the map's over layer not yet
// noted, shown (on the stage, not clear) when it is first seen.
void noteNewNumbers(std::vector<Ref<game::DamageText>>& known, std::vector<Number>& numbers, int frame) {
    const auto& over = scene()->overSprite;
    auto* fight = battle();
    const auto& hero = scene()->hero;
    for (int i = 0; over && i < over->get_numChildren(); ++i) {
        auto number = over->getChildAt(i).cast<game::DamageText>();
        if (!number || std::find(known.begin(), known.end(), number) != known.end()) continue;
        known.push_back(number);
        EXPECT_TRUE(testing_game::onStage(number) && number->get_alpha() > 0) << number->get_text().str();
        const double batX = fight ? fight->getMonsterCenterX() : 0, heroX = hero->get_x() + hero->groundPoint->x;
        numbers.push_back({number->get_text().str(), number->textType, number->get_height(),
                           std::abs(number->get_x() - batX) < std::abs(number->get_x() - heroX), frame});
    }
}

// The texts of one kind of number, in the order they came.
std::vector<std::string> textsOf(const std::vector<Number>& numbers, int type, bool overTheBat) {
    std::vector<std::string> out;
    for (const auto& n : numbers)
        if (n.type == type && n.overTheBat == overTheBat) out.push_back(n.text);
    return out;
}

// The "INSTA-KILL!" over the map, if any.
Ref<game::TextSprite> instantKillText() {
    const auto& over = scene()->overSprite;
    for (int i = 0; over && i < over->get_numChildren(); ++i)
        if (auto t = over->getChildAt(i).cast<game::TextSprite>(); t && t->get_text().str() == "INSTA-KILL!") return t;
    return nullptr;
}

// A hero of known strength (attack 40, magic 50, bleed 7, drain 3, no critical hit, dodge or
// instant kill, defences no bat gets through) against a bat of 100,000 HP with no defence and weak
// to fire, every battle draw 0.5 (no spread). His hits show "40"; Flamestrike from the hotkey bar
// adds 25 raised by his magic to 50, doubled by the weakness: "140", drawn larger. From the first
// hit on, "7" drips and "3" sinks every 40 frames, without healing him; the bat's strikes show "0"
// over him. What the numbers add up to is what the bat lost. A second bat, with his instant kill
// chance at 60: "INSTA-KILL!" rises over it at his first swing, it falls with no number, and the
// text rises and fades.
TEST(BattlePlay, AFightsNumbersFromHitsASpellBleedDrainAndAnInstantKill) {
    struct Seen {
        std::vector<Ref<game::DamageText>> known;
        std::vector<Number> numbers;
        Ref<game::Monster> bat;
        int mpBefore = 0, spellMP = 0, heroHP = 0, batLost = 0;
        std::vector<Number> atTheCount;
        Ref<game::TextSprite> kill;
        double killY = 0;
        bool numberAtTheKill = false;
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d("battle-damage-numbers");
    GameDriver* driver = &d;
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    walkToARoomyCell(d);
    // Set-up by direct calls: the hero's figures, Flamestrike alone on the bar, the draws.
    d.then("a hero of known strength with Flamestrike on hotkey 1", [seen] {
        testing_game::makeHeroStrong();
        GameData::attack = 40;
        GameData::magic = 50;
        GameData::bleed = 7;
        GameData::lifeDrain = 3;
        GameData::killChance = GameData::critChance = GameData::dodgeChance = 0;
        for (int* element : {&GameData::attFire, &GameData::attIce, &GameData::attEarth, &GameData::attWind,
                             &GameData::attDark, &GameData::attLight})
            *element = 0;
        for (int* element : {&GameData::defFire, &GameData::defIce, &GameData::defEarth, &GameData::defWind,
                             &GameData::defDark, &GameData::defLight})
            *element = 1000;
        auto bar = root()->hotkeys;
        for (const auto& slot : bar->slots) slot->setItem(nullptr);
        auto fire = game::ItemData::findMagicDataByName("fire");
        ASSERT_TRUE(fire);
        seen->spellMP = fire->mpUse;
        bar->slots[0]->setItem(GameData::addItem(runtime::make<game::Item>(fire), 1));
        game::BattleRandom::setSource([] { return 0.5; });
    });
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a bat of 100,000 HP, no defence, weak to fire, beside the hero", [seen, key] {
        *key = testing_game::batBeside(100000, &seen->bat);
        auto& bat = *seen->bat->data;
        bat.defense = bat.defFire = bat.defIce = bat.defEarth = bat.defWind = bat.defDark = bat.defLight = 0;
        bat.weak = game::Element::TYPE_FIRE;
        bat.bleed = true;
        seen->heroHP = GameData::hp;
    });
    testing_game::walkIntoTheBat(d, key);
    auto watch = [seen, driver] { noteNewNumbers(seen->known, seen->numbers, driver->frames()); };
    expectWithin(d, "the hero's first hit shows its number", [seen, watch] {
        watch();
        return !textsOf(seen->numbers, game::DamageText::TYPE_NORMAL, true).empty();
    }, 300);
    d.then("MP before the spell", [seen] { seen->mpBefore = GameData::mp; });
    d.tap(SDLK_1);
    expectWithin(d, "the spell's hit and three ticks of each", [seen, watch] {
        watch();
        const auto hits = textsOf(seen->numbers, game::DamageText::TYPE_NORMAL, true);
        return std::find(hits.begin(), hits.end(), "140") != hits.end() &&
               textsOf(seen->numbers, game::DamageText::TYPE_BLEED, true).size() >= 3 &&
               textsOf(seen->numbers, game::DamageText::TYPE_LIFEDRAIN, true).size() >= 3 &&
               !textsOf(seen->numbers, game::DamageText::TYPE_NORMAL, false).empty();
    }, 900);
    d.then("what the bat lost, and the hero's HP", [seen, watch] {
        watch();
        seen->batLost = 100000 - seen->bat->hp;
        seen->atTheCount = seen->numbers;
        EXPECT_EQ(GameData::hp, seen->heroHP) << "drain heals nothing and the bat's strikes do nothing";
        EXPECT_EQ(GameData::mp, seen->mpBefore - seen->spellMP) << "the spell's MP, once";
        seen->bat->hp = 1;
    });
    expectWithin(d, "the first bat falls", [watch] {
        watch();
        return !scene()->inBattle;
    }, 600);
    expectWithin(d, "the hero is free", testing_game::heroFree, 300);
    d.then("his instant kill chance at 60", [] { GameData::killChance = 60; });
    auto second = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a second bat beside the hero", [seen, second] {
        seen->known.clear();
        for (int i = 0; i < scene()->overSprite->get_numChildren(); ++i)
            if (auto n = scene()->overSprite->getChildAt(i).cast<game::DamageText>()) seen->known.push_back(n);
        seen->numbers.clear();
        *second = testing_game::batBeside(100000, &seen->bat);
    });
    testing_game::walkIntoTheBat(d, second);
    expectWithin(d, "INSTA-KILL! rises over the bat", [seen, watch] {
        watch();
        seen->kill = instantKillText();
        if (!seen->kill) return false;
        seen->killY = seen->kill->get_y();
        seen->numberAtTheKill = !seen->numbers.empty();
        return true;
    }, 300);
    expectNow(d, "the bat's HP is 0 and the text stands over it", [seen] {
        const double batX = seen->bat->get_x() + battle()->monsterAttackSprite->get_x();
        return seen->bat->hp == 0 && testing_game::onStage(seen->kill) &&
               std::abs(seen->kill->get_x() - batX) < 2 * game::C::TILE_SIZE;
    });
    expectWithin(d, "the second bat falls", [] { return !scene()->inBattle; }, 600);
    expectWithin(d, "the text has risen and faded", [seen, watch] {
        watch();
        return seen->kill->get_alpha() <= 0.01 || !seen->kill->get_parent();
    }, 200);
    expectNow(d, "it rose", [seen] { return seen->kill->get_y() < seen->killY; });
    testing_game::gameAnswers(d, "after the fights");
    d.then("no number came in the second fight", [seen] { EXPECT_TRUE(seen->numbers.empty()); });
    ASSERT_EQ(testing_game::playRestoringDraws(d), "");

    using game::DamageText;
    const auto& numbers = seen->atTheCount;
    const auto hits = textsOf(numbers, DamageText::TYPE_NORMAL, true);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), "40");
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "140"), 1) << "the spell adds to one hit";
    for (const auto& h : hits) EXPECT_TRUE(h == "40" || h == "140") << h;
    for (const auto& t : textsOf(numbers, DamageText::TYPE_BLEED, true)) EXPECT_EQ(t, "7");
    for (const auto& t : textsOf(numbers, DamageText::TYPE_LIFEDRAIN, true)) EXPECT_EQ(t, "3");
    for (const auto& t : textsOf(numbers, DamageText::TYPE_NORMAL, false)) EXPECT_EQ(t, "0");
    int sum = 0;
    std::vector<int> bleedFrames;
    double small = 0, large = 0;
    for (const auto& n : numbers) {
        if (!n.overTheBat) continue;
        sum += std::stoi(n.text);
        if (n.type == DamageText::TYPE_BLEED) bleedFrames.push_back(n.frame);
        if (n.text == "40") small = n.height;
        if (n.text == "140") large = n.height;
    }
    EXPECT_EQ(sum, seen->batLost) << "the numbers shown add up to what the bat lost";
    for (std::size_t i = 1; i < bleedFrames.size(); ++i) EXPECT_EQ(bleedFrames[i] - bleedFrames[i - 1], 40) << i;
    EXPECT_GT(large, small) << "the spell's hit is drawn in the larger font";
    EXPECT_FALSE(seen->numberAtTheKill) << "an instant kill shows no number";
}

}  // namespace battle_play
