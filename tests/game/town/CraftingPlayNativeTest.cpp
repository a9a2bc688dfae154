// The real game, headless, from a fresh save folder: down to floor 0, whose shop has a forge; a
// walk from the cell below it against it and the menu opens on the crafting tab with the
// forge badge; a weapon and an ingredient are tapped in the inventory strip into the slots, the
// craft button is clicked with the pointer, and the save written when the menu closes carries the weapon's new enchantment.
// Apart: the craft button follows the cost shown as the player switches a column, and the forge
// never enchants for more MP than the hero has. The slots shown one after the other: the details
// panel shows an ingredient without the stats and element values of the weapon shown before it.
// HP and MP properties clicked for a weapon: the refusal floats under each and fades, and the craft
// enchants with the property left, using only the ingredient it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/town/UICrafting.h"
#include "game/ui/ItemInventory.h"
#include "game/root/UI.h"
#include "game/town/IngredientSlot.h"
#include "game/town/CraftingResultDetails.h"
#include "game/kit/EnchantmentDetailsWindow.h"
#include "game/ui/UIButtonPanel.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/UIEquipment.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/ForgeWalk.h"
#include "tests/game/PressThrough.h"

using game::Game;
using game::GameData;

namespace {

runtime::Ref<game::ItemData> named(const game::ItemData::List& list, const char* name) {
    for (const auto& d : list)
        if (d->name == name) return d;
    return nullptr;
}

bool hasEnchantment(const runtime::Ref<game::Item>& item, const char* type) {
    return item && std::any_of(item->enchantments.begin(), item->enchantments.end(),
                               [type](const auto& e) { return e->type == type; });
}

std::string slotSave() {
    sys::FileWriter::get().waitFor();
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
        if (e.path().filename() == "GLV2Slot0.sol") {
            std::ifstream in(e.path());
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        }
    return {};
}

struct ForgeSeen {
    bool badge = false;
    int weaponId = -1;
    bool savedBefore = false;
    int mpBefore = 0;
};

}  // namespace

TEST(CraftingPlay, AtTheFloorZeroForgeAWeaponIsEnchantedAndSaved) {
    auto seen = std::make_shared<ForgeSeen>();
    testing_game::GameDriver d("crafting-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::openForgeHintClosed(d, [seen] { seen->badge = Game::ui->crafting()->forgeText->get_visible(); });
    auto held = std::make_shared<std::vector<runtime::Ref<game::Item>>>();
    d.then("a weapon and an ingredient in the bag", [seen, held] {
        auto weapon = GameData::addItem(runtime::make<game::Item>(game::ItemData::WEAPONS.front()));
        auto glass = GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, "Plasma Glass")));
        *held = {weapon, glass};
        seen->weaponId = weapon->data->id;
        seen->savedBefore = slotSave().find("lifedrain") != std::string::npos;
        // A new hero may have less than the 15 MP one new property costs.
        GameData::maxMP = std::max(GameData::maxMP, 15);
        GameData::mp = GameData::maxMP;
        seen->mpBefore = GameData::mp;
        Game::ui->inventory()->updateItems();
    });
    testing_game::putIntoCraftingSlots(d, held, 2);
    d.until("the result panel offers the enchantment", [] {
        return Game::ui->crafting()->resultsDetails->get_visible() &&
               testing_game::shownFully(Game::ui->crafting()->resultsDetails->craftButton);
    });
    testing_game::clickButton(d, "ENCHANT ITEM", [] { return Game::ui->crafting()->resultsDetails->craftButton; });
    d.until("the enchanted weapon is held", [seen] {
        return hasEnchantment(GameData::findHeldItem(nullptr, seen->weaponId), "lifedrain");
    });
    // The settings tab, then the menu closed by Escape (which saves).
    testing_game::clickButton(d, "the settings tab", [] { return Game::ui->panel()->settingsButton; });
    d.until("the settings tab is shown", [] { return Game::ui->settingsOpen; }, {}, 60).wait(10);
    d.tap(SDLK_ESCAPE).until("the menu is closed", [] { return !Game::ui->menuOpen; }, {}, 60).wait(10);
    ASSERT_EQ(d.play(), "");

    EXPECT_TRUE(seen->badge) << "the FORGE badge is up";
    EXPECT_FALSE(Game::ui->atForge) << "cleared when the menu closed";
    EXPECT_FALSE(seen->savedBefore);
    EXPECT_NE(slotSave().find("lifedrain"), std::string::npos) << "the save carries the new enchantment";
    EXPECT_EQ(GameData::mp, seen->mpBefore - 15);
}

namespace {

using Details = runtime::Ref<game::CraftingResultDetails>;

Details resultPanel() { return Game::ui->crafting()->resultsDetails; }

// Column 2's entry of the equipment's own enchantment, or of the ingredient's first property.
runtime::Ref<game::EnchantmentDetailsWindow> secondColumnEntry(bool own) {
    for (const auto& entry : resultPanel()->enchants2)
        if (entry->isExistingEnchantment == own) return entry;
    return nullptr;
}

// A column entry clicked with the pointer at its middle.
testing_game::GameDriver& clickEntry(testing_game::GameDriver& d, const std::string& what, bool own) {
    testing_game::clickPoint(d, what, [own] {
        auto entry = secondColumnEntry(own);
        return entry ? testing_game::centreOnStage(entry, entry->winWidth, entry->winHeight) : framework::Point(-1, -1);
    });
    return d.wait(5);
}

// What the panel shows and the hero has.
struct PanelSeen {
    std::string cost;
    bool enabled = false;
    int mp = 0;
    bool operator==(const PanelSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PanelSeen& s) {
    return out << "{" << s.cost << ", " << (s.enabled ? "enabled" : "disabled") << ", MP " << s.mp << "}";
}

PanelSeen panelNow() {
    return {resultPanel()->mpCostText->get_text().str(), !resultPanel()->craftButton->disabled, GameData::mp};
}

std::vector<std::string> enchantmentTypes(const runtime::Ref<game::Item>& item) {
    std::vector<std::string> types;
    if (item)
        for (const auto& e : item->enchantments) types.push_back(e->type.str());
    return types;
}

}  // namespace

namespace {

using Entry = runtime::Ref<game::EnchantmentDetailsWindow>;

// What a column of the result panel shows: each entry's property and figure.
std::vector<std::string> figuresOf(const std::vector<Entry>& column) {
    std::vector<std::string> shown;
    for (const auto& entry : column) shown.push_back(entry->enchantment->type.str() + " " + entry->valueText->get_text().str());
    return shown;
}

std::vector<std::string> sortedEnchantments(const runtime::Ref<game::Item>& item) {
    std::vector<std::string> out;
    if (item)
        for (const auto& e : item->enchantments) out.push_back(e->type.str() + " " + std::to_string(e->value));
    std::sort(out.begin(), out.end());
    return out;
}

// The enchantments of every crafted potion in the bag.
std::vector<std::vector<std::string>> craftedPotions() {
    std::vector<std::vector<std::string>> out;
    for (const auto& item : GameData::items)
        if (item->data->id == game::ItemData::CRAFTED_POTION_ID) out.push_back(sortedEnchantments(item));
    return out;
}

testing_game::GameDriver& clickEntryOf(testing_game::GameDriver& d, const std::string& what, std::function<Entry()> pick) {
    testing_game::clickPoint(d, what, [pick] {
        auto entry = pick();
        return entry ? testing_game::centreOnStage(entry, entry->winWidth, entry->winHeight) : framework::Point(-1, -1);
    });
    return d.wait(5);
}

Entry entryOfType(const std::vector<Entry>& column, const char* type) {
    for (const auto& entry : column)
        if (entry->enchantment->type == type) return entry;
    return nullptr;
}

}  // namespace

// At the floor-0 forge with a weapon worn: the equipment tab, the weapon's slot clicked, its
// ENCHANT button clicked as it stands; the weapon leaves the hero for the forge's equipment slot
// (in neither the bag nor the hero's hands), a Chunk of Amber goes in, its Fire Defense is chosen
// (3 on equipment: half of 5, rounded up) and ENCHANT ITEM puts the weapon back on with it. The
// same way again, the menu closed without a craft puts it back on as it was. Then potions brewed
// at the same forge show and carry the potion figures: every property scaled by its factor and
// rounded up, HP Restore ten times its power.
TEST(CraftingPlay, AWornPieceGoesToTheForgeByItsEnchantButtonAndPotionsCarryTheirFigures) {
    struct Brew {
        const char* first;
        const char* second;
        std::vector<std::string> column1, column2, potion;
    };
    const std::vector<Brew> brews = {
        {"Chunk of Amber", "White Morels", {"exp 1%", "defFire 5"}, {"hp 40"}, {"exp 1", "hp 40"}},
        {"Fractal Cabbage", "Orb of Zot", {"mpregen 2"}, {"lifedrain 12", "crit 6%"}, {"lifedrain 12", "mpregen 2"}},
        {"Bloodstone Shard", "Geode", {"bleed 20"}, {"def 4", "mag 1"}, {"bleed 20", "def 4"}},
    };
    struct Seen {
        int weaponId = -1;
        bool buttonBeforeClick = true, buttonShown = false;
        bool offTheHero = false, inTheBag = true, inTheForgeSlot = false;
        std::vector<std::string> equipmentColumn, worn, wornAfterClose;
        bool heldAfterCraft = true, heldAfterClose = true;
        int mp = -1;
        std::vector<std::vector<std::string>> columns1, columns2, potions;
    };
    auto seen = std::make_shared<Seen>();
    testing_game::GameDriver d("crafting-play-worn");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::openForgeHintClosed(d);
    auto amber = std::make_shared<std::vector<runtime::Ref<game::Item>>>();
    d.then("a weapon worn, the brews' ingredients and 20 MP", [seen, amber, &brews] {
        auto weapon = runtime::make<game::Item>(game::ItemData::WEAPONS.front());
        GameData::equipItem(weapon, game::EquipmentSlot::SLOT_WEAPON, false, false);
        seen->weaponId = weapon->data->id;
        for (const Brew& b : brews)
            for (const char* name : {b.first, b.second})
                GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, name)));
        // One more Amber, for the enchant.
        *amber = {GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, "Chunk of Amber")))};
        GameData::maxMP = std::max(GameData::maxMP, 20);
        GameData::mp = 20;
        Game::ui->inventory()->updateItems();
    });
    auto weaponSlot = [] { return Game::ui->equipment()->weaponSlot; };
    auto openTheWeaponsEnchant = [&d, seen, weaponSlot](bool first) {
        testing_game::clickButton(d, "the equipment tab", [] { return Game::ui->panel()->equipmentButton; });
        d.until("the equipment tab is shown", [] { return Game::ui->equipmentOpen && testing_game::GameDriver::windowsStand(); }, {}, 120);
        if (first)
            d.then("the ENCHANT button before the slot's click", [seen, weaponSlot] {
                seen->buttonBeforeClick = weaponSlot()->enchantButton->get_visible();
            });
        testing_game::clickPoint(d, "the worn weapon's slot", [weaponSlot] {
            return testing_game::centreOnStage(weaponSlot(), game::C::ITEM_SIZE, game::C::ITEM_SIZE);
        });
        d.until("the ENCHANT button stands above the slot", [weaponSlot] {
            const auto& b = weaponSlot()->enchantButton;
            return testing_game::shownFully(b) && b->get_y() == -27;
        }, [seen] { seen->buttonShown = true; }, 60);
        testing_game::clickButton(d, "ENCHANT", [weaponSlot] { return weaponSlot()->enchantButton; });
        d.until("the crafting tab holds the weapon", [seen] {
            auto crafting = Game::ui->crafting();
            return Game::ui->craftingOpen && crafting->equipmentSlot->item() &&
                   crafting->equipmentSlot->item()->data->id == seen->weaponId;
        }, [seen] {
            seen->offTheHero = !GameData::equippedItems[game::EquipmentSlot::SLOT_WEAPON];
            seen->inTheBag = GameData::findHeldItem(nullptr, seen->weaponId) != nullptr;
            seen->inTheForgeSlot = true;
        }, 60);
    };
    openTheWeaponsEnchant(true);
    testing_game::putIntoCraftingSlots(d, amber, 1);
    d.until("the result panel offers the Amber's properties", [] {
        return resultPanel()->get_visible() && resultPanel()->equipment && resultPanel()->enchants1.size() == 2 &&
               testing_game::onStage(resultPanel()->craftButton);
    }, [seen] { seen->equipmentColumn = figuresOf(resultPanel()->enchants1); });
    clickEntryOf(d, "the Amber's Fire Defense", [] { return entryOfType(resultPanel()->enchants1, "defFire"); });
    testing_game::clickButton(d, "ENCHANT ITEM", [] { return resultPanel()->craftButton; });
    d.until("the weapon is worn again, enchanted", [] {
        return !sortedEnchantments(GameData::equippedItems[game::EquipmentSlot::SLOT_WEAPON]).empty();
    }, [seen] {
        seen->worn = sortedEnchantments(GameData::equippedItems[game::EquipmentSlot::SLOT_WEAPON]);
        seen->heldAfterCraft = GameData::findHeldItem(nullptr, seen->weaponId) != nullptr;
        seen->mp = GameData::mp;
    }, 60);
    d.wait(30);
    // Once more, left at the forge without a craft: closing the menu puts it back on.
    openTheWeaponsEnchant(false);
    d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !Game::ui->menuOpen; }, [seen] {
        seen->wornAfterClose = sortedEnchantments(GameData::equippedItems[game::EquipmentSlot::SLOT_WEAPON]);
        seen->heldAfterClose = GameData::findHeldItem(nullptr, seen->weaponId) != nullptr;
    });
    testing_game::gameAnswers(d, "after the enchant");
    // The forge again, for the brews.
    testing_game::walkToForge(d);
    d.until("the crafting tab stands", [] { return testing_game::GameDriver::windowsStand(); }, {}, 120);
    for (const Brew& b : brews) {
        auto pair = std::make_shared<std::vector<runtime::Ref<game::Item>>>();
        d.then(std::string("the brew of ") + b.first, [pair, &b] {
            for (const char* name : {b.first, b.second})
                pair->push_back(GameData::findHeldItem(nullptr, named(game::ItemData::CRAFTINGS, name)->id));
        });
        testing_game::putIntoCraftingSlots(d, pair, 2);
        d.until(std::string("the panel offers the potion of ") + b.first, [&b] {
            return resultPanel()->get_visible() && !resultPanel()->equipment &&
                   resultPanel()->enchants1.size() == b.column1.size() &&
                   resultPanel()->enchants2.size() == b.column2.size() && testing_game::onStage(resultPanel()->craftButton);
        }, [seen] {
            seen->columns1.push_back(figuresOf(resultPanel()->enchants1));
            seen->columns2.push_back(figuresOf(resultPanel()->enchants2));
        }, 120);
        auto before = std::make_shared<std::size_t>(0);
        d.then("the potions held", [before] { *before = craftedPotions().size(); });
        testing_game::clickButton(d, "CRAFT POTION", [] { return resultPanel()->craftButton; });
        d.until("a new potion is held", [before] { return craftedPotions().size() > *before; }, [seen, before] {
            seen->potions.push_back(craftedPotions().back());
        }, 60);
        d.wait(30);
    }
    d.tap(SDLK_ESCAPE).until("the menu has closed after the brews", [] { return !Game::ui->menuOpen; });
    testing_game::gameAnswers(d, "after the brews");
    ASSERT_EQ(d.play(), "");

    EXPECT_FALSE(seen->buttonBeforeClick) << "no ENCHANT button before the slot is chosen";
    EXPECT_TRUE(seen->buttonShown);
    EXPECT_TRUE(seen->offTheHero && seen->inTheForgeSlot) << "the weapon went from the hero to the forge";
    EXPECT_FALSE(seen->inTheBag) << "not into the bag on the way";
    EXPECT_EQ(seen->equipmentColumn, (std::vector<std::string>{"exp 1%", "defFire 3"})) << "halved for equipment, rounded up";
    EXPECT_EQ(seen->worn, std::vector<std::string>{"defFire 3"});
    EXPECT_FALSE(seen->heldAfterCraft) << "the improved weapon is worn, not held";
    EXPECT_EQ(seen->mp, 5);
    EXPECT_EQ(seen->wornAfterClose, std::vector<std::string>{"defFire 3"}) << "closing put it back on";
    EXPECT_FALSE(seen->heldAfterClose);
    ASSERT_EQ(seen->potions.size(), brews.size());
    for (std::size_t i = 0; i < brews.size(); ++i) {
        SCOPED_TRACE(brews[i].first);
        EXPECT_EQ(seen->columns1[i], brews[i].column1);
        EXPECT_EQ(seen->columns2[i], brews[i].column2);
        EXPECT_EQ(seen->potions[i], brews[i].potion);
    }
}

// With 20 MP, a weapon with an enchantment of its own and two ingredients: both new properties
// chosen cost 30 and the button is disabled; column 2 switched to the weapon's own enchantment
// costs 15 and enables it; switched back, 30 and disabled again, and ENCHANT ITEM floats "Not
// enough MP!" and enchants nothing. Switched to the own enchantment once more, ENCHANT ITEM
// enchants for the 15 shown. The game then answers on the floor.
TEST(CraftingPlay, TheForgeEnchantsOnlyWhileTheMPCoverTheCostShown) {
    struct Seen {
        std::vector<std::pair<std::string, PanelSeen>> steps;
        int weaponId = -1;
        bool refused = false;
        std::vector<std::string> weaponAfterRefusal, enchanted;
    };
    auto seen = std::make_shared<Seen>();
    auto note = [seen](const std::string& step) {
        return [seen, step] { seen->steps.push_back({step, panelNow()}); };
    };
    testing_game::GameDriver d("crafting-play-cost");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::openForgeHintClosed(d);
    auto held = std::make_shared<std::vector<runtime::Ref<game::Item>>>();
    d.then("a weapon with an enchantment of its own, two ingredients and 20 MP", [seen, held] {
        auto sword = runtime::make<game::Item>(game::ItemData::WEAPONS.front());
        sword->enchantments.push_back(runtime::make<game::Enchantment>("def", 3));
        sword->createEffectiveData();
        auto weapon = GameData::addItem(sword);
        auto glass = GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, "Plasma Glass")));
        auto bauxite = GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, "Bauxite")));
        *held = {weapon, glass, bauxite};
        seen->weaponId = weapon->data->id;
        GameData::maxMP = std::max(GameData::maxMP, 20);
        GameData::mp = 20;
        Game::ui->inventory()->updateItems();
    });
    testing_game::putIntoCraftingSlots(d, held, 3);
    d.until("the result panel offers the enchantment",
            [] {
                return resultPanel()->get_visible() && resultPanel()->equipment && resultPanel()->enchants2.size() == 3 &&
                       testing_game::onStage(resultPanel()->craftButton);
            },
            note("two new properties"));
    clickEntry(d, "column 2's own enchantment", true).then("note", note("column 2 on the own enchantment"));
    clickEntry(d, "column 2's new property", false).then("note", note("column 2 back on the new property"));
    testing_game::clickButton(d, "ENCHANT ITEM at cost 30", [] { return resultPanel()->craftButton; });
    d.wait(10).then("what the refused click did", [seen] {
        auto shown = game::G::mapState->sharedText(GameData::notEnoughMPText);
        seen->refused = shown && shown->get_parent().get() == resultPanel().get();
        seen->weaponAfterRefusal = enchantmentTypes(Game::ui->crafting()->equipmentSlot->item());
        seen->steps.push_back({"after ENCHANT ITEM at cost 30", panelNow()});
    });
    clickEntry(d, "column 2's own enchantment again", true).then("note", note("column 2 on the own enchantment again"));
    testing_game::clickButton(d, "ENCHANT ITEM at cost 15", [] { return resultPanel()->craftButton; });
    d.until("the weapon is enchanted", [seen] {
        auto weapon = GameData::findHeldItem(nullptr, seen->weaponId);
        if (!hasEnchantment(weapon, "lifedrain")) return false;
        seen->enchanted = enchantmentTypes(weapon);
        seen->steps.push_back({"after ENCHANT ITEM at cost 15", {"", false, GameData::mp}});
        return true;
    });
    d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !Game::ui->menuOpen; });
    testing_game::gameAnswers(d, "after the forge");
    ASSERT_EQ(d.play(), "");

    using Step = std::pair<std::string, PanelSeen>;
    EXPECT_EQ(seen->steps, (std::vector<Step>{
                               {"two new properties", {"Cost: 30", false, 20}},
                               {"column 2 on the own enchantment", {"Cost: 15", true, 20}},
                               {"column 2 back on the new property", {"Cost: 30", false, 20}},
                               {"after ENCHANT ITEM at cost 30", {"Cost: 30", false, 20}},
                               {"column 2 on the own enchantment again", {"Cost: 15", true, 20}},
                               {"after ENCHANT ITEM at cost 15", {"", false, 5}},
                           }));
    EXPECT_TRUE(seen->refused) << "\"Not enough MP!\" floats over the button";
    EXPECT_EQ(seen->weaponAfterRefusal, std::vector<std::string>{"def"});
    EXPECT_EQ(seen->enchanted, (std::vector<std::string>{"lifedrain", "def"}));
}

// The weapon in the equipment slot, then the ingredient in the first slot, each clicked with the
// pointer (nothing chosen in the strip): the panel shows each item's own parts only.
TEST(CraftingPlay, AnIngredientShownAfterTheWeaponKeepsNoneOfItsStats) {
    struct Shown {
        std::string item, attack, defense;
        int elementIcons = 0, craftRows = 0;
    };
    auto shown = std::make_shared<std::vector<Shown>>();
    testing_game::GameDriver d("crafting-details-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::openForgeHintClosed(d);
    auto held = std::make_shared<std::vector<runtime::Ref<game::Item>>>();
    d.then("a weapon with fire attack and an ingredient in the bag", [held] {
        auto weapon = runtime::make<game::Item>(game::ItemData::WEAPONS.front());
        weapon->enchantments.push_back(runtime::make<game::Enchantment>(game::Enchantment::FIRE_ATTACK, 5));
        weapon->createEffectiveData();
        *held = {GameData::addItem(weapon),
                 GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, "Plasma Glass")))};
        Game::ui->inventory()->updateItems();
    });
    testing_game::putIntoCraftingSlots(d, held, 2);
    for (auto [what, slot] : {std::pair{"the equipment slot", &game::UICrafting::equipmentSlot},
                              std::pair{"the first ingredient slot", &game::UICrafting::ingredientSlot1}}) {
        testing_game::clickPoint(d, what, [slot = slot] {
            return testing_game::centreOnStage((*Game::ui->crafting()).*slot, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
        });
        d.wait(5).then(std::string("what the panel shows after ") + what, [shown] {
            const auto& p = Game::ui->crafting()->itemDetails;
            Shown s{p->item ? p->item->data->name.str() : "", p->attackText->text.str(), p->defenseText->text.str()};
            for (const auto& icon : p->attIcons) s.elementIcons += icon->get_visible();
            for (const auto& icon : p->defIcons) s.elementIcons += icon->get_visible();
            for (const auto& row : p->craftProps) s.craftRows += row->get_visible();
            shown->push_back(s);
        });
    }
    d.tap(SDLK_ESCAPE).until("Escape closes the crafting tab", [] { return !Game::ui->menuOpen; }, {}, 120);
    testing_game::menuOpensAndShows(d, "after the forge");
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(shown->size(), 2u);
    const Shown& weapon = (*shown)[0];
    EXPECT_EQ(weapon.item, game::ItemData::WEAPONS.front()->name.str());
    EXPECT_NE(weapon.attack, "") << "the weapon's attack";
    EXPECT_EQ(weapon.elementIcons, 1) << "its fire attack";
    const Shown& ingredient = (*shown)[1];
    EXPECT_EQ(ingredient.item, "Plasma Glass");
    EXPECT_GT(ingredient.craftRows, 0);
    EXPECT_EQ(ingredient.attack, "") << "the weapon's attack is gone";
    EXPECT_EQ(ingredient.defense, "");
    EXPECT_EQ(ingredient.elementIcons, 0) << "the weapon's element icons are gone";
}

namespace {

// What a click on a refused entry showed: the refusal's text, where it stands, and the choices
// the panel kept.
struct Refusal {
    std::string text;
    bool onTheOverLayer = false;
    double x = 0, y = 0, alpha = 0;
    bool kept = false;
};

int heldNamed(const char* name) {
    int n = 0;
    for (const auto& item : GameData::items)
        if (item->data->name == name) n += item->amount;
    return n;
}

// The UI root's own text that reads `text`, shown.
bool floatsOnTheRoot(const std::string& text) {
    for (int i = 0; i < Game::ui->get_numChildren(); ++i)
        if (auto t = Game::ui->getChildAt(i).cast<game::TextSprite>(); t && t->get_text().str() == text && t->get_visible())
            return true;
    return false;
}

}  // namespace

// A weapon, White Morels (HP alone) and Loganite (MP and attack) at the forge with 20 MP: Morels'
// HP entry and Loganite's MP entry are refused; a click on each floats "HP/MP enchantments for
// potions only!" under it, the second click moving it to the second column, 100 pixels right,
// and in 5 seconds it sinks 10 pixels and fades out; the choices stay (attack alone, cost 15).
// ENCHANT ITEM then says "Item Enchanted!", takes 15 MP and gives the weapon the attack property
// alone; Loganite is used up, the Morels stay in their slot and go back to the bag when Escape
// closes the menu. The game then answers on the floor.
TEST(CraftingPlay, HPAndMPPropertiesAreRefusedForAWeaponWithTheirTextAndTheRestEnchants) {
    struct Seen {
        int weaponId = -1;
        std::vector<Refusal> refusals;
        double faded = -1, sunk = 0;
        std::string cost;
        bool enchantedSaid = false;
        int mp = -1;
        std::vector<std::string> enchanted;
        int morelsInSlot = -1;
        bool loganiteSlotEmpty = false, equipmentSlotEmpty = false, panelHidden = false;
        int morelsHeld = -1, loganiteHeld = -1;
    };
    auto seen = std::make_shared<Seen>();
    testing_game::GameDriver d("crafting-play-refused");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::openForgeHintClosed(d);
    auto held = std::make_shared<std::vector<runtime::Ref<game::Item>>>();
    d.then("a weapon, two White Morels, a Loganite and 20 MP", [seen, held] {
        auto weapon = GameData::addItem(runtime::make<game::Item>(game::ItemData::WEAPONS.front()));
        auto morels = GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, "White Morels")), 2);
        auto loganite = GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, "Loganite")));
        *held = {weapon, morels, loganite};
        seen->weaponId = weapon->data->id;
        GameData::maxMP = std::max(GameData::maxMP, 20);
        GameData::mp = 20;
        Game::ui->inventory()->updateItems();
    });
    testing_game::putIntoCraftingSlots(d, held, 3);
    d.until("the result panel offers the enchantment", [] {
        return resultPanel()->get_visible() && resultPanel()->equipment && resultPanel()->enchants1.size() == 1 &&
               resultPanel()->enchants2.size() == 2 && testing_game::onStage(resultPanel()->craftButton);
    });
    using Pick = runtime::Ref<game::EnchantmentDetailsWindow> (*)();
    const std::pair<const char*, Pick> refused[] = {
        {"the Morels' HP", [] { return resultPanel()->enchants1[0]; }},
        {"Loganite's MP", [] { return resultPanel()->enchants2[0]; }},
    };
    for (const auto& [what, pick] : refused) {
        testing_game::clickPoint(d, what, [pick = pick] {
            auto entry = pick();
            return testing_game::centreOnStage(entry, entry->winWidth, entry->winHeight);
        });
        d.wait(2).then(std::string("the refusal of ") + what, [seen, pick = pick] {
            const auto& t = resultPanel()->cantEnchantItemsText;
            const auto& p = resultPanel();
            seen->refusals.push_back({t->get_text().str(), t->get_parent().get() == Game::ui->overLayer.get() && t->get_visible(),
                                      t->get_x(), t->get_y(), t->get_alpha(),
                                      !p->selectedEnchant1 && p->selectedEnchant2.get() == p->enchants2[1].get() &&
                                          p->enchants2[1]->enchantment->type == "att" && pick()->disabled});
            seen->cost = p->mpCostText->get_text().str();
        });
    }
    d.wait(300).then("the refusal after 5 seconds", [seen] {
        const auto& t = resultPanel()->cantEnchantItemsText;
        seen->faded = t->get_alpha();
        seen->sunk = t->get_y() - seen->refusals.back().y;
    });
    testing_game::clickButton(d, "ENCHANT ITEM", [] { return resultPanel()->craftButton; });
    d.until("the weapon is enchanted", [seen] {
        auto weapon = GameData::findHeldItem(nullptr, seen->weaponId);
        return weapon && !weapon->enchantments.empty();
    }, [seen] {
        auto crafting = Game::ui->crafting();
        seen->enchantedSaid = floatsOnTheRoot("Item Enchanted!");
        seen->mp = GameData::mp;
        seen->enchanted = enchantmentTypes(GameData::findHeldItem(nullptr, seen->weaponId));
        seen->morelsInSlot = crafting->ingredientSlot1->item() ? crafting->ingredientSlot1->item()->amount : 0;
        seen->loganiteSlotEmpty = !crafting->ingredientSlot2->item();
        seen->equipmentSlotEmpty = !crafting->equipmentSlot->item();
        seen->panelHidden = !resultPanel()->get_visible();
    }, 60);
    d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !Game::ui->menuOpen; }, [seen] {
        seen->morelsHeld = heldNamed("White Morels");
        seen->loganiteHeld = heldNamed("Loganite");
    });
    testing_game::gameAnswers(d, "after the refused properties");
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(seen->refusals.size(), 2u);
    for (const Refusal& r : seen->refusals) {
        EXPECT_EQ(r.text, "HP/MP enchantments for potions only!");
        EXPECT_TRUE(r.onTheOverLayer) << "shown over everything";
        EXPECT_GT(r.alpha, 0.95) << "at full strength when it comes";
        EXPECT_TRUE(r.kept) << "the refused entry stays out, attack stays chosen";
    }
    EXPECT_EQ(seen->refusals[1].x - seen->refusals[0].x, 100) << "moved to the second column";
    EXPECT_NEAR(seen->refusals[1].y, seen->refusals[0].y, 0.5) << "both entries head their column";
    EXPECT_EQ(seen->cost, "Cost: 15");
    EXPECT_EQ(seen->faded, 0) << "gone after 5 seconds";
    EXPECT_NEAR(seen->sunk, 10, 0.5);
    EXPECT_TRUE(seen->enchantedSaid) << "\"Item Enchanted!\" floats";
    EXPECT_EQ(seen->mp, 5);
    EXPECT_EQ(seen->enchanted, std::vector<std::string>{"att"});
    EXPECT_TRUE(seen->equipmentSlotEmpty);
    EXPECT_TRUE(seen->loganiteSlotEmpty) << "its one piece is used";
    EXPECT_EQ(seen->morelsInSlot, 2) << "nothing of the Morels is used";
    EXPECT_TRUE(seen->panelHidden) << "one slot filled is no craft";
    EXPECT_EQ(seen->morelsHeld, 2) << "back in the bag";
    EXPECT_EQ(seen->loganiteHeld, 0);
}
