// The real game, headless, from a fresh save folder: in the town the menu opens by key, an
// artifact shield with a long name is chosen in the inventory strip and "Compare" clicked; the
// comparison screen shows it beside the worn shield, whose name is long too, each name clear of
// its price (compare-long-names.png in the build folder), and so is every name of the item tables
// in the screen's panels and in the equipment tab's. Back closes the screen, Escape the menu, and
// the hero walks on. A resize with the screen open from the menu closes both, and the hero walks on.
#include <gtest/gtest.h>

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
