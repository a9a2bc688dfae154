/*
 * Shows one item at a time in a notice whose parts are built once and refilled. The constructor
 * lays out the stat symbols and crafting rows over the same area, and setItem decides which of
 * them show before it starts the fade in. A click, or the map's pointer and key handlers, leads to
 * fadeOut, which lowers the owner's showing flag at once and has remove take the window off its
 * parent when the tween completes.
 */
#include "FoundItemWindow.h"

#include <string>

#include "game/kit/HudLink.h"
#include "game/kit/TweenProps.h"
#include "game/ui/ItemInventory.h"
#include "framework/geom/Rectangle.h"
#include "game/data/ItemData.h"
#include "game/map/MapState.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "game/root/UIHud.h"
#include "game/core/PixelSmoother.h"
#include "tween/Tweener.h"

namespace game {

using framework::Bitmap;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {
// Returns the child so that one expression can both add it and store it in a field.
template <class T>
Ref<T> place(FoundItemWindow& window, Ref<T> child, double x, double y) {
    child->set_x(x);
    child->set_y(y);
    window.addChild(child);
    return child;
}
}  // namespace

FoundItemWindow::FoundItemWindow(MapState* owner) : BasicWindow(WIDTH, HEIGHT), mapState(owner) {
    nameText = place(*this, make<TextSprite>(TextSprite::MEDIEVAL_SANS_20), 70, 10);
    // Pointers to the fields, so the loop fills the members themselves.
    Ref<Bitmap>* icons[] = {&attackIcon, &defenseIcon, &magicIcon};
    Ref<TextSprite>* texts[] = {&attackText, &defenseText, &magicText};
    for (int i = 0; i < 3; ++i) {
        auto symbol = make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/statIconsSmall.png"));
        // The sheet stacks its symbols 20 pixels apart: i = 2 shows the strip from y = 40 to 60.
        symbol->set_scrollRect(make<framework::Rectangle>(0, 20 * i, 20, 20));
        *icons[i] = place(*this, symbol, 70 + 80 * i, 40);
        *texts[i] = place(*this, make<TextSprite>(TextSprite::MEDIEVAL_SANS_20), 95 + 80 * i, 40);
    }
    // Two rows, at x = 100 and 220, so at most two properties of a material can be shown.
    for (int i = 0; i < 2; ++i) craftProps.push_back(place(*this, make<CraftingProperty>(), 70 + 30 + 120 * i, 40 - 6));
    addEventListener("click", Function::method<&FoundItemWindow::windowClick>(this));
}

// Needs an item with its data set. It neither adds the window to a parent nor raises the showing
// flag; both are left to the caller.
void FoundItemWindow::setItem(const Ref<Item>& value) {
    // The old icon is removed only while it is still a child of this window, since removeChild
    // expects a child of its own.
    if (icon && icon->get_parent().get() == this) removeChild(icon);
    item = value;
    icon = place(*this, make<ItemIcon>(item), 10, 10);
    const ItemData& data = *item->data;
    nameText->set_text(data.name);
    // Same order as the icon and text arrays below; the loop pairs them by index.
    const int values[] = {data.attack, data.defense, data.magic};
    Ref<Bitmap> icons[] = {attackIcon, defenseIcon, magicIcon};
    Ref<TextSprite> texts[] = {attackText, defenseText, magicText};
    const bool crafting = data.type == ItemData::TYPE_CRAFTING;
    for (int i = 0; i < 3; ++i) {
        // A stat of zero is dimmed and left without a number.
        icons[i]->set_alpha(values[i] == 0 ? 0.5 : 1);
        texts[i]->set_text(values[i] == 0 ? runtime::String("") : runtime::String(std::to_string(values[i])));
        icons[i]->set_visible(!crafting);
    }
    // Rows are hidden first, so those of an earlier material do not stay on show.
    for (const auto& row : craftProps) row->set_visible(false);
    if (crafting) {
        for (std::size_t i = 0; i < data.craftProps.size() && i < craftProps.size(); ++i) {
            // A row the table leaves empty or names no property of has no label or gem: skipped.
            if (i >= data.craftPropGemRects.size() || !data.craftPropGemRects[i]) continue;
            craftProps[i]->setItem(data.craftPropLabels[i], data.craftPropGemRects[i], data.craftPropPowers[i]);
            craftProps[i]->set_visible(true);
        }
    }
    // Starts half visible, and also brings back a window whose last fade out ended at alpha 0.
    set_alpha(0.5);
    ::tween::Tweener::tween(Ref<runtime::Object>(this), FADE_IN_SECONDS, TweenProps::of({{"alpha", 1}}));
    // It fades in over the game: an entrance, as a window's.
    if (Game::ui) Game::ui->hud().comesIn(Ref<framework::DisplayObject>(this));
}

void FoundItemWindow::windowClick(const Ref<framework::Event>& event) {
    // Index 0 puts the window behind its siblings, even when the menu then refuses to open.
    if (auto parent = get_parent()) parent->setChildIndex(Ref<framework::DisplayObject>(this), 0);
    HudLink& link = HudLink::get();
    // The notice waits while the menu may not open (a floor change, a scene, another window).
    if (!link.openMenu()) return;
    // Selected only after openMenu has succeeded; a refused click keeps the item on show.
    if (auto inventory = link.inventory()) inventory->selectSpecificItem(item);
    fadeOut();
}

void FoundItemWindow::fadeOut() {
    // Lowered at the start of the fade, so the handlers that test the flag do not call fadeOut
    // again during it. The weak reference covers an owner that is already gone.
    if (auto owner = mapState.lock()) owner->foundItemWinShowing = false;
    if (auto actuator =
            ::tween::Tweener::tween(Ref<runtime::Object>(this), FADE_OUT_SECONDS, TweenProps::of({{"alpha", 0}})))
        actuator->onComplete(Function::method<&FoundItemWindow::remove>(this));
    // On its way out it takes nothing: a press passes to what lies under it.
    if (Game::ui) Game::ui->hud().shutWhileFading(Ref<framework::DisplayObject>(this));
}

// Does nothing when the window has no parent, so a second call is harmless.
void FoundItemWindow::remove() {
    if (auto parent = get_parent()) parent->removeChild(Ref<framework::DisplayObject>(this));
}

}  // namespace game

using game::FoundItemWindow;

// The strings stand apart from the C++ names: renaming a member alone leaves its registered name
// unchanged.
RUNTIME_DEFINE_CLASS(FoundItemWindow, "FoundItemWindow", game::BasicWindow, (auto& b) {
    b.template field<&FoundItemWindow::item>("item")
        .template method<&FoundItemWindow::setItem>("setItem")
        .template method<&FoundItemWindow::windowClick>("windowClick")
        .template method<&FoundItemWindow::fadeOut>("fadeOut")
        .template method<&FoundItemWindow::remove>("remove")
        .emptyInstance();
})
