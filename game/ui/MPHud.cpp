/*
 * Shows the hero's MP as a bar under a frame picture, with the figures on top, all read from
 * GameData at each update.
 */
#include "MPHud.h"

#include <string>

#include "HPMPHud.h"
#include "game/data/GameData.h"
#include "game/core/PixelSmoother.h"

namespace game {

using runtime::make;

MPHud::MPHud() {
    largeHolder = make<framework::Sprite>();
    largeMagic = make<BasicProgressBar>(HPMPHud::mpBarPicture());
    largeMagic->set_x(23);
    largeMagic->set_y(5);
    // Children are added from back to front: bar, frame, then text, which shares the bar's
    // position.
    largeHolder->addChild(largeMagic);
    largeHUD = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/mpHUD.png"));
    largeHolder->addChild(largeHUD);
    mpText = HPMPHud::barText(23, 5);
    largeHolder->addChild(mpText);
    addChild(largeHolder);
    // Fills in the current figures at once, with no change to report.
    update(std::nullopt);
}

void MPHud::update(std::optional<int> mpChange) {
    // An absent mpChange is passed on as absent, not as 0.
    largeMagic->update(mpChange ? std::optional<double>(*mpChange) : std::nullopt, GameData::maxMP, GameData::mp);
    HPMPHud::showFraction(mpText, GameData::mp, GameData::maxMP);
}

}  // namespace game

using game::MPHud;

RUNTIME_DEFINE_CLASS(MPHud, "MPHud", game::BitmapSprite, (auto& b) {
    b.template field<&MPHud::largeMagic>("largeMagic").emptyInstance();
})
