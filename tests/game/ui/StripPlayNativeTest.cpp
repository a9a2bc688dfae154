// The real game, headless, from a fresh save folder: in the menu a tap on a strip's entry selects
// it, and a click on the strip where no entry stands deselects it, in the bestiary (its record goes)
// and in the inventory strip (its item is let go), twice each. The menu then shuts and the hero
// walks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/geom/Point.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/ItemScroller.h"
#include "game/kit/MonsterScroller.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/town/UIBestiary.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/UIButtonPanel.h"
#include "tests/game/PlayToTown.h"

using game::GameData;
using testing_game::GameDriver;

namespace {

game::UI* stripUi() { return game::Game::ui.get(); }

framework::Point stripPoint(const runtime::Ref<framework::DisplayObject>& o, double x, double y) {
    auto p = o->localToGlobal(runtime::make<framework::Point>(x, y));
    return framework::Point(p->x, p->y);
}

// The strip's right end, where no entry of a short list stands.
framework::Point stripEmptyPart(const runtime::Ref<game::BaseScroller>& strip) {
    return stripPoint(strip, strip->areaWidth - 24, strip->scrollerHeight * 0.5);
}

runtime::Ref<game::MonsterScroller> stripOfBestiary() {
    return stripUi()->bestiaryWin ? stripUi()->bestiaryWin->monsterScroller : nullptr;
}
runtime::Ref<game::ItemScroller> stripOfInventory() { return stripUi()->inventory()->itemScroller; }

bool stripRecordShown() { return stripUi()->bestiaryWin && stripUi()->bestiaryWin->enemyDetails->get_visible(); }

}  // namespace

TEST(StripPlay, AClickOnTheStripWhereNoEntryStandsDeselects) {
    GameDriver d("strip-play");
    testing_game::playToTown(d);
    d.then("a monster met and a few things held", [] {
        GameData::bestiaryMonsterIDs = {0};
        for (const auto& data : {game::ItemData::CONSUMABLES[1], game::ItemData::WEAPONS[0]})
            GameData::addItem(runtime::make<game::Item>(data), 1, true);
    });
    d.tap(SDLK_i).until("the menu is open", [] { return stripUi()->menuOpen; }).wait(30);
    testing_game::clickButton(d, "the bestiary tab", [] { return stripUi()->panel()->bestiaryButton; });
    d.until("the bestiary is shown", [] { return stripUi()->bestiaryOpen && stripOfBestiary() && stripOfBestiary()->get_parent(); })
        .wait(10);
    for (int round = 1; round <= 2; ++round) {
        const std::string n = " (" + std::to_string(round) + ")";
        testing_game::clickPoint(d, "the rat's entry" + n, [] {
            // On the rat's body in the entry's picture (its idle cell drawn at double size).
            return stripPoint(stripOfBestiary()->currentItems[0]->getChildAt(0), 16, 24);
        });
        d.until("the rat is selected" + n, [] { return stripRecordShown() && stripOfBestiary()->selItem; }, {}, 30);
        testing_game::clickPoint(d, "the bestiary strip beside the entry" + n, [] { return stripEmptyPart(stripOfBestiary()); });
        d.until("the rat is let go and its record hidden" + n,
                [] { return !stripRecordShown() && !stripOfBestiary()->selItem; }, {}, 30);
    }

    testing_game::clickButton(d, "the equipment tab", [] { return stripUi()->panel()->equipmentButton; });
    d.until("the equipment tab is shown", [] { return stripUi()->equipmentOpen; }).wait(10);
    for (int round = 1; round <= 2; ++round) {
        const std::string n = " (" + std::to_string(round) + ")";
        testing_game::clickPoint(d, "the first item of the strip" + n, [] {
            const auto& icon = stripOfInventory()->currentItems[0];
            return stripPoint(icon, game::C::ITEM_SIZE * 0.5, game::C::ITEM_SIZE * 0.5);
        });
        d.until("the item is selected" + n, [] { return static_cast<bool>(stripOfInventory()->selItem); }, {}, 30);
        testing_game::clickPoint(d, "the inventory strip beside the items" + n, [] { return stripEmptyPart(stripOfInventory()); });
        d.until("the item is let go" + n, [] { return !stripOfInventory()->selItem; }, {}, 30);
    }
    d.tap(SDLK_ESCAPE).until("the menu shuts", [] { return !stripUi()->menuOpen && !game::G::pauseGame; }, {}, 60);
    auto start = std::make_shared<int>(0);
    d.then("the hero walks", [start] { *start = game::G::mapState->hero->lev_y; });
    testing_game::walkUntil(d, "a step down", SDLK_DOWN, [start] { return game::G::mapState->hero->lev_y != *start; });
    ASSERT_EQ(d.play(), "");
}
