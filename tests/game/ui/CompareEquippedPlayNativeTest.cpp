// The real game, headless, from a fresh save folder: in the town the menu opens by key, an
// artifact shield with a long name is chosen in the inventory strip and "Compare" clicked; the
// comparison screen shows it beside the worn shield, whose name is long too, each name clear of
// its price (compare-long-names.png in the build folder), and so is every name of the item tables
// in the screen's panels and in the equipment tab's. Back closes the screen, Escape the menu, and
// the hero walks on. A resize with the screen open from the menu closes both, and the hero walks on.
// Equip Here, clicked on the worn shield's window or on the third accessory slot's window chosen by
// a click, puts the item from the bag into that slot and the item it replaces into the bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/kit/ItemIcon.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/UICompareEquipped.h"
#include "game/ui/UIEquipment.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/ItemNameRoom.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

using game::Game;
using game::GameData;
using testing_game::GameDriver;

namespace {

struct Compared {
    bool shownSide = false;
    std::vector<std::pair<std::string, std::vector<testing_game::NameOverPrice>>> panels;
    int checked = 0;
};

// I, a tap on the item of that kind in the strip until the equipment tab shows it, and its
// "Compare", until the comparison screen is in.
GameDriver& compareFromTheMenu(GameDriver& d, std::shared_ptr<runtime::Ref<game::ItemData>> kind) {
    d.tap(SDLK_i).until("the menu is open", [] { return Game::ui->menuOpen; }).wait(30);
    auto frame = std::make_shared<int>(0);
    d.until("a tap on the item in the strip shows it in the equipment tab", [kind, frame] {
        auto details = Game::ui->equipment()->itemDetails;
        if (details->item && details->item->data.get() == kind->get()) return true;
        auto icon = testing_game::stripIconOfKind(*kind);
        if (!icon) return false;
        const auto at = testing_game::centreOnStage(icon, 48, 48);
        testing_game::tapEvery(*frame, 30, static_cast<int>(at.x), static_cast<int>(at.y));
        return false;
    }).wait(10);
    testing_game::clickButton(d, "Compare", [] { return Game::ui->equipment()->itemDetails->compareButton; });
    return d.until("the comparison screen is in",
                   [] { return Game::ui->compareOpen && Game::ui->compareScreen()->get_alpha() >= 1; }, {}, 120);
}

}  // namespace

TEST(CompareEquippedPlay, LongNamesStayClearOfThePriceInEveryPanel) {
    const std::string png = testing_support::pictureFile("compare-long-names.png");
    auto seen = std::make_shared<Compared>();
    // Looked up once the game has read its tables.
    auto chosen = std::make_shared<runtime::Ref<game::ItemData>>();
    auto worn = std::make_shared<runtime::Ref<game::ItemData>>();
    GameDriver d("compare-long-names");
    testing_game::playToTown(d);
    d.then("the shield in the bag, another worn", [chosen, worn] {
        *chosen = testing_game::itemNamed("Shield of the Emperor");
        *worn = testing_game::itemNamed("Lunar Shield");
        ASSERT_TRUE(*chosen && *worn);
        GameData::addItem(runtime::make<game::Item>(*chosen));
        GameData::equipItem(runtime::make<game::Item>(*worn), game::EquipmentSlot::SLOT_SHIELD, false);
    });
    compareFromTheMenu(d, chosen).wait(5)
        .then("both shields shown, the picture written, every name held against each panel's price",
              [seen, chosen, worn, png] {
                  auto screen = Game::ui->compareScreen();
                  seen->shownSide = screen->selItemDetails->item->data.get() == chosen->get() &&
                                    screen->equippedDetails2->item &&
                                    screen->equippedDetails2->item->data.get() == worn->get();
                  GameDriver::writePng(GameDriver::drawStage(), png);
                  for (auto [what, panel] : {std::pair{"compared item", screen->selItemDetails},
                                             {"worn item (compact)", screen->equippedDetails2},
                                             {"equipment tab", Game::ui->equipment()->itemDetails}})
                      seen->panels.emplace_back(what, testing_game::namesOverPrice(panel, &seen->checked));
              });
    testing_game::clickButton(d, "Back", [] { return Game::ui->compareScreen()->closeButton; });
    d.until("the screen is gone", [] { return !Game::ui->compareOpen; }, {}, 120)
        .tap(SDLK_ESCAPE)
        .until("Escape closes the menu", [] { return !Game::ui->menuOpen && !game::G::pauseGame; }, {}, 120);
    auto row = std::make_shared<int>(0);
    d.then("note the hero's row", [row] { *row = game::G::mapState->hero->lev_y; });
    testing_game::walkUntil(d, "a step down", SDLK_DOWN, [row] { return game::G::mapState->hero->lev_y == *row + 1; });
    ASSERT_EQ(d.play(), "");

    EXPECT_TRUE(seen->shownSide) << png;
    EXPECT_EQ(seen->checked, static_cast<int>(game::ItemData::ALL_ITEMS.size()));
    ASSERT_EQ(seen->panels.size(), 3u);
    for (const auto& [what, over] : seen->panels)
        EXPECT_TRUE(over.empty()) << what << ": " << over.size()
                                  << " names run under the price: " << testing_game::describe(over);
}

// The menu's Compare on a shield in the strip, then the window resized: the re-layout closes the
// menu and the comparison screen with it, nothing is left over the map, and the game answers.
TEST(CompareEquippedPlay, AResizeClosesTheComparisonWithTheMenu) {
    auto shield = std::make_shared<runtime::Ref<game::ItemData>>();
    GameDriver d("compare-resize");
    testing_game::playToTown(d);
    d.then("a shield in the bag", [shield] {
        *shield = testing_game::itemNamed("Lunar Shield");
        ASSERT_TRUE(*shield);
        GameData::addItem(runtime::make<game::Item>(*shield));
    });
    compareFromTheMenu(d, shield);
    testing_game::resizeAndClickTheNotice(d, 1024, 640);
    testing_game::expectWithin(d, "the menu and the comparison screen are gone", [] {
        return !Game::ui->menuOpen && !Game::ui->compareOpen && !Game::ui->compareScreen()->get_parent() && !game::G::pauseGame;
    }, 90);
    testing_game::gameAnswers(d, "after the comparison's resize");
    ASSERT_EQ(d.play(), "");
}

namespace {

struct EquipHere {
    const char* what;
    const char* chosen;
    std::vector<std::pair<int, const char*>> worn;  // slot, item
    int window;                                     // the worn-item window clicked first (0: none)
    int slot;                                       // where the chosen item goes
    const char* replaced;
};

struct EquipSeen {
    std::string caption;
    bool closed = false, menuOpen = false;
    std::vector<std::string> wornAfter;
    int chosenHeld = -1, replacedHeld = -1;
    int attack = 0, defense = 0;
};

}  // namespace

// From the menu's inventory, Equip Here on the compared slot's window: a shield against the worn
// one (window 2), and a ring on the third accessory slot, whose window is clicked first over the
// first one the screen chooses. The chosen item goes into that slot, the one it replaces into the
// bag, the hero's figures follow the two items' values, the other slots keep theirs; the screen
// closes over the open menu. Escape shuts the menu and the hero walks on.
TEST(CompareEquippedPlay, EquipHereFromTheMenuPutsTheItemInTheSlotChosenAndTheOldOneInTheBag) {
    using game::EquipmentSlot;
    const EquipHere cases[] = {
        {"a shield", "Oak Shield", {{EquipmentSlot::SLOT_SHIELD, "Plank Shield"}}, 0, EquipmentSlot::SLOT_SHIELD,
         "Plank Shield"},
        {"a ring on the third accessory slot", "Bronze Ring",
         {{EquipmentSlot::SLOT_ACCESSORY1, "Metal Ring"}, {EquipmentSlot::SLOT_ACCESSORY3, "Shiny Steel Ring"}}, 3,
         EquipmentSlot::SLOT_ACCESSORY3, "Shiny Steel Ring"},
    };
    std::vector<std::shared_ptr<EquipSeen>> seen;
    auto before = std::make_shared<std::pair<int, int>>();
    GameDriver d("compare-equip-here");
    testing_game::playToTown(d);
    for (const EquipHere& c : cases) {
        auto s = seen.emplace_back(std::make_shared<EquipSeen>());
        auto chosen = std::make_shared<runtime::Ref<game::ItemData>>();
        const std::string at = std::string(" (") + c.what + ")";
        d.then("the items in the bag and worn" + at, [&c, chosen, before] {
            *chosen = testing_game::itemNamed(c.chosen);
            ASSERT_TRUE(*chosen);
            GameData::addItem(runtime::make<game::Item>(*chosen));
            for (const auto& [slot, name] : c.worn) {
                auto data = testing_game::itemNamed(name);
                ASSERT_TRUE(data);
                GameData::equipItem(runtime::make<game::Item>(data), slot, false);
            }
            *before = {GameData::attack, GameData::defense};
        });
        compareFromTheMenu(d, chosen).wait(5);
        auto panel = [n = c.window] {
            auto screen = Game::ui->compareScreen();
            return n == 1 ? screen->equippedDetails1 : n == 3 ? screen->equippedDetails3 : screen->equippedDetails2;
        };
        if (c.window != 0) {
            testing_game::clickPoint(d, "the worn-item window " + std::to_string(c.window) + at, [n = c.window] {
                auto screen = Game::ui->compareScreen();
                auto w = n == 1 ? screen->equippedWindow1 : n == 3 ? screen->equippedWindow3 : screen->equippedWindow2;
                return testing_game::centreOnStage(w, w->winWidth, w->winHeight);
            });
            d.wait(5);
        }
        d.then("the button's caption" + at, [s, panel] { s->caption = panel()->replaceText->get_text().str(); });
        testing_game::clickButton(d, "Equip Here" + at, [panel] { return panel()->replaceButton; });
        d.until("the screen closes" + at, [] { return !Game::ui->compareOpen; }, {}, 60)
            .then("what the hero wears and holds" + at, [&c, s, chosen, before] {
                s->menuOpen = Game::ui->menuOpen;
                for (int slot = 0; slot < game::EquipmentSlot::SLOT_ACCESSORY3 + 1; ++slot) s->wornAfter.push_back(testing_game::wornIn(slot));
                s->chosenHeld = testing_game::heldOfKind(*chosen);
                s->replacedHeld = testing_game::heldOfKind(testing_game::itemNamed(c.replaced));
                s->attack = GameData::attack - before->first;
                s->defense = GameData::defense - before->second;
            })
            .until("the screen has faded", [] { return !Game::ui->compareScreen()->get_parent(); }, {}, 120)
            .tap(SDLK_ESCAPE)
            .until("Escape shuts the menu" + at, [] { return !Game::ui->menuOpen && !game::G::pauseGame; }, {}, 120);
    }
    testing_game::gameAnswers(d, "after Equip Here");
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const EquipHere& c = cases[i];
        const EquipSeen& s = *seen[i];
        SCOPED_TRACE(c.what);
        auto chosen = testing_game::itemNamed(c.chosen), replaced = testing_game::itemNamed(c.replaced);
        EXPECT_EQ(s.caption, "Equip Here");
        EXPECT_TRUE(s.menuOpen) << "the menu stays under the closed screen";
        ASSERT_EQ(s.wornAfter.size(), 10u);
        EXPECT_EQ(s.wornAfter[static_cast<std::size_t>(c.slot)], c.chosen) << "in the slot chosen";
        for (const auto& [slot, name] : c.worn) {
            if (slot == c.slot) continue;
            EXPECT_EQ(s.wornAfter[static_cast<std::size_t>(slot)], name) << "slot " << slot << " keeps its item";
        }
        EXPECT_EQ(s.chosenHeld, 0) << "out of the bag";
        EXPECT_EQ(s.replacedHeld, 1) << "the replaced item is back in the bag";
        EXPECT_EQ(s.attack, chosen->attack - replaced->attack);
        EXPECT_EQ(s.defense, chosen->defense - replaced->defense);
    }
}
