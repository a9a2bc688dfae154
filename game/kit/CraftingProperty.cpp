/*
 * Builds the row's four parts once, then only shows, hides and re-crops them. The constructor ends
 * in clearItem, setItem fills and reveals the parts, and clearItem hides them again for reuse.
 */
#include "CraftingProperty.h"

#include "game/core/PixelSmoother.h"

namespace game {

CraftingProperty::CraftingProperty() {
    using runtime::make;
    labelText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", false, 100, 2, true, 0, false, false, -5.0, 2, true);
    labelText->set_x(26);
    labelText->set_y(0);
    // Gem and bar are placed from the border's position, so moving the border here moves them too:
    // the gem lands at (2, 18) and the bar at (12, 18).
    border = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/craftStatBorder.png"));
    border->set_x(0);
    border->set_y(16);
    gem = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/enchantmentGems.png"));
    gem->set_x(border->get_x() + 2);
    gem->set_y(border->get_y() + 2);
    bar = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/craftStatBar.png"));
    bar->set_x(border->get_x() + 12);
    bar->set_y(border->get_y() + 2);
    // The frame is drawn over the gem and the bar.
    addChild(labelText);
    addChild(gem);
    addChild(bar);
    addChild(border);
    clearItem();
}

// Text and crops stay as the last setItem left them; they are merely unseen until the next one
// replaces them.
void CraftingProperty::clearItem() {
    for (const runtime::Ref<framework::DisplayObject>& part :
         {labelText.cast<framework::DisplayObject>(), border.cast<framework::DisplayObject>(),
          gem.cast<framework::DisplayObject>(), bar.cast<framework::DisplayObject>()})
        part->set_visible(false);
}

void CraftingProperty::setItem(const runtime::String& label, const Rect& gemRect, int power) {
    for (const runtime::Ref<framework::DisplayObject>& part :
         {labelText.cast<framework::DisplayObject>(), border.cast<framework::DisplayObject>(),
          gem.cast<framework::DisplayObject>(), bar.cast<framework::DisplayObject>()})
        part->set_visible(true);
    labelText->set_text(label);
    gem->set_scrollRect(gemRect);
    // The crop starts at the bar's left edge, so more power uncovers more of it: power 5 gives 21
    // pixels, and power 0 still leaves 1. The power is not limited here.
    bar->set_scrollRect(runtime::make<framework::Rectangle>(0, 0, power * 4 + 1, 8));
}

}  // namespace game

using game::CraftingProperty;

RUNTIME_DEFINE_CLASS(CraftingProperty, "CraftingProperty", game::BitmapSprite, (auto& b) {
    b.template method<&CraftingProperty::clearItem>("clearItem").emptyInstance();
})
