/*
 * Gives a gem its kind, lets it hover, and turns it into a burst that raises a stat. A plain gem
 * goes from activate straight to explode, while a choose gem waits for statChosen to replace its
 * type first. The bonus is granted at once in explode; the dots that update then steers to the
 * hero are only for show. The floor's object list has to hold the gem until the last dot is gone,
 * because update drives them.
 */
#include "StatGem.h"

#include <algorithm>
#include <cmath>

#include "FloorRandom.h"
#include "MapData.h"
#include "MapStateLink.h"
#include "Tile.h"
#include "framework/display/Bitmap.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"

namespace game {

RUNTIME_DEFINE_CLASS(StatGem, "StatGem", TileObject, (auto& b) {})

namespace {

struct GemKind {
    const runtime::Ref<Anim>* gem;
    const runtime::Ref<Anim>* dot;
    const char* label;
};

const GemKind& gemKindOf(int type) {
    // The entries must stay in the order of the TYPE constants 0 to 5, which index them. Any other
    // type falls back to the HP entry.
    static const GemKind kinds[6] = {{&StatGem::HP, &StatGem::DOT_ANIM_HP, "HP Gem"},
                                  {&StatGem::MP, &StatGem::DOT_ANIM_MP, "MP Gem"},
                                  {&StatGem::ATTACK, &StatGem::DOT_ANIM_ATTACK, "Attack Gem"},
                                  {&StatGem::DEFENSE, &StatGem::DOT_ANIM_DEFENSE, "Defense Gem"},
                                  {&StatGem::MAGIC, &StatGem::DOT_ANIM_MAGIC, "Magic Gem"},
                                  {&StatGem::CHOOSE, &StatGem::DOT_ANIM_CHOOSE, "Choose Gem"}};
    return kinds[type >= 0 && type < 6 ? type : 0];
}

}  // namespace

// The bounds are exclusive up to 72 and inclusive at 89: 17 gives HP, 18 MP, 89 magic and 90 the
// choose gem.
int StatGem::typeForRoll(int n) {
    if (n < 18) return TYPE_HP;
    if (n < 36) return TYPE_MP;
    if (n < 54) return TYPE_ATTACK;
    if (n < 72) return TYPE_DEFENSE;
    if (n <= 89) return TYPE_MAGIC;
    return TYPE_CHOOSE;
}

StatGem::StatGem(Tile* tile, int type) : TileObject(tile) {
    nonBlocking = walkable = true;
    objType = TYPE_STAT_GEM;
    if (BMDCache::SHADOW_XS) {
        auto shadow = runtime::make<framework::Bitmap>(BMDCache::SHADOW_XS);
        shadow->set_x(-9);
        shadow->set_y(30);
        addChild(shadow);
    }
    gem = runtime::make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/treasure/statgems.png"));
    if (type == -1) type = typeForRoll(static_cast<int>(FloorRandom::next() * 100));
    // Only -1 rolls a kind; any other value out of range becomes an HP gem.
    this->type = type >= 0 && type <= TYPE_CHOOSE ? type : TYPE_HP;
    gem->setNewAnim(*gemKindOf(this->type).gem);
    chooseLabel = gemKindOf(this->type).label;
    addChild(gem);
    if (tile) {
        set_x(tile->lev_x * C::TILE_SIZE + 7);
        set_y(tile->lev_y * C::TILE_SIZE - 10);
    }
    set_mouseEnabled(false);
    set_mouseChildren(false);
}

void StatGem::activate() {
    auto* link = MapStateLink::current();
    if (type == TYPE_CHOOSE) {
        if (link) link->openStatChooseMenuThisTile(runtime::Ref<StatGem>(this));
    } else {
        explode();
    }
    // This doesn't wait for the player's pick: a choose gem is already marked and off its cell
    // while the choice is open.
    activated = true;
    if (tile) {
        // The cell lets go of the gem; the floor's list keeps it until its dots are gone.
        runtime::Ref<TileObject> keep(this);
        // The cell may hold another object or none, and then it is left as it is.
        if (tile->tObj.get() == this) tile->tObj = nullptr;
        DataUI::get().updateMiniMapTile(tile->lev_x, tile->lev_y);
    }
    if (link && !bought) link->findFloorObject();
}

void StatGem::showChooseMenu() {
    DataUI::get().showStatChooseMenu(runtime::Ref<StatGem>(this));
    G::pauseGame.hold(Lock::Holder::LevelUpRing);
}

void StatGem::statChosen(int chosen) {
    type = chosen;
    explode();
}

void StatGem::explode() {
    MapStateLink::sound("gem", 0.5);
    switch (type) {
    case TYPE_HP: GameData::countUp(GameData::hpGems), GameData::countUp(GameData::hpGemsThisRun); break;
    case TYPE_MP: GameData::countUp(GameData::mpGems), GameData::countUp(GameData::mpGemsThisRun); break;
    case TYPE_ATTACK: GameData::countUp(GameData::attGems), GameData::countUp(GameData::attGemsThisRun); break;
    case TYPE_DEFENSE: GameData::countUp(GameData::defGems), GameData::countUp(GameData::defGemsThisRun); break;
    case TYPE_MAGIC: GameData::countUp(GameData::magGems), GameData::countUp(GameData::magGemsThisRun); break;
    // A gem still of the choose type adds to no counter.
    default: break;
    }
    dots.clear();
    dotVelocities.clear();
    auto parent = get_parent();
    const auto dotsPicture = PixelSmoother::smoothAsset("assets/x2/treasure/statGemDots.png");
    // At 30 frames per second there are half as many steps, so each one starts twice as large.
    const double scale = Game::frameRate == 30 ? 2 : 1;
    for (int i = 0; i < 10; ++i) {
        auto dot = runtime::make<BitmapSprite>(dotsPicture);
        dot->setNewAnim(*gemKindOf(type).dot);
        dot->set_x(get_x() + 3);
        dot->set_y(get_y() + 2);
        // The dots join the gem's parent, not the gem, since the gem itself is taken off the
        // display below.
        if (parent) parent->addChild(dot);
        const double vx = FloorRandom::next() * 10 - 5;
        // The range -7 to 3 favours negative values, so most dots first fly upwards.
        const double vy = FloorRandom::next() * 10 - 7;
        dots.push_back(dot);
        dotVelocities.push_back(runtime::make<framework::Point>(vx * scale, vy * scale));
    }
    if (parent) parent->removeChild(runtime::Ref<framework::DisplayObject>(this));
    exploding = true;
    GameData::gainStatBonus(type);
}

void StatGem::update() {
    if (!exploding) {
        gem->updateAnim();
        gem->set_y(std::sin(static_cast<double>(G::frameCount) / HOVER_PERIOD) * 4);
        return;
    }
    ++dotFrame;
    // t is the share of the dot animation that has passed. The attack dots can stand for all kinds
    // because the six animations are built with the same frame settings.
    const double t = dotFrame / static_cast<double>(DOT_ANIM_ATTACK->frameStep * DOT_ANIM_ATTACK->frames);
    auto* link = MapStateLink::current();
    double tx = get_x(), ty = get_y();
    if (link) {
        if (auto hero = link->heroPosition()) {
            // The 4 is half a dot's 8 pixels, so the dot's middle aims at the hero's. Without a
            // hero position the dots return to the gem's own place.
            tx = hero->first + C::TILE_SIZE * 0.5 - 4;
            ty = hero->second - 4;
        }
    }
    const double m = DOT_ANIM_MOVEMENT;
    for (size_t i = 0; i < dots.size(); ++i) {
        auto& dot = dots[i];
        auto& v = dotVelocities[i];
        dot->updateAnim();
        // The pull grows with t. At t = 0.5 the factor is 0.15, so a dot at rest 100 pixels away
        // gets a wanted speed of 15 and takes on 15 % of it, 2.25 pixels in this frame.
        const double px = (tx - dot->get_x()) * t * m, py = (ty - dot->get_y()) * t * m;
        v->x += (px - v->x) * t * m;
        v->y += (py - v->y) * t * m;
        dot->set_x(dot->get_x() + v->x);
        dot->set_y(dot->get_y() + v->y);
    }
    // The first dot speaks for all ten, as they start together and advance once per update.
    if (!dots.empty() && dots.front()->animCompleted) {
        for (auto& dot : dots) {
            if (auto p = dot->get_parent()) p->removeChild(dot);
            dot->destroy();
        }
        dots.clear();
        exploding = false;
        if (link) {
            if (MapData* floor = link->currentMapData()) {
                // Erasing may drop the last other reference, so this one keeps the gem alive until
                // the method is done with it.
                runtime::Ref<StatGem> keep(this);
                auto& list = floor->tileObjects;
                list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; }),
                           list.end());
            }
        }
    }
}

}  // namespace game
