// The real game, headless, in town with the menu opened by I: the button panel's stats button
// under a real pointer shows its three looks as drawn: over when the pointer comes onto it,
// pressed while the button is down, the normal look again when the pointer leaves it still
// pressed (the release off it clicks nothing); clicked, it opens its tab and stays in its selected
// look, which a hover turns to the over look and leaving gives back. Then, on the equipment tab,
// the inventory's weapons tab clicked: its highlighted pictogram is drawn over it, the everything tab's goes. Escape closes
// the menu and the game answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/display/BitmapData.h"
#include "framework/display/Bitmap.h"
#include "framework/geom/Rectangle.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/kit/BasicButton.h"
#include "game/kit/ItemTab.h"
#include "game/root/UI.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/UIButtonPanel.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace button_looks_play {

game::UI* root() { return game::Game::ui.get(); }
runtime::Ref<game::BasicButton> statsButton() { return root()->panel()->statsButton; }

// Which look the button's holder shows ("normal", "over", "pressed or selected", or "none"), and
// its picture's opacity.
std::string lookOf(const runtime::Ref<game::BasicButton>& b) {
    if (b->spriteHolder->get_numChildren() != 1) return "none";
    const auto shown = b->spriteHolder->getChildAt(0);
    const std::string look = shown == b->unselectedSprite ? "normal"
                             : shown == b->overSprite     ? "over"
                             : shown == b->selectedSprite ? "pressed or selected"
                                                          : "none";
    return look + ", picture at " + (b->icon ? std::to_string(b->icon->get_alpha()).substr(0, 3) : "-");
}

// The colour drawn on the stage inside the button, clear of its rim and its picture: a black
// button's middle is 0x000000 normal, 0x202020 over, 0x474747 pressed or selected.
uint32_t drawnMiddle(const runtime::Ref<game::BasicButton>& b) {
    auto at = b->localToGlobal(runtime::make<framework::Point>(14, b->buttonHeight * 0.5));
    return static_cast<uint32_t>(GameDriver::drawStage()->getPixel32(static_cast<int>(at->x), static_cast<int>(at->y))) &
           0xFFFFFF;
}

framework::Point middle(const runtime::Ref<game::BasicButton>& b) {
    return testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
}

// The share of the pictogram cell's opaque pixels drawn as the sheet holds them where `icon`
// stands on the stage.
double drawnAsCell(const runtime::Ref<framework::Bitmap>& icon) {
    const auto sheet = icon->get_bitmapData();
    const auto cell = icon->get_scrollRect();
    // The scroll rectangle's corner is what shows at the bitmap's place.
    const auto at = icon->localToGlobal(runtime::make<framework::Point>(cell->x, cell->y));
    const auto drawn = GameDriver::drawStage();
    int opaque = 0, same = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const auto want = static_cast<uint32_t>(sheet->getPixel32(static_cast<int>(cell->x) + x, static_cast<int>(cell->y) + y));
            if ((want >> 24) != 0xFF) continue;
            ++opaque;
            same += static_cast<uint32_t>(drawn->getPixel32(static_cast<int>(at->x) + x, static_cast<int>(at->y) + y)) == want;
        }
    return opaque ? static_cast<double>(same) / opaque : 0;
}

using Step = std::pair<std::string, std::string>;

TEST(ButtonLooksPlay, AButtonShowsItsThreeLooksUnderAPointerAndATabItsHighlightedPicture) {
    std::vector<Step> looks;
    std::vector<std::pair<std::string, uint32_t>> colours;
    bool statsOpened = false, openedByTheDraggedPress = true;
    double weaponsHighlightedBefore = 1, weaponsHighlighted = 0, everythingHighlightedAfter = 1;
    bool weaponsSelected = false, everythingShownAfter = true;
    auto note = [&](const std::string& step) {
        return [&, step] {
            looks.push_back({step, lookOf(statsButton())});
            colours.push_back({step, drawnMiddle(statsButton())});
        };
    };
    auto pointer = [](Uint32 type, std::function<framework::Point()> where) {
        return [type, where] {
            const auto at = where();
            GameDriver::sendPointer(type, static_cast<int>(at.x), static_cast<int>(at.y));
        };
    };
    auto onIt = [] { return middle(statsButton()); };
    auto offIt = [] {
        const auto m = middle(statsButton());
        return framework::Point(m.x, m.y - statsButton()->buttonHeight * 2);
    };
    GameDriver d("button-looks-play");
    testing_game::playToTown(d);
    d.until("the hero is free", testing_game::heroFree, {}, 300)
        .tap(SDLK_i)
        .until("the menu shows the inventory", [] { return root()->menuOpen && root()->inventoryOpen && GameDriver::windowsStand(); }, {}, 120)
        .wait(10)
        .then("the pointer off the button", pointer(SDL_MOUSEMOTION, offIt)).wait(3).then("note", note("apart"))
        .then("the pointer onto the button", pointer(SDL_MOUSEMOTION, onIt)).wait(3).then("note", note("over"))
        .then("the button down", pointer(SDL_MOUSEBUTTONDOWN, onIt)).wait(6).then("note", note("down"))
        .then("dragged off, still down", pointer(SDL_MOUSEMOTION, offIt)).wait(3).then("note", note("dragged off"))
        .then("let go off it", pointer(SDL_MOUSEBUTTONUP, offIt)).wait(10).then("note", [&] {
            note("let go off it")();
            openedByTheDraggedPress = statsButton()->selected;
        });
    testing_game::clickPoint(d, "the stats button", onIt);
    d.wait(20).then("note", [&] {
        note("clicked, the pointer on it")();
        statsOpened = statsButton()->selected;
    });
    d.then("the pointer off the selected button", pointer(SDL_MOUSEMOTION, offIt)).wait(3).then("note", note("selected"))
        .then("the pointer onto the selected button", pointer(SDL_MOUSEMOTION, onIt)).wait(3).then("note", note("selected, over"))
        .then("the pointer off it again", pointer(SDL_MOUSEMOTION, offIt)).wait(3).then("note", note("selected, left"));
    // The equipment tab, which shows the inventory again, and the inventory's weapons tab.
    testing_game::clickButton(d, "the equipment button", [] { return root()->panel()->equipmentButton; });
    d.until("the inventory shows again", [] { return root()->inventoryOpen && GameDriver::windowsStand(); }, {}, 120)
        .wait(10)
        .then("the weapons tab before", [&] {
            const auto& tab = root()->inventory()->equipTabs.front();
            weaponsHighlightedBefore = drawnAsCell(tab->selectedIcon);
        });
    testing_game::clickPoint(d, "the weapons tab", [] {
        const auto& tab = root()->inventory()->equipTabs.front();
        return testing_game::centreOnStage(tab, tab->buttonWidth, tab->buttonHeight);
    });
    d.wait(10).then("the tabs after the click", [&] {
        const auto& inventory = root()->inventory();
        const auto& tab = inventory->equipTabs.front();
        weaponsSelected = inventory->currentTab == tab && tab->type == game::ItemData::TYPE_WEAPON;
        weaponsHighlighted = drawnAsCell(tab->selectedIcon);
        everythingShownAfter = inventory->allTab->selectedIcon->get_visible();
        everythingHighlightedAfter = drawnAsCell(inventory->allTab->selectedIcon);
    });
    d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !root()->menuOpen; }, {}, 120);
    testing_game::gameAnswers(d, "after the buttons");
    ASSERT_EQ(d.play(), "");

    EXPECT_EQ(looks, (std::vector<Step>{{"apart", "normal, picture at 0.5"},
                                        {"over", "over, picture at 1.0"},
                                        {"down", "pressed or selected, picture at 1.0"},
                                        {"dragged off", "normal, picture at 0.5"},
                                        {"let go off it", "normal, picture at 0.5"},
                                        {"clicked, the pointer on it", "pressed or selected, picture at 1.0"},
                                        {"selected", "pressed or selected, picture at 1.0"},
                                        {"selected, over", "over, picture at 1.0"},
                                        {"selected, left", "pressed or selected, picture at 1.0"}}));
    const uint32_t normal = 0x000000, over = 0x202020, pressed = 0x474747;
    EXPECT_EQ(colours, (std::vector<std::pair<std::string, uint32_t>>{{"apart", normal},
                                                                      {"over", over},
                                                                      {"down", pressed},
                                                                      {"dragged off", normal},
                                                                      {"let go off it", normal},
                                                                      {"clicked, the pointer on it", pressed},
                                                                      {"selected", pressed},
                                                                      {"selected, over", over},
                                                                      {"selected, left", pressed}}));
    EXPECT_FALSE(openedByTheDraggedPress) << "a press let go off the button clicks nothing";
    EXPECT_TRUE(statsOpened) << "the click opened the stats tab";
    EXPECT_TRUE(weaponsSelected);
    EXPECT_LT(weaponsHighlightedBefore, 0.5) << "no highlighted weapons pictogram before";
    EXPECT_GT(weaponsHighlighted, 0.9) << "the highlighted pictogram drawn over the chosen tab";
    EXPECT_FALSE(everythingShownAfter);
    EXPECT_LT(everythingHighlightedAfter, 0.5);
}

}  // namespace button_looks_play
