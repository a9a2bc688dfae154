/*
 * Draws one gem kind with its name, count and bonus, and fits the texts into the space before the
 * next counter. The constructor picks the name and animation by type and leaves the counter dim,
 * as for a count of 0. setValue then writes the count, shortens it if needed, and for HP and MP
 * places the bonus according to the width the count ended up with.
 */
#include "LootGemCounter.h"

#include <string>

#include "game/floor/StatGem.h"
#include "game/core/PixelSmoother.h"
#include "game/ui/HPMPHud.h"

namespace game {

using runtime::make;

LootGemCounter::LootGemCounter(int type) : type(type) {
    gem = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/treasure/statgems.png"));
    label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", false, -1, 2, true, 0, false, false, -5.0, 2, true);
    // HP is the starting choice, so its case sets only the name and an unknown type still has an
    // animation to show.
    runtime::Ref<Anim> anim = StatGem::HP;
    switch (type) {
        case StatGem::TYPE_HP: label->set_text("HP"); break;
        case StatGem::TYPE_MP: label->set_text("MP"); anim = StatGem::MP; break;
        case StatGem::TYPE_ATTACK: label->set_text("ATTACK"); anim = StatGem::ATTACK; break;
        case StatGem::TYPE_DEFENSE: label->set_text("DEFENSE"); anim = StatGem::DEFENSE; break;
        case StatGem::TYPE_MAGIC: label->set_text("MAGIC"); anim = StatGem::MAGIC; break;
        default: break;
    }
    gem->setNewAnim(anim);
    gem->set_x(-14);
    gem->set_scaleX(2);
    gem->set_scaleY(2);
    addChild(gem);
    label->set_x(2);
    label->set_y(40);
    addChild(label);
    counter = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20);
    counter->set_x(20);
    counter->set_y(10);
    addChild(counter);
    effectiveValueCounter = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14);
    effectiveValueCounter->set_y(counter->get_y() + 6);
    addChild(effectiveValueCounter);
    set_alpha(0.5);
}

void LootGemCounter::update() { gem->updateAnim(); }

void LootGemCounter::setValue(int value) {
    // Both texts are cleared, so nothing of an earlier count stays behind.
    if (value == 0) {
        effectiveValueCounter->set_text("");
        counter->set_text("");
        set_alpha(0.5);
        return;
    }
    counter->set_text(std::to_string(value));
    // The width is known only once the full figure is set. Starting at x 20, the count has 62 px
    // before TEXT_END.
    if (counter->get_x() + counter->textWidth > TEXT_END) counter->set_text(HPMPHud::shortFigure(value));
    set_alpha(1);
    // Wider than int because the product can outgrow it: 300,000,000 HP gems would give
    // 3,000,000,000.
    long long bonus = 0;
    if (type == StatGem::TYPE_HP) bonus = static_cast<long long>(value) * HP_PER_GEM;
    else if (type == StatGem::TYPE_MP) bonus = static_cast<long long>(value) * MP_PER_GEM;
    else return;
    effectiveValueCounter->set_text("(+" + std::to_string(bonus) + ")");
    // A count 30 px wide puts the bonus at 20 + 30 + 6 = 56, leaving it 26 px; a wider bonus goes
    // to the line below.
    const double beside = counter->get_x() + counter->textWidth + BONUS_GAP;
    if (beside + effectiveValueCounter->textWidth <= TEXT_END) {
        effectiveValueCounter->set_x(beside);
        // Position is set again on this path because an earlier, larger value may have moved the
        // bonus under the count.
        effectiveValueCounter->set_y(counter->get_y() + 6);
        return;
    }
    effectiveValueCounter->set_x(counter->get_x());
    effectiveValueCounter->set_y(counter->get_y() + counter->textHeight);
    // Even on its own line the bonus has just 62 px, so a longer one is written short.
    if (counter->get_x() + effectiveValueCounter->textWidth > TEXT_END)
        effectiveValueCounter->set_text("(+" + HPMPHud::shortFigure(bonus) + ")");
}

}  // namespace game

using game::LootGemCounter;

RUNTIME_DEFINE_CLASS(LootGemCounter, "LootGemCounter", game::BitmapSprite, (auto& b) {
    b.template field<&LootGemCounter::type>("type")
        .template field<&LootGemCounter::gem>("gem")
        .template field<&LootGemCounter::label>("label")
        .template field<&LootGemCounter::counter>("counter")
        .template field<&LootGemCounter::effectiveValueCounter>("effectiveValueCounter")
        .template method<&LootGemCounter::update>("update")
        .template method<&LootGemCounter::setValue>("setValue")
        .emptyInstance();
})
