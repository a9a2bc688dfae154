/*
 * Assembles the crystal from a shadow, an animated sprite and a dark overlay, and bobs the sprite
 * around a resting height. Once falling is set, update leaves the sprite alone, so its position
 * can be driven from elsewhere.
 */
#include "SoulCrystal.h"

#include <cmath>

#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/PixelSmoother.h"

namespace game {

RUNTIME_DEFINE_CLASS(SoulCrystal, "SoulCrystal", TileObjectMisc, (auto& b) {})

SoulCrystal::SoulCrystal(Tile* tile) : TileObjectMisc(tile, false) {
    objType = TYPE_SOUL_CRYSTAL;
    if (const auto& shadowBMD = BMDCache::SHADOW_M) {
        auto shadow = runtime::make<framework::Bitmap>(shadowBMD);
        shadow->set_x(C::TILE_SIZE * 0.5 - shadowBMD->get_width() * 0.5);
        shadow->set_y(C::TILE_SIZE * 0.5 - shadowBMD->get_height() * 0.5);
        addChild(shadow);
    }
    crystal = runtime::make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/misc/soulCrystal.png"));
    crystal->setNewAnim(runtime::make<Anim>(0, 0, 26, 61, 10, true, 3));
    crystal->set_x(C::TILE_SIZE * 0.5 - 26 * 0.5);
    // With 32-pixel cells this is 16 - 61 - 15 = -60, which puts the crystal's lower edge 15
    // pixels above the cell's centre.
    originY = C::TILE_SIZE * 0.5 - 61 - 15;
    crystal->set_y(originY);
    addChild(crystal);
    blackCrystal = runtime::make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/x2/misc/soulCrystalBlack.png"));
    blackCrystal->set_alpha(0);
    // As a child of the crystal the overlay follows the hover without any code of its own.
    crystal->addChild(blackCrystal);
}

void SoulCrystal::update() {
    if (falling) return;
    crystal->set_y(std::sin(static_cast<double>(G::frameCount) / HOVER_PERIOD) * 5 + originY);
    crystal->updateAnim();
}

}  // namespace game
