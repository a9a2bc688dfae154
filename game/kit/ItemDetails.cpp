/*
 * Shows one item in full: name, price or mana cost, stats, elements, crafting properties and
 * enchantments. The constructor builds nearly every part once and ends by setting a null item;
 * after that set_item is the single way in, and it first resets what the last item left and then
 * fills in what the new one has. Equipment goes through showBaseValues, which calls layoutElements
 * once for attack and once for defense; other items go through hideEquipmentParts. Only the item
 * icon is built anew for each item.
 */
#include "ItemDetails.h"

#include <string>

#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/core/PixelSmoother.h"

namespace game {

using framework::Bitmap;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {
// A null rectangle leaves the picture uncropped, as the gold icon needs.
Ref<Bitmap> cell(const char* asset, const Ref<framework::Rectangle>& rect) {
    auto b = make<Bitmap>(PixelSmoother::smoothAsset(asset));
    if (rect) b->set_scrollRect(rect);
    return b;
}
Ref<framework::Rectangle> rect(double x, double y, double w, double h) {
    return make<framework::Rectangle>(x, y, w, h);
}
runtime::String decimal(int v) { return runtime::String(std::to_string(v)); }
Ref<TextSprite> label(const char* text, int kerning) {
    return make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, text, false, -1, 2, true, kerning, false, false, -5.0,
                            2, true);
}
}  // namespace

// Measures a single line up to the right edge of its last glyph, leaving out trailing spaces and
// the kerning after that glyph. With glyphs 8 and 6 wide, a space of 5 and kerning -1, "a b" ends
// at 8, moves the pen to 7, then 11, and returns 17. An empty text gives 0.
int ItemDetails::lineEnd(const SpriteFont& font, const std::string& text) {
    int pen = 0, end = 0;
    std::size_t length = 1;
    for (std::size_t pos = 0; pos < text.size(); pos += length) {
        // glyphIndex also reports how many bytes the character took, and the loop steps by that. A
        // character without a glyph advances like a space.
        const int index = SpriteFont::glyphIndex(text, pos, &length);
        if (index < 0) {
            pen += font.spaceWidth + font.kerning;
            continue;
        }
        end = pen + font.glyphWidth(index);
        pen = end + font.kerning;
    }
    return end;
}

// showCompare wins over showReplace: at most one of the two buttons is built, and the other stays
// null. With showReplace, replaceFunction must be callable, since replaceClick calls it unchecked.
ItemDetails::ItemDetails(int winWidth, int winHeight, bool showCompare, bool showReplace,
                         const Ref<Function>& replaceFunction, bool compact)
    : compact(compact), replaceFunction(replaceFunction), winWidth(winWidth), winHeight(winHeight) {
    set_x(static_cast<int>((winWidth - DETAILS_WIDTH) * 0.5));
    set_y(static_cast<int>((winHeight - DETAILS_HEIGHT) * 0.5));
    const int statY = compact ? 50 : 62;
    descText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", true, 220);
    descText->set_x(60);
    descText->set_y(24);
    // The compact panel never displays the description, but the sprite still exists, so set_item
    // can write to it without a check.
    if (!compact) addChild(descText);
    nameText = make<TextSprite>(compact ? TextSprite::MEDIEVAL_SANS_14 : TextSprite::MEDIEVAL_SANS_20, "", true);
    nameText->maxLines = 1;
    nameText->set_x(60);
    nameText->set_y(compact ? 20 : 0);
    addChild(nameText);
    const char* stats = "assets/ui/statIconsSmall.png";
    // The sheet's cells run attack, defense, magic from top to bottom, while the panel places them
    // attack, magic, defense from left to right.
    attackIcon = cell(stats, rect(0, 0, 20, 20));
    attackIcon->set_x(50);
    magicIcon = cell(stats, rect(0, 40, 20, 20));
    magicIcon->set_x(120);
    defenseIcon = cell(stats, rect(0, 20, 20, 20));
    defenseIcon->set_x(190);
    for (const Ref<Bitmap>& b : {attackIcon, magicIcon, defenseIcon}) {
        b->set_y(statY);
        addChild(b);
    }
    // Puts a number 25 pixels right of its icon, giving x 75 for attack, 145 for magic and 215 for
    // defense.
    auto statText = [&](const Ref<Bitmap>& beside) {
        auto t = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20);
        t->set_x(beside->get_x() + 25);
        t->set_y(statY);
        addChild(t);
        return t;
    };
    attackText = statText(attackIcon);
    defenseText = statText(defenseIcon);
    magicText = statText(magicIcon);
    // The index is the only link between icon, text, value and enchantment type: the arrays in
    // showBaseValues must keep this same order of elements.
    const std::array<Enchantment::Rect, 6> att = {Enchantment::ELEM_ICON_ATT_FIRE,  Enchantment::ELEM_ICON_ATT_ICE,
                                                  Enchantment::ELEM_ICON_ATT_EARTH, Enchantment::ELEM_ICON_ATT_WIND,
                                                  Enchantment::ELEM_ICON_ATT_DARK,  Enchantment::ELEM_ICON_ATT_LIGHT};
    const std::array<Enchantment::Rect, 6> def = {Enchantment::ELEM_ICON_DEF_FIRE,  Enchantment::ELEM_ICON_DEF_ICE,
                                                  Enchantment::ELEM_ICON_DEF_EARTH, Enchantment::ELEM_ICON_DEF_WIND,
                                                  Enchantment::ELEM_ICON_DEF_DARK,  Enchantment::ELEM_ICON_DEF_LIGHT};
    auto elements = [&](const std::array<Enchantment::Rect, 6>& rects, std::array<Ref<Bitmap>, 6>& icons,
                        std::array<Ref<TextSprite>, 6>& texts) {
        for (std::size_t i = 0; i < 6; ++i) {
            icons[i] = cell("assets/ui/elemIcons.png", rects[i]);
            icons[i]->set_visible(false);
            addChild(icons[i]);
            texts[i] = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20);
            texts[i]->set_visible(false);
            addChild(texts[i]);
        }
    };
    elements(att, attIcons, attTexts);
    elements(def, defIcons, defTexts);
    // Two rows, at the height of the stats. set_item fills no more properties than there are rows.
    for (int x : {30, 180}) {
        auto row = make<CraftingProperty>();
        row->set_x(x);
        row->set_y(statY);
        craftProps.push_back(row);
        addChild(row);
    }
    durationText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14);
    // Taken from the name's position at this point; set_item later shifts the name for its font,
    // but this line stays.
    durationText->set_x(nameText->get_x());
    durationText->set_y(nameText->get_y() + 30);
    addChild(durationText);
    // Icon and number share one sprite, so set_item can place the price with a single x.
    goldSprite = make<framework::Sprite>();
    auto goldIcon = cell("assets/ui/goldIcon.png", nullptr);
    goldIcon->set_y(-1);
    goldSprite->addChild(goldIcon);
    goldText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14);
    goldText->set_x(20);
    goldSprite->addChild(goldText);
    addChild(goldSprite);
    mpUseSprite = make<framework::Sprite>();
    auto mpIcon = cell("assets/ui/skillIcons.png", Enchantment::ICON_MP);
    mpIcon->set_y(-1);
    mpUseSprite->addChild(mpIcon);
    mpUseText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14);
    mpUseText->set_x(26);
    mpUseText->set_y(6);
    mpUseSprite->addChild(mpUseText);
    mpUseSprite->set_y(-4);
    addChild(mpUseSprite);
    if (showCompare) {
        compareButton = make<BasicButton>(80, 30, 0, -1, BasicButton::COLOR_BLACK, true, label("Compare", -1));
        // Placed by its right and bottom edges, so the button's real size decides the corner: a
        // width of 80 gives x 197.
        compareButton->set_x(277 - compareButton->buttonWidth);
        compareButton->set_y(176 - compareButton->buttonHeight);
        addChild(compareButton);
        compareButton->addEventListener("click", Function::method<&ItemDetails::compareClick>(this));
    } else if (showReplace) {
        replaceText = label("Equip Here", -1);
        replaceButton = make<BasicButton>(90, 30, 0, -1, BasicButton::COLOR_BLACK, true, replaceText);
        replaceButton->set_x(280 - replaceButton->buttonWidth);
        replaceButton->set_y(166 - replaceButton->buttonHeight);
        addChild(replaceButton);
        replaceButton->addEventListener("click", Function::method<&ItemDetails::replaceClick>(this));
        // Unusable until the owner calls enableReplaceButton.
        replaceButton->disable();
        // Exists exactly when replaceButton does, which is why set_item tests only the button
        // before using it.
        nothingText = label("Nothing Currently Equipped!", 0);
        nothingText->set_x(winWidth * 0.5);
        nothingText->set_y(winHeight * 0.5 - 8);
        addChild(nothingText);
    }
    for (int x : {0, 95}) {
        auto win = make<EnchantmentDetailsWindow>();
        win->set_x(x);
        win->set_y(compact ? 134 : 146);
        win->set_alpha(0.5);
        enchantWins.push_back(win);
        addChild(win);
    }
    // Brings every part to its empty state. It has to come last, because it touches the parts
    // built above.
    set_item(nullptr);
}

// Needs an item; it is reached only through showBaseValues, after set_item has stored one.
bool ItemDetails::hasEnchantment(const runtime::String& type) const {
    for (const Ref<Enchantment>& e : item->enchantments)
        if (e->type == type) return true;
    return false;
}

// Setting the same item again is not skipped, so it serves to redraw an item whose values have
// changed.
Ref<Item> ItemDetails::set_item(const Ref<Item>& value) {
    if (item && icon) {
        removeChild(icon);
        icon->destroy();
        icon = nullptr;
    }
    item = value;
    // Both windows start dimmed and hidden; setEnchantment returns the ones it fills to full
    // alpha.
    for (const Ref<EnchantmentDetailsWindow>& win : enchantWins) {
        win->set_alpha(0.5);
        win->clear();
    }
    // Returns early, since everything below reads the item's data.
    if (!value) {
        for (const Ref<TextSprite>& t : {nameText, descText}) t->set_text("");
        hideEquipmentParts();
        for (const Ref<CraftingProperty>& row : craftProps) row->set_visible(false);
        mpUseSprite->set_visible(false);
        goldSprite->set_visible(false);
        if (replaceButton) nothingText->set_visible(true);
        durationText->set_visible(false);
        return item;
    }
    const ItemData& data = *value->data;
    icon = make<ItemIcon>(value);
    addChild(icon);
    descText->set_text(data.description);
    // A slot of -1 marks an item that cannot be worn.
    const bool equipment = data.slot != -1;
    if (equipment) showBaseValues();
    // An item without a duration hides the line an earlier item may have left.
    durationText->set_visible(value->duration != 0);
    if (value->duration != 0)
        durationText->set_text(runtime::String("Duration: " + std::to_string(value->duration) + " Battle" +
                                               (value->duration == 1 ? "" : "s")));
    // The consumable with id 1 is left out, so its enchantment values are shown unscaled.
    const bool isPotion = data.type == ItemData::TYPE_CONSUMABLE && data.id != 1;
    // Enchantments beyond the number of windows are not shown.
    for (std::size_t i = 0; i < value->enchantments.size() && i < enchantWins.size(); ++i)
        enchantWins[i]->setEnchantment(value->enchantments[i], data.spell, isPotion);
    mpUseSprite->set_visible(false);
    goldSprite->set_visible(false);
    if (data.type == ItemData::TYPE_MAGIC) {
        mpUseText->set_text(decimal(data.mpUse));
        // Right-aligned to the window, so a longer number starts further left; subtracting get_x
        // turns the window position into a panel one. With a window of 300, text of 30 and panel x
        // of 10: 300 - 30 - 20 - 10 - 15 = 225.
        mpUseSprite->set_x((winWidth - mpUseText->textWidth - 20) - get_x() - 15);
        mpUseSprite->set_visible(true);
    } else {
        goldText->set_text(decimal(data.value));
        goldSprite->set_x((winWidth - goldText->textWidth - 20) - get_x() - 10);
        if (compact) goldSprite->set_y(20);
        goldSprite->set_visible(true);
    }
    // The name keeps to the room left of the price on its row, shortened where it would reach it.
    const Ref<framework::Sprite>& price = data.type == ItemData::TYPE_MAGIC ? mpUseSprite : goldSprite;
    // A name too long for the row in the large font is written in the small one (the compact
    // panel's); only one too long for that as well is shortened.
    nameText->textWidth = static_cast<int>(price->get_x() - nameText->get_x()) - NAME_PRICE_GAP;
    // textWidth must be set by now, as it is the limit the large-font width is compared with: a
    // name ending at 200 with 170 free switches to the small font.
    const bool small = compact || lineEnd(*TextSprite::MEDIEVAL_SANS_20, data.name.str()) > nameText->textWidth;
    const Ref<SpriteFont>& nameFont = small ? TextSprite::MEDIEVAL_SANS_14 : TextSprite::MEDIEVAL_SANS_20;
    nameText->changeFont(nameFont, nullptr, false);
    // Centres the smaller font in the large font's line: heights of 26 and 18 would move it down
    // by 4. In the large font the shift is 0.
    nameText->set_y((compact ? 20 : 0) +
                    (compact ? 0 : (TextSprite::MEDIEVAL_SANS_20->height - nameFont->height) / 2));
    nameText->set_text(data.name);
    for (const Ref<CraftingProperty>& row : craftProps) row->clearItem();
    if (data.type == ItemData::TYPE_CRAFTING)
        for (std::size_t i = 0; i < data.craftProps.size() && i < craftProps.size(); ++i) {
            // A row the table leaves empty or names no property of has no label or gem: skipped.
            if (i >= data.craftPropGemRects.size() || !data.craftPropGemRects[i]) continue;
            // Labels and powers are read at the same index as the rectangle, without a length
            // check of their own, so those lists must reach at least as far.
            craftProps[i]->setItem(data.craftPropLabels[i], data.craftPropGemRects[i], data.craftPropPowers[i]);
            // A null item hides the whole row, and clearItem does not undo that.
            craftProps[i]->set_visible(true);
        }
    if (!equipment) {
        // Nothing of the equipment shown before stays: stats, elements and "Compare" go as for null.
        hideEquipmentParts();
        // Without stats above them, the windows move up.
        for (const Ref<EnchantmentDetailsWindow>& win : enchantWins) win->set_y(58);
    } else {
        for (const Ref<EnchantmentDetailsWindow>& win : enchantWins) {
            // Shows unfilled windows as well: on equipment an enchantment place without an
            // enchantment appears as an empty window at half alpha.
            win->set_visible(true);
            win->set_y(compact ? 134 : 146);
        }
    }
    // Also undoes an earlier hideCompareButton, so the owner must call that again after each new
    // piece of equipment.
    if (compareButton && equipment) compareButton->set_visible(true);
    if (replaceButton) {
        replaceButton->set_visible(true);
        nothingText->set_visible(false);
    }
    return item;
}

void ItemDetails::hideEquipmentParts() {
    for (const Ref<TextSprite>& t : {attackText, defenseText, magicText}) t->set_text("");
    // The icons are hidden by alpha, not by the visible flag, because showBaseValues brings them
    // back by setting alpha alone.
    for (const Ref<Bitmap>& b : {attackIcon, magicIcon, defenseIcon}) b->set_alpha(0);
    for (std::size_t i = 0; i < 6; ++i) {
        attIcons[i]->set_visible(false);
        defIcons[i]->set_visible(false);
        attTexts[i]->set_text("");
        defTexts[i]->set_text("");
    }
    if (compareButton) compareButton->set_visible(false);
}

// The figures come from effectiveData, while the spell flag is read from data. The item must
// already be stored.
void ItemDetails::showBaseValues() {
    const ItemData& eff = *item->effectiveData;
    struct Stat {
        const Ref<Bitmap>& icon;
        const Ref<TextSprite>& text;
        int value;
        const runtime::String& type;
    };
    for (const Stat& s : {Stat{attackIcon, attackText, eff.attack, Enchantment::ATTACK},
                          Stat{defenseIcon, defenseText, eff.defense, Enchantment::DEFENSE},
                          Stat{magicIcon, magicText, eff.magic, Enchantment::MAGIC}}) {
        // Only exactly 0 dims the icon and drops the number; a negative value is shown like a
        // positive one.
        if (s.value == 0) {
            s.icon->set_alpha(0.2);
            s.text->set_text("");
            continue;
        }
        s.icon->set_alpha(1);
        s.text->changeFont(TextSprite::MEDIEVAL_SANS_20_OUTLINE, decimal(s.value));
        // Yellow marks a stat that one of the item's enchantments affects.
        if (hasEnchantment(s.type)) s.text->changeFont(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW);
    }
    const std::array<const runtime::String*, 6> attTypes = {
        &Enchantment::FIRE_ATTACK, &Enchantment::ICE_ATTACK,  &Enchantment::EARTH_ATTACK,
        &Enchantment::WIND_ATTACK, &Enchantment::DARK_ATTACK, &Enchantment::LIGHT_ATTACK};
    const std::array<const runtime::String*, 6> defTypes = {
        &Enchantment::FIRE_DEFENSE, &Enchantment::ICE_DEFENSE,  &Enchantment::EARTH_DEFENSE,
        &Enchantment::WIND_DEFENSE, &Enchantment::DARK_DEFENSE, &Enchantment::LIGHT_DEFENSE};
    // Only the attack elements of a spell are converted by magic power; the defense elements are
    // shown as they are.
    layoutElements(static_cast<int>(attackIcon->get_x()), attIcons, attTexts,
                   {eff.attFire, eff.attIce, eff.attEarth, eff.attWind, eff.attDark, eff.attLight}, attTypes,
                   item->data->spell);
    layoutElements(static_cast<int>(defenseIcon->get_x()), defIcons, defTexts,
                   {eff.defFire, eff.defIce, eff.defEarth, eff.defWind, eff.defDark, eff.defLight}, defTypes, false);
}

// Fills columns of two from the top, skipping absent elements without a gap. Each time a column
// fills before the last element, the next one opens to the right and everything placed so far
// moves left, so the group spreads both ways from x0. With F for ICON_X_ADJUST_FORWARD and B for
// ICON_X_ADJUST_BACK, fire, ice and wind end with fire above ice at x0 - B and wind at x0 + F.
void ItemDetails::layoutElements(double x0, const std::array<Ref<Bitmap>, 6>& icons,
                                 const std::array<Ref<TextSprite>, 6>& texts, const std::array<int, 6>& values,
                                 const std::array<const runtime::String*, 6>& types, bool magicPower) {
    const int y0 = static_cast<int>(attackIcon->get_y() + 24);
    double x = x0;
    int y = y0;
    for (std::size_t k = 0; k < 6; ++k) {
        // Zero and negative values take no place in the grid.
        if (values[k] < 1) {
            icons[k]->set_visible(false);
            texts[k]->set_visible(false);
            continue;
        }
        icons[k]->set_x(x);
        icons[k]->set_y(y);
        icons[k]->set_visible(true);
        texts[k]->set_x(x + ICON_X_ADJUST_FORWARD);
        texts[k]->set_y(y + 4);
        texts[k]->set_visible(true);
        const int shown = magicPower ? GameData::calculateMagicPower(values[k]) : values[k];
        texts[k]->changeFont(TextSprite::MEDIEVAL_SANS_20_OUTLINE, decimal(shown));
        if (hasEnchantment(*types[k])) texts[k]->changeFont(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW);
        if (k == 0) {
            y = y0 + ICON_Y_SPACING;
        } else if (k < 5) {
            if (y < y0 + ICON_Y_SPACING) {
                y += ICON_Y_SPACING;
            } else {
                y = y0;
                x += ICON_X_ADJUST_FORWARD;
                // Also moves hidden entries, which has no effect: they get a fresh position before
                // they are next shown.
                for (std::size_t j = 0; j <= k; ++j) {
                    icons[j]->set_x(icons[j]->get_x() - ICON_X_ADJUST_BACK);
                    texts[j]->set_x(texts[j]->get_x() - ICON_X_ADJUST_BACK);
                }
            }
        }
    }
}

void ItemDetails::compareClick(const Ref<framework::Event>&) { DataUI::get().openCompareScreen(item); }

// Hands over the item shown at the moment of the click.
void ItemDetails::replaceClick(const Ref<framework::Event>&) { (*replaceFunction)(item); }

// This and disableReplaceButton may be called only on a panel built with the replace button, and
// hideCompareButton only on one with the compare button; the pointers are null otherwise.
void ItemDetails::enableReplaceButton() { replaceButton->enable(); }

void ItemDetails::disableReplaceButton() { replaceButton->disable(); }

void ItemDetails::hideCompareButton() { compareButton->set_visible(false); }

}  // namespace game

using game::ItemDetails;

RUNTIME_DEFINE_CLASS(ItemDetails, "ItemDetails", game::BitmapSprite, (auto& b) {
    // Registered as a property, not a field, so that setting "item" by name runs set_item and
    // redraws the panel.
    b.template property<&ItemDetails::get_item, &ItemDetails::set_item>("item")
        .template field<&ItemDetails::compact>("compact")
        .template field<&ItemDetails::winWidth>("winWidth")
        .template field<&ItemDetails::winHeight>("winHeight")
        .template method<&ItemDetails::enableReplaceButton>("enableReplaceButton")
        .template method<&ItemDetails::disableReplaceButton>("disableReplaceButton")
        .template method<&ItemDetails::hideCompareButton>("hideCompareButton")
        .emptyInstance();
})
