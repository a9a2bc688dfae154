/*
 * Builds an item's icon as a stack of child sprites and then switches parts of that stack on and
 * off. The constructor adds background, picture, amount, name, gems and price tag in that order,
 * so later parts lie over earlier ones. Selection and hovering both go through showBacks, which
 * swaps pairs of normal and highlighted bitmaps, while isSelected decides whether the highlight
 * stays when the pointer leaves. Name texts come from a static pool shared by all icons, in which
 * a sprite without a parent counts as free.
 */
#include "ItemIcon.h"

#include "UIColor.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"

namespace game {

using framework::Bitmap;
using framework::Rectangle;
using runtime::make;
using runtime::Ref;

namespace {

// Each call wraps the asset in a new Bitmap, so one image can have a different position and scroll
// rectangle in each place it is used.
Ref<Bitmap> picture(const char* id) { return make<Bitmap>(PixelSmoother::smoothAsset(id)); }

// The bitmap data may be null, as when there is no palette; the Bitmap is still made, so showBacks
// can switch it like any other.
Ref<Bitmap> placed(const Ref<framework::BitmapData>& bmd, double x, double y, bool visible = true) {
    auto b = make<Bitmap>(bmd);
    b->set_x(x);
    b->set_y(y);
    b->set_visible(visible);
    return b;
}

// Gives null for a type not listed, which both callers test before loading anything.
const char* sheetOf(int type) {
    switch (type) {
    case ItemData::TYPE_CONSUMABLE: return "assets/items/consumables.png";
    case ItemData::TYPE_WEAPON: return "assets/items/weapons.png";
    case ItemData::TYPE_SHIELD: return "assets/items/shields.png";
    case ItemData::TYPE_HELMET: return "assets/items/helmets.png";
    case ItemData::TYPE_BODY: return "assets/items/bodies.png";
    case ItemData::TYPE_LEGS: return "assets/items/legs.png";
    case ItemData::TYPE_BOOTS: return "assets/items/boots.png";
    case ItemData::TYPE_HANDS: return "assets/items/hands.png";
    case ItemData::TYPE_ACCESSORY: return "assets/items/accessories.png";
    case ItemData::TYPE_CRAFTING: return "assets/items/craftings.png";
    case ItemData::TYPE_MAGIC: return "assets/items/magics.png";
    default: return nullptr;
    }
}

// Sheets are ten cells wide, counted row by row from 0: with 48-pixel cells, picture 23 is column
// 3, row 2, so its rectangle starts at (144, 96).
Ref<Rectangle> cellOf(int picture) {
    return make<Rectangle>(picture % 10 * C::ITEM_SIZE, picture / 10 * C::ITEM_SIZE, C::ITEM_SIZE, C::ITEM_SIZE);
}

// Can be null, so callers test the result before reading a colour from it.
Ref<UIColor> palette() { return GameData::uiColor.cast<UIColor>(); }

}  // namespace

ItemIcon::ItemIcon(const Ref<Item>& item, bool showName, bool showBackground, int priceType, bool sellPrice,
                   bool ignoreDestroy)
    : BitmapSprite(nullptr, false, ignoreDestroy), item(item), priceShowing(priceType != 0) {
    if (showBackground) addBackground();
    auto pic = getPicForITemData(item->data);
    addChild(pic);
    // A second picture number, with -1 for none, lays another cell of the same sheet over the
    // first.
    if (item->secondaryPicID != -1) {
        auto second = make<Bitmap>(pic->get_bitmapData());
        second->set_scrollRect(cellOf(item->secondaryPicID));
        addChild(second);
    }
    amountText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, std::to_string(item->amount));
    amountText->set_x(3);
    amountText->set_y(C::ITEM_SIZE - 16);
    amountText->set_visible(item->amount > 1);
    addChild(amountText);
    if (showName) {
        nameHolder = make<framework::Sprite>();
        addChild(nameHolder);
        nameText = nameSprite();
        nameText->set_x(-20);
        nameText->set_y(C::ITEM_SIZE + 10);
        nameHolder->addChild(nameText);
    }
    if (showBackground) addGems();
    if (priceShowing) addPriceTag(sellPrice);
}

// Both backs sit at the same place under the frame and the selected one starts hidden, so a
// highlight only needs their visibility swapped. An icon built without a background also gets no
// hover listener, as that is added here.
void ItemIcon::addBackground() {
    Ref<Bitmap> frame;
    if (item->data->type == ItemData::TYPE_MAGIC) {
        deselectedBack = placed(PixelSmoother::smoothAsset("assets/items/magicBorderBackUnselected.png"), 1, 1);
        selectedBack = placed(PixelSmoother::smoothAsset("assets/items/magicBorderBackSelected.png"), 1, 1, false);
        frame = picture("assets/items/magicBorder.png");
    } else {
        auto colors = palette();
        deselectedBack = placed(colors ? (item->artifact ? colors->itemBackArtifact : colors->itemBackNormal) : nullptr,
                                1, 1);
        selectedBack = placed(
            colors ? (item->artifact ? colors->itemBackArtifactSelected : colors->itemBackNormalSelected) : nullptr, 1,
            1, false);
        frame = picture(item->artifact ? "assets/items/itemBorderArtifact.png" : "assets/items/itemBorder.png");
    }
    addChild(deselectedBack);
    addChild(selectedBack);
    addChild(frame);
    if (!Game::mobile) addEventListener("mouseOver", runtime::Function::method<&ItemIcon::mouseOver>(this));
}

void ItemIcon::addGems() {
    const int type = item->data->type;
    // Spells never show gems, and among consumables only the one with id 1 can.
    if (type == ItemData::TYPE_MAGIC || (type == ItemData::TYPE_CONSUMABLE && item->data->id != 1)) return;
    const int n = static_cast<int>(item->enchantments.size());
    for (int i = n - 1; i >= 0; --i) {
        auto gem = picture("assets/ui/enchantmentGems.png");
        gem->set_scrollRect(item->enchantments[static_cast<std::size_t>(i)]->gemRect);
        // Gems line up against the right edge, 10 pixels apart: with a 48-pixel icon, two gems
        // stand at 28 and 38, and a single one at 38.
        gem->set_x(C::ITEM_SIZE + 10 * (i - n));
        gem->set_y(2);
        addChild(gem);
    }
    if (n == 0) return;
    auto frame = picture(item->artifact ? "assets/items/enchantmentBorderArtifact.png" : "assets/items/enchantmentBorder.png");
    // The border image is drawn for two gems. For one, only its left 10 pixels are shown, starting
    // 12 pixels from the right edge instead of 22.
    if (n == 1) {
        frame->set_scrollRect(make<Rectangle>(0, 0, 10, 12));
        frame->set_x(C::ITEM_SIZE - 12);
    } else {
        frame->set_x(C::ITEM_SIZE - 22);
    }
    addChild(frame);
}

void ItemIcon::addPriceTag(bool sellPrice) {
    auto holder = make<framework::Sprite>();
    holder->set_x(-6);
    holder->set_y(-8);
    addChild(holder);
    auto colors = palette();
    const bool artifact = item->artifact;
    deselectedValueBack =
        placed(colors ? (artifact ? colors->itemBackValueArtifact : colors->itemBackValueNormal) : nullptr, 2, 1);
    selectedValueBack = placed(
        colors ? (artifact ? colors->itemBackValueArtifactSelected : colors->itemBackValueNormalSelected) : nullptr, 2,
        1, false);
    auto frame = picture(artifact ? "assets/items/itemValueBGArtifact.png" : "assets/items/itemValueBG.png");
    holder->addChild(deselectedValueBack);
    holder->addChild(selectedValueBack);
    holder->addChild(frame);
    // The cast drops the fraction, so a value of 15 at a factor of 0.5 is shown as 7.
    const int value = sellPrice ? static_cast<int>(item->data->value * GameData::sellPercent) : item->data->value;
    auto price = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, std::to_string(value), false, -1, 2, false, -1);
    const int frameWidth = frame->get_bitmapData() ? frame->get_bitmapData()->get_width() : 0;
    // Centres coin and number as a pair, with 20 pixels kept for the coin on the left. In a frame
    // 60 wide, a text 30 wide goes to x 25 and the coin to 5, so the pair spans 5 to 55.
    price->set_x(static_cast<int>(frameWidth * 0.5 - (price->textWidth - 20) * 0.5));
    price->set_y(4);
    holder->addChild(price);
    auto coin = picture("assets/ui/goldIcon.png");
    coin->set_x(price->get_x() - 20);
    coin->set_y(3);
    holder->addChild(coin);
}

// Looks through the caches in order and takes the first that either lacks this name, where it adds
// a new sprite, or holds one not on display. With twenty caches, up to twenty icons of the same
// name can use pooled sprites at once; with no caches created, each name gets its own sprite.
Ref<TextSprite> ItemIcon::nameSprite() {
    const runtime::String& name = item->data->name;
    auto make14 = [&](bool cached) {
        auto sprite = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", true, C::ITEM_SIZE + 40, 2, true, 0, false,
                                       false, -5.0, 2, cached);
        // The line limit is set before the text, so that it already applies when the name is laid
        // out.
        sprite->maxLines = NAME_LINES;
        sprite->set_text(name);
        return sprite;
    };
    for (auto& cache : nameSpriteCaches) {
        auto found = cache.find(name.str());
        if (found == cache.end()) {
            auto sprite = make14(true);
            // The pool keeps this sprite beyond the life of the icon showing it, hence the flag,
            // which the uncached sprite does not get.
            sprite->ignoreDestroy = true;
            cache[name.str()] = sprite;
            return sprite;
        }
        // Having a parent is the only mark of being in use, so the caller must add the sprite to a
        // parent before the same name is requested again.
        if (!found->second->get_parent()) return found->second;
    }
    return make14(false);
}

Ref<Bitmap> ItemIcon::getPicForITemData(const Ref<ItemData>& data) {
    const char* sheet = sheetOf(data->type);
    auto pic = make<Bitmap>(sheet ? PixelSmoother::smoothAsset(sheet) : nullptr);
    pic->set_scrollRect(cellOf(data->picID));
    return pic;
}

// Replaces the whole pool with empty maps, dropping the sprites held so far.
void ItemIcon::createNameCaches() { nameSpriteCaches.assign(NUM_NAME_CACHES, {}); }

void ItemIcon::readySheets() {
    // This list repeats the types in sheetOf; a type added there must be added here too, or its
    // sheet is not readied.
    for (int type : {ItemData::TYPE_CONSUMABLE, ItemData::TYPE_WEAPON, ItemData::TYPE_SHIELD, ItemData::TYPE_HELMET,
                     ItemData::TYPE_BODY, ItemData::TYPE_LEGS, ItemData::TYPE_BOOTS, ItemData::TYPE_HANDS,
                     ItemData::TYPE_ACCESSORY, ItemData::TYPE_CRAFTING, ItemData::TYPE_MAGIC})
        if (const char* sheet = sheetOf(type)) BMDCache::readyForDrawing(PixelSmoother::smoothAsset(sheet));
    BMDCache::readyForDrawing(PixelSmoother::smoothAsset("assets/items/itemBlankIcons.png"));
}

// Position runs from 0 to 1 across the scroller, and at or beyond either end the icon is hidden.
// At 0.005 the icon is half faded; at 0.2 or 0.8 the icon is solid and its name half faded. All
// values are set afresh on each call, so nothing carries over from the last position.
void ItemIcon::updateAlphaForScroller(double p, int) {
    set_visible(true);
    set_alpha(1);
    if (nameHolder) nameHolder->set_alpha(0);
    if (p <= 0 || p >= 1) {
        set_visible(false);
    } else if (p < 0.01) {
        set_alpha(p / 0.01);
    } else if (p > 0.99) {
        set_alpha(1 - (p - 0.99) / 0.01);
    } else if (nameHolder) {
        nameHolder->set_alpha(p < 0.3 ? (p - 0.1) / 0.2 : p > 0.7 ? (0.9 - p) / 0.2 : 1);
    }
    // Comes last, so that it halves whatever the edge fade gave.
    if (disabled) set_alpha(get_alpha() * 0.5);
}

bool ItemIcon::equals(const Ref<BitmapSprite>& other) {
    auto icon = other.cast<ItemIcon>();
    return icon && item->equals(icon->item) && item->amount == icon->item->amount;
}

void ItemIcon::select() {
    showSelectedBack();
    isSelected = true;
}

void ItemIcon::showSelectedBack() { showBacks(true); }

// The background pair may be missing, so each is tested. The price pair needs no test of its own,
// because priceShowing is set exactly when the constructor calls addPriceTag.
void ItemIcon::showBacks(bool selectedLook) {
    if (selectedBack) selectedBack->set_visible(selectedLook);
    if (deselectedBack) deselectedBack->set_visible(!selectedLook);
    if (priceShowing) {
        selectedValueBack->set_visible(selectedLook);
        deselectedValueBack->set_visible(!selectedLook);
    }
}

void ItemIcon::deselect() {
    showUnselectedBack();
    isSelected = false;
}

void ItemIcon::showUnselectedBack() { showBacks(false); }

// The text does not follow the item by itself, so this must be called after the amount changes. A
// count of 1 or less is hidden.
void ItemIcon::updateAmount() {
    amountText->set_text(std::to_string(item->amount));
    amountText->set_visible(item->amount > 1);
}

// The mouseOut listener exists only while the pointer is over the icon; mouseOut removes it again.
void ItemIcon::mouseOver(const Ref<framework::Event>&) {
    showSelectedBack();
    addEventListener("mouseOut", runtime::Function::method<&ItemIcon::mouseOut>(this));
}

void ItemIcon::mouseOut(const Ref<framework::Event>&) {
    // A selected icon keeps its highlight when the pointer leaves.
    if (!isSelected) showUnselectedBack();
    removeEventListener("mouseOut", runtime::Function::method<&ItemIcon::mouseOut>(this));
}

void ItemIcon::disable() {
    disabled = true;
    set_alpha(0.3);
}

void ItemIcon::enable() {
    disabled = false;
    set_alpha(1);
}

}  // namespace game

using game::ItemIcon;

// The names are string literals, so renaming a C++ member does not change the name it is
// registered under.
RUNTIME_DEFINE_CLASS(ItemIcon, "ItemIcon", game::BitmapSprite, (auto& b) {
    b.template field<&ItemIcon::item>("item")
        .template field<&ItemIcon::disabled>("disabled")
        .template field<&ItemIcon::amountText>("amountText")
        .template field<&ItemIcon::nameText>("nameText")
        .template field<&ItemIcon::priceShowing>("priceShowing")
        .template field<&ItemIcon::nameHolder>("nameHolder")
        .template field<&ItemIcon::isSelected>("isSelected")
        .template method<&ItemIcon::select>("select")
        .template method<&ItemIcon::deselect>("deselect")
        .template method<&ItemIcon::updateAmount>("updateAmount")
        .template method<&ItemIcon::disable>("disable")
        .template method<&ItemIcon::enable>("enable")
        .emptyInstance();
})
