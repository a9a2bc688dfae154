/*
 * Makes a walkable bag whose gold is settled in the constructor, either given or computed from the
 * floor. Activation pays the gold, starts the opening animation and floats the amount upward if
 * the font is loaded, then refreshes the minimap cell and reports a found object.
 */
#include "GoldBag.h"

#include "FloorRandom.h"
#include "MapStateLink.h"
#include "Tile.h"
#include "framework/geom/Rectangle.h"
#include "game/core/Place.h"
#include "game/core/F.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/kit/TextSprite.h"
#include "game/core/C.h"
#include "game/core/PixelSmoother.h"
#include "tween/Tweener.h"
#include "tween/easing/Cubic.h"

namespace game {

RUNTIME_DEFINE_CLASS(GoldBag, "GoldBag", TileObject, (auto& b) {})

GoldBag::GoldBag(Tile* tile, int amount, bool activated) : TileObject(tile) {
    nonBlocking = walkable = true;
    objType = TYPE_GOLD;
    chooseLabel = "Bag of Gold";
    bag = runtime::make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/treasure/goldbag.png"));
    bag->set_x(6);
    bag->set_y(6);
    addChild(bag);
    // A closed bag has no animation set, so the sheet is clipped here to its first 20 by 20 frame.
    if (bag->bitmap) bag->bitmap->set_scrollRect(runtime::make<framework::Rectangle>(0, 0, 20, 20));
    this->amount = amount;
    this->activated = activated;
    if (activated) {
        bag->setNewAnim(OPENED);
    } else if (amount == -1) {
        // Half of floor + 10, varied by a factor from 0.8 up to 1.2 and cut to a whole number:
        // floor 10 gives 8 to 11 gold.
        this->amount = static_cast<int>((FloorRandom::next() * 0.4 + 0.8) * ((GameData::currentFloor + 10) * 0.5));
    }
}

runtime::String GoldBag::amountText(int amount) {
    return F::plus(amount).append(" Gold");
}

void GoldBag::activate() {
    bag->setNewAnim(OPEN_ANIM);
    activated = true;
    GameData::gainGold(amount);
    MapStateLink::sound("goldBag");
    auto* link = MapStateLink::current();
    if (TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW) {
        auto text = runtime::make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, amountText(amount), false,
                                              -1, 2, true, -1);
        text->set_scaleX(0.5);
        text->set_scaleY(0.5);
        if (link) link->addToMapCanvas(text);
        // Placed only after the text is on the canvas; the tween below then reads the placed y to
        // rise 15 pixels from it.
        Place::at(text, runtime::Ref<GoldBag>(this), C::TILE_SIZE * 0.5, -5);
        if (auto actuator = ::tween::Tweener::tween(text, 2, GameData::floatUpFadeTarget(text->get_y() - 15))) {
            actuator->ease(::tween::Cubic::get_easeOut());
            text->tween(actuator);
        }
        if (link) link->addMenuEffect(text);
    }
    if (tile) DataUI::get().updateMiniMapTile(tile->lev_x, tile->lev_y);
    if (link) link->findFloorObject();
}

void GoldBag::update() { bag->updateAnim(); }

}  // namespace game
