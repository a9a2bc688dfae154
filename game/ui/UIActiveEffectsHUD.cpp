/*
 * Keeps the icon row, the bonus sums and the shared list GameData::activeEffects in step. Adding
 * an effect or counting durations down changes that list, and both then go through update, which
 * rebuilds the row, erases what has run out and has the sums recomputed last. Code that changes
 * the list by another route has to call update before icons and sums match again. The sums
 * themselves live in ActiveEffect.
 */
#include "UIActiveEffectsHUD.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "game/data/GameData.h"
#include "game/kit/BasicWindow.h"
#include "game/core/Game.h"
#include "platform/runtime/Function.h"
#include "game/kit/HudLink.h"

namespace game {

using runtime::Ref;

UIActiveEffectsHUD::UIActiveEffectsHUD() {
    addEventListener("click", runtime::Function::method<&UIActiveEffectsHUD::onClick>(this));
    // Effects already in the list get their icons at once. Called from a constructor, this runs
    // the class's own update, not a subclass's override.
    update();
}

int* UIActiveEffectsHUD::sumFor(const runtime::String& code) { return ActiveEffect::sumFor(code); }

void UIActiveEffectsHUD::recomputeSums() { ActiveEffect::recomputeSums(); }

// A merge changes the running effect in place and does not store the new object. The value is
// worked out before the duration is replaced, because the old duration is one of the weights: 10
// for 3 battles plus 4 for 6 gives (4 * 6 + 10 * 3) / 9 = 6 for 9 battles.
void UIActiveEffectsHUD::addNewEffect(const Ref<ActiveEffect>& effect) {
    if (!effect || !effect->enchantment) return;
    for (const Ref<ActiveEffect>& old : GameData::activeEffects) {
        if (!old || !old->enchantment || !(old->enchantment->type == effect->enchantment->type)) continue;
        // Summed wide: a long effect from a save may lie near the end of the 32-bit range.
        const long long total = static_cast<long long>(old->duration) + effect->duration;
        // Two effects of no duration between them keep the old strength.
        if (total != 0)
            old->enchantment->value = static_cast<int>(
                (static_cast<double>(effect->enchantment->value) * effect->duration +
                 static_cast<double>(old->enchantment->value) * old->duration) /
                total);
        old->duration = static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
        update();
        return;
    }
    GameData::activeEffects.push_back(effect);
    update();
}

void UIActiveEffectsHUD::update() {
    while (get_numChildren() > 0) removeChildAt(0);
    // Expired effects wait here, since erasing them inside the loop would invalidate its
    // iterators.
    std::vector<Ref<ActiveEffect>> expired;
    std::map<const ActiveEffect*, Ref<ActiveEffectIcon>> shown;
    int n = 0;
    for (const Ref<ActiveEffect>& effect : GameData::activeEffects) {
        if (!effect) continue;
        if (effect->duration < 1) {
            expired.push_back(effect);
            continue;
        }
        Ref<ActiveEffectIcon> icon = iconOf(effect);
        if (!icon) icon = runtime::make<ActiveEffectIcon>(effect);
        // n counts shown effects only, so expired ones leave no gap. The eighth icon (n = 7) lands
        // at x = 44, y = 27.
        icon->set_x((n % ICONS_PER_ROW) * ICON_SPACING);
        icon->set_y((n / ICONS_PER_ROW) * ROW_SPACING);
        addChild(icon);
        icon->updateDuration();
        shown[effect.get()] = icon;
        ++n;
    }
    // Icons whose effect is no longer shown are destroyed before the new map replaces the old one.
    for (auto& [key, icon] : icons)
        if (!shown.count(key)) icon->destroy();
    icons = std::move(shown);
    for (const Ref<ActiveEffect>& effect : expired) {
        auto& list = GameData::activeEffects;
        auto it = std::find(list.begin(), list.end(), effect);
        if (it != list.end()) list.erase(it);
    }
    recomputeSums();
}

void UIActiveEffectsHUD::decrementDurations() {
    // A duration of 1 becomes 0 here, which is below the minimum of 1, so update drops the effect.
    for (const Ref<ActiveEffect>& effect : GameData::activeEffects)
        if (effect) --effect->duration;
    update();
}

void UIActiveEffectsHUD::onClick(const Ref<framework::Event>&) {
    HudLink::get().openWindow(HudWindow::ActiveEffects);
}

Ref<ActiveEffectIcon> UIActiveEffectsHUD::iconOf(const Ref<ActiveEffect>& effect) const {
    auto it = icons.find(effect.get());
    return it == icons.end() ? nullptr : it->second;
}

}  // namespace game

using game::UIActiveEffectsHUD;

RUNTIME_DEFINE_CLASS(UIActiveEffectsHUD, "UIActiveEffectsHUD", game::BitmapSprite, (auto& b) {
    b.template staticField<&UIActiveEffectsHUD::attack>("attack")
        .template staticField<&UIActiveEffectsHUD::defense>("defense")
        .template staticField<&UIActiveEffectsHUD::magic>("magic")
        .template staticField<&UIActiveEffectsHUD::critChance>("critChance")
        .template staticField<&UIActiveEffectsHUD::dropBonus>("dropBonus")
        .template staticField<&UIActiveEffectsHUD::goldMultiplier>("goldMultiplier")
        .template staticField<&UIActiveEffectsHUD::expMultiplier>("expMultiplier")
        .template staticField<&UIActiveEffectsHUD::dodgeChance>("dodgeChance")
        .template method<&UIActiveEffectsHUD::addNewEffect>("addNewEffect")
        .template method<&UIActiveEffectsHUD::update>("update")
        .template method<&UIActiveEffectsHUD::decrementDurations>("decrementDurations")
        .template method<&UIActiveEffectsHUD::onClick>("onClick")
        .emptyInstance();
})
