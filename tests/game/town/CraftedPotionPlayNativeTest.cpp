// A potion brewed in the real game lives on through restarts. In town the player opens the menu's
// crafting tab, closes its first-time hint, taps Talc (dodge) and Loganite (MP first) into its
// slots and clicks CRAFT POTION twice; the settings tab's Save Game saves. A new start (the
// process's state put back as a new process holds it) loads slot 0 in town: the two potions are in
// the bag as they were brewed (name, the two properties and their values, duration, pictures,
// value). On floor 0 one drunk from the inventory strip restores MP by its MP and starts its dodge
// effect for its duration; Save Game again. A third start, on floor 0, finds the last potion the
// same and the first one's effect still running, and the last potion works too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/ActiveEffect.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/town/CraftingResultDetails.h"
#include "game/town/UICrafting.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/UIButtonPanel.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/ForgeWalk.h"
#include "tests/game/PlayToTown.h"

// Named: the test programs are built a few files to a unit.
namespace crafted_potion_play {

using game::Game;
using game::GameData;
using game::Item;
using game::ItemData;
using testing_game::clickButton;
using testing_game::GameDriver;

// A potion as the bag holds it, in words: every part a save keeps.
std::string described(const runtime::Ref<Item>& item) {
    if (!item) return "none";
    std::ostringstream s;
    s << item->data->name.str() << " id " << item->data->id << " x" << item->amount << " duration " << item->duration
      << " pictures " << item->data->picID << "/" << item->secondaryPicID << " value " << item->data->value
      << (item->artifact ? " artifact" : "");
    for (const auto& e : item->enchantments) s << " " << e->type.str() << "=" << e->value;
    return s.str();
}

runtime::Ref<Item> heldPotion() {
    for (const auto& item : GameData::items)
        if (item->data->id == ItemData::CRAFTED_POTION_ID) return item;
    return nullptr;
}

int heldPotions() {
    int n = 0;
    for (const auto& item : GameData::items)
        if (item->data->id == ItemData::CRAFTED_POTION_ID) n += item->amount;
    return n;
}

int enchantmentValue(const runtime::Ref<Item>& item, const char* type) {
    for (const auto& e : item->enchantments)
        if (e->type == type) return e->value;
    return 0;
}

runtime::Ref<ItemData> craftingNamed(const char* name) {
    for (const auto& d : ItemData::CRAFTINGS)
        if (d->name == name) return d;
    return nullptr;
}

// With the menu open: the settings tab, its Save Game, then Escape closes the menu.
GameDriver& saveAndCloseTheMenu(GameDriver& d) {
    clickButton(d, "the settings tab", [] { return Game::ui->panel()->settingsButton; });
    d.until("the settings tab is shown", [] { return Game::ui->settingsOpen; }, {}, 60).wait(10);
    clickButton(d, "Save Game", [] { return Game::ui->saveButton; });
    d.wait(30);
    return d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !Game::ui->menuOpen && testing_game::heroFree(); });
}

int dodgeBattlesLeft() {
    for (const auto& effect : GameData::activeEffects)
        if (effect->enchantment->type == "dodge") return effect->duration;
    return 0;
}

// A drink of the held potion and what it did.
struct Drink {
    std::string before;  // the potion as the start found it
    int mpBefore = 0, mpAfter = 0, restore = 0;
    int dodgeBefore = 0;  // battles left of a dodge effect already running
    int dodgeDuration = -1, dodgeValue = -1, dodgeWanted = -1, durationWanted = -1;
    int leftAfter = -1;
};

// The menu on the inventory by I; the potion tapped in the strip (chosen, then used); then saved.
GameDriver& drinkAPotion(GameDriver& d, std::shared_ptr<Drink> drink) {
    d.then("the potion as the start found it, and no MP", [drink] {
        auto potion = heldPotion();
        ASSERT_TRUE(potion) << "no crafted potion in the bag";
        drink->before = described(potion);
        drink->restore = enchantmentValue(potion, "mp");
        drink->dodgeWanted = enchantmentValue(potion, "dodge");
        drink->durationWanted = potion->duration;
        ASSERT_GT(GameData::maxMP, drink->restore) << "room for the whole restore";
        GameData::mp = 0;
        drink->mpBefore = GameData::mp;
        drink->dodgeBefore = dodgeBattlesLeft();
    });
    d.tap(SDLK_i).until("the menu shows the inventory", [] { return Game::ui->menuOpen && Game::ui->inventoryOpen; });
    for (const char* tap : {"choose", "use"}) {
        auto at = std::make_shared<framework::Point>(-1, -1);
        d.until(std::string("the potion rests in the strip to ") + tap, [at] {
            auto icon = testing_game::stripIconOf(heldPotion());
            if (!icon) return false;
            const auto now = testing_game::centreOnStage(icon, 48, 48);
            const bool still = now.x == at->x && now.y == at->y;
            *at = now;
            return still && GameDriver::windowsStand();
        });
        d.then(std::string("pointer down to ") + tap, [at] {
            GameDriver::press(static_cast<int>(at->x), static_cast<int>(at->y));
        });
        d.untilLetGo(std::string("pointer up to ") + tap);
        d.wait(40);
    }
    d.then("what the drink did", [drink] {
        drink->mpAfter = GameData::mp;
        for (const auto& effect : GameData::activeEffects)
            if (effect->enchantment->type == "dodge") {
                drink->dodgeDuration = effect->duration;
                drink->dodgeValue = effect->enchantment->value;
            }
        drink->leftAfter = heldPotions();
    });
    return saveAndCloseTheMenu(d);
}

// From the title of a copy of `saved`: slot 0 and its town, until the hero is free.
// From the title of a copy of `saved`: slot 0, in town (its intro, and no first-start hint again)
// or on its floor 0, until the hero is free.
GameDriver& startAgain(GameDriver& d, const std::string& saved, bool inCave) {
    testing_game::playSlotZeroOf(d, saved);
    if (inCave)
        return testing_game::expectWithin(d, "floor 0 of slot 0 is up and the hero free",
                                          [] { return testing_game::onBuiltFloor(0); }, 600);
    return testing_game::expectWithin(d, "the town of slot 0 is up and the hero free", [] {
        return game::G::mapState && !game::G::mapState->titleIntroPlaying && !game::G::mapState->building &&
               testing_game::heroFree();
    }, 600);
}

void expectTheDrinkWorked(const Drink& drink, int potionsLeft, int dodgeBefore, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_GT(drink.restore, 0);
    EXPECT_EQ(drink.mpAfter, drink.mpBefore + drink.restore) << "MP restored by its MP";
    EXPECT_GT(drink.dodgeWanted, 0);
    EXPECT_EQ(drink.dodgeValue, drink.dodgeWanted) << "its dodge runs";
    EXPECT_EQ(drink.dodgeBefore, dodgeBefore);
    EXPECT_EQ(drink.dodgeDuration, dodgeBefore + drink.durationWanted) << "for its duration";
    EXPECT_EQ(drink.leftAfter, potionsLeft);
}

TEST(CraftedPotionPlay, ABrewedPotionIsTheSameAndWorksAfterEachRestart) {
    auto brewed = std::make_shared<std::string>();
    std::string folder;
    {
        GameDriver d("crafted-potion-brew");
        folder = std::getenv("XDG_DATA_HOME");
        testing_game::playToTown(d);
        auto held = std::make_shared<std::vector<runtime::Ref<Item>>>();
        d.then("two Talc and two Loganite in the bag, and the skill tree's longer potions", [held] {
            auto talc = GameData::addItem(runtime::make<Item>(craftingNamed("Talc")), 2);
            auto loganite = GameData::addItem(runtime::make<Item>(craftingNamed("Loganite")), 2);
            ASSERT_TRUE(talc && loganite);
            *held = {talc, loganite};
            // What the potion-duration node gives: a duration a loaded potion cannot have by default.
            GameData::potionDuration = GameData::BASE_POTION_DURATION + 1;
        });
        d.tap(SDLK_ESCAPE).until("the menu is open", [] { return Game::ui->menuOpen; });
        clickButton(d, "the crafting tab", [] { return Game::ui->panel()->craftingButton; });
        d.until("the crafting tab and its first-time hint are shown", [] {
            return Game::ui->craftingOpen && Game::ui->crafting()->get_stage() && Game::ui->messageWinOpen &&
                   testing_game::shownFully(Game::ui->messageWindow);
        });
        clickButton(d, "OK of the crafting hint", [] { return testing_game::firstButtonOf(Game::ui->messageWindow); });
        d.until("the hint has closed", [] { return !Game::ui->messageWinOpen; }).wait(10);
        testing_game::putIntoCraftingSlots(d, held, 2);
        for (int brew = 1; brew <= 2; ++brew) {
            const std::string n = std::to_string(brew);
            d.until("the panel offers potion " + n, [] {
                auto panel = Game::ui->crafting()->resultsDetails;
                return panel->get_visible() && panel->craftText->get_text() == "CRAFT POTION" &&
                       testing_game::shownFully(panel->craftButton);
            });
            clickButton(d, "CRAFT POTION " + n, [] { return Game::ui->crafting()->resultsDetails->craftButton; });
            d.until("potion " + n + " is in the bag", [brew] { return heldPotions() == brew; }, {}, 60).wait(40);
        }
        d.then("the potions as brewed", [brewed] { *brewed = described(heldPotion()); });
        saveAndCloseTheMenu(d);
        ASSERT_EQ(d.play(), "");
    }
    // Both properties (Loganite's first, MP, chosen by default), the longer duration and the
    // pictures of dodge and MP, neither the first of its range: a potion nothing else makes.
    ASSERT_NE(brewed->find("Crafted Potion id 1 x2 duration 2 pictures 53/71 "), std::string::npos) << *brewed;
    ASSERT_NE(brewed->find(" dodge="), std::string::npos) << *brewed;
    ASSERT_NE(brewed->find(" mp="), std::string::npos) << *brewed;

    auto first = std::make_shared<Drink>();
    std::string folderAfterDrink;
    {
        GameDriver d("crafted-potion-restart");
        folderAfterDrink = std::getenv("XDG_DATA_HOME");
        startAgain(d, folder, false);
        // Potions are drunk below the town.
        testing_game::walkToFloorZero(d);
        drinkAPotion(d, first);
        testing_game::gameAnswers(d, "after the first drink");
        ASSERT_EQ(d.play(), "");
    }
    EXPECT_EQ(first->before, *brewed) << "the first restart's bag";
    expectTheDrinkWorked(*first, 1, 0, "the first restart");

    auto second = std::make_shared<Drink>();
    {
        GameDriver d("crafted-potion-restart-again");
        startAgain(d, folderAfterDrink, true);
        drinkAPotion(d, second);
        ASSERT_EQ(d.play(), "");
    }
    std::string lastOne = *brewed;
    lastOne.replace(lastOne.find(" x2 "), 4, " x1 ");
    EXPECT_EQ(second->before, lastOne) << "the second restart's bag";
    // The first drink's effect was saved with its battle left, and the second adds its own.
    expectTheDrinkWorked(*second, 0, first->durationWanted, "the second restart");
}

}  // namespace crafted_potion_play
