// Items and enchantments: enchantments made from a definition, effective numbers and their worth,
// equality and clones, the potion scaling of crafted enchantments, and the save-item record.
#include "DataFixture.h"
#include "game/data/Enchantment.h"
#include "game/data/Item.h"
#include "game/data/SaveItem.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"

using game::Enchantment;
using game::GameData;
using game::Item;
using game::ItemData;
using runtime::Ref;
using runtime::make;

// Checks how an item's numbers come about and survive being copied or stored. An item joins a
// definition (data) and a list of enchantments, and createEffectiveData() sums both into
// effectiveData, so a test that changes the list has to rebuild before it reads the totals.
// Equality, cloning and the save record are then judged against those three parts.
// GameData::potionEfficiency is static state outside the items, set before the crafted
// enchantments that depend on it are made.
class ItemTest : public DataFixture {
protected:
    // Flattens the list to (type, value) pairs in list order, so a comparison with it also fails
    // when the order differs.
    static std::vector<std::pair<std::string, int>> listed(const Item& item) {
        std::vector<std::pair<std::string, int>> out;
        for (auto& e : item.enchantments) out.emplace_back(e->type.str(), e->value);
        return out;
    }
};

TEST_F(ItemTest, DefinitionNumbersBecomeEnchantmentsAndEffectiveNumbers) {
    Ref<Item> potion = item(5);  // Small Health Potion
    EXPECT_EQ(listed(*potion), (std::vector<std::pair<std::string, int>>{{"hp", 75}}));
    EXPECT_EQ(potion->effectiveData->hpRestore, 75);
    // Worth is summed from the enchantments: 75 hp at 1.5 a point is 112.5, cut to 112. The
    // definition's own value of 200 stays apart from it.
    EXPECT_EQ(potion->effectiveData->value, 112);
    EXPECT_EQ(potion->data->value, 200);

    Ref<Item> kris = item(1038);
    EXPECT_EQ(listed(*kris), (std::vector<std::pair<std::string, int>>{{"crit", 10}, {"bleed", 5}}));
    // No att enchantment is listed, so the 23 attack is the definition's and adds no worth. The
    // 170 below is crit 10 at 12 a point (120) plus bleed 5 at 10 a point (50).
    EXPECT_EQ(kris->effectiveData->attack, 23);
    EXPECT_EQ(kris->effectiveData->critChance, 10);
    EXPECT_EQ(kris->effectiveData->bleed, 5);
    EXPECT_EQ(kris->effectiveData->value, 170);
    EXPECT_TRUE(kris->artifact);

    // Equipment keeps its elements in the definition.
    Ref<Item> fireDagger = item(1015);
    // With no enchantments the 6 fire attack can only come from the definition, which is why the
    // worth is 0.
    EXPECT_TRUE(fireDagger->enchantments.empty());
    EXPECT_EQ(fireDagger->effectiveData->attFire, 6);
    EXPECT_EQ(fireDagger->effectiveData->value, 0);

    // A spell counts its element twice unless rebuilt skipping spell elements.
    Ref<Item> flamestrike = item(10005);
    EXPECT_EQ(listed(*flamestrike), (std::vector<std::pair<std::string, int>>{{"attFire", 25}}));
    // 25 from the definition plus 25 from the enchantment. The worth counts only the enchantment:
    // 25 at 10 a point is 250.
    EXPECT_EQ(flamestrike->effectiveData->attFire, 50);
    EXPECT_EQ(flamestrike->effectiveData->value, 250);
    // With true the enchantment's share is left out, so the attack falls back to the definition's
    // 25 and the worth to 0.
    flamestrike->createEffectiveData(true);
    EXPECT_EQ(flamestrike->effectiveData->attFire, 25);
    EXPECT_EQ(flamestrike->effectiveData->value, 0);

    Ref<Item> ultimate = item(17);
    EXPECT_EQ(listed(*ultimate), (std::vector<std::pair<std::string, int>>{{"hp", 800}, {"hpregen", 25}}));
    EXPECT_EQ(ultimate->duration, 5);
}

TEST_F(ItemTest, EnchantmentWorthByType) {
    // The expected numbers are for two points of a type, so one point is worth half: 1.5 for hp,
    // 150 for mpregen. A loot enchantment adds nothing.
    const std::pair<const char*, int> worth[] = {
        {"att", 30},  {"def", 30},  {"mag", 30},   {"hp", 3},       {"mp", 30},    {"hpregen", 30},
        {"mpregen", 300}, {"crit", 24}, {"drop", 28}, {"gold", 30}, {"exp", 26},   {"dodge", 24},
        {"bleed", 20}, {"lifedrain", 24}, {"kill", 50}, {"attIce", 20}, {"defLight", 20}, {"loot", 0}};
    for (auto& [type, expected] : worth) {
        // A bare definition brings no enchantments or worth of its own, so the total below belongs
        // to the single enchantment pushed next.
        auto it = make<Item>(runtime::make<ItemData>(1000, 0, "Sword"), false);
        it->enchantments.push_back(make<Enchantment>(type, 2));
        it->createEffectiveData();
        EXPECT_EQ(it->effectiveData->value, expected) << type;
    }
    auto odd = make<Item>(runtime::make<ItemData>(1000, 0, "Sword"), false);
    // An odd amount is needed to show the truncation, since two points of hp give a whole 3.
    odd->enchantments.push_back(make<Enchantment>("hp", 3));
    odd->createEffectiveData();
    EXPECT_EQ(odd->effectiveData->value, 4);  // 4.5 truncated
    EXPECT_EQ(odd->effectiveData->hpRestore, 3);
}

TEST_F(ItemTest, EqualityAndClones) {
    // Makes a new definition on each call, so two potions that compare equal share no objects and
    // must match by content.
    auto potion = [](std::vector<std::pair<const char*, int>> list) {
        auto data = make<ItemData>(0, -1, "Crafted Potion");
        data->id = ItemData::CRAFTED_POTION_ID;
        auto it = make<Item>(data);
        for (auto& [t, v] : list) it->enchantments.push_back(make<Enchantment>(t, v));
        it->createEffectiveData();
        return it;
    };
    Ref<Item> a = potion({{"att", 4}, {"crit", 2}});
    Ref<Item> b = potion({{"att", 4}, {"crit", 2}});
    // Stack size and second picture differ here, yet the potions must still be equal: neither is
    // part of equality.
    b->amount = 7;
    b->secondaryPicID = 72;
    EXPECT_TRUE(a->equals(b));
    // The same enchantments in another order make a different item, as does a shorter list.
    EXPECT_FALSE(a->equals(potion({{"crit", 2}, {"att", 4}})));
    EXPECT_FALSE(a->equals(potion({{"att", 4}})));
    b->duration = 3;
    EXPECT_FALSE(a->equals(b));
    EXPECT_FALSE(item(5)->equals(item(10)));
    EXPECT_TRUE(item(5)->equals(item(5)));
    Ref<Item> artifact = item(5);
    // Only the artifact flag separates this potion from a new item(5), and it is enough to make
    // them unequal.
    artifact->artifact = true;
    EXPECT_FALSE(item(5)->equals(artifact));
    EXPECT_FALSE(a->equals(nullptr));

    Ref<Item> kris = item(1038);
    kris->amount = 4;
    Ref<Item> copy = kris->clone();
    EXPECT_TRUE(copy->equals(kris));
    EXPECT_EQ(copy->amount, 4);
    // The clone shares the effective numbers object but gets enchantment objects of its own.
    EXPECT_EQ(copy->effectiveData, kris->effectiveData);
    EXPECT_NE(copy->enchantments[0], kris->enchantments[0]);
    copy->enchantments.push_back(make<Enchantment>("att", 5));
    // Rebuilding must give the clone a new effectiveData and not write into the shared one: the
    // clone rises to 23 + 5 = 28 while the original stays at 23.
    copy->createEffectiveData();
    EXPECT_EQ(copy->effectiveData->attack, 28);
    EXPECT_EQ(kris->effectiveData->attack, 23);

    // Cloning without enchantments still shares the original's effective numbers, so these include
    // the dropped enchantments until createEffectiveData() is called.
    Ref<Item> bare = kris->clone(false);
    EXPECT_TRUE(bare->enchantments.empty());
    EXPECT_EQ(bare->effectiveData, kris->effectiveData);
}

TEST_F(ItemTest, PotionScalingOfCraftedEnchantments) {
    struct Case {
        const char* type;
        int power;
        double efficiency;
        // Results for a potion enchantment and for its halved form. Halving an odd result goes up:
        // 5 gives 3, 3 gives 2, and 1 stays 1.
        int potion, halved;
    } cases[] = {
        {"def", 4, 1.0, 4, 2},   {"hp", 4, 1.0, 40, 20},    {"defFire", 3, 1.0, 5, 3}, {"mpregen", 3, 1.0, 2, 1},
        {"crit", 8, 1.0, 6, 3},  {"kill", 10, 1.0, 16, 8},  {"bleed", 10, 1.0, 20, 10}, {"exp", 1, 1.0, 1, 1},
        {"exp", 1, 1.05, 2, 1},  {"hp", 4, 1.05, 42, 21},   {"hp", 4, 1.25, 50, 25},   {"loot", 3, 1.0, 3, 2},
    };
    for (const Case& c : cases) {
        // Has to be set before the enchantments are made, because their value is read already
        // scaled. For hp 4 the base is 40, so 1.05 gives 42 and 1.25 gives 50.
        GameData::potionEfficiency = c.efficiency;
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.power) + " at " + std::to_string(c.efficiency));
        EXPECT_EQ(make<Enchantment>(c.type, c.power, true, 43)->value, c.potion);
        EXPECT_EQ(make<Enchantment>(c.type, c.power, true, 43, true)->value, c.halved);
        // Without the potion flag the halving flag has no effect either, and the value is the
        // plain power.
        EXPECT_EQ(make<Enchantment>(c.type, c.power, false, -1, true)->value, c.power);
    }
    GameData::potionEfficiency = 1.25;
    auto scaled = make<Enchantment>("hp", 4, true, 40);
    EXPECT_EQ(scaled->picID, 40);
    // The clone takes over the finished 50 and is not scaled a second time, though the efficiency
    // is still 1.25. The picture is not carried over, and equality does not look at it.
    Ref<Enchantment> clone = scaled->clone();
    EXPECT_EQ(clone->value, 50);
    EXPECT_EQ(clone->picID, 0);
    EXPECT_TRUE(clone->equals(scaled));
}

TEST_F(ItemTest, PresentationFollowsTheType) {
    auto crit = make<Enchantment>("crit", 10);
    EXPECT_TRUE(crit->isPercent);
    EXPECT_FALSE(crit->elemIcon);
    EXPECT_EQ(crit->iconScrollRect, Enchantment::ICON_CRIT);
    EXPECT_EQ(crit->label.str(), "Critical Hit Chance");
    EXPECT_EQ(make<Enchantment>("lifedrain", 1)->label.str(), "Decimate");
    auto attFire = make<Enchantment>("attFire", 6);
    EXPECT_TRUE(attFire->elemIcon);
    EXPECT_EQ(attFire->iconScrollRect, Enchantment::ELEM_ICON_ATT_FIRE);
    EXPECT_EQ(make<Enchantment>("defFire", 6)->iconScrollRect, Enchantment::ELEM_ICON_DEF_FIRE);
    auto loot = make<Enchantment>("loot", 2);
    // A type without presentation has null rectangles and a null label, so code that draws an
    // enchantment must allow for these.
    EXPECT_FALSE(loot->iconScrollRect);
    EXPECT_FALSE(loot->gemRect);
    EXPECT_TRUE(loot->label.isNull());
    // The picture argument differs and is ignored; the next two lines show that value and type do
    // count.
    EXPECT_TRUE(crit->equals(make<Enchantment>("crit", 10, false, 52)));
    EXPECT_FALSE(crit->equals(make<Enchantment>("crit", 11)));
    EXPECT_FALSE(make<Enchantment>("hp", 5)->equals(make<Enchantment>("mp", 5)));

    auto rect = [](const Enchantment::Rect& r) {
        return std::to_string(int(r->x)) + "," + std::to_string(int(r->y)) + "," + std::to_string(int(r->width)) +
               "," + std::to_string(int(r->height));
    };
    // Icons lie on a grid of 27 by 27 cells: y 54 is row 2, and "108,135" is column 4, row 5,
    // counting from 0.
    EXPECT_EQ(rect(Enchantment::ICON_HP), "0,0,27,27");
    EXPECT_EQ(rect(Enchantment::ICON_DROP), "0,54,27,27");
    EXPECT_EQ(rect(Enchantment::ICON_EMPTY5), "108,135,27,27");
    // Element icons use rows 25 high in two columns: defence at x 0, 19 wide, and attack at x 19,
    // 22 wide. So y 125 is row 5.
    EXPECT_EQ(rect(Enchantment::ELEM_ICON_ATT_LIGHT), "19,125,22,25");
    EXPECT_EQ(rect(Enchantment::ELEM_ICON_DEF_ICE), "0,25,19,25");
}

TEST_F(ItemTest, SaveItemRecordsRoundTrip) {
    // A crafted potion keeps duration, pictures, value and enchantments.
    auto data = make<ItemData>(0, -1, "Crafted Potion");
    data->id = ItemData::CRAFTED_POTION_ID;
    data->picID = 43;
    data->value = 90;
    auto potion = make<Item>(data);
    potion->duration = 3;
    potion->secondaryPicID = 74;
    potion->amount = 2;
    potion->enchantments.push_back(make<Enchantment>("def", 4, true, 43));
    potion->enchantments.push_back(make<Enchantment>("mag", 1, true, 44));
    potion->createEffectiveData();

    Ref<runtime::Object> record = game::SaveItem::create(potion);
    ASSERT_TRUE(record);
    // Compares names and order, so adding, dropping or moving a key in the crafted potion's record
    // fails here.
    EXPECT_EQ(record->fieldNames(), (std::vector<std::string>{"id", "amount", "artifact", "duration", "picID", "secondaryPicID",
                                              "value", "enchantments"}));
    Ref<Item> back = GameData::createItemFromSaveItem(runtime::Value(record));
    ASSERT_TRUE(back);
    // A crafted potion gets a new definition filled from the record, unlike the table item below,
    // which points at the shared one.
    EXPECT_NE(back->data, potion->data);
    EXPECT_EQ(back->data->id, 1);
    EXPECT_EQ(back->data->name.str(), "Crafted Potion");
    EXPECT_EQ(back->data->picID, 43);
    EXPECT_EQ(back->data->value, 90);
    EXPECT_EQ(back->duration, 3);
    // Second picture and amount need checks of their own, because equals() ignores both.
    EXPECT_EQ(back->secondaryPicID, 74);
    EXPECT_EQ(back->amount, 2);
    EXPECT_TRUE(back->equals(potion));
    EXPECT_EQ(back->effectiveData->defense, 4);

    // A table item: saved amount, artifact flag and enchantments only.
    Ref<Item> kris = item(1038);
    kris->amount = 3;
    // The definition makes this item an artifact, so false after loading can only have come from
    // the record. The duration of 9 is set to show that it is not kept for a table item: it loads
    // as 0.
    kris->artifact = false;
    kris->duration = 9;
    // Enchanted at a forge: its critical chance kept, an attack property in place of the bleed.
    kris->enchantments.back() = make<Enchantment>("att", 5);
    kris->createEffectiveData();
    Ref<Item> krisBack = GameData::createItemFromSaveItem(runtime::Value(game::SaveItem::create(kris)));
    ASSERT_TRUE(krisBack);
    EXPECT_EQ(krisBack->data, ItemData::findDataWithID(1038));
    EXPECT_EQ(krisBack->amount, 3);
    EXPECT_FALSE(krisBack->artifact);
    EXPECT_EQ(krisBack->duration, 0);
    // The saved list replaces the one the definition would give: bleed does not return and crit is
    // not doubled.
    EXPECT_EQ(listed(*krisBack), (std::vector<std::pair<std::string, int>>{{"crit", 10}, {"att", 5}}));
    EXPECT_EQ(krisBack->effectiveData->attack, 28);
    EXPECT_EQ(krisBack->effectiveData->critChance, 10);

    // A spell's elements are not counted twice after loading.
    Ref<Item> spell = GameData::createItemFromSaveItem(runtime::Value(game::SaveItem::create(item(10005))));
    // A newly made item(10005) has 50 here; the loaded one has 25.
    EXPECT_EQ(spell->effectiveData->attFire, 25);

    EXPECT_FALSE(game::SaveItem::create(nullptr));
    EXPECT_FALSE(GameData::createItemFromSaveItem(runtime::Value()));
    // Absent keys read as 0 and false; an id no definition has gives no item.
    auto sparse = make<runtime::DynamicObject>();
    sparse->setField("id", runtime::Value(5));
    Ref<Item> plain = GameData::createItemFromSaveItem(runtime::Value(sparse));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->amount, 0);
    // The definition would give this potion 75 hp, but a record without enchantments loads with an
    // empty list.
    EXPECT_TRUE(plain->enchantments.empty());
    sparse->setField("id", runtime::Value(4242));
    EXPECT_FALSE(GameData::createItemFromSaveItem(runtime::Value(sparse)));
}
