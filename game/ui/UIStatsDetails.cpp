/*
 * Lays out a panel of fifteen figures and fills them from the static values in GameData. One
 * table, FIGURES, ties each text to its stored value and to the matching field of ItemData, so the
 * plain refresh and the item comparison loop over the same rows. The constructor creates the texts
 * and both refreshes dereference them unchecked, so the order is construct first, refresh later.
 * The comparison runs the plain refresh first and then overwrites the figures that differ.
 * GameData is read here, never written.
 */
#include "UIStatsDetails.h"

#include <string>

#include "game/data/GameData.h"
#include "game/core/PixelSmoother.h"

namespace game {

using runtime::make;
using runtime::Ref;

// Both refreshes walk the whole array and follow its pointers without a check, so a row dropped
// while the size stays 15 would leave null pointers at the end. The values are read through the
// pointers at each refresh, so a change in GameData appears at the next call. The last entry
// selects the size 20 fonts instead of size 14.
const UIStatsDetails::Figure UIStatsDetails::FIGURES[15] = {
    {&UIStatsDetails::attackText, &GameData::attack, &ItemData::attack, true},
    {&UIStatsDetails::defenseText, &GameData::defense, &ItemData::defense, true},
    {&UIStatsDetails::magicText, &GameData::magic, &ItemData::magic, true},
    {&UIStatsDetails::fireAttackText, &GameData::attFire, &ItemData::attFire, false},
    {&UIStatsDetails::iceAttackText, &GameData::attIce, &ItemData::attIce, false},
    {&UIStatsDetails::earthAttackText, &GameData::attEarth, &ItemData::attEarth, false},
    {&UIStatsDetails::windAttackText, &GameData::attWind, &ItemData::attWind, false},
    {&UIStatsDetails::darknessAttackText, &GameData::attDark, &ItemData::attDark, false},
    {&UIStatsDetails::lightAttackText, &GameData::attLight, &ItemData::attLight, false},
    {&UIStatsDetails::fireDefenseText, &GameData::defFire, &ItemData::defFire, false},
    {&UIStatsDetails::iceDefenseText, &GameData::defIce, &ItemData::defIce, false},
    {&UIStatsDetails::earthDefenseText, &GameData::defEarth, &ItemData::defEarth, false},
    {&UIStatsDetails::windDefenseText, &GameData::defWind, &ItemData::defWind, false},
    {&UIStatsDetails::darknessDefenseText, &GameData::defDark, &ItemData::defDark, false},
    {&UIStatsDetails::lightDefenseText, &GameData::defLight, &ItemData::defLight, false},
};

namespace {

runtime::String decimal(int value) { return runtime::String(std::to_string(value)); }

const Ref<SpriteFont>& plainFont(bool main) {
    return main ? TextSprite::MEDIEVAL_SANS_20_OUTLINE : TextSprite::MEDIEVAL_SANS_14_OUTLINE;
}

// The numbers an item adds while worn: its definition with its enchantments added in.
const ItemData* wornData(const Ref<Item>& item) {
    // A null item is replaced by Item::ZERO. If that is null as well the result is null, which
    // showAdjustedStats counts as 0 for every figure. The returned pointer is borrowed from the
    // item, so it must not be kept longer than the item's data.
    const Ref<Item>& worn = item ? item : Item::ZERO;
    if (!worn) return nullptr;
    return worn->effectiveData ? worn->effectiveData.get() : worn->data.get();
}

}  // namespace

UIStatsDetails::UIStatsDetails(int width, int height) {
    auto panelData = PixelSmoother::smoothAsset("assets/ui/elementsPanel.png");
    // Without the image both sizes count as 0, so the positions below can still be worked out.
    const int pw = panelData ? panelData->get_width() : 0;
    const int ph = panelData ? panelData->get_height() : 0;
    auto elementsPanel = make<BitmapSprite>(panelData);
    // Four fifths of the spare width go to the left, leaving room for the stats column: width 400
    // with a panel 100 wide gives x = 240.
    elementsPanel->set_x(static_cast<int>((width - pw) * 0.8));
    // The top 18 pixels are set aside for the headings and the panel is centred in the rest:
    // height 198 with a panel 130 high gives 25 + 18 = 43.
    elementsPanel->set_y(static_cast<int>((height - ph - 18) * 0.5) + 18);
    addChild(elementsPanel);

    auto elementsHeading =
        make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "ELEMENTS", true, pw, 3, true, 0, false, false, -5.0, 2, true);
    elementsHeading->set_x(elementsPanel->get_x());
    elementsHeading->set_y(elementsPanel->get_y() - elementsHeading->textHeight - 4);
    addChild(elementsHeading);

    // Pointers to the members, so that the lambda below fills the fields themselves. Both arrays
    // must keep the same element order, because the index is the row and the attack and defence of
    // one element share it.
    Ref<TextSprite>* attacks[] = {&fireAttackText, &iceAttackText,      &earthAttackText,
                                  &windAttackText, &darknessAttackText, &lightAttackText};
    Ref<TextSprite>* defences[] = {&fireDefenseText, &iceDefenseText,      &earthDefenseText,
                                   &windDefenseText, &darknessDefenseText, &lightDefenseText};
    // The texts are children of the panel, so x and y count from its corner; rows run from y = 5
    // to y = 105.
    auto elementText = [&](Ref<TextSprite>& text, int x, int row) {
        text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "0", false, -1, 2, true);
        text->set_x(x);
        text->set_y(5 + 20 * row);
        elementsPanel->addChild(text);
    };
    for (int row = 0; row < 6; ++row) elementText(*attacks[row], 40, row);
    for (int row = 0; row < 6; ++row) elementText(*defences[row], 70, row);

    auto statsHeading =
        make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "STATS", false, -1, 2, false, 0, false, false, -5.0, 2, true);
    // Centred in the space left of the elements panel: with the panel at x = 240 and a heading 60
    // wide, x is 120 - 30 = 90.
    statsHeading->set_x(static_cast<int>(elementsPanel->get_x() * 0.5 - statsHeading->textWidth * 0.5));
    statsHeading->set_y(elementsHeading->get_y());
    addChild(statsHeading);

    // The sheet's column holds the sword, the shield and the staff, 30 pixels apart.
    auto iconSheet = PixelSmoother::smoothAsset("assets/ui/statIcons.png");
    // The text is held by reference, so assigning row.text in the loop sets the member of the
    // window's figure, not a copy.
    struct Row {
        Ref<TextSprite>& text;
        int sheetY;
    };
    const Row rows[] = {{attackText, 0}, {defenseText, 30}, {magicText, 60}};
    double y = elementsPanel->get_y() + 10;
    for (const Row& row : rows) {
        auto icon = make<framework::Bitmap>(iconSheet);
        // All three icons share one sheet; the rectangle cuts out the 30 by 30 piece that starts
        // at sheetY.
        icon->set_scrollRect(make<framework::Rectangle>(0, row.sheetY, 30, 30));
        icon->set_x(statsHeading->get_x() - 15);
        icon->set_y(y);
        addChild(icon);
        row.text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "0");
        row.text->set_x(icon->get_x() + 40);
        row.text->set_y(icon->get_y() + 6);
        addChild(row.text);
        y += 40;
    }
}

// Colour is part of the font, so a red "12" that must become a plain "12" still counts as changed
// and is laid out again.
void UIStatsDetails::show(TextSprite& text, const Ref<SpriteFont>& font, const runtime::String& value) {
    if (text.font != font || text.text != value) text.changeFont(font, value);
}

void UIStatsDetails::updateStats() {
    for (const Figure& f : FIGURES) show(*(this->*f.text), plainFont(f.main), decimal(*f.stored));
}

// oldItem must be the item whose numbers are already in the stored figures, since the result is
// the stored value plus the difference. With a stored attack of 25, an old item giving 7 and a new
// one giving 10, the text reads 28 in green.
void UIStatsDetails::showAdjustedStats(const Ref<Item>& newItem, const Ref<Item>& oldItem) {
    // Puts every figure back to plain first, because the loop skips equal ones and they would
    // otherwise keep the colour and value of an earlier comparison.
    updateStats();
    const ItemData* n = wornData(newItem);
    const ItemData* o = wornData(oldItem);
    for (const Figure& f : FIGURES) {
        const int newValue = n ? n->*f.field : 0;
        const int oldValue = o ? o->*f.field : 0;
        if (newValue == oldValue) continue;
        const int diff = newValue - oldValue;
        // Equal values were skipped above, so a difference that is not positive is a loss here.
        const Ref<SpriteFont>& font =
            f.main ? (diff > 0 ? TextSprite::MEDIEVAL_SANS_20_OUTLINE_GREEN : TextSprite::MEDIEVAL_SANS_20_OUTLINE_RED)
                   : (diff > 0 ? TextSprite::MEDIEVAL_SANS_14_OUTLINE_GREEN : TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED);
        show(*(this->*f.text), font, decimal(*f.stored + diff));
    }
}

}  // namespace game

using game::UIStatsDetails;

// The registered names are strings separate from the C++ names, so renaming a member leaves its
// string to be changed by hand. FIGURES and show are not registered.
RUNTIME_DEFINE_CLASS(UIStatsDetails, "UIStatsDetails", game::BitmapSprite, (auto& b) {
    b.template field<&UIStatsDetails::fireAttackText>("fireAttackText")
        .template field<&UIStatsDetails::iceAttackText>("iceAttackText")
        .template field<&UIStatsDetails::earthAttackText>("earthAttackText")
        .template field<&UIStatsDetails::windAttackText>("windAttackText")
        .template field<&UIStatsDetails::darknessAttackText>("darknessAttackText")
        .template field<&UIStatsDetails::lightAttackText>("lightAttackText")
        .template field<&UIStatsDetails::fireDefenseText>("fireDefenseText")
        .template field<&UIStatsDetails::iceDefenseText>("iceDefenseText")
        .template field<&UIStatsDetails::earthDefenseText>("earthDefenseText")
        .template field<&UIStatsDetails::windDefenseText>("windDefenseText")
        .template field<&UIStatsDetails::darknessDefenseText>("darknessDefenseText")
        .template field<&UIStatsDetails::lightDefenseText>("lightDefenseText")
        .template field<&UIStatsDetails::attackText>("attackText")
        .template field<&UIStatsDetails::defenseText>("defenseText")
        .template field<&UIStatsDetails::magicText>("magicText")
        .template method<&UIStatsDetails::updateStats>("updateStats")
        .template method<&UIStatsDetails::showAdjustedStats>("showAdjustedStats")
        .emptyInstance();
})
