/*
 * Lays out the loot summary once in the constructor and refills it from GameData on each
 * updateStats call. The constructor creates the scroller, the gem counters and the value texts
 * that updateStats writes to, with the value texts empty until then. Artifacts and gem counts are
 * refreshed on every call, while the experience, level, gold and shop figures depend on whether a
 * run is in progress. The per-frame update only drives the scroller and the gem animations, so
 * changed figures stay unseen until updateStats runs again.
 */
#include "LootDetails.h"

#include <cmath>
#include <string>

#include "ItemCallbacks.h"
#include "game/core/F.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/StatGem.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

Ref<TextSprite> heading(const char* text) {
    return make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW, text, false, -1, 2, true, 0, false, false,
                            -5.0, 2, true);
}

}  // namespace

LootDetails::LootDetails(int width, int) {
    auto artifactsTitle = heading("Artifacts");
    // Titles are placed by fractions of the width: at 800, Artifacts is at 400, Stat Gems at 200
    // and Other at 600.
    artifactsTitle->set_x(std::trunc(width * 0.5));
    addChild(artifactsTitle);

    // The scroller is given callbacks that do nothing, so choosing or using an artifact here has
    // no effect.
    artScroller = make<ItemScroller>(width, Function::of<&ItemCallbacks::nullItemSelectUse>(),
                                     Function::of<&ItemCallbacks::nullItemSelectUse>(), Function::of<&ItemCallbacks::nullItemDeselect>(),
                                     false, false, true);
    artScroller->set_y(24);
    addChild(artScroller);

    auto gemsTitle = heading("Stat Gems");
    gemsTitle->set_x(std::trunc(width * 0.25));
    // Both lower titles hang from the scroller's bottom edge, so a change to its y or height moves
    // everything below with it.
    gemsTitle->set_y(artScroller->get_y() + ItemScroller::SCROLLER_HEIGHT + 6);
    addChild(gemsTitle);

    auto otherTitle = heading("Other");
    otherTitle->set_x(std::trunc(width * 0.75));
    otherTitle->set_y(gemsTitle->get_y());
    addChild(otherTitle);

    // Attack, defence and magic in a row under the title, HP and MP between them below.
    auto holder = make<BitmapSprite>();
    // Holds a reference to the panel's own counter field, so assigning through a Place in the loop
    // fills that field even though the Place is const.
    struct Place {
        Ref<LootGemCounter>& counter;
        int type, x, y;
    };
    // With a spacing of 100, attack, defence and magic stand at x 0, 100 and 200, and HP and MP at
    // 50 and 150 in the lower row.
    const Place places[] = {{hpGemCounter, StatGem::TYPE_HP, GEM_SPACING / 2, 56},
                            {mpGemCounter, StatGem::TYPE_MP, GEM_SPACING + GEM_SPACING / 2, 56},
                            {attackGemCounter, StatGem::TYPE_ATTACK, 0, 0},
                            {defenseGemCounter, StatGem::TYPE_DEFENSE, GEM_SPACING, 0},
                            {magicGemCounter, StatGem::TYPE_MAGIC, 2 * GEM_SPACING, 0}};
    for (const Place& place : places) {
        place.counter = make<LootGemCounter>(place.type);
        place.counter->set_x(place.x);
        place.counter->set_y(place.y);
        holder->addChild(place.counter);
        // The same object is kept in the list as well as in its named field: update walks the
        // list, updateStats uses the fields.
        statGemCounters.push_back(place.counter);
    }
    // Moved left by one spacing, so that the middle column, defence at 100, lands on the title's
    // x.
    holder->set_x(gemsTitle->get_x() - GEM_SPACING);
    holder->set_y(gemsTitle->get_y() + 30);
    addChild(holder);

    const char* captions[] = {"EXP:", "Level Ups:", "Gold Difference:", "New Shops:"};
    // Paired with captions by index, so both arrays must keep the same order and the loop's length
    // of four.
    Ref<TextSprite>* values[] = {&expValue, &levelValue, &goldValue, &shopValue};
    double y = otherTitle->get_y() + 40;
    for (int i = 0; i < 4; ++i, y += 26) {
        auto caption = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, captions[i], false, -1, 2, false, 0, false,
                                        false, -5.0, 2, true);
        // The caption ends 5 px left of the title's x and its value starts 5 px right of it, which
        // lines up all four rows whatever the caption lengths.
        caption->set_x(otherTitle->get_x() - caption->textWidth - 5);
        caption->set_y(y);
        addChild(caption);
        *values[i] = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14);
        (*values[i])->set_x(otherTitle->get_x() + 5);
        (*values[i])->set_y(y);
        addChild(*values[i]);
    }
}

void LootDetails::update() {
    artScroller->update();
    // Alpha doubles as the flag for a kind that was taken: setValue sets it to 1 for a count other
    // than 0 and to 0.5 for 0, so the dim gems stand still.
    for (const Ref<LootGemCounter>& counter : statGemCounters)
        if (counter->get_alpha() == 1) counter->update();
}

void LootDetails::updateStats(bool forceValues) {
    // One entry per artifact kind, counted up; crafted potions have no table entry and are left out,
    // and so is an identifier the tables no longer know.
    std::vector<Ref<Item>> artifacts;
    // Repeats raise the amount of the entry already made: ids 7, 9, 7 give two entries, with the
    // amount of 7 raised once. The items are created anew on each call, so this does not alter the
    // hero's held items.
    for (int id : GameData::artifactsThisRun) {
        bool counted = false;
        for (const Ref<Item>& item : artifacts) {
            if (item->data->id == id) {
                ++item->amount;
                counted = true;
                break;
            }
        }
        if (counted || id == ItemData::CRAFTED_POTION_ID) continue;
        if (auto data = ItemData::findDataWithID(id)) artifacts.push_back(make<Item>(data));
    }
    artScroller->setItems(artifacts);

    hpGemCounter->setValue(GameData::hpGemsThisRun);
    mpGemCounter->setValue(GameData::mpGemsThisRun);
    attackGemCounter->setValue(GameData::attGemsThisRun);
    defenseGemCounter->setValue(GameData::defGemsThisRun);
    magicGemCounter->setValue(GameData::magGemsThisRun);

    // Only the four figures are withheld in town; the artifacts and gem counts above are already
    // filled in by now.
    if (!GameData::inCave && !forceValues) {
        expValue->set_text("-");
        levelValue->set_text("-");
        shopValue->set_text("-");
        // The font is set along with the dash, or a red left from an earlier loss would remain.
        goldValue->changeFont(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "-");
        return;
    }
    expValue->set_text(std::to_string(GameData::expThisRun));
    // A net change since the run began, which spending can make negative: from 500 to 420 gives
    // -80 in red, from 500 to 560 gives 60 through F::plus.
    const int gold = GameData::gold - GameData::runStartGold;
    if (gold < 0) goldValue->changeFont(TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED, std::to_string(gold));
    else if (gold > 0) goldValue->changeFont(TextSprite::MEDIEVAL_SANS_14_OUTLINE, F::plus(gold));
    else goldValue->changeFont(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "0");
    levelValue->set_text(std::to_string(GameData::level - GameData::runStartLevel));
    shopValue->set_text(std::to_string(GameData::shopsFoundThisRun));
}

}  // namespace game

using game::LootDetails;

// The named counters are registered but the statGemCounters list is not.
RUNTIME_DEFINE_CLASS(LootDetails, "LootDetails", game::BitmapSprite, (auto& b) {
    b.template field<&LootDetails::artScroller>("artScroller")
        .template field<&LootDetails::hpGemCounter>("hpGemCounter")
        .template field<&LootDetails::mpGemCounter>("mpGemCounter")
        .template field<&LootDetails::attackGemCounter>("attackGemCounter")
        .template field<&LootDetails::defenseGemCounter>("defenseGemCounter")
        .template field<&LootDetails::magicGemCounter>("magicGemCounter")
        .template field<&LootDetails::expValue>("expValue")
        .template field<&LootDetails::levelValue>("levelValue")
        .template field<&LootDetails::goldValue>("goldValue")
        .template field<&LootDetails::shopValue>("shopValue")
        .template method<&LootDetails::update>("update")
        .template method<&LootDetails::updateStats>("updateStats")
        .emptyInstance();
})
