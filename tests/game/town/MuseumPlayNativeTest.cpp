// The real game, headless, from a fresh save folder: in the town a click on the museum's door
// walks the hero in and opens the museum; the last missing leg armour is chosen in the inventory
// strip and used with the pointer, which completes the tab (the store stand-in keeps the collector
// achievement); the select box stays on the donated cell, and on that cell of the weapons tab
// clicked next (museum-donated.png, museum-tab.png among the pictures); Back returns the hero to
// the town one cell right of the door, the save written when the menu next closes carries the
// donation, and the hero walks on and opens the menu with Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/util/EngSave.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/Tile.h"
#include "game/floor/TiledMap.h"
#include "game/map/MapState.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/town/UIMuseum.h"
#include "game/root/UI.h"
#include "platform/runtime/Array.h"
#include "tests/game/MapWalk.h"
#include "tests/game/ItemNameRoom.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

using game::Game;
using game::GameData;
using testing_game::cellOnStage;
using testing_game::storeRecords;

namespace {

constexpr int DOOR_X = 5;
constexpr int DOOR_Y = 11;

// Taps the strip's icon of the definition data() gives, once it rests: the strip slides in over
// real time.
void tapInStrip(testing_game::GameDriver& d, const std::string& what,
                std::function<runtime::Ref<game::ItemData>()> data) {
    auto at = std::make_shared<framework::Point>();
    d.until(what + " rests in the strip", [data, at] {
        auto icon = testing_game::stripIconOfKind(data());
        if (!icon) return false;
        const auto now = testing_game::centreOnStage(icon, 48, 48);
        const bool still = now.x == at->x && now.y == at->y;
        *at = now;
        return still;
    });
    d.then("pointer down on " + what, [at] {
        testing_game::GameDriver::press(static_cast<int>(at->x), static_cast<int>(at->y));
    });
    d.untilLetGo("pointer up on " + what);
    d.wait(5);
}

// Walks the hero in by clicks on the museum's door and closes the first visit's hint.
void enterMuseum(testing_game::GameDriver& d, bool firstVisit) {
    auto frame = std::make_shared<int>(0);
    d.until("a click on the door walks the hero into the museum", [frame] {
        if (Game::ui->museumOpen) return true;
        const auto at = cellOnStage(DOOR_X, DOOR_Y);
        testing_game::tapEvery(*frame, 90, static_cast<int>(at.x), static_cast<int>(at.y));
        return false;
    }, {}, 1800);
    if (firstVisit) {
        d.until("the museum's hint is up", [] { return testing_game::shownFully(Game::ui->messageWindow); });
        testing_game::clickButton(d, "OK of the museum's hint", [] {
            return testing_game::firstButtonOf(Game::ui->messageWindow);
        });
        d.until("the hint is gone", [] { return !Game::ui->messageWinOpen; });
    }
    d.wait(30);
}

void leaveMuseum(testing_game::GameDriver& d) {
    testing_game::clickButton(d, "Back", [] { return Game::ui->museum ? Game::ui->museum->backButton : nullptr; });
    d.until("the hero stands right of the door, free in the town", [] {
        auto* s = game::G::mapState.get();
        return !Game::ui->museumOpen && !game::G::pauseGame && !s->moving && !s->midMove &&
               s->hero->lev_x == DOOR_X + 1 && s->hero->lev_y == DOOR_Y;
    }, {}, 120);
}

struct MuseumSeen {
    runtime::Ref<game::ItemData> legs;
    bool framed = false;
    bool shownInGrid = false;
    std::size_t cell = 0;
    bool boxOnDonation = false;
    bool boxAfterTab = false;
    bool detailsAfterTab = true;
};

// Shown: visible up the parents to the stage.
bool visibleOnStage(runtime::Ref<framework::DisplayObject> object) {
    for (; object; object = object->get_parent())
        if (!object->get_visible() || object->get_alpha() <= 0) return false;
        else if (object.get() == framework::Lib::get_stage().get()) return true;
    return false;
}

}  // namespace

TEST(MuseumPlay, FromTheTownADonationAndBack) {
    auto seen = std::make_shared<MuseumSeen>();
    testing_game::GameDriver d("museum-play");
    testing_game::playToTown(d);
    d.then("every leg armour artifact but one is in the museum, the last one in the bag", [seen] {
        std::vector<runtime::Ref<game::ItemData>> legs;
        for (const auto& data : game::ItemData::LEGS)
            if (data->artifact) legs.push_back(data);
        seen->legs = legs.front();
        for (std::size_t i = 1; i < legs.size(); ++i) GameData::museumItems.push_back(runtime::make<game::Item>(legs[i]));
        GameData::addItem(runtime::make<game::Item>(seen->legs));
    });
    enterMuseum(d, true);

    // A tap on the piece in the strip frames its cell, a second tap donates it.
    for (const char* what : {"choose", "use"}) {
        tapInStrip(d, std::string("the leg armour to ") + what, [seen] { return seen->legs; });
        if (std::string(what) == "choose")
            d.then("its cell is framed on the legs tab", [seen] {
                auto museum = Game::ui->museum;
                seen->framed = museum->currentTab == museum->legsTab && museum->selectedIcon &&
                               museum->selectBox->get_parent().get() == museum->selectedIcon.get();
            });
    }
    d.until("the museum holds the piece", [seen] {
        return std::any_of(GameData::museumItems.begin(), GameData::museumItems.end(),
                           [seen](const auto& it) { return it->data.get() == seen->legs.get(); });
    }, [seen] {
        auto museum = Game::ui->museum;
        const auto& datas = museum->displayedDatas;
        const auto i = static_cast<std::size_t>(std::find(datas.begin(), datas.end(), seen->legs) - datas.begin());
        seen->shownInGrid = i < datas.size() && museum->displayedIcons[i]->item->data.get() == seen->legs.get();
    }, 60);
    // The select box stays in sight on the donated cell, and on the same cell of a tab clicked next.
    const std::string donatedPng = testing_support::pictureFile("museum-donated.png");
    const std::string tabPng = testing_support::pictureFile("museum-tab.png");
    d.wait(20).then("the box frames the donated piece", [seen] {
        auto museum = Game::ui->museum;
        const auto& datas = museum->displayedDatas;
        seen->cell = static_cast<std::size_t>(std::find(datas.begin(), datas.end(), seen->legs) - datas.begin());
        seen->boxOnDonation = seen->cell < datas.size() &&
                              museum->selectBox->get_parent().get() == museum->displayedIcons[seen->cell].get() &&
                              visibleOnStage(museum->selectBox);
    });
    d.shotTo(donatedPng);
    testing_game::clickButton(d, "the weapons tab", [] { return Game::ui->museum ? Game::ui->museum->weaponTab : nullptr; });
    d.until("the weapons tab shows", [] { return Game::ui->museum->currentTab == Game::ui->museum->weaponTab; }, {}, 30)
        .wait(5)
        .then("the box frames the same cell of the weapons tab", [seen] {
            auto museum = Game::ui->museum;
            seen->boxAfterTab = seen->cell < museum->displayedIcons.size() &&
                                museum->selectBox->get_parent().get() == museum->displayedIcons[seen->cell].get() &&
                                visibleOnStage(museum->selectBox);
            seen->detailsAfterTab = museum->itemDetailsWindowLeft->get_visible() ||
                                    museum->itemDetailsWindowRight->get_visible();
        });
    d.shotTo(tabPng);
    leaveMuseum(d);
    d.tap(SDLK_i).until("the menu is open", [] { return Game::ui->menuOpen; }, {}, 60).wait(20);
    // The settings tab, then the menu closed by Escape (which saves).
    testing_game::clickButton(d, "the settings tab", [] { return Game::ui->panel()->settingsButton; });
    d.until("the settings tab is shown", [] { return Game::ui->settingsOpen; }, {}, 60).wait(10);
    d.tap(SDLK_ESCAPE).until("the menu is closed", [] { return !Game::ui->menuOpen; }, {}, 60).wait(10);
    auto step = std::make_shared<std::pair<SDL_Keycode, framework::Point>>();
    d.then("a step onto a free cell beside the hero", [step] {
        auto* s = game::G::mapState.get();
        for (auto [key, dx, dy] : {std::tuple{SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_LEFT, -1, 0}, {SDLK_UP, 0, -1}}) {
            game::Tile* t = s->mapData->tileAt(s->hero->lev_x + dx, s->hero->lev_y + dy);
            if (t && t->isAGoodPath()) {
                *step = {key, framework::Point(t->lev_x, t->lev_y)};
                break;
            }
        }
        ASSERT_NE(step->first, 0) << "a free cell beside the hero";
        testing_game::GameDriver::sendKey(step->first, true);
    });
    d.until("the hero walked", [step] {
        const auto& hero = game::G::mapState->hero;
        return hero->lev_x == step->second.x && hero->lev_y == step->second.y;
    }, [step] { testing_game::GameDriver::sendKey(step->first, false); }, 120)
        .until("the hero stands still", [] { return !game::G::mapState->moving && !game::G::mapState->midMove; });
    d.tap(SDLK_ESCAPE)
        .until("Escape opens the menu", [] { return Game::ui->menuOpen; }, {}, 60)
        .tap(SDLK_ESCAPE)
        .until("Escape closes it again", [] { return !Game::ui->menuOpen; }, {}, 120);
    ASSERT_EQ(d.play(), "");

    EXPECT_TRUE(seen->framed);
    EXPECT_TRUE(seen->shownInGrid) << "the question mark became the piece";
    EXPECT_TRUE(seen->boxOnDonation) << "the select box stays on the donated cell: " << donatedPng;
    EXPECT_TRUE(seen->boxAfterTab) << "the select box stays on its cell after a tab change: " << tabPng;
    EXPECT_FALSE(seen->detailsAfterTab) << "the tab change hides the details";
    EXPECT_FALSE(Game::ui->museum) << "dropped on closing";
    EXPECT_FALSE(GameData::inCave);
    EXPECT_EQ(game::G::mapState->currentTiledMap, game::TiledMap::TOWN);
    EXPECT_FALSE(GameData::findHeldItem(nullptr, seen->legs->id)) << "the only one went to the museum";
    EXPECT_NE(storeRecords().find("amateurCollector"), std::string::npos) << "the full tab reached the store";

    auto slot = runtime::make<engine::EngSave>();
    slot->bind("GLV2Slot0");
    runtime::Value saved = runtime::Value(slot->data).field("museumItems");
    auto* list = saved.as<runtime::Array>();
    ASSERT_TRUE(list);
    bool kept = false;
    for (int i = 0; i < list->length(); ++i) kept = kept || list->at(i).field("id").toInt() == seen->legs->id;
    EXPECT_TRUE(kept) << "the save carries the donation";
}

namespace {

// Whether the stage drawn shows cells a and b of the museum's grid alike, select box margin
// included: two question marks differ only when one is framed.
bool cellsDrawnAlike(const runtime::Ref<framework::BitmapData>& shot, std::size_t a, std::size_t b) {
    const auto& icons = Game::ui->museum->displayedIcons;
    if (a >= icons.size() || b >= icons.size()) return false;
    auto pa = icons[a]->localToGlobal(runtime::make<framework::Point>(-4, -4));
    auto pb = icons[b]->localToGlobal(runtime::make<framework::Point>(-4, -4));
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 56; ++x)
            if (shot->getPixel32(static_cast<int>(pa->x) + x, static_cast<int>(pa->y) + y) !=
                shot->getPixel32(static_cast<int>(pb->x) + x, static_cast<int>(pb->y) + y))
                return false;
    return true;
}

struct UnframedSeen {
    // Per opening: no box anywhere, and cell 0 drawn as cell 1.
    std::vector<bool> boxOff, cell0Plain;
    bool shieldFramed = false, shieldDetails = false;
    std::vector<testing_game::NameOverPrice> namesOver;
    int namesChecked = 0;
    std::vector<std::string> rowsPast;
    bool clearedOff = false, weaponsBoxOff = false, cell9Plain = false;
};

}  // namespace

// The museum opened with nothing selected frames no cell, on the first visit and on the next;
// an artifact picked in the strip and cleared by a click on the window's empty space leaves no
// box on the weapons tab clicked after it (the shields tab had 9 cells, the weapons 20). The
// long name of the picked shield, and every name of the tables, stays left of the price in the
// museum's details panel and within its row under an icon in the strip. Pictures: museum-opened.png, museum-long-name.png,
// museum-cleared-weapons.png and museum-reopened.png in the build folder.
TEST(MuseumPlay, NothingSelectedFramesNoCellAndNamesStayClearOfThePrice) {
    auto seen = std::make_shared<UnframedSeen>();
    auto shield = std::make_shared<runtime::Ref<game::ItemData>>();
    testing_game::GameDriver d("museum-unframed");
    testing_game::playToTown(d);
    d.then("an artifact shield in the bag", [shield] {
        *shield = testing_game::itemNamed("Shield of the Emperor");
        ASSERT_TRUE(*shield && (*shield)->artifact);
        GameData::addItem(runtime::make<game::Item>(*shield));
    });
    auto looked = [seen](const std::string& png, std::vector<bool> UnframedSeen::*into) {
        return [seen, png, into] {
            auto museum = Game::ui->museum;
            auto shot = testing_game::GameDriver::drawStage();
            testing_game::GameDriver::writePng(shot, png);
            (seen.get()->*into).push_back(cellsDrawnAlike(shot, 0, 1));
            seen->boxOff.push_back(!museum->selectBox->get_parent() && !museum->selectedIcon);
        };
    };
    enterMuseum(d, true);
    d.then("opened: the weapons tab, nothing framed", looked(testing_support::pictureFile("museum-opened.png"), &UnframedSeen::cell0Plain));

    tapInStrip(d, "the shield", [shield] { return *shield; });
    d.wait(20).then("its cell is framed on the shields tab, its details shown", [seen, shield] {
        auto museum = Game::ui->museum;
        seen->shieldFramed = museum->currentTab == museum->shieldTab && museum->displayedIcons.size() == 9 &&
                             museum->selectBox->get_parent() && visibleOnStage(museum->selectBox);
        seen->shieldDetails = museum->itemDetails->item && museum->itemDetails->item->data.get() == shield->get() &&
                              visibleOnStage(museum->itemDetails);
        testing_game::GameDriver::writePng(testing_game::GameDriver::drawStage(), testing_support::pictureFile("museum-long-name.png"));
        seen->namesOver = testing_game::namesOverPrice(museum->itemDetails, &seen->namesChecked);
        seen->rowsPast = testing_game::namesPastTheirRow();
    });
    d.then("a click on the window's empty space, right of the tab caption", [] {
        auto p = Game::ui->museum->localToGlobal(runtime::make<framework::Point>(Game::ui->museum->winWidth - 30, 110));
        testing_game::GameDriver::press(static_cast<int>(p->x), static_cast<int>(p->y));
    });
    d.untilLetGo("pointer up");
    d.wait(5).then("the selection is cleared", [seen] {
        auto museum = Game::ui->museum;
        seen->clearedOff = !museum->selectBox->get_parent() && !museum->itemDetailsWindowLeft->get_visible() &&
                           !museum->itemDetailsWindowRight->get_visible();
    });
    testing_game::clickButton(d, "the weapons tab", [] { return Game::ui->museum->weaponTab; });
    d.until("the weapons tab shows", [] { return Game::ui->museum->currentTab == Game::ui->museum->weaponTab; }, {}, 30)
        .wait(5)
        .then("no box on its cell 9", [seen] {
            auto museum = Game::ui->museum;
            auto shot = testing_game::GameDriver::drawStage();
            testing_game::GameDriver::writePng(shot, testing_support::pictureFile("museum-cleared-weapons.png"));
            seen->weaponsBoxOff = museum->displayedIcons.size() > 10 && !museum->selectBox->get_parent();
            seen->cell9Plain = cellsDrawnAlike(shot, 9, 10);
        });
    leaveMuseum(d);
    enterMuseum(d, false);
    d.then("opened again: nothing framed", looked(testing_support::pictureFile("museum-reopened.png"), &UnframedSeen::cell0Plain));
    leaveMuseum(d);
    d.tap(SDLK_ESCAPE)
        .until("Escape opens the menu", [] { return Game::ui->menuOpen; }, {}, 60)
        .tap(SDLK_ESCAPE)
        .until("Escape closes it again", [] { return !Game::ui->menuOpen; }, {}, 120);
    ASSERT_EQ(d.play(), "");

    EXPECT_EQ(seen->boxOff, (std::vector<bool>{true, true})) << "no select box on opening, first and second visit";
    EXPECT_EQ(seen->cell0Plain, (std::vector<bool>{true, true})) << "cell 0 drawn as cell 1: museum-opened.png";
    EXPECT_TRUE(seen->shieldFramed);
    EXPECT_TRUE(seen->shieldDetails);
    EXPECT_TRUE(seen->clearedOff);
    EXPECT_TRUE(seen->weaponsBoxOff);
    EXPECT_TRUE(seen->cell9Plain) << "cell 9 drawn as cell 10: museum-cleared-weapons.png";
    EXPECT_EQ(seen->namesChecked, static_cast<int>(game::ItemData::ALL_ITEMS.size()));
    EXPECT_TRUE(seen->namesOver.empty()) << seen->namesOver.size() << " names run under the price: "
                                         << testing_game::describe(seen->namesOver);
    EXPECT_TRUE(seen->rowsPast.empty()) << seen->rowsPast.size() << " names leave their row under the icon, e.g. "
                                        << seen->rowsPast.front();
}
