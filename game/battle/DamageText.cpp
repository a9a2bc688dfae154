/*
 * Sets up and moves the floating numbers of a fight. The constructor picks the font, gives each
 * text type its own speeds and then adapts them to the frame rate. The jump of an ordinary number
 * is only configured here, through the base class's fields, while updateAnim adds the sinking and
 * swaying of the other types.
 */
#include "DamageText.h"

#include <cmath>
#include <numbers>

#include "BattleRandom.h"
#include "game/core/Game.h"

namespace game {

DamageText::DamageText(int amount, int textType, double x, double y, bool leftward, bool crit, int floorOffset)
    : TextSprite(fontFor(amount, textType, crit), runtime::String(std::to_string(amount)), false, -1, 2, true, 0) {
    absYVel = 0;
    originX = x;
    this->textType = textType;
    set_x(x);
    // The small font sits on the large one's baseline.
    set_y(amount < LARGE_AMOUNT ? y + 6 : y);
    if (textType == TYPE_NORMAL) {
        physics = true;
        xDirection = leftward ? -1 : 1;
        velX = xDirection * 0.8;
        velY = -4;
        // Measured from the adjusted y: an amount of 30 at y 100 starts at 106, so its floor is
        // 121 plus floorOffset.
        floorY = get_y() + 15 + floorOffset;
    } else if (textType == TYPE_BLEED) {
        absYVel = 1;
    } else if (textType == TYPE_LIFEDRAIN) {
        absYVel = 0.8;
        // A random starting phase keeps several drain numbers from swaying in step.
        xRads = BattleRandom::next() * 2 * std::numbers::pi;
    }
    fadeDelayFrames = 40;
    // With half the updates per second, each must move twice as far and the delay must count half
    // the frames.
    if (Game::frameRate == 30) {
        velX *= 2;
        velY *= 2;
        absYVel *= 2;
        fadeDelayFrames = static_cast<int>(40 * 0.5);
    }
    fadeTime = 1.0;
    waitToRemove = true;
    // Takes the first step at once, so textType, originX and the speeds must already be set.
    updateAnim();
}

runtime::Ref<SpriteFont> DamageText::fontFor(int amount, int textType, bool crit) {
    const bool large = amount >= LARGE_AMOUNT;
    switch (textType) {
        case TYPE_BLEED:
            return large ? MEDIEVAL_SANS_20_OUTLINE_RED : MEDIEVAL_SANS_14_OUTLINE_RED;
        case TYPE_LIFEDRAIN:
            return large ? MEDIEVAL_SANS_20_OUTLINE_PURPLE : MEDIEVAL_SANS_14_OUTLINE_PURPLE;
        default:
            if (crit) return large ? MEDIEVAL_SANS_20_OUTLINE_YELLOW : MEDIEVAL_SANS_14_OUTLINE_YELLOW;
            return large ? MEDIEVAL_SANS_20_OUTLINE_ORANGE : MEDIEVAL_SANS_14_OUTLINE_ORANGE;
    }
}

void DamageText::updateAnim() {
    TextSprite::updateAnim();
    if (!grounded) set_y(get_y() + absYVel);
    if (textType == TYPE_LIFEDRAIN) {
        // Computed from originX rather than added to x, so the sway stays within 8 pixels either
        // side and cannot drift.
        set_x(originX + std::sin(xRads) * 8);
        xRads += 0.1;
    }
}

}  // namespace game

using game::DamageText;

RUNTIME_DEFINE_CLASS(DamageText, "DamageText", game::TextSprite, (auto& b) {
    b.template field<&DamageText::xDirection>("xDirection")
        .template field<&DamageText::absYVel>("absYVel")
        .template field<&DamageText::xRads>("xRads")
        .template field<&DamageText::textType>("textType")
        .template field<&DamageText::originX>("originX")
        .emptyInstance();
})
