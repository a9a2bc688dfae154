/*
 * Builds a filter tab whose look follows from its item type: the constructor finds the type's row
 * in a fixed table, the row's position picks the pictogram and its text becomes the label. Two
 * bitmaps cut from one sheet lie on top of each other, and selecting or deselecting shows or hides
 * the upper one after the base button's own handling.
 */
#include "ItemTab.h"

#include "Scale9BitmapSprite.h"
#include "game/data/ItemData.h"
#include "game/core/PixelSmoother.h"

namespace game {

using runtime::make;
using runtime::Ref;

namespace {
// The row's position, not its type code, gives the sheet column, so inserting or reordering rows
// shifts the pictograms of the rows behind.
struct Category {
    int type;
    const char* label;
};
// In pictogram column order.
const Category CATEGORIES[] = {
    {ItemTab::ALL, "EVERYTHING"},           {ItemData::TYPE_CONSUMABLE, "ITEMS"},  {ItemData::TYPE_WEAPON, "WEAPONS"},
    {ItemData::TYPE_SHIELD, "SHIELDS"},     {ItemData::TYPE_HELMET, "HELMETS"},    {ItemData::TYPE_BODY, "BODY ARMOR"},
    {ItemData::TYPE_LEGS, "LEG ARMOR"},     {ItemData::TYPE_BOOTS, "BOOTS"},       {ItemData::TYPE_HANDS, "HAND ARMOR"},
    {ItemData::TYPE_ACCESSORY, "ACCESSORIES"}, {ItemData::TYPE_CRAFTING, "CRAFTING"}, {ItemTab::ARTIFACTS, "ARTIFACTS"},
    {ItemData::TYPE_MAGIC, "MAGIC"},
};
}  // namespace

ItemTab::ItemTab(int width, int height, int type)
    : BasicButton(width, height, Scale9BitmapSprite::TOP_SIDE_CORNERS, CORNER_SIZE_SMALL, COLOR_BLACK, false), type(type) {
    auto sheet = PixelSmoother::smoothAsset("assets/items/itemBlankIcons.png");
    selectedIcon = make<framework::Bitmap>(sheet);
    unselectedIcon = make<framework::Bitmap>(sheet);
    // A type outside the table shows the first pictogram, without a label.
    int column = 0;
    label = "";
    for (int i = 0; i < static_cast<int>(std::size(CATEGORIES)); ++i)
        if (CATEGORIES[i].type == type) {
            column = i;
            label = CATEGORIES[i].label;
        }
    // Cells are 32 by 32, plain pictograms in the top row and highlighted ones below. WEAPONS is
    // row 2 of the table counting from 0, so its cells start at x 64, y 0 and 32.
    unselectedIcon->set_scrollRect(make<framework::Rectangle>(column * 32, 0, 32, 32));
    selectedIcon->set_scrollRect(make<framework::Rectangle>(column * 32, 32, 32, 32));
    for (const auto& icon : {unselectedIcon, selectedIcon}) {
        icon->set_x(static_cast<int>((buttonWidth - 32) * 0.5));
        icon->set_y(static_cast<int>((buttonHeight - 32) * 0.5));
    }
    addChild(unselectedIcon);
    // Added last so that it lies over the plain pictogram, which is never hidden.
    addChild(selectedIcon);
    selectedIcon->set_visible(false);
}

void ItemTab::select() {
    BasicButton::select();
    selectedIcon->set_visible(true);
}

void ItemTab::deselect() {
    BasicButton::deselect();
    selectedIcon->set_visible(false);
}

}  // namespace game

using game::ItemTab;

RUNTIME_DEFINE_CLASS(ItemTab, "ItemTab", game::BasicButton, (auto& b) {
    b.template field<&ItemTab::type>("type")
        .template field<&ItemTab::label>("label")
        .template field<&ItemTab::selectedIcon>("selectedIcon")
        .template field<&ItemTab::unselectedIcon>("unselectedIcon")
        .emptyInstance();
})
