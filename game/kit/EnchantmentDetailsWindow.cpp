/*
 * Fills the window from an enchantment and runs its tooltip. setEnchantment picks one of two
 * icons, works out the number and centres the pair; clear hides them. The tooltip is a small
 * cycle: eMouseOver starts a per-frame update, update counts frames and fades the label in, and
 * updateLabelText moves it and ends the cycle once the pointer is outside.
 */
#include "EnchantmentDetailsWindow.h"

#include <cmath>
#include <string>

#include "game/data/GameData.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "platform/runtime/DynamicObject.h"
#include "tween/Tweener.h"

namespace game {

using framework::Bitmap;
using runtime::Function;
using runtime::make;
using runtime::Ref;

// The literals 90 and 33 repeat ENCHANT_WIN_WIDTH and ENCHANT_WIN_HEIGHT, and setEnchantment
// centres on 45, half of that width; a new size must be changed in all these places.
EnchantmentDetailsWindow::EnchantmentDetailsWindow(bool selectable, bool isExistingEnchantment)
    : BasicWindow(90, 33, false, 0, selectable, isExistingEnchantment), isExistingEnchantment(isExistingEnchantment) {
    icon = make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/skillIcons.png"));
    icon->set_y(3);
    addChild(icon);
    elemIcon = make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/elemIcons.png"));
    elemIcon->set_y(5);
    addChild(elemIcon);
    valueText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW);
    valueText->set_y(8);
    addChild(valueText);
    labelText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, true, 0, false, false, -5.0,
                                 2, true);
    labelText->set_visible(false);
    addChild(labelText);
    clear();
    if (!Game::mobile) addEventListener("mouseOver", Function::method<&EnchantmentDetailsWindow::eMouseOver>(this));
}

// The enchantment must not be null; clear is the way to empty the window.
void EnchantmentDetailsWindow::setEnchantment(const Ref<Enchantment>& value, bool isSpell, bool isPotion) {
    enchantment = value;
    valueText->set_visible(true);
    set_visible(true);
    elemIcon->set_visible(false);
    icon->set_visible(false);
    const Ref<Bitmap>& shown = value->elemIcon ? elemIcon : icon;
    shown->set_visible(true);
    set_alpha(1);
    shown->set_scrollRect(value->iconScrollRect);
    int n = value->value;
    // A spell takes precedence over a potion. Potion values round to the nearest whole number,
    // halves upward: 25 at an efficiency of 1.5 is 37.5 and shows as 38.
    if (isSpell) n = GameData::calculateMagicPower(value->value);
    else if (isPotion) n = static_cast<int>(std::floor(value->value * GameData::potionEfficiency + 0.5));
    valueText->set_text(runtime::String(std::to_string(n) + (value->isPercent ? "%" : "")));
    // The distance from the icon's left edge to the number's. With a text 31 wide and offset 27,
    // the pair is 58 wide: the icon goes to 45 - 29 = 16 and the number to 43, leaving 16 free on
    // both sides.
    const int offset = value->elemIcon ? 25 : 27;
    shown->set_x(static_cast<int>(45 - (valueText->textWidth + offset) * 0.5));
    valueText->set_x(shown->get_x() + offset);
    labelText->set_text(value->label);
}

void EnchantmentDetailsWindow::clear() {
    valueText->set_visible(false);
    elemIcon->set_visible(false);
    icon->set_visible(false);
    set_visible(false);
}

void EnchantmentDetailsWindow::eMouseOver(const Ref<framework::Event>&) {
    if (disabled) return;
    // The tooltip reaches past the window: the window rises above its neighbours so none of them
    // is drawn over it.
    if (auto parent = get_parent()) parent->setChildIndex(Ref<framework::DisplayObject>(this), parent->get_numChildren() - 1);
    mouseIsOver = true;
    overTime = 0;
    addEventListener("enterFrame", Function::method<&EnchantmentDetailsWindow::update>(this));
}

void EnchantmentDetailsWindow::update(const Ref<framework::Event>&) {
    // Frames 1 to 14 only count. Frame 15 starts the fade, and from then on each frame moves the
    // label and checks the pointer.
    if (++overTime < TOOLTIP_FRAMES) return;
    if (overTime == TOOLTIP_FRAMES) {
        // Made transparent before it becomes visible, so the fade starts from nothing.
        labelText->set_alpha(0);
        labelText->set_visible(true);
        fadeLabel(1);
    }
    updateLabelText();
}

void EnchantmentDetailsWindow::updateLabelText() {
    const double x = get_mouseX(), y = get_mouseY();
    labelText->set_x(x);
    labelText->set_y(y - 20);
    // The pointer is in window coordinates and the edges count as inside. Testing the window's own
    // size keeps the label, which reaches past it, from prolonging the tooltip.
    if (x < 0 || y < 0 || x > winWidth || y > winHeight) {
        mouseIsOver = false;
        removeEventListener("enterFrame", Function::method<&EnchantmentDetailsWindow::update>(this));
        fadeLabel(0);
    }
}

// Only alpha is tweened; the label's visible flag is left as it is.
void EnchantmentDetailsWindow::fadeLabel(double alpha) {
    auto props = make<runtime::DynamicObject>();
    props->setField("alpha", runtime::Value(alpha));
    ::tween::Tweener::tween(labelText, 0.1, props);
}

}  // namespace game

using game::EnchantmentDetailsWindow;

RUNTIME_DEFINE_CLASS(EnchantmentDetailsWindow, "EnchantmentDetailsWindow", game::BasicWindow, (auto& b) {
    b.template field<&EnchantmentDetailsWindow::enchantment>("enchantment")
        .template field<&EnchantmentDetailsWindow::mouseIsOver>("mouseIsOver")
        .template field<&EnchantmentDetailsWindow::overTime>("overTime")
        .template method<&EnchantmentDetailsWindow::clear>("clear")
        .template method<&EnchantmentDetailsWindow::updateLabelText>("updateLabelText")
        .emptyInstance();
})
