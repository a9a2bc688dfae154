// The hotkey bar in the real game, pressed by its number keys (native key events through the map's
// key handling) and by clicks on its slots: a weapon swapped and swapped back, the last potion
// emptying its slot, an attack spell queued and cast as a battle begun by walking into a monster
// starts, that battle's greyed slots ignoring their keys and clicks while a potion is drunk, and
// every slot usable again once the battle is won; the transmute spell's key, its window and a
// sword tapped twice in the strip; and a French keyboard's number row, AZERTY chosen in the
// settings, using its slots while its letters still go by their symbols.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/Battle.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/floor/Monster.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/UseSpecialWindow.h"
#include "game/town/UISettingsDetails.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/ItemTab.h"
#include "game/kit/ItemDetails.h"
#include "game/kit/ItemScroller.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/ForgeWalk.h"
#include "tests/game/PressThrough.h"

using game::G;
using game::GameData;
using game::Item;
using game::ItemData;
using testing_game::GameDriver;
using runtime::Ref;

namespace {

// Items of the shipped tables: two blades, two potions, the fire spell and the pickaxe.
constexpr int KNIFE = 1005, SWORD = 1010, SMALL_POTION = 5, POTION = 10, FIRE = 10005, PICKAXE = 200;
// The transmutation spell and its price in MP.
constexpr int TRANSMUTE = 10045, TRANSMUTE_PRICE = 25;
// A monster of the deep floors, far too tough for one blow.
constexpr int TOUGH_MONSTER = 4000;

game::HotkeyWindow& bar() { return *game::Game::ui->hotkeys.cast<game::HotkeyWindow>(); }
Ref<Item> inSlot(int i) { return bar().slots[static_cast<std::size_t>(i)]->item(); }
Ref<Item> worn() { return GameData::equippedItems[0]; }
int wornId() { return worn() ? worn()->data->id : -1; }

// What the play holds on to between its steps.
struct Hotkeys {
    Ref<Item> smallPotions, potions, pickaxe, fire;
    Ref<game::Monster> monster;
    testing_game::Beside at;
    int hp = 0, mp = 0;
};

// Whether a text rises over the hero that reads `text`.
bool overTheHero(const std::string& text) {
    const auto& hero = G::mapState->hero;
    for (int i = 0; i < hero->get_numChildren(); ++i)
        if (auto t = hero->getChildAt(i).cast<game::TextSprite>())
            if (t->get_text().str() == text) return true;
    return false;
}

// A player's click on the middle of slot i of the bar.
GameDriver& clickSlot(GameDriver& d, int i) {
    return testing_game::clickPoint(d, "slot " + std::to_string(i), [i] {
        return testing_game::centreOnStage(bar().slots[static_cast<std::size_t>(i)], game::C::ITEM_SIZE,
                                           game::C::ITEM_SIZE);
    });
}

// The swords held, artifacts or not.
int swordsHeld(bool artifact) {
    int n = 0;
    for (const auto& it : GameData::items)
        if (it->data->id == SWORD && it->artifact == artifact) n += it->amount;
    return n;
}

// A player's tap on the middle of the plain sword's icon in the inventory's strip.
GameDriver& tapTheSword(GameDriver& d, const std::string& what) {
    return testing_game::clickPoint(d, what, [] {
        for (const auto& entry : game::Game::ui->inventory()->itemScroller->currentItems)
            if (auto icon = entry.cast<game::ItemIcon>())
                if (icon->item->data->id == SWORD && !icon->item->artifact)
                    return testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
        ADD_FAILURE() << "no plain sword in the strip";
        return framework::Point();
    });
}

// A number key tapped, then a few frames for the map to act on it.
GameDriver& key(GameDriver& d, testing_game::NativeKey k) { return d.tap(k).wait(3); }

// A key tapped with Shift held, as a player types a digit on a French keyboard's number row.
GameDriver& shiftedKey(GameDriver& d, testing_game::NativeKey k) {
    const testing_game::NativeKey shift{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT};
    d.then("press Shift", [shift] { GameDriver::sendKey(shift, true); });
    key(d, k.shifted());
    return d.then("release Shift", [shift] { GameDriver::sendKey(shift, false); }).wait(3);
}

// The AZERTY letter that walks the way an arrow does.
testing_game::NativeKey azertyLetterFor(SDL_Keycode arrow) {
    using testing_game::Azerty;
    return arrow == SDLK_UP ? Azerty::Z : arrow == SDLK_LEFT ? Azerty::Q : arrow == SDLK_DOWN ? Azerty::S : Azerty::D;
}

// One step by an AZERTY letter, as a French keyboard gives it, onto a free cell beside the hero.
GameDriver& stepByAzertyLetter(GameDriver& d, const std::string& what) {
    auto to = std::make_shared<testing_game::Beside>();
    d.until("the hero is free for a step " + what, testing_game::heroFree, [to] {
        *to = testing_game::freeBesideHero();
        ASSERT_TRUE(to->tile) << "a free cell beside the hero";
        GameDriver::sendKey(azertyLetterFor(to->key), true);
    });
    return d
        .until("the letter walks the hero onto it " + what,
               [to] {
                   const auto& hero = G::mapState->hero;
                   return !to->tile || (hero->lev_x == to->tile->lev_x && hero->lev_y == to->tile->lev_y);
               },
               [to] { GameDriver::sendKey(azertyLetterFor(to->key), false); }, 120)
        .until("the step ends " + what, testing_game::heroFree);
}

}  // namespace

TEST(HotkeyPlay, NumberKeysAndClicksUseTheSlotsAndABattleByWalkingGreysTheOnesItCannotUse) {
    auto h = std::make_shared<Hotkeys>();
    GameDriver d("hotkey-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [h] {
        testing_game::makeHeroStrong();
        GameData::magic = 0;
        GameData::hp = GameData::maxHP / 2;
        auto give = [](int id, int n) {
            return GameData::addItem(runtime::make<Item>(ItemData::findDataWithID(id)), n);
        };
        GameData::equipItem(give(KNIFE, 1), 0, false);
        auto sword = give(SWORD, 1);
        h->smallPotions = give(SMALL_POTION, 2);
        h->potions = give(POTION, 3);
        h->pickaxe = give(PICKAXE, 1);
        h->fire = give(FIRE, 1);
        // The bar as the editor would leave it: keys 2, 4, 5, 6 and 7.
        for (auto& slot : bar().slots) slot->setItem(nullptr);
        bar().slots[1]->setItem(sword);
        bar().slots[3]->setItem(h->smallPotions);
        bar().slots[4]->setItem(h->fire);
        bar().slots[5]->setItem(h->pickaxe);
        bar().slots[6]->setItem(h->potions);
    });

    // A weapon's key wears it, names it over the hero and leaves the worn one in the slot.
    key(d, SDLK_2).then("the sword is worn", [h] {
        EXPECT_EQ(wornId(), SWORD);
        ASSERT_TRUE(inSlot(1));
        EXPECT_EQ(inSlot(1)->data->id, KNIFE) << "the slot holds what was worn";
        EXPECT_TRUE(overTheHero("Rusty Iron Sword equipped"));
    });
    key(d, SDLK_2).then("a second press swaps back", [] {
        EXPECT_EQ(wornId(), KNIFE);
        ASSERT_TRUE(inSlot(1));
        EXPECT_EQ(inSlot(1)->data->id, SWORD);
    });

    // The last potion empties its slot on the same press; the empty slot does nothing.
    d.then("hurt", [h] { h->hp = GameData::hp; });
    key(d, SDLK_4).then("one potion drunk", [h] {
        EXPECT_GT(GameData::hp, h->hp);
        EXPECT_EQ(h->smallPotions->amount, 1);
        EXPECT_EQ(inSlot(3).get(), h->smallPotions.get());
        h->hp = GameData::hp;
    });
    key(d, SDLK_4).then("the last drunk empties its slot", [h] {
        EXPECT_GT(GameData::hp, h->hp);
        EXPECT_EQ(inSlot(3).get(), nullptr);
        EXPECT_EQ(bar().slots[3]->numLabel->get_alpha(), 0.5);
        h->hp = GameData::hp;
    });
    key(d, SDLK_4).then("an empty slot does nothing", [h] { EXPECT_EQ(GameData::hp, h->hp); });

    // An attack spell's key queues it without MP, a second press cancels, a third queues again.
    d.then("MP in hand", [h] { h->mp = GameData::mp; });
    key(d, SDLK_5).then("queued", [h] {
        EXPECT_EQ(bar().queuedMagicSlot.get(), bar().slots[4].get());
        EXPECT_EQ(bar().magicQueueSprite->get_parent().get(), bar().slots[4].get());
        EXPECT_EQ(GameData::mp, h->mp) << "queueing spends nothing";
    });
    key(d, SDLK_5).then("cancelled", [] {
        EXPECT_EQ(bar().queuedMagicSlot.get(), nullptr);
        EXPECT_EQ(bar().magicQueueSprite->get_parent().get(), nullptr);
    });
    key(d, SDLK_5).then("queued again", [] { EXPECT_EQ(bar().queuedMagicSlot.get(), bar().slots[4].get()); });

    // A battle begun by walking into a monster: the queued spell is cast, the blades' and the
    // pickaxe's slots grey out, and the hero's blows are too weak to end it yet.
    d.until("the hero is free for a battle", testing_game::heroFree, [h] {
        h->at = testing_game::freeBesideHero();
        ASSERT_TRUE(h->at.tile) << "a free cell beside the hero";
        h->monster = runtime::make<game::Monster>(h->at.tile, TOUGH_MONSTER);
        h->at.tile->tObj = h->monster;
        G::mapState->mapData->tileObjects.push_back(h->monster);
        G::mapState->addToObjectRow(h->at.tile->lev_y, h->monster);
        GameData::attack = 1;
        GameDriver::sendKey(h->at.key, true);
    });
    d.until("the hero walks into the monster", [] { return G::mapState->inBattle; },
            [h] {
                GameDriver::sendKey(h->at.key, false);
                EXPECT_EQ(GameData::mp, h->mp - h->fire->data->mpUse) << "the queued spell is cast";
                EXPECT_EQ(bar().queuedMagicSlot.get(), nullptr);
                for (int i : {1, 5}) {
                    EXPECT_TRUE(bar().slots[static_cast<std::size_t>(i)]->disabled) << i;
                    EXPECT_EQ(bar().slots[static_cast<std::size_t>(i)]->get_alpha(), 0.5) << i;
                }
                for (int i : {4, 6}) EXPECT_FALSE(bar().slots[static_cast<std::size_t>(i)]->disabled) << i;
                EXPECT_FALSE(bar().slots[3]->disabled) << "an empty slot stays as it is";
            },
            300);
    d.wait(20);
    key(d, SDLK_2).then("a greyed slot ignores its key", [] {
        EXPECT_TRUE(G::mapState->inBattle);
        EXPECT_EQ(wornId(), KNIFE);
        EXPECT_EQ(inSlot(1)->data->id, SWORD);
    });
    clickSlot(d, 1).wait(3).then("and a click", [] {
        EXPECT_EQ(wornId(), KNIFE);
        EXPECT_EQ(inSlot(1)->data->id, SWORD);
    });
    key(d, SDLK_6).then("the pickaxe's too", [h] { EXPECT_EQ(h->pickaxe->amount, 1); });
    key(d, SDLK_7).then("a potion is drunk in battle", [h] {
        EXPECT_TRUE(G::mapState->inBattle);
        EXPECT_EQ(h->potions->amount, 2);
    });
    clickSlot(d, 6).wait(3).then("by a click as well", [h] { EXPECT_EQ(h->potions->amount, 1); });

    // The battle is won; every slot is usable again.
    d.then("the hero's blows grow", [] { GameData::attack = 30000; });
    d.until("the battle is won and hands back", [] { return !G::mapState->inBattle && testing_game::heroFree(); },
            {}, 4000);
    d.then("no slot is grey", [] {
        for (std::size_t i = 0; i < bar().slots.size(); ++i) {
            EXPECT_FALSE(bar().slots[i]->disabled) << i;
            EXPECT_EQ(bar().slots[i]->get_alpha(), 1) << i;
        }
    });
    key(d, SDLK_2).then("the blade's key wears it again", [] {
        EXPECT_EQ(wornId(), SWORD);
        EXPECT_EQ(inSlot(1)->data->id, KNIFE);
    });
    clickSlot(d, 1).wait(3).then("and a click swaps back", [] {
        EXPECT_EQ(wornId(), KNIFE);
        EXPECT_EQ(inSlot(1)->data->id, SWORD);
    });
    // The play goes on: the menu opens and shuts, and the hero walks.
    testing_game::menuOpensAndShows(d, "after the battle");
    auto back = std::make_shared<SDL_Keycode>(0);
    d.until("the hero is free after the menu", testing_game::heroFree, [h, back] {
        // He stands on the beaten monster's cell; the way he came is free.
        const SDL_Keycode k = h->at.key;
        *back = k == SDLK_LEFT ? SDLK_RIGHT : k == SDLK_RIGHT ? SDLK_LEFT : k == SDLK_UP ? SDLK_DOWN : SDLK_UP;
    });
    d.then("hold the key back", [back] { GameDriver::sendKey(*back, true); })
        .until("the hero has left the monster's cell",
               [h] {
                   return G::mapState->hero->lev_x != h->at.tile->lev_x ||
                          G::mapState->hero->lev_y != h->at.tile->lev_y;
               },
               [back] { GameDriver::sendKey(*back, false); }, 300)
        .until("the step ends", testing_game::heroFree);
    EXPECT_EQ(d.play(), "");
}

TEST(HotkeyPlay, TheTransmuteSpellsKeyOpensItsWindowAndTwoTapsOnASwordInTheStripMakeItAnArtifact) {
    GameDriver d("hotkey-transmute-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] {
        auto spell = GameData::addItem(runtime::make<Item>(ItemData::findDataWithID(TRANSMUTE)));
        GameData::addItem(runtime::make<Item>(ItemData::findDataWithID(SWORD)), 2);
        for (auto& slot : bar().slots) slot->setItem(nullptr);
        bar().slots[2]->setItem(spell);
        GameData::maxMP = std::max(GameData::maxMP, 2 * TRANSMUTE_PRICE);
        // Enough for one transmutation, not for two.
        GameData::mp = TRANSMUTE_PRICE + 5;
    });
    key(d, SDLK_3).until("the transmute window is up and shown", [] {
        return game::Game::ui->useSpecialOpen && testing_game::shownFully(game::Game::ui->useSpecialWin) &&
               G::pauseGame;
    }, {}, 60);
    d.wait(5).then("casting spends nothing yet", [] { EXPECT_EQ(GameData::mp, TRANSMUTE_PRICE + 5); });
    tapTheSword(d, "the sword").wait(5).then("a first tap only selects it", [] {
        EXPECT_EQ(game::Game::ui->useSpecialWin->itemDetails->item->data->id, SWORD);
        EXPECT_EQ(swordsHeld(true), 0);
    });
    tapTheSword(d, "the selected sword").wait(5).then("a second tap turns one of the two", [] {
        EXPECT_EQ(swordsHeld(true), 1);
        EXPECT_EQ(swordsHeld(false), 1);
        EXPECT_EQ(GameData::mp, 5);
    });
    tapTheSword(d, "the other sword").wait(5);
    tapTheSword(d, "the other sword, selected").wait(5).then("too little MP left: refused", [] {
        EXPECT_EQ(swordsHeld(true), 1);
        EXPECT_EQ(swordsHeld(false), 1);
        EXPECT_EQ(GameData::mp, 5);
        EXPECT_TRUE(game::Game::ui->useSpecialOpen) << "the window stays for more";
    });
    testing_game::clickButton(d, "Back", [] { return game::Game::ui->useSpecialWin->backButton; });
    d.until("the map is back", [] { return !game::Game::ui->useSpecialOpen && testing_game::heroFree(); }, {}, 120);
    // With less MP than the price the key casts nothing; with more it opens the window again, and
    // Escape shuts it. Then the menu.
    key(d, SDLK_3).wait(10).then("too little MP to cast", [] {
        EXPECT_FALSE(game::Game::ui->useSpecialOpen);
        EXPECT_EQ(GameData::mp, 5);
        GameData::mp = TRANSMUTE_PRICE;
    });
    key(d, SDLK_3).until("the window is up again", [] {
        return game::Game::ui->useSpecialOpen && testing_game::shownFully(game::Game::ui->useSpecialWin);
    }, {}, 60);
    d.tap(SDLK_ESCAPE).until("Escape shuts it", [] { return !game::Game::ui->useSpecialOpen && testing_game::heroFree(); },
                             {}, 120);
    testing_game::menuOpensAndShows(d, "after transmuting");
    EXPECT_EQ(d.play(), "");
}

namespace {

// A player's tap on the middle of `item`'s icon in the inventory's strip, once the icon rests
// there and every window stands (the strip slides as a choice brings its item into view).
GameDriver& tapInStrip(GameDriver& d, const std::string& what, std::function<Ref<Item>()> item) {
    auto at = std::make_shared<framework::Point>(-1, -1);
    d.until(what + ": the icon rests", [item, at] {
        auto icon = testing_game::stripIconOf(item());
        if (!icon) return false;
        const auto now = testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
        const bool still = now.x == at->x && now.y == at->y;
        *at = now;
        return still && GameDriver::windowsStand();
    }, {}, 120);
    d.then(what + ": pointer down", [at] { GameDriver::press(static_cast<int>(at->x), static_cast<int>(at->y)); });
    return d.untilLetGo(what + ": pointer up").wait(20);
}

int slotOf(const Ref<Item>& item) {
    for (std::size_t i = 0; i < bar().slots.size(); ++i)
        if (inSlot(static_cast<int>(i)).get() == item.get()) return static_cast<int>(i);
    return -1;
}

int selectedSlotIndex() {
    for (std::size_t i = 0; i < bar().slots.size(); ++i)
        if (bar().slots[i].get() == bar().selectedSlot.get()) return static_cast<int>(i);
    return -1;
}

// The editor's edit button, clicked at its middle.
GameDriver& clickEdit(GameDriver& d) {
    return testing_game::clickPoint(d, "the edit button", [] {
        const auto& b = bar().editButton;
        return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
    });
}

// The inventory's tab that `tab` gives clicked at its middle: the strip shows its kind alone.
GameDriver& showTab(GameDriver& d, const std::string& what, std::function<Ref<game::ItemTab>()> tab) {
    testing_game::clickPoint(d, what, [tab] {
        const auto t = tab();
        return testing_game::centreOnStage(t, t->buttonWidth, t->buttonHeight);
    });
    return d.until(what + " is chosen", [tab] { return game::Game::ui->inventory()->currentTab == tab(); }, {}, 60).wait(10);
}

game::ItemInventory& strip() { return *game::Game::ui->inventory(); }

}  // namespace

// The editor on floor 0, its items tapped in the strip as a player does (each kind's tab chosen
// first, as the strip squeezes a long list at its ends): a potion already on the
// bar shows its details and selects no slot, and its use gesture flashes its slot; the number keys
// do nothing while the editor is up; an ingredient selects the first empty slot but never goes on
// the bar; a new potion goes into that slot; with all ten full a sword selects slot 0 and replaces
// its potion. Closed by its button again, the game runs and the key 1 puts the sword on.
TEST(HotkeyPlay, TheEditorKeepsAnItemInOneSlotRefusesIngredientsAndReplacesSlotZeroWhenFull) {
    struct Seen {
        Ref<Item> smallPotions, potions, amber, sword;
        int smallBefore = 0, children = 0;
        std::vector<std::pair<std::string, int>> selected;
        bool detailsOfTheBarsPotion = false, flashed = false, paused = false;
        int smallAfterKey = -1, amberSlot = 0, potionsSlot = -1, swordSlot = -1, smallSlotAfter = 0;
    };
    auto seen = std::make_shared<Seen>();
    auto note = [seen](const char* step) { return [seen, step] { seen->selected.push_back({step, selectedSlotIndex()}); }; };
    GameDriver d("hotkey-editor-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [seen] {
        for (auto& slot : bar().slots) slot->setItem(nullptr);
        seen->smallPotions = GameData::addItem(runtime::make<Item>(ItemData::findDataWithID(SMALL_POTION)), 3);
        seen->potions = GameData::addItem(runtime::make<Item>(ItemData::findDataWithID(POTION)), 2);
        seen->amber = GameData::addItem(runtime::make<Item>(ItemData::CRAFTINGS.front()));
        seen->sword = GameData::addItem(runtime::make<Item>(ItemData::findDataWithID(SWORD)));
        bar().slots[0]->setItem(seen->smallPotions);
        for (int i = 2; i < 10; ++i)
            bar().slots[static_cast<std::size_t>(i)]->setItem(
                GameData::addItem(runtime::make<Item>(ItemData::WEAPONS[static_cast<std::size_t>(i + 1)])));
        seen->smallBefore = seen->smallPotions->amount;
    });
    clickEdit(d).until("the editor is up", [] {
        return game::Game::ui->hotkeysOpen && game::Game::ui->inventoryOpen && GameDriver::windowsStand();
    }, [seen] { seen->paused = static_cast<bool>(G::pauseGame); }, 120);
    showTab(d, "the items tab", [] { return strip().consumableTab; });
    tapInStrip(d, "the potion on the bar", [seen] { return seen->smallPotions; }).then("its details", [seen, note] {
        seen->detailsOfTheBarsPotion = bar().itemDetailsWindow->get_visible() && bar().itemDetails->item &&
                                       bar().itemDetails->item.get() == seen->smallPotions.get();
        seen->children = bar().slots[0]->get_numChildren();
        note("the bar's potion chosen")();
    });
    tapInStrip(d, "the potion on the bar, chosen", [seen] { return seen->smallPotions; }).then("the flash", [seen] {
        seen->flashed = bar().slots[0]->get_numChildren() > seen->children;
    });
    key(d, SDLK_1).wait(10).then("the key under the editor", [seen] { seen->smallAfterKey = seen->smallPotions->amount; });
    showTab(d, "the crafting tab", [] { return strip().craftingTab; });
    tapInStrip(d, "the ingredient", [seen] { return seen->amber; }).then("note", note("the ingredient chosen"));
    tapInStrip(d, "the ingredient, chosen", [seen] { return seen->amber; }).then("the ingredient used", [seen] {
        seen->amberSlot = slotOf(seen->amber);
    });
    showTab(d, "the items tab", [] { return strip().consumableTab; });
    tapInStrip(d, "the new potion", [seen] { return seen->potions; }).then("note", note("the new potion chosen"));
    tapInStrip(d, "the new potion, chosen", [seen] { return seen->potions; }).then("the new potion used", [seen] {
        seen->potionsSlot = slotOf(seen->potions);
    });
    showTab(d, "the weapons tab", [] { return strip().equipTabs.front(); });
    tapInStrip(d, "the sword, all slots full", [seen] { return seen->sword; }).then("note", note("the sword chosen"));
    tapInStrip(d, "the sword, chosen", [seen] { return seen->sword; }).then("the sword used", [seen] {
        seen->swordSlot = slotOf(seen->sword);
        seen->smallSlotAfter = slotOf(seen->smallPotions);
    });
    clickEdit(d).until("the editor is closed and the game runs", [] {
        return !game::Game::ui->hotkeysOpen && !game::Game::ui->inventoryOpen && !G::pauseGame && testing_game::heroFree();
    }, {}, 120);
    key(d, SDLK_1).until("the key 1 puts the sword on", [] { return wornId() == SWORD; }, {}, 60);
    testing_game::gameAnswers(d, "after the editor");
    EXPECT_EQ(d.play(), "");

    EXPECT_TRUE(seen->paused) << "the editor pauses the game";
    EXPECT_TRUE(seen->detailsOfTheBarsPotion);
    EXPECT_TRUE(seen->flashed) << "its slot flashes";
    EXPECT_EQ(seen->smallAfterKey, seen->smallBefore) << "no key acts under the editor";
    EXPECT_EQ(seen->amberSlot, -1) << "an ingredient never goes on the bar";
    EXPECT_EQ(seen->potionsSlot, 1);
    EXPECT_EQ(seen->swordSlot, 0);
    EXPECT_EQ(seen->smallSlotAfter, -1);
    using Step = std::pair<std::string, int>;
    EXPECT_EQ(seen->selected, (std::vector<Step>{{"the bar's potion chosen", -1},
                                                 {"the ingredient chosen", 1},
                                                 {"the new potion chosen", 1},
                                                 {"the sword chosen", 0}}));
}

// A French player: AZERTY chosen in the settings tab, whose "Quit Run" question ignores Q (on A's
// place) and takes E. Then the number row, whose symbols SDL gives (& é " ' ( - è _ ç à on the
// digits' places), uses the bar: "é" (key 2) drinks one potion of slot 2, plain and with Shift, "à"
// (key 0) one of slot 10. The letters Z Q S D still walk the hero, the menu opens and shuts, and
// "é" drinks once more.
TEST(HotkeyPlay, AnAzertyKeyboardsNumberRowUsesTheSlotsWhileItsLettersGoBySymbol) {
    using testing_game::Azerty;
    auto h = std::make_shared<Hotkeys>();
    GameDriver d("hotkey-azerty-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [h] {
        GameData::hp = GameData::maxHP / 4;
        h->potions = GameData::addItem(runtime::make<Item>(ItemData::findDataWithID(POTION)), 4);
        h->smallPotions = GameData::addItem(runtime::make<Item>(ItemData::findDataWithID(SMALL_POTION)), 2);
        // The bar as the editor would leave it: keys 2 and 0.
        for (auto& slot : bar().slots) slot->setItem(nullptr);
        bar().slots[1]->setItem(h->potions);
        bar().slots[9]->setItem(h->smallPotions);
    });
    testing_game::openSettingsTab(d);
    testing_game::clickButton(d, "AZERTY", [] { return game::Game::ui->settingsDetails()->keyboardAzertyButton; });
    d.until("the layout is AZERTY", [] { return GameData::azerty; }, {}, 30);
    testing_game::clickButton(d, "Quit Run", [] { return game::Game::ui->quitButton; });
    d.until("the quit question is in", [] { return testing_game::questionShown(game::Game::ui->quitYesNoWin); }, {}, 60);
    key(d, Azerty::Q).wait(4).then("Q, on A's place, left the question open", [] {
        EXPECT_TRUE(game::Game::ui->yesNoWinOpen);
        EXPECT_TRUE(GameData::inCave);
    });
    key(d, Azerty::E).until("E said no", [] { return !game::Game::ui->yesNoWinOpen; }, {}, 60);
    d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !game::Game::ui->menuOpen && testing_game::heroFree(); },
                             {}, 60);

    key(d, Azerty::digit(2)).then("\"é\" drank one potion of slot 2", [h] {
        EXPECT_EQ(h->potions->amount, 3);
        EXPECT_EQ(h->smallPotions->amount, 2);
    });
    shiftedKey(d, Azerty::digit(2)).then("and once more with Shift", [h] { EXPECT_EQ(h->potions->amount, 2); });
    key(d, Azerty::digit(0)).then("\"à\" drank one of slot 10", [h] {
        EXPECT_EQ(h->smallPotions->amount, 1);
        EXPECT_EQ(h->potions->amount, 2);
    });
    for (const char* what : {"first", "second"}) stepByAzertyLetter(d, what);
    d.then("the letters drank nothing", [h] {
        EXPECT_EQ(h->potions->amount, 2);
        EXPECT_EQ(h->smallPotions->amount, 1);
    });
    testing_game::menuOpensAndShows(d, "after the number row");
    key(d, Azerty::digit(2)).then("\"é\" drinks again after the menu", [h] {
        EXPECT_EQ(h->potions->amount, 1);
        EXPECT_EQ(inSlot(1).get(), h->potions.get());
    });
    EXPECT_EQ(d.play(), "");
}
