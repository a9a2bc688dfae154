/*
 * Lets the player pick up to two enchantments, one per column, and previews the item they would
 * make. createResults fills the columns from the ingredients and any equipment and makes the first
 * selection; a click goes through columnClick, which changes it. Both then refresh the MP cost and
 * rebuild resultItem with its preview, in that order. The craft button hands that same resultItem
 * to the player's items, charges MP for equipment and reports to the owning crafting window. A
 * null equipment means that a potion is being made.
 */
#include "CraftingResultDetails.h"

#include <cmath>
#include <string>

#include "UICrafting.h"
#include "game/data/Achievements.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/TweenProps.h"
#include "game/kit/HudLink.h"
#include "game/floor/MapStateLink.h"
#include "game/core/Audio.h"
#include "game/core/C.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/core/Place.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/MPHud.h"
#include "game/core/F.h"
#include "tween/Tweener.h"
#include "tween/easing/Cubic.h"
#include "tween/easing/Quart.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::String;

namespace {

// Fixes the settings the panel's texts have in common; only font, string, centring and kerning
// vary.
Ref<TextSprite> text(const Ref<SpriteFont>& font, const String& s, bool centered = false, int kerning = 0) {
    return make<TextSprite>(font, s, false, -1, 2, centered, kerning, false, false, -5.0, 2, true);
}

// Removes a sprite from its parent when it has one.
void detach(const Ref<framework::DisplayObject>& sprite) {
    if (!sprite) return;
    if (auto parent = sprite->get_parent()) parent->removeChild(sprite);
}

// Ends a floating text's running tween and hands it to the menu effects, which remove it.
void floatAway(const Ref<TextSprite>& sprite, double seconds, double dy, const Ref<::tween::IEasing>& ease) {
    ::tween::Tweener::stop(sprite);
    // The goal is relative to where the sprite stands now, so callers must place it first. A
    // negative dy moves it up.
    if (auto actuator = ::tween::Tweener::tween(sprite, seconds,
                                                TweenProps::of({{"y", sprite->get_y() + dy}, {"alpha", 0}}))) {
        actuator->ease(ease);
        sprite->tween(actuator);
    }
    if (auto* state = MapStateLink::current()) state->addMenuEffect(sprite);
}

}  // namespace

CraftingResultDetails::CraftingResultDetails(UICrafting& owner, int width, int height)
    : BitmapSprite(nullptr), winWidth(width), winHeight(height), owner_(&owner) {
    const int W = width, H = height;
    enchant1Label = text(TextSprite::MEDIEVAL_SANS_14, "Property 1");
    // Each column starts at its heading's x. The left one begins one entry width plus 5 pixels
    // before the centre and the right one 5 pixels after it, which leaves a gap of 10 between
    // them.
    enchant1Label->set_x(F::trunc(W * 0.5 - 5 - EnchantmentDetailsWindow::ENCHANT_WIN_WIDTH));
    enchant1Label->set_y(F::trunc(H * 0.03));
    addChild(enchant1Label);
    enchant2Label = text(TextSprite::MEDIEVAL_SANS_14, "Property 2");
    enchant2Label->set_x(F::trunc(W * 0.5 + 5));
    enchant2Label->set_y(enchant1Label->get_y());
    addChild(enchant2Label);

    craftText = text(TextSprite::MEDIEVAL_SANS_20, "CRAFT POTION", true);
    craftButton = make<BasicButton>(F::trunc(W * 0.7), 40, 0, -1, BasicButton::COLOR_BLACK, true, craftText);
    craftButton->set_x(F::trunc(W * 0.15));
    craftButton->set_y(F::trunc(H * 0.85));
    craftButton->addEventListener("click", Function::method<&CraftingResultDetails::craftButtonClick>(this));
    addChild(craftButton);

    for (int i = 0; i < 2; ++i) {
        auto win = make<EnchantmentDetailsWindow>();
        // These two windows are reused for every preview, although updateChosenResult calls
        // destroy on the children it clears away; the flag marks them as exempt.
        win->ignoreDestroy = true;
        win->set_x(i * 95);
        win->set_y(C::ITEM_SIZE + 6);
        enchantWins.push_back(win);
    }
    chosenResult = make<BitmapSprite>();
    chosenResult->set_x(F::trunc(W * 0.08));
    chosenResult->set_y(F::trunc(H * 0.58));
    addChild(chosenResult);

    auto resultLabel = text(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Result:");
    resultLabel->set_x(chosenResult->get_x());
    resultLabel->set_y(chosenResult->get_y() - 25);
    addChild(resultLabel);
    mpIcon = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/skillIcons.png"));
    mpIcon->set_scrollRect(Enchantment::ICON_MP);
    mpIcon->set_x(resultLabel->get_x() + resultLabel->textWidth + 20);
    mpIcon->set_y(resultLabel->get_y() - 5);
    addChild(mpIcon);
    mpCostText = text(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Cost:");
    mpCostText->set_x(mpIcon->get_x() + 30);
    mpCostText->set_y(resultLabel->get_y());
    addChild(mpCostText);
    // Not added to the panel here; showRefusal places it on the HUD's over layer when it is
    // needed.
    cantEnchantItemsText =
        text(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "HP/MP enchantments for potions only!", true, -1);
}

// True for HP and MP enchantments, which equipment cannot take as new ones; a null enchantment
// gives false.
bool CraftingResultDetails::potionOnly(const Ref<Enchantment>& enchantment) {
    return enchantment && (enchantment->type == Enchantment::HP || enchantment->type == Enchantment::MP);
}

CraftingResultDetails::Entry CraftingResultDetails::addEntry(std::vector<Entry>& column, const Ref<TextSprite>& heading,
                                                             const Ref<Enchantment>& enchantment, bool existing,
                                                             bool firstColumn) {
    auto entry = make<EnchantmentDetailsWindow>(true, existing);
    entry->setEnchantment(enchantment);
    column.push_back(entry);
    entry->set_x(heading->get_x());
    // The entry is already in the column, so its row is the size less one: the first stands 16
    // below the heading, the third 16 + 2 * ROW_SPACING.
    entry->set_y(heading->get_y() + 16 + ROW_SPACING * (static_cast<int>(column.size()) - 1));
    if (firstColumn) entry->addEventListener("click", Function::method<&CraftingResultDetails::enchant1Click>(this));
    else entry->addEventListener("click", Function::method<&CraftingResultDetails::enchant2Click>(this));
    addChild(entry);
    return entry;
}

// Rebuilds both columns for a new set of inputs. The ingredients' enchantments come first and so
// are preferred as the initial selection; those already on the equipment follow in both columns.
void CraftingResultDetails::createResults(const Ref<Item>& ingredient1, const Ref<Item>& ingredient2,
                                          const Ref<Item>& equipmentItem) {
    equipment = equipmentItem;
    for (std::vector<Entry>* column : {&enchants1, &enchants2}) {
        for (const Entry& entry : *column) {
            detach(entry);
            entry->destroy(true);
        }
        column->clear();
    }
    // The old selections point to entries just destroyed, and the code below takes a null
    // selection to mean that the column has no choice yet.
    selectedEnchant1 = selectedEnchant2 = nullptr;

    // The members are references, so writing col.selected sets selectedEnchant1 or
    // selectedEnchant2 itself, although the loop copies the Column.
    struct Column {
        const Ref<Item>& ingredient;
        std::vector<Entry>& entries;
        const Ref<TextSprite>& heading;
        Entry& selected;
        bool first;
    };
    for (Column col : {Column{ingredient1, enchants1, enchant1Label, selectedEnchant1, true},
                       Column{ingredient2, enchants2, enchant2Label, selectedEnchant2, false}}) {
        // A missing ingredient adds no entries of its own to the column.
        if (!col.ingredient) continue;
        const ItemData& data = *col.ingredient->data;
        for (std::size_t i = 0; i < data.craftProps.size(); ++i) {
            // A row the table leaves empty or names no property of has no label or gem: skipped.
            if (i >= data.craftPropGemRects.size() || !data.craftPropGemRects[i]) continue;
            // The property lists are parallel. Only the gem list is checked for length, so powers
            // and picture ids must be at least as long as craftProps.
            auto enchantment = make<Enchantment>(data.craftProps[i], data.craftPropPowers[i], true,
                                                 data.craftPropPicIDs[i], equipment != nullptr);
            Entry entry = addEntry(col.entries, col.heading, enchantment, false, col.first);
            // The first usable entry becomes the selection. If an ingredient offers HP and then a
            // property equipment can take, the HP row is disabled and the second row is selected.
            if (equipment && potionOnly(enchantment)) entry->disable();
            else if (!col.selected) {
                entry->selectWindow();
                col.selected = entry;
            }
        }
    }

    if (equipment) {
        // Listing an existing enchantment in both columns lets the player keep it from either
        // side. With no ingredient entries and enchantments A and B on the equipment, A is
        // selected on the left and disabled on the right; B is then selected on the right and
        // disabled on the left.
        for (const Ref<Enchantment>& e : equipment->enchantments) {
            Entry first = addEntry(enchants1, enchant1Label, e, true, true);
            if (!selectedEnchant1) {
                first->selectWindow();
                selectedEnchant1 = first;
            }
            Entry second = addEntry(enchants2, enchant2Label, e, true, false);
            if (selectedEnchant1 && selectedEnchant1->enchantment == e) second->disable();
            if (!selectedEnchant2 && !second->disabled) {
                second->selectWindow();
                selectedEnchant2 = second;
                // Closes the left-hand twin of the right-hand selection, so the same enchantment
                // cannot be chosen twice.
                for (const Entry& entry : enchants1)
                    if (entry->enchantment == e) entry->disable();
            }
        }
    }

    craftText->set_text(equipment ? "ENCHANT ITEM" : "CRAFT POTION");
    mpIcon->set_visible(equipment != nullptr);
    mpCostText->set_visible(equipment != nullptr);
    updateMPCost();
    updateChosenResult();
}

void CraftingResultDetails::enchant1Click(const EventRef& event) { columnClick(event, enchants1, selectedEnchant1, enchants2); }

void CraftingResultDetails::enchant2Click(const EventRef& event) { columnClick(event, enchants2, selectedEnchant2, enchants1); }

// Shared by both columns: selected is a reference to the clicked column's own selection member,
// and other is the opposite column, whose entries are opened or closed to suit the new choice.
void CraftingResultDetails::columnClick(const EventRef& event, std::vector<Entry>& own, Entry& selected,
                                        std::vector<Entry>& other) {
    Entry entry = event ? event->get_currentTarget().cast<EnchantmentDetailsWindow>() : nullptr;
    if (!entry) return;
    if (entry->disabled) {
        // A disabled HP or MP entry explains itself when equipment is being enchanted; a click on
        // any other disabled entry is silently ignored.
        if (equipment && potionOnly(entry->enchantment)) showRefusal(entry);
        return;
    }
    selected = entry;
    for (const Entry& e : own) e->deselectWindow();
    // The opposite column is worked out afresh, so the entry closed by the previous choice opens
    // again. Since the twin of each selection is disabled, the two columns cannot end up with the
    // same enchantment.
    for (const Entry& e : other) {
        if (e->enchantment == selected->enchantment || (equipment && potionOnly(e->enchantment))) e->disable();
        else e->enable();
    }
    selected->selectWindow();
    // The cost first: the result's MP check reads it.
    updateMPCost();
    updateChosenResult();
}

// One text serves every refusal. Its running tween is stopped first, so that a repeated click
// restarts the message at full opacity instead of having the old fade work against it.
void CraftingResultDetails::showRefusal(const Entry& entry) {
    ::tween::Tweener::stop(cantEnchantItemsText);
    // Under the entry, wherever the menu's holder stands: its place is carried to the over layer.
    Place::putOver(cantEnchantItemsText, entry, entry->winWidth * 0.5, entry->winHeight, HudLink::get().overLayer());
    cantEnchantItemsText->set_visible(true);
    cantEnchantItemsText->set_alpha(1);
    ::tween::Tweener::tween(cantEnchantItemsText, 5,
                            TweenProps::of({{"y", cantEnchantItemsText->get_y() + 10}, {"alpha", 0}}));
}

// Charges only for enchantments that are new to the equipment: two new ones cost twice
// MP_PER_NEW_ENCHANTMENT, while one new and one kept cost it once. Potions are free and return
// before the text is touched, which createResults has hidden for them.
void CraftingResultDetails::updateMPCost() {
    mpCost = 0;
    if (!equipment) return;
    for (const Entry& s : {selectedEnchant1, selectedEnchant2})
        if (s && !s->isExistingEnchantment) mpCost += MP_PER_NEW_ENCHANTMENT;
    mpCostText->set_text(String("Cost: " + std::to_string(mpCost)));
}

// This can only disable the button; updateChosenResult enables it before calling here. A cost
// equal to the remaining MP is still affordable.
void CraftingResultDetails::checkMP() {
    if (mpCost > GameData::mp) craftButton->disable();
}

// Rebuilds resultItem and its preview from the current selections. It relies on mpCost being up to
// date, because it ends with checkMP.
void CraftingResultDetails::updateChosenResult() {
    // Removing index 0 until none is left avoids skipping children as the indices shift.
    while (chosenResult->get_numChildren() > 0) {
        auto child = chosenResult->getChildAt(0);
        chosenResult->removeChildAt(0);
        if (auto sprite = child.cast<BitmapSprite>()) sprite->destroy();
    }
    // resultItem keeps its former value here, but the disabled button stops craftButtonClick from
    // handing it out.
    if (!selectedEnchant1 && !selectedEnchant2) {
        craftButton->disable();
        return;
    }
    craftButton->enable();
    if (equipment) {
        // The preview is built on a clone, so changing the selection leaves the equipment itself
        // alone.
        resultItem = equipment->clone(false);
    } else {
        auto data = make<ItemData>(ItemData::TYPE_CONSUMABLE, EquipmentSlot::SLOT_NONE, "Crafted Potion");
        data->id = ItemData::CRAFTED_POTION_ID;
        resultItem = make<Item>(data, false);
        resultItem->duration = GameData::potionDuration;
        // The potion's picture has two parts, one per selection: picture ids 4 and 7 give picID 4
        // and secondaryPicID 37.
        if (selectedEnchant1) data->picID = selectedEnchant1->enchantment->picID;
        if (selectedEnchant2) resultItem->secondaryPicID = selectedEnchant2->enchantment->picID + 30;
    }
    // The result gets copies: the shown enchantments stay the equipment's and the entries'.
    for (const Entry& s : {selectedEnchant1, selectedEnchant2}) {
        if (!s) continue;
        Ref<Enchantment> copy = s->enchantment->clone();
        // Set explicitly, so the copy's picture does not depend on what clone carries over.
        copy->picID = s->enchantment->picID;
        resultItem->enchantments.push_back(copy);
    }
    // Called once the enchantments are in place and before the icon and texts are made from the
    // item.
    resultItem->createEffectiveData();

    chosenResult->addChild(make<ItemIcon>(resultItem));
    auto name = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20, resultItem->data->name);
    name->set_x(C::ITEM_SIZE + 10);
    name->set_y(5);
    chosenResult->addChild(name);
    if (!equipment) {
        const int d = resultItem->duration;
        // One battle reads "Duration: 1 Battle"; any other number takes the plural, such as "3
        // Battles".
        auto duration = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14,
                                         String("Duration: " + std::to_string(d) + " Battle" + (d == 1 ? "" : "s")));
        duration->set_x(name->get_x());
        duration->set_y(name->get_y() + 30);
        chosenResult->addChild(duration);
    }
    // Both bounds matter: a result with one enchantment shows one window, and there are never more
    // than the two made in the constructor.
    for (std::size_t k = 0; k < resultItem->enchantments.size() && k < enchantWins.size(); ++k) {
        enchantWins[k]->setEnchantment(resultItem->enchantments[k]);
        chosenResult->addChild(enchantWins[k]);
    }
    checkMP();
}

void CraftingResultDetails::floatMessage(const String& message) {
    auto sprite = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, message, false, -1, 2, true, 0, false, false,
                                   -5.0, 2, true);
    // Keeps the message from taking mouse input while it floats over the craft button.
    sprite->set_mouseEnabled(false);
    HudLink::get().addToRoot(sprite);
    // Over the craft button: the panel's place carried to the root, outside the menu's holder.
    Place::at(sprite, Ref<CraftingResultDetails>(this), F::trunc(winWidth * 0.5), F::trunc(winHeight * 0.85));
    // Comes after the placing because floatAway reads the current y; the text rises 30 pixels in
    // 1.5 seconds.
    floatAway(sprite, 1.5, -30, ::tween::Cubic::get_easeOut());
}

// Completes the craft, or explains a refusal. On success it plays the sound, pays any MP, updates
// the counters and achievements, and only then adds the item and informs the owner.
void CraftingResultDetails::craftButtonClick(const EventRef&) {
    // Too little MP never enchants, whatever the button last showed.
    checkMP();
    if (craftButton->disabled) {
        auto* state = MapStateLink::current();
        Ref<TextSprite> shared = state ? state->sharedText(GameData::notEnoughMPText) : nullptr;
        // The button is also disabled when nothing is selected, so the MP message appears only if
        // the cost really exceeds the MP.
        if (mpCost > GameData::mp && shared) {
            shared->set_x(F::trunc(craftButton->get_x() + craftButton->buttonWidth * 0.5));
            shared->set_y(craftButton->get_y() - 10);
            shared->set_alpha(1);
            shared->set_visible(true);
            addChild(shared);
            floatAway(shared, 2, -60, ::tween::Quart::get_easeOut());
        }
        return;
    }
    // Noted before the item is handed over, as they choose the message and are passed on to
    // craftItem.
    const bool new1 = selectedEnchant1 && !selectedEnchant1->isExistingEnchantment;
    const bool new2 = selectedEnchant2 && !selectedEnchant2->isExistingEnchantment;
    // The owner is locked for the duration of the call. If it no longer exists the item is still
    // added, but no window is updated.
    Ref<UICrafting> crafting = owner_.lock();
    if (!equipment) {
        Audio::playSound("craftPotion");
        GameData::countUp(GameData::potionsCrafted);
        Achievements::submitPotionsCrafted();
        floatMessage("Potion Created!");
    } else {
        Audio::playSound("enchant");
        const int cost = mpCost;
        // The same amount leaves the player's MP and goes to the HUD, there as a negative change:
        // a cost of 10 is passed as -10.
        GameData::loseMP(cost);
        if (crafting && crafting->mpHud) crafting->mpHud->update(-cost);
        GameData::countUp(GameData::itemsEnchanted);
        Achievements::submitItemsEnchanted();
        // Keeping two existing enchantments costs no MP but still counts as an enchanting; only
        // the message differs.
        floatMessage(new1 || new2 ? "Item Enchanted!" : "Well that didn't do much!");
    }
    Ref<Item> held = GameData::addItem(resultItem);
    // The owner receives what addItem returned, not resultItem, so it works with the item as the
    // player now holds it.
    if (crafting) crafting->craftItem(new1, new2, held);
}

}  // namespace game

using game::CraftingResultDetails;

// Exposes the panel's state and refresh steps by name; the click handlers are bound directly in
// C++ and are not listed.
RUNTIME_DEFINE_CLASS(CraftingResultDetails, "CraftingResultDetails", game::BitmapSprite, (auto& b) {
    b.template field<&CraftingResultDetails::winWidth>("winWidth")
        .template field<&CraftingResultDetails::winHeight>("winHeight")
        .template field<&CraftingResultDetails::resultItem>("resultItem")
        .template field<&CraftingResultDetails::equipment>("equipment")
        .template field<&CraftingResultDetails::mpCost>("mpCost")
        .template method<&CraftingResultDetails::updateMPCost>("updateMPCost")
        .template method<&CraftingResultDetails::updateChosenResult>("updateChosenResult")
        .template method<&CraftingResultDetails::checkMP>("checkMP")
        .emptyInstance();
})
