// The lost kid in the real game, headless, at 60 and at 30 frames per second: a run sent on to
// floor 16 with escape wings in the pack meets him; the hero walks to him by taps, hears him out
// with Space, hands him the wings with the answer key and, a quick player, goes on with Space as
// soon as the kid's thanks stand, the wings' icon still in the air. Every update of the kid's
// flight the icon flies on towards him, and it has landed and gone by the update he leaves; he
// sprouts wings, fades and leaves his tile; his three gems come to the hero HP first, then MP,
// then attack, one every GEM_GIVE_TIME updates; the player is free again and the menu opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/C.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/NPCData.h"
#include "game/data/SWITCH.h"
#include "game/data/SpeechData.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/ItemIconAnimated.h"
#include "game/floor/Monster.h"
#include "game/floor/NPC.h"
#include "game/floor/Tile.h"
#include "game/kit/TextSprite.h"
#include "game/map/MapState.h"
#include "game/map/MapTravel.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

using game::GameData;
using game::MapState;
using testing_game::GameDriver;
using testing_game::heroFree;
using testing_game::onBuiltFloor;

// Named: the test programs are built a few files to a unit.
namespace lost_kid {

namespace {

MapState* map() { return game::G::mapState.get(); }

// Frames of a player's press: a tenth of a second.
int pressFrames(int rate) { return rate / 10; }

// The lost kid standing on the floor, or null.
runtime::Ref<game::NPC> theKid() {
    for (const auto& o : map()->mapData->tileObjects)
        if (auto npc = o.cast<game::NPC>(); npc && npc->npcData && npc->npcData->id == game::NPC::LOST_KID) return npc;
    return nullptr;
}

// Where a player taps next on the way to `target`: the first monster on the shortest way there
// through the floor's passable cells and its monsters (a monster may bar every way round), else
// `target`. Null when no way leads there.
game::Tile* nextStopTowardThe(game::Tile* target) {
    auto& floor = *map()->mapData;
    game::Tile* start = floor.tileAt(map()->hero->lev_x, map()->hero->lev_y);
    std::map<game::Tile*, game::Tile*> from{{start, nullptr}};
    std::deque<game::Tile*> open{start};
    while (!open.empty() && !from.count(target)) {
        game::Tile* at = open.front();
        open.pop_front();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            game::Tile* next = floor.tileAt(at->lev_x + dx, at->lev_y + dy);
            if (!next || from.count(next)) continue;
            if (next != target && !next->isAGoodPath() && !next->tObj.cast<game::Monster>()) continue;
            from[next] = at;
            open.push_back(next);
        }
    }
    if (!from.count(target)) return nullptr;
    game::Tile* stop = target;
    for (game::Tile* at = from[target]; at && at != start; at = from[at])
        if (at->tObj.cast<game::Monster>()) stop = at;
    return stop;
}

// The kid's bubble, when he speaks.
const game::Speech* kidSpeech() {
    const auto& speech = map()->currentSpeech;
    if (!speech) return nullptr;
    auto speaker = speech->npc.lock();
    return speaker && speaker->npcData && speaker->npcData->id == game::NPC::LOST_KID ? speech.get() : nullptr;
}

// The bubble has opened and its answers, if any, have slid into place.
bool kidSpeechStands() {
    const game::Speech* speech = kidSpeech();
    return speech && !speech->opening && GameDriver::windowsStand();
}

bool holdsWings() {
    for (const auto& item : GameData::items)
        if (item && item->data && item->data->id == 0) return true;
    return false;
}

// One update of the scene as the test sees it.
struct Sample {
    int update = 0;
    bool flying = false;
    bool iconListed = false, iconShown = false;
    int iconFrame = 0;
    double iconX = 0, iconY = 0;
    double kidAlpha = 1;
    bool kidOnTile = true;
    int hpGems = 0, mpGems = 0, attGems = 0;
};

struct Watch {
    runtime::Ref<game::NPC> kid;
    game::Tile* kidTile = nullptr;
    runtime::Ref<game::ItemIconAnimated> icon;
    double landX = 0, landY = 0;
    double wingsDx = 0, wingsDy = 0;
    bool wingsUnderKid = false;
    // What the hero had before the kid's gifts.
    Sample before;
    int maxHP = 0, maxMP = 0, attack = 0;
    // From the update the kid takes off.
    std::vector<Sample> samples;
    // The labels floated over the hero, in the order they came up.
    std::vector<const framework::DisplayObject*> labelsSeen;
    std::vector<std::string> labels;

    // Records the scene once an update; true once the kid has gone and every gem has been given.
    bool sample() {
        if (!samples.empty() && samples.back().update == game::G::frameCount) return false;
        Sample s;
        s.update = game::G::frameCount;
        s.flying = map()->usingWings;
        const auto& list = map()->animatedItemIcons;
        s.iconListed = std::find(list.begin(), list.end(), icon) != list.end();
        s.iconShown = icon->get_parent() != nullptr;
        s.iconFrame = icon->animFrame;
        s.iconX = icon->get_x();
        s.iconY = icon->get_y();
        s.kidAlpha = kid->get_alpha();
        s.kidOnTile = kidTile->tObj == kid;
        s.hpGems = GameData::hpGemsThisRun;
        s.mpGems = GameData::mpGemsThisRun;
        s.attGems = GameData::attGemsThisRun;
        samples.push_back(s);
        for (const auto& effect : map()->menuEffects)
            if (auto label = effect.cast<game::TextSprite>();
                label && std::find(labelsSeen.begin(), labelsSeen.end(), label.get()) == labelsSeen.end()) {
                labelsSeen.push_back(label.get());
                labels.push_back(label->get_text().str());
            }
        return !s.flying && !s.kidOnTile && s.attGems > before.attGems && map()->gemsToCredit.empty() &&
               map()->boughtGems.empty();
    }
};

// The first update at which `seen` holds, or -1.
template <class Seen>
int firstUpdate(const std::vector<Sample>& samples, Seen seen) {
    for (const auto& s : samples)
        if (seen(s)) return s.update;
    return -1;
}

void playTheKid(int rate) {
    const std::string name = "lost-kid-" + std::to_string(rate);
    const std::string png = testing_support::pictureFile(name + ".png");
    std::remove(png.c_str());
    GameDriver d(name);
    auto watch = std::make_shared<Watch>();
    const int press = pressFrames(rate);

    testing_game::untilTitle(d).then("the dungeon's floors seeded and the frame rate chosen", [rate] {
        game::FloorRandom::setSource(game::FloorRandom::seeded(24));
        // As the settings saved with this frame rate start the game.
        GameData::fps60 = rate == 60;
        if (rate == 30) game::UI::adjustConstantsFor30FPS();
    });
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] {
        testing_game::makeHeroStrong();
        GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(0)), 1);
        GameData::currentFloor = 15;
        GameData::deepestFloor = std::max(GameData::deepestFloor, 15);
        map()->goToNextFloor();
    });
    d.until("floor 16 is built with the kid on it", [] { return onBuiltFloor(16); }, [watch] {
        watch->kid = theKid();
        ASSERT_TRUE(watch->kid) << "the escape wings in the pack bring the lost kid to floor 16";
        watch->kidTile = watch->kid->tile;
    });

    // Taps towards the kid, through the monsters in the way, until he speaks.
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the hero walks up to the kid", [watch, walk] {
        if (kidSpeech()) return true;
        if (heroFree() && !map()->inBattle)
            if (game::Tile* stop = nextStopTowardThe(watch->kidTile)) testing_game::tapTowards(*walk, 30, stop);
        return false;
    }, {}, 3000);
    // Space turns his pages, a press a page once it has been read, until he asks for the wings.
    auto pressed = std::make_shared<int>(-1);
    d.until("the kid asks for the wings", [pressed, press] {
        if (*pressed >= 0 && ++*pressed == press) GameDriver::sendKey(SDLK_SPACE, false);
        if (*pressed >= 0 && *pressed < press + 20) return false;
        *pressed = -1;
        if (!kidSpeechStands()) return false;
        if (kidSpeech()->optionsOpen) return true;
        GameDriver::sendKey(SDLK_SPACE, true);
        *pressed = 0;
        return false;
    }, {}, 600);
    d.wait(30).hold(SDLK_q, press);
    d.until("the wings fly to the kid and he thanks the hero", [watch] {
        const auto& list = map()->animatedItemIcons;
        if (list.empty() || !kidSpeechStands() || !(kidSpeech()->speechData->type == "sell0")) return false;
        watch->icon = list.back();
        watch->landX = watch->icon->target->x + 5;
        watch->landY = watch->icon->target->y - 2;
        return true;
    }, [watch] {
        EXPECT_FALSE(holdsWings()) << "the wings left the pack";
        EXPECT_EQ(watch->icon->item->data->id, 0) << "the flying icon is the wings'";
        watch->before.hpGems = GameData::hpGemsThisRun;
        watch->before.mpGems = GameData::mpGemsThisRun;
        watch->before.attGems = GameData::attGemsThisRun;
        watch->maxHP = GameData::maxHP;
        watch->maxMP = GameData::maxMP;
        watch->attack = GameData::attack;
        // Labels of earlier finds still floating are not the kid's.
        for (const auto& effect : map()->menuEffects) watch->labelsSeen.push_back(effect.get());
    }, 120);
    // A quick player goes on at once: Space held a tenth of a second.
    d.then("Space at once", [] { GameDriver::sendKey(SDLK_SPACE, true); });
    d.until("the kid takes off", [] { return map()->usingWings; }, [watch] {
        watch->sample();
        const auto& under = map()->travel().wingsBackAnim;
        watch->wingsUnderKid = under && under->get_parent() == map()->objectsSprite;
        if (under) {
            watch->wingsDx = under->get_x() - watch->kid->get_x();
            watch->wingsDy = under->get_y() - watch->kid->get_y();
        }
    }, 10);
    auto held = std::make_shared<int>(1);
    d.until("the kid is gone and his gems given", [watch, held, press] {
        if (++*held == press) GameDriver::sendKey(SDLK_SPACE, false);
        return watch->sample() && *held > press;
    }, {}, 600);
    d.shotTo(png);
    d.until("the player is free again", [] { return heroFree() && !game::G::disableMenu; }, {}, 120);
    const auto beside = std::make_shared<testing_game::Beside>();
    d.then("a free tile beside the hero", [beside] { *beside = testing_game::freeBesideHero(); });
    d.until("the windows stand before a step", GameDriver::windowsStand, {}, 120)
        .then("press toward the free tile", [beside] { GameDriver::sendKey(beside->key, true); })
        .wait(press)
        .then("release the step", [beside] { GameDriver::sendKey(beside->key, false); })
        .until("the hero has stepped", [beside] {
            return map()->hero->lev_x == beside->tile->lev_x && map()->hero->lev_y == beside->tile->lev_y && heroFree();
        }, {}, 120)
        .until("the windows stand before Escape", GameDriver::windowsStand, {}, 120)
        .hold(SDLK_ESCAPE, press)
        .untilSeen("Escape opens the menu", game::HudWindow::Menu, 120)
        .hold(SDLK_ESCAPE, press)
        .until("Escape closes it again", [] { return !game::Game::ui->menuOpen; }, {}, 120);
    const std::string outcome = d.play();
    GameDriver::restoreFreshSettings();
    ASSERT_EQ(outcome, "");

    const Watch& w = *watch;
    const auto& samples = w.samples;
    ASSERT_GE(samples.size(), 2u);
    const Sample& takeOff = samples.front();
    const int landFrame = game::ItemIconAnimated::ITEM_ANIM_FRAMES_60FPS * rate / 60;
    ASSERT_TRUE(takeOff.iconListed);
    ASSERT_LT(takeOff.iconFrame, landFrame) << "the kid takes off with the wings' icon still in the air";

    // Every update from the take-off the icon flies on towards the kid until it lands, then goes.
    const int gone = firstUpdate(samples, [](const Sample& s) { return !s.kidOnTile; });
    ASSERT_GE(gone, 0);
    int stood = 0, strayed = 0, flown = 0;
    const Sample* landed = nullptr;
    for (std::size_t i = 1; i < samples.size() && samples[i].iconListed; ++i) {
        const Sample &s = samples[i], &last = samples[i - 1];
        ++flown;
        stood += s.iconFrame - last.iconFrame != s.update - last.update;
        strayed += std::abs(s.iconX - w.landX) > std::abs(last.iconX - w.landX);
        landed = &s;
    }
    EXPECT_EQ(stood, 0) << "updates of " << flown << " on which the icon did not fly on";
    EXPECT_EQ(strayed, 0) << "updates of " << flown << " on which the icon drew no nearer the kid";
    ASSERT_TRUE(landed);
    EXPECT_EQ(landed->iconFrame, landFrame);
    EXPECT_NEAR(landed->iconX, w.landX, 0.01);
    EXPECT_NEAR(landed->iconY, w.landY, 0.01);
    const int iconGone = firstUpdate(samples, [](const Sample& s) { return !s.iconShown; });
    ASSERT_GE(iconGone, 0);
    EXPECT_LE(iconGone, gone) << "the icon has landed and gone by the update the kid leaves";

    // The kid's flight: the wings behind him, his fade, then his tile let go and the player freed.
    EXPECT_TRUE(w.wingsUnderKid);
    EXPECT_EQ(w.wingsDx, std::trunc(game::C::TILE_SIZE * 0.5 - 56 * 0.5));
    EXPECT_EQ(w.wingsDy, -MapState::WINGS_Y_OFFSET);
    const int faded = firstUpdate(samples, [](const Sample& s) { return s.kidAlpha <= 0; });
    EXPECT_GE(faded, 0);
    EXPECT_LE(faded, gone) << "the kid fades out before he leaves his tile";
    EXPECT_EQ(firstUpdate(samples, [](const Sample& s) { return !s.flying; }), gone)
        << "the flight ends as the kid leaves";
    EXPECT_TRUE(GameData::getSwitch(game::SWITCH::LOST_KID_DONE));

    // His gems: HP, then MP, then attack, one every GEM_GIVE_TIME updates.
    const Sample& before = w.before;
    const int hp = firstUpdate(samples, [&](const Sample& s) { return s.hpGems > before.hpGems; });
    const int mp = firstUpdate(samples, [&](const Sample& s) { return s.mpGems > before.mpGems; });
    const int att = firstUpdate(samples, [&](const Sample& s) { return s.attGems > before.attGems; });
    const int every = MapState::GEM_GIVE_TIME_60FPS * rate / 60;
    EXPECT_GE(hp, 0);
    EXPECT_EQ(mp - hp, every);
    EXPECT_EQ(att - mp, every);
    EXPECT_EQ(GameData::hpGemsThisRun - before.hpGems, 1);
    EXPECT_EQ(GameData::mpGemsThisRun - before.mpGems, 1);
    EXPECT_EQ(GameData::attGemsThisRun - before.attGems, 1);
    EXPECT_EQ(GameData::maxHP - w.maxHP, GameData::GEM_HP_STEP);
    EXPECT_EQ(GameData::maxMP - w.maxMP, GameData::GEM_MP_STEP);
    EXPECT_EQ(GameData::attack - w.attack, 1);
    const std::vector<std::string> labels{"MAX HP + 10", "MAX MP + 2", "ATTACK + 1"};
    EXPECT_EQ(w.labels, labels) << "each gift floats its label over the hero";
    std::printf("[ figures  ] %d fps: the icon at frame %d of %d at take-off; from the take-off the icon went at "
                "update %d, the kid at %d; gems at %d, %d, %d\n",
                rate, takeOff.iconFrame, landFrame, iconGone - takeOff.update, gone - takeOff.update,
                hp - takeOff.update, mp - takeOff.update, att - takeOff.update);
}

}  // namespace

}  // namespace lost_kid

class LostKidPlay : public testing::TestWithParam<int> {};

TEST_P(LostKidPlay, TheWingsIconLandsBeforeHeFliesOffAndHisGemsFollow) { lost_kid::playTheKid(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rates, LostKidPlay, testing::Values(60, 30),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });
