// The crafting tab inside the real UI root: brewing potions, enchanting at a forge (the choices,
// their cost and the result), the hand-over from the hero's equipment, and that every stack put
// into a slot comes back exactly once whatever closes the tab.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/data/Enchantment.h"
#include "game/data/SkillCredit.h"
#include "game/town/UICrafting.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/UIEquipment.h"
#include "store/StoreWrap.h"
#include "tests/game/GameTables.h"
#include "tests/game/ui/MenuFixture.h"

using game::CraftingResultDetails;
using game::Enchantment;
using game::EnchantmentDetailsWindow;
using game::GameData;
using game::Item;
using game::ItemData;
using game::UI;
using game::UICrafting;
using runtime::make;
using runtime::Ref;

namespace {

using Props = std::vector<std::pair<const char*, int>>;

// Each test fills the bag, opens the crafting tab at or away from a forge, and drives it by
// clicks, then compares the bag, the slots and the result panel. A stack moves between bag and
// slots and is not copied, so most checks come in pairs: what one side gains, the other must lose.
class CraftingTest : public MenuFixture {
protected:
    // These GameData fields are static and outlive a test, so each test starts from known values.
    // The exact numbers expected below rest on them: with efficiency 1.0, hp of power 4 brews to
    // 40.
    void SetUp() override {
        MenuFixture::SetUp();
        GameData::mp = GameData::maxMP = 100;
        GameData::potionEfficiency = 1.0;
        GameData::potionDuration = 1;
        GameData::potionsCrafted = 0;
        GameData::itemsEnchanted = 0;
    }
    // Some tests end with another efficiency (1.95 or 1.3), and the static would carry it into
    // whatever runs next in the same process.
    void TearDown() override {
        GameData::potionEfficiency = 1.0;
        MenuFixture::TearDown();
    }

    // Asked from the UI on every call and not kept in a member, so a test that rebuilds the UI
    // never reads the old tab through it.
    Ref<UICrafting> crafting() const { return ui->crafting(); }
    Ref<CraftingResultDetails> panel() const { return ui->crafting()->resultsDetails; }

    // A crafting ingredient with its properties, as the item tables give them.
    static Ref<Item> ingredient(int n, const char* name, const Props& props) {
        auto it = item(ItemData::TYPE_CRAFTING, n, name);
        // The two lists are parallel: the power at an index belongs to the key at the same index,
        // so both grow together.
        for (const auto& [key, power] : props) {
            it->data->craftProps.push_back(key);
            it->data->craftPropPowers.push_back(power);
        }
        // Has to follow the loop, as it works on the data with its properties already in place.
        // The picture ids the brewing test reads are not set anywhere in this helper itself.
        ItemData::setCraftingData(it->data);
        return it;
    }
    static Ref<Item> sword(const Props& enchantments) {
        auto it = item(ItemData::TYPE_WEAPON, 1, "Sword", game::EquipmentSlot::SLOT_WEAPON);
        for (const auto& [key, value] : enchantments) it->enchantments.push_back(make<Enchantment>(key, value));
        // Called once the enchantments are on the item, so that the effective data can take them
        // in.
        it->createEffectiveData();
        return it;
    }

    // The forge flag is set before the click because the tab is expected to be in its forge state,
    // or out of it, as soon as it has opened.
    void openTab(bool forge) {
        ui->atForge = forge;
        clickTab(UI::WIN_CRAFTING);
    }
    // Chooses the held stack in the inventory and taps it again.
    void put(const Ref<Item>& held) { use(held); }
    // Sums the amounts over all stacks of that name in the bag, 0 if there are none. Stacks lying
    // in crafting slots or worn by the hero are not counted, which is how the tests see that
    // something has left the bag.
    static int heldAmount(const char* name) {
        int n = 0;
        for (const Ref<Item>& it : GameData::items)
            if (it->data->name == name) n += it->amount;
        return n;
    }
    // Types only, in column order; the order matters, since the first entry that may be chosen is
    // the default.
    static std::vector<std::string> keys(const std::vector<CraftingResultDetails::Entry>& column) {
        std::vector<std::string> out;
        for (const auto& e : column) out.push_back(e->enchantment->type.toText());
        return out;
    }
    // Type and value together, as "hp=40", so one comparison covers which enchantments an item
    // has, their strength and their order.
    static std::vector<std::string> keys(const Ref<Item>& it) {
        std::vector<std::string> out;
        for (const auto& e : it->enchantments) out.push_back(e->type.toText() + "=" + std::to_string(e->value));
        return out;
    }
};

TEST_F(CraftingTest, TwoIngredientsBrewAPotionThatCarriesBothProperties) {
    auto herb = hold(ingredient(1, "Herb", {{"hp", 4}}), 3);
    auto dust = hold(ingredient(2, "Dust", {{"mp", 3}}), 1);
    openTab(false);
    EXPECT_TRUE(ui->craftingOpen);
    EXPECT_FALSE(crafting()->forgeEnabled);
    EXPECT_FALSE(crafting()->forgeText->get_visible());

    put(herb);
    EXPECT_EQ(crafting()->ingredientSlot1->item()->amount, 3) << "the whole stack moves";
    EXPECT_EQ(heldAmount("Herb"), 0);
    EXPECT_FALSE(panel()->get_visible()) << "one ingredient alone offers nothing";
    put(dust);
    ASSERT_TRUE(panel()->get_visible());
    EXPECT_EQ(panel()->craftText->get_text(), "CRAFT POTION");
    EXPECT_EQ(panel()->mpCost, 0);
    EXPECT_FALSE(panel()->mpCostText->get_visible());
    ASSERT_EQ(panel()->enchants1.size(), 1u);
    ASSERT_EQ(panel()->enchants2.size(), 1u);
    auto result = panel()->resultItem;
    EXPECT_EQ(result->data->name, "Crafted Potion");
    EXPECT_EQ(result->data->id, ItemData::CRAFTED_POTION_ID);
    EXPECT_EQ(result->duration, 1);
    // By the factors tested at the end: hp is 4 x 10 = 40 and mp is 3 x 2 = 6, both at efficiency
    // 1.0.
    EXPECT_EQ(keys(result), (std::vector<std::string>{"hp=40", "mp=6"}));
    EXPECT_EQ(result->data->picID, herb->data->craftPropPicIDs[0]);
    // The first ingredient gives the main picture unchanged; the second gives the secondary one,
    // shifted by 30.
    EXPECT_EQ(result->secondaryPicID, dust->data->craftPropPicIDs[0] + 30);

    // The fifteenth potion of the save reaches the store as the first alchemist achievement.
    std::vector<std::string> sent;
    // The store is active only around the one click. The stub holds a reference to the local list,
    // so it must be taken out again before the test returns.
    store::StoreWrap::active = true;
    store::StoreWrap::StoreWrap_SetAchievement = runtime::Primitive(runtime::Function::of([&sent](std::string id) {
        sent.push_back(id);
        return true;
    }));
    // One short of the count that unlocks, so this single click takes it to 15 and must send
    // exactly one id.
    GameData::potionsCrafted = 14;
    click(panel()->craftButton);
    store::StoreWrap::active = false;
    store::StoreWrap::StoreWrap_SetAchievement = nullptr;
    EXPECT_EQ(sent, std::vector<std::string>{"noviceAlchemist"});
    EXPECT_EQ(heldAmount("Crafted Potion"), 1);
    EXPECT_EQ(GameData::potionsCrafted, 15);
    // A brew takes one unit from each slot: the herbs go from 3 to 2, while the dust goes from 1
    // to 0, which empties its slot and hides the panel.
    EXPECT_EQ(crafting()->ingredientSlot1->item()->amount, 2);
    EXPECT_FALSE(crafting()->ingredientSlot2->itemIcon) << "the last unit empties its slot";
    EXPECT_FALSE(panel()->get_visible());
    EXPECT_EQ(GameData::mp, 100) << "brewing is free";

    ui->closeMenu();
    EXPECT_EQ(heldAmount("Herb"), 2) << "what is left comes back";
    EXPECT_EQ(heldAmount("Dust"), 0) << "a used-up stack gives nothing back";
    EXPECT_FALSE(crafting()->ingredientSlot1->itemIcon);
}

TEST_F(CraftingTest, RepeatedBrewsKeepThePanelAndTakeOneOfEach) {
    auto herb = hold(ingredient(1, "Herb", {{"hp", 4}}), 3);
    auto dust = hold(ingredient(2, "Dust", {{"gold", 2}}), 3);
    // Set before the stacks go in, because the result item is already built once both slots are
    // filled.
    GameData::potionDuration = 3;
    openTab(false);
    put(herb);
    put(dust);
    // Two clicks with nothing put in between: each slot goes from 3 to 1, and as both still hold
    // something the panel stays up.
    click(panel()->craftButton);
    click(panel()->craftButton);
    EXPECT_EQ(heldAmount("Crafted Potion"), 2);
    EXPECT_EQ(crafting()->ingredientSlot1->item()->amount, 1);
    EXPECT_EQ(crafting()->ingredientSlot2->item()->amount, 1);
    EXPECT_TRUE(panel()->get_visible());
    EXPECT_EQ(panel()->resultItem->duration, 3);
    clickTab(UI::WIN_EQUIPMENT);
    EXPECT_EQ(heldAmount("Herb"), 1) << "switching tabs gives the stacks back";
    EXPECT_EQ(heldAmount("Dust"), 1);
    EXPECT_FALSE(crafting()->ingredientSlot1->itemIcon);
}

TEST_F(CraftingTest, AnEmptyPropertyRowIsSkipped) {
    auto herb = hold(ingredient(1, "Herb", {{"hp", 4}, {"", 0}}));
    auto dust = hold(ingredient(2, "Dust", {{"mp", 3}}));
    openTab(false);
    put(herb);
    put(dust);
    // The herb has two rows but its column has one entry, and the potion has the same 40 and 6 as
    // a herb with the hp row alone would give.
    EXPECT_EQ(keys(panel()->enchants1), (std::vector<std::string>{"hp"}));
    EXPECT_EQ(keys(panel()->resultItem), (std::vector<std::string>{"hp=40", "mp=6"}));
}

TEST_F(CraftingTest, EnchantingOffersTheEquipmentsAndTheIngredientsProperties) {
    auto held = hold(sword({{"att", 3}, {"def", 2}}));
    auto gem = hold(ingredient(1, "Gem", {{"crit", 5}}), 2);
    openTab(true);
    EXPECT_TRUE(crafting()->forgeEnabled);
    EXPECT_TRUE(crafting()->forgeText->get_visible());
    put(held);
    put(gem);
    ASSERT_TRUE(panel()->get_visible());
    EXPECT_EQ(panel()->craftText->get_text(), "ENCHANT ITEM");
    // References to the panel's own columns, not copies, so each later index reads what the panel
    // holds at that moment.
    auto& c1 = panel()->enchants1;
    auto& c2 = panel()->enchants2;
    // Column 1 lists the ingredient's property and then the sword's own; column 2 has just the
    // sword's own. The first of each is chosen at the start, here crit and att.
    ASSERT_EQ(keys(c1), (std::vector<std::string>{"crit", "att", "def"}));
    ASSERT_EQ(keys(c2), (std::vector<std::string>{"att", "def"}));
    EXPECT_EQ(panel()->selectedEnchant1, c1[0]);
    EXPECT_EQ(panel()->selectedEnchant2, c2[0]);
    EXPECT_TRUE(c1[1]->disabled) << "A is chosen in column 2";
    EXPECT_FALSE(c1[2]->disabled);
    // 5 x 0.7 = 3.5 is rounded up to 4, and half of that is 2.
    EXPECT_EQ(c1[0]->enchantment->value, 2) << "ceil(ceil(5 x 0.7) / 2)";
    // Only a property new to the item costs MP: crit is 15 and the kept att nothing. Two kept ones
    // cost 0, and two new ones 30, as the next test shows.
    EXPECT_EQ(panel()->mpCost, 15);
    EXPECT_EQ(panel()->mpCostText->get_text(), "Cost: 15");

    // A property chosen in one column is disabled in the other, so the result cannot carry it
    // twice. Moving column 2 from att to def therefore frees att in column 1 and blocks def there.
    click(c2[1]);
    EXPECT_TRUE(c1[2]->disabled);
    EXPECT_FALSE(c1[1]->disabled);
    // Both choices are now the sword's own, att and def, so nothing new is added and the cost
    // falls to 0 until crit is chosen again.
    click(c1[1]);
    EXPECT_TRUE(c2[0]->disabled);
    EXPECT_EQ(panel()->mpCost, 0);
    click(c1[0]);
    EXPECT_EQ(keys(panel()->resultItem), (std::vector<std::string>{"crit=2", "def=2"}));
    EXPECT_EQ(panel()->mpCost, 15);

    click(panel()->craftButton);
    EXPECT_EQ(GameData::mp, 85);
    EXPECT_EQ(GameData::itemsEnchanted, 1);
    EXPECT_FALSE(crafting()->equipmentSlot->itemIcon);
    EXPECT_EQ(crafting()->ingredientSlot1->item()->amount, 1);
    ASSERT_EQ(heldAmount("Sword"), 1);
    // Looked up in the bag by data id, so the check is on what the player gets back and not on the
    // object that was put in.
    Ref<Item> made = GameData::findHeldItem(nullptr, held->data->id);
    EXPECT_EQ(keys(made), (std::vector<std::string>{"crit=2", "def=2"})) << "B is kept, A dropped";
    // Compares addresses, not values: an Enchantment shared with a panel entry would change on the
    // item whenever the entry changed.
    for (const auto& e : made->enchantments)
        for (const auto& entry : c1) EXPECT_NE(e.get(), entry->enchantment.get()) << "the result owns its own";
}

TEST_F(CraftingTest, TooLittleMPDisablesTheButtonAndSaysSo) {
    // A sword without enchantments leaves both choices to the ingredients, so both are new: 2 x 15
    // = 30 against the 20 MP set below.
    auto held = hold(sword({}));
    auto gem = hold(ingredient(1, "Gem", {{"crit", 5}}));
    auto ore = hold(ingredient(2, "Ore", {{"attFire", 2}}));
    GameData::mp = 20;
    openTab(true);
    put(held);
    put(gem);
    put(ore);
    EXPECT_EQ(panel()->mpCost, 30);
    EXPECT_TRUE(panel()->craftButton->disabled);
    // The disabled button still answers a click, with the message and not with a craft.
    click(panel()->craftButton);
    auto shared = game::G::mapState->sharedText(GameData::notEnoughMPText);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->get_parent().get(), panel().get()) << "the map's one \"Not enough MP!\"";
    EXPECT_EQ(shared->get_text(), "Not enough MP!");
    EXPECT_EQ(GameData::mp, 20);
    EXPECT_TRUE(crafting()->equipmentSlot->itemIcon) << "nothing was used";
}

TEST_F(CraftingTest, HPAndMPPropertiesAreRefusedForEquipment) {
    auto held = hold(sword({}));
    auto herb = hold(ingredient(1, "Herb", {{"hp", 4}}));
    openTab(true);
    put(held);
    put(herb);
    // The refused property is still listed, but disabled and not chosen by default; with nothing
    // chosen the craft button is off too. Clicking the entry brings up the explanation and leaves
    // the choice empty.
    ASSERT_EQ(panel()->enchants1.size(), 1u);
    EXPECT_TRUE(panel()->enchants1[0]->disabled);
    EXPECT_FALSE(panel()->selectedEnchant1);
    EXPECT_TRUE(panel()->craftButton->disabled);
    click(panel()->enchants1[0]);
    EXPECT_EQ(panel()->cantEnchantItemsText->get_parent().get(), ui->overLayer.get());
    EXPECT_FALSE(panel()->selectedEnchant1);
}

TEST_F(CraftingTest, EquipmentAwayFromAForgeStaysOut) {
    auto held = hold(sword({}));
    openTab(false);
    EXPECT_NEAR(crafting()->equipmentSlot->get_alpha(), 0.5, 0.01);
    // Both ways in are tried: choosing the sword and clicking the slot, which only drops the
    // choice, and tapping it twice in the inventory, which leaves it in the bag.
    choose(held);
    EXPECT_FALSE(crafting()->selectedSlot);
    click(crafting()->equipmentSlot);
    EXPECT_FALSE(inventory()->isAnItemSelected()) << "the slot refuses it";
    use(held);
    EXPECT_FALSE(crafting()->equipmentSlot->itemIcon);
    EXPECT_EQ(heldAmount("Sword"), 1);
}

TEST_F(CraftingTest, SlotClicksSelectSwapAndEmpty) {
    auto herb = hold(ingredient(1, "Herb", {{"hp", 4}}), 5);
    auto dust = hold(ingredient(2, "Dust", {{"mp", 3}}), 2);
    openTab(false);
    put(herb);
    auto slot1 = crafting()->ingredientSlot1;
    choose(dust);
    EXPECT_EQ(crafting()->selectedSlot, crafting()->ingredientSlot2) << "slot 1 is filled";
    // A click on a slot that isn't selected only selects it; the next click acts. With a stack
    // chosen in the inventory it swaps, and with none chosen, as further down, it takes the stack
    // out.
    click(slot1);
    EXPECT_EQ(crafting()->selectedSlot, slot1);
    click(slot1);
    EXPECT_EQ(slot1->item()->data->name, "Dust") << "the second click swaps the stacks";
    EXPECT_EQ(heldAmount("Herb"), 5);
    EXPECT_EQ(heldAmount("Dust"), 0);
    click(slot1);
    EXPECT_EQ(crafting()->selectedSlot, slot1);
    click(slot1);
    EXPECT_FALSE(slot1->itemIcon);
    EXPECT_EQ(heldAmount("Dust"), 2);
}

TEST_F(CraftingTest, AnItemFromTheHeroGoesBackOntoTheHero) {
    wear(game::EquipmentSlot::SLOT_WEAPON, sword({{"att", 3}}));
    // The sword was put on behind the tab's back, so the tab is refreshed before its slot is
    // clicked.
    ui->equipment()->updateDisplayedData();
    auto gem = hold(ingredient(1, "Gem", {{"crit", 5}}));
    openTab(true);
    clickTab(UI::WIN_EQUIPMENT);
    auto weaponSlot = ui->equipment()->weaponSlot;
    // The chosen slot shows its ENCHANT button.
    click(weaponSlot);
    click(weaponSlot->enchantButton);
    ASSERT_TRUE(ui->craftingOpen);
    // While it is being worked on, the sword is neither worn nor in the bag; the tab remembers
    // that it came from the hero, and closing relies on that to send it back there.
    EXPECT_FALSE(GameData::equippedItems[0]) << "taken off for the forge";
    EXPECT_EQ(heldAmount("Sword"), 0);
    ASSERT_TRUE(crafting()->equippedItem);
    ui->closeMenu();
    ASSERT_TRUE(GameData::equippedItems[0]) << "closing puts it back on";
    EXPECT_EQ(keys(GameData::equippedItems[0]), (std::vector<std::string>{"att=3"}));
    EXPECT_EQ(heldAmount("Sword"), 0);

    openTab(true);
    clickTab(UI::WIN_EQUIPMENT);
    click(weaponSlot);
    click(weaponSlot->enchantButton);
    put(gem);
    click(panel()->craftButton);
    ASSERT_TRUE(GameData::equippedItems[0]);
    // The gem's crit comes first, and the sword's att is kept by default from column 2. The result
    // goes onto the hero at the click, so closing the menu afterwards must not hand out a second
    // sword.
    EXPECT_EQ(keys(GameData::equippedItems[0]), (std::vector<std::string>{"crit=2", "att=3"}));
    EXPECT_EQ(heldAmount("Sword"), 0) << "the improved item is worn, not held";
    ui->closeMenu();
    EXPECT_EQ(heldAmount("Sword"), 0);
    EXPECT_EQ(keys(GameData::equippedItems[0]), (std::vector<std::string>{"crit=2", "att=3"}));
}

TEST_F(CraftingTest, ARebuiltUIGivesEveryStackBackOnce) {
    auto herb = hold(ingredient(1, "Herb", {{"hp", 4}}), 4);
    auto held = hold(sword({{"att", 3}}));
    openTab(true);
    put(herb);
    put(held);
    ui->reCreateUI();
    // Exact counts, because a stack lost in the rebuild would give 0 and one returned twice would
    // give 8 herbs or 2 swords.
    EXPECT_EQ(heldAmount("Herb"), 4);
    EXPECT_EQ(heldAmount("Sword"), 1);
    ASSERT_TRUE(ui->crafting());
    EXPECT_FALSE(ui->crafting()->ingredientSlot1->itemIcon);
}

// Every property kind at two efficiencies, brewed and enchanted, against
// ceil(ceil(power x factor x efficiency) x m), m 1 brewing and 0.5 enchanting.
// The eleven potion-efficiency nodes credited as the skill tree does: the panel brews what
// their steps mean (1.95), not what their fractions summed in floating point make.
TEST_F(CraftingTest, EveryEfficiencyNodeBrewsWhatItsStepsMean) {
    testing_game::loadGameTablesOnce();
    for (const char* type : {"potEffX", "potEff", "potEff", "potEff", "potEff", "potEff", "potEff", "potEff", "potEff",
                             "potEff", "potEffX"})
        ASSERT_TRUE(game::SkillCredit::credit(type));
    // Compared exactly, since values are rounded up: hp of power 2 is 2 x 10 x 1.95 = 39, and an
    // efficiency a hair too high would make it 40.
    EXPECT_EQ(GameData::potionEfficiency, 1.95);
    // Makes a fresh item on the table's own data. An unknown name is recorded as a failure and
    // gives an empty reference, which the assert in the loop stops on.
    auto table = [](const char* name) {
        for (const auto& d : ItemData::CRAFTINGS)
            if (d->name.str() == name) return make<Item>(d);
        ADD_FAILURE() << name;
        return Ref<Item>();
    };
    struct Brew {
        const char* ingredient;
        // Zero-based place of the property in the ingredient's column.
        std::size_t property;
        int value;
    };
    for (Brew b : {Brew{"Aloe Extract", 1, 39}, Brew{"White Morels", 0, 78}, Brew{"Bloodstone Shard", 0, 39},
                   Brew{"Dragon Blood", 1, 39}, Brew{"Dragon Tears", 0, 39}}) {
        auto one = table(b.ingredient);
        ASSERT_TRUE(one);
        // Calls the panel directly, without slots or inventory; a null third argument means
        // brewing, and the ingredient under test goes first so that its properties fill column 1.
        panel()->createResults(one, table("White Morels"), nullptr);
        // Stops the test before the index below could run past the column.
        ASSERT_GT(panel()->enchants1.size(), b.property);
        EXPECT_EQ(panel()->enchants1[b.property]->enchantment->value, b.value) << b.ingredient;
    }
}

TEST_F(CraftingTest, PropertyValuesFollowTheirFactors) {
    const std::map<std::string, double> factors = {
        {"att", 1},       {"def", 1},     {"mag", 1},      {"hp", 10},       {"mp", 2},        {"hpregen", 1.6},
        {"mpregen", 0.4}, {"crit", 0.7},  {"drop", 0.4},   {"gold", 1.5},    {"exp", 1},       {"dodge", 0.3},
        {"bleed", 2},     {"lifedrain", 1.5}, {"kill", 1.6}, {"attFire", 2},  {"attIce", 2},    {"attEarth", 2},
        {"attWind", 2},   {"attLight", 2}, {"attDark", 2},  {"defFire", 1.5}, {"defIce", 1.5}, {"defEarth", 1.5},
        {"defWind", 1.5}, {"defDark", 1.5}, {"defLight", 1.5}};
    // A map silently drops a repeated key, so the count shows that no factor was typed twice.
    ASSERT_EQ(factors.size(), 27u);
    auto equipment = sword({});
    for (double efficiency : {1.0, 1.3}) {
        GameData::potionEfficiency = efficiency;
        for (const auto& [key, factor] : factors) {
            // Power 1 covers the low end: dodge is 1 x 0.3 = 0.3, rounded up to 1, and half of
            // that is rounded up to 1 again, so a weak property never comes to 0.
            for (int power : {1, 4, 7}) {
                auto one = ingredient(1, "One", {{key.c_str(), power}});
                auto two = ingredient(2, "Two", {{"att", 1}});
                // For crit at power 7 and efficiency 1.3: 7 x 0.7 x 1.3 = 6.37 gives 7 brewed, and
                // 3.5 gives 4 enchanted. Keep the order of the factors: another order can differ
                // in the last bit, which rounding up may turn into a whole point.
                const int brewed = static_cast<int>(std::ceil(power * factor * efficiency));
                const int enchanted = static_cast<int>(std::ceil(brewed * 0.5));
                panel()->createResults(one, two, nullptr);
                EXPECT_EQ(panel()->enchants1[0]->enchantment->value, brewed) << key << " " << power << " " << efficiency;
                // One ingredient is enough with equipment, while a brew needs two. The entry has
                // its value even where equipment refuses the property, as with hp.
                panel()->createResults(one, nullptr, equipment);
                EXPECT_EQ(panel()->enchants1[0]->enchantment->value, enchanted) << key << " " << power << " " << efficiency;
            }
        }
    }
}

}  // namespace
