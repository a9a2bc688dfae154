// The real game, headless, from a fresh save folder, on floor 0: a choose gem set beside the hero,
// an arrow steps him onto it and the ring of the five choices comes up over the stopped map, with
// nothing raised yet; a click on one choice where it rests raises what it names once (the stat, and
// the gem counters of that kind), floats its label above the hero once and gives the map back. Each
// of the five choices on a gem of its own, one after the other; the game answers after.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/floor/MapData.h"
#include "game/floor/StatGem.h"
#include "game/floor/Tile.h"
#include "game/kit/TextSprite.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/root/UILevelUp.h"
#include "game/ui/StatGemChooseButton.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::StatGem;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace stat_gem_play {

game::MapState* scene() { return G::mapState.get(); }
game::UI* root() { return game::Game::ui.get(); }

using Figures = std::map<std::string, int>;

// The hero's figures a gem may change.
Figures figuresNow() {
    return {{"maxHP", GameData::maxHP},     {"hp", GameData::hp},
            {"maxMP", GameData::maxMP},     {"mp", GameData::mp},
            {"attack", GameData::attack},   {"defense", GameData::defense},
            {"magic", GameData::magic},     {"hpGems", GameData::hpGems},
            {"mpGems", GameData::mpGems},   {"attGems", GameData::attGems},
            {"defGems", GameData::defGems}, {"magGems", GameData::magGems},
            {"hpGemsThisRun", GameData::hpGemsThisRun},   {"mpGemsThisRun", GameData::mpGemsThisRun},
            {"attGemsThisRun", GameData::attGemsThisRun}, {"defGemsThisRun", GameData::defGemsThisRun},
            {"magGemsThisRun", GameData::magGemsThisRun}};
}

// What changed from `before` to `after`.
Figures changes(const Figures& before, const Figures& after) {
    Figures moved;
    for (const auto& [name, value] : after)
        if (value != before.at(name)) moved[name] = value - before.at(name);
    return moved;
}

// The stat labels floating on the map that read `text`.
int labelsReading(const std::string& text) {
    int n = 0;
    const auto& canvas = scene()->mapCanvas;
    for (int i = 0; i < canvas->get_numChildren(); ++i)
        if (auto label = canvas->getChildAt(i).cast<game::TextSprite>(); label && label->get_text().str() == text) ++n;
    return n;
}

struct Choice {
    int type;
    const char* caption;  // on the ring
    const char* label;    // floating above the hero
    Figures rise;
};

const Choice CHOICES[] = {
    {StatGem::TYPE_HP, "HP + 10", "MAX HP + 10", {{"maxHP", 10}, {"hp", 10}, {"hpGems", 1}, {"hpGemsThisRun", 1}}},
    {StatGem::TYPE_MP, "MP + 2", "MAX MP + 2", {{"maxMP", 2}, {"mp", 2}, {"mpGems", 1}, {"mpGemsThisRun", 1}}},
    {StatGem::TYPE_ATTACK, "ATK + 1", "ATTACK + 1", {{"attack", 1}, {"attGems", 1}, {"attGemsThisRun", 1}}},
    {StatGem::TYPE_DEFENSE, "DEF + 1", "DEFENSE + 1", {{"defense", 1}, {"defGems", 1}, {"defGemsThisRun", 1}}},
    {StatGem::TYPE_MAGIC, "MAG + 1", "MAGIC + 1", {{"magic", 1}, {"magGems", 1}, {"magGemsThisRun", 1}}},
};

struct Seen {
    runtime::Ref<StatGem> gem;
    game::Tile* tile = nullptr;
    SDL_Keycode key = SDLK_UNKNOWN;
    Figures before, underTheRing, after;
    std::string caption;
    bool cellFreed = false, mapStopped = false, onTheGem = false;
    int labels = 0, kindAfter = -1;
    bool leftTheFloor = false;
};

TEST(StatGemPlay, EachChoiceOfAChooseGemRaisesWhatItNamesOnce) {
    std::vector<std::shared_ptr<Seen>> seen;
    GameDriver d("stat-gem-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    for (const Choice& c : CHOICES) {
        auto s = seen.emplace_back(std::make_shared<Seen>());
        const std::string at = std::string(" (") + c.caption + ")";
        testing_game::expectWithin(d, "the hero is free" + at, testing_game::heroFree, 300);
        d.then("a choose gem beside the hero" + at, [s] {
            const auto beside = testing_game::freeBesideHero();
            ASSERT_TRUE(beside.tile) << "no free cell beside the hero";
            s->tile = beside.tile;
            s->key = beside.key;
            s->gem = runtime::make<StatGem>(beside.tile, StatGem::TYPE_CHOOSE);
            beside.tile->tObj = s->gem;
            scene()->mapData->tileObjects.push_back(s->gem);
            scene()->addToObjectRow(beside.tile->lev_y, s->gem);
            s->before = figuresNow();
            GameDriver::sendKey(s->key, true);
        });
        testing_game::expectWithin(d, "the step onto the gem brings the ring to rest" + at, testing_game::ringAtRest, 180);
        d.then("what stands under the ring" + at, [c, s] {
            GameDriver::sendKey(s->key, false);
            s->underTheRing = figuresNow();
            s->caption = root()->levelUp().chooseIcons[static_cast<std::size_t>(c.type)]->caption->get_text().str();
            s->cellFreed = !s->tile->tObj;
            s->mapStopped = static_cast<bool>(G::pauseGame);
            s->onTheGem = scene()->hero->lev_x == s->tile->lev_x && scene()->hero->lev_y == s->tile->lev_y;
        });
        d.wait(10);
        testing_game::clickPoint(d, std::string(c.caption) + " where it rests", [c] {
            return testing_game::middleOf(root()->levelUp().chooseIcons[static_cast<std::size_t>(c.type)]);
        });
        testing_game::expectWithin(d, "the ring takes the choice" + at, [] { return !root()->chooseMenuOpen; }, 30);
        d.then("the label floats" + at, [c, s] { s->labels = labelsReading(c.label); });
        testing_game::expectWithin(d, "the dots have flown and the map runs" + at, [s] {
            const auto& objects = scene()->mapData->tileObjects;
            s->leftTheFloor = std::none_of(objects.begin(), objects.end(),
                                           [s](const auto& o) { return o.get() == s->gem.get(); });
            return s->leftTheFloor && !s->gem->exploding && !G::pauseGame && testing_game::heroFree();
        }, 300);
        d.wait(60).then("what the gem gave" + at, [s] {
            s->after = figuresNow();
            s->kindAfter = s->gem->type;
        });
    }
    testing_game::gameAnswers(d, "after the gems");
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(seen.size(), std::size(CHOICES));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Choice& c = CHOICES[i];
        const Seen& s = *seen[i];
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(s.caption, c.caption);
        EXPECT_TRUE(s.onTheGem) << "the hero stands on the gem's cell";
        EXPECT_TRUE(s.cellFreed) << "the gem leaves its cell as the hero reaches it";
        EXPECT_TRUE(s.mapStopped) << "the map stands still under the ring";
        EXPECT_EQ(changes(s.before, s.underTheRing), Figures{}) << "nothing rises before the choice";
        EXPECT_EQ(changes(s.before, s.after), c.rise);
        EXPECT_EQ(s.labels, 1) << c.label << " floats once";
        EXPECT_EQ(s.kindAfter, c.type) << "the gem becomes a gem of the chosen kind";
    }
}

}  // namespace stat_gem_play
