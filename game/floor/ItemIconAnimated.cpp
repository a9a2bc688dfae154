/*
 * Flies an item picture along an arc from origin to the hero, or to a fixed target when useTarget
 * is set. Each update advances the frame count, works out the position from it and, except on
 * mobile, drops one sparkle behind the icon. Sparkles are children of the icon's parent, so they
 * stay where they were dropped and outlive the icon.
 */
#include "ItemIconAnimated.h"

#include "platform/runtime/RunSeed.h"
#include <random>

#include "framework/display/Bitmap.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/floor/MapStateLink.h"
#include "game/core/Game.h"
#include "platform/runtime/DynamicObject.h"
#include "tween/Tweener.h"

namespace game {

using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {
// A generator of its own: sparkles take no draws from FloorRandom, so they cannot change a seeded
// floor.
double random01() {
    static std::mt19937 source{static_cast<std::mt19937::result_type>(runtime::RunSeed::draw("game.ItemIconAnimated"))};
    return std::uniform_real_distribution<double>(0.0, 1.0)(source);
}
}  // namespace

ItemIconAnimated::ItemIconAnimated(const Ref<Item>& item)
    : ItemIcon(item, false, false), target(make<framework::Point>(0, 0)) {}

// Needs origin set beforehand. If there is no hero to follow, the last target is kept, at first
// (0, 0).
void ItemIconAnimated::update() {
    ++animFrame;
    if (!useTarget) {
        auto* link = MapStateLink::current();
        if (auto hero = link ? link->heroSprite() : nullptr) {
            target->x = hero->get_x();
            target->y = hero->get_y() - 2;
        }
    }
    // The count was raised first, so t runs from one frame's share up to exactly 1 on the last
    // frame.
    const double t = static_cast<double>(animFrame) / ITEM_ANIM_FRAMES;
    set_x(origin->x + (target->x + 5 - origin->x) * t);
    // The last term lifts the icon and vanishes at both ends: with VELOCITY 200 it is 50 at t =
    // 0.5 and 50 - 200 * 0.25 = 0 at t = 1, so the flight ends exactly at the offset target.
    set_y(origin->y + (target->y - 2 - origin->y) * t - (VELOCITY * 0.25 - VELOCITY * (t - 0.5) * (t - 0.5)));
    set_scaleY(0.5);
    set_scaleX(0.5);
    if (!Game::mobile) addSparkle();
}

void ItemIconAnimated::addSparkle() {
    auto parent = get_parent();
    if (!parent) return;
    auto* link = MapStateLink::current();
    auto canvas = link ? link->mapCanvasSprite() : nullptr;
    const double scaleX = canvas ? canvas->get_scaleX() : 1;
    const double scaleY = canvas ? canvas->get_scaleY() : 1;
    auto sparkle = make<framework::Bitmap>(BMDCache::whiteSquare4x4);
    // Falls within the middle 30% to 70% of an item's size. Dividing by the canvas scale keeps
    // that spread the same on screen; at scale 2 the offset is halved.
    sparkle->set_x((random01() * C::ITEM_SIZE * 0.4 + C::ITEM_SIZE * 0.3) / scaleX + get_x());
    sparkle->set_y((random01() * C::ITEM_SIZE * 0.4 + C::ITEM_SIZE * 0.3) / scaleY + get_y());
    const double scale = random01() * 0.5 + 0.5;
    sparkle->set_scaleY(scale);
    sparkle->set_scaleX(scale);
    parent->addChildAt(sparkle, 0);
    auto props = make<runtime::DynamicObject>();
    props->setField("alpha", Value(0));
    props->setField("scaleX", Value(0));
    props->setField("scaleY", Value(0));
    // The weak reference keeps a running tween from holding the icon alive. If the icon is gone by
    // then, the sparkle is taken off its parent directly.
    auto done = runtime::Function::of([self = runtime::Weak<ItemIconAnimated>(this), sparkle] {
        if (auto icon = self.get()) icon->removeWhiteSparkle(sparkle);
        else if (auto p = sparkle->get_parent()) p->removeChild(sparkle);
    });
    if (auto actuator = tween::Tweener::tween(sparkle, 3, props)) actuator->onComplete(done);
}

void ItemIconAnimated::removeWhiteSparkle(const Ref<framework::DisplayObject>& sparkle) {
    if (auto p = sparkle->get_parent()) p->removeChild(sparkle);
}

}  // namespace game

using game::ItemIconAnimated;

RUNTIME_DEFINE_CLASS(ItemIconAnimated, "ItemIconAnimated", game::ItemIcon, (auto& b) {
    b.template field<&ItemIconAnimated::origin>("origin")
        .template field<&ItemIconAnimated::animFrame>("animFrame")
        .template field<&ItemIconAnimated::target>("target")
        .template field<&ItemIconAnimated::useTarget>("useTarget")
        .template staticReadOnly<&ItemIconAnimated::ITEM_ANIM_FRAMES, int>("ITEM_ANIM_FRAMES")
        .template staticReadOnly<&ItemIconAnimated::VELOCITY, int>("VELOCITY")
        .template method<&ItemIconAnimated::update>("update")
        .emptyInstance();
})
