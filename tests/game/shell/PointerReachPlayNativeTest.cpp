// The real game, headless, from a fresh save folder: every window and screen a player meets is
// built and shown at rest, one after another (the title and its windows by the pointer, the town
// and floor 0 as a player walks there, the menu's tabs and the side windows as their buttons and
// keys open them), and the whole display tree is looked at each time for pointer listeners. A
// listener that no pointer could reach in any of those moments (on a bitmap or a shape, under a
// container whose mouseChildren is off, or on an object the pick never stops at) runs only when a
// test calls it: there must be none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/data/ActiveEffect.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/MiniMap.h"
#include "game/ui/UIEquipment.h"
#include "game/ui/UIChooseHeroWindow.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/PointerReach.h"

using game::Game;
using game::GameData;
using testing_game::GameDriver;

namespace {

game::UI* reachUi() { return Game::ui.get(); }

// How a window is brought up: the player's click on its button, or (where no button opens it
// here) the UI root's call, as a character or a door makes it.
using ReachOpen = std::function<void(GameDriver&, const std::string&)>;

// A click on the point where() gives, as a player opens the window there, which then stands open.
ReachOpen byClickAt(std::function<framework::Point()> where, bool game::UI::*open) {
    return [where, open](GameDriver& d, const std::string& what) {
        testing_game::clickPoint(d, "the button of " + what, where);
        d.until(what + " is open", [open] { return reachUi()->*open; });
    };
}
ReachOpen byButton(std::function<runtime::Ref<game::BasicButton>()> pick, bool game::UI::*open) {
    return byClickAt([pick] { return testing_game::middleOf(pick()); }, open);
}
ReachOpen byCall(std::function<void()> open) {
    return [open](GameDriver& d, const std::string& what) { d.then("open " + what, open); };
}

// A window brought up and put away again.
struct ReachWindow {
    const char* what;
    ReachOpen open;
    std::function<void()> close;
    int settle = 40;  // frames until it stands at rest
};

void reachSweep(testing_game::PointerReach& reach, const std::string& when) {
    reach.sweep(framework::Lib::get_stage(), when);
}

GameDriver& reachShowEach(GameDriver& d, const std::shared_ptr<testing_game::PointerReach>& reach,
                     const std::vector<ReachWindow>& windows) {
    for (const ReachWindow& w : windows) {
        const std::string what = w.what;
        w.open(d, what);
        d.wait(w.settle);
        d.then("sweep " + what, [reach, what] {
            reachSweep(*reach, what);
            // A first visit's hint stands over its window.
            if (reachUi()->messageWinOpen) reachUi()->closeMessageWin();
        });
        d.wait(20);
        d.then("close " + what, w.close);
        d.wait(30);
    }
    return d;
}

runtime::Ref<game::Item> reachHeldItem(int index) {
    return index < static_cast<int>(GameData::items.size()) ? GameData::items[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

TEST(PointerReach, EveryPointerListenerOfTheGamesWindowsCanBeReached) {
    auto reach = std::make_shared<testing_game::PointerReach>();
    GameDriver d("pointer-reach");
    testing_game::untilTitle(d);
    d.wait(30).then("sweep the title", [reach] { reachSweep(*reach, "the title"); });
    testing_game::clickButton(d, "Options", [] { return reachUi()->optionsButton; });
    d.wait(40).then("sweep the options", [reach] { reachSweep(*reach, "the options"); });
    d.tap(SDLK_ESCAPE).wait(30);
    testing_game::clickButton(d, "Credits", [] { return reachUi()->creditsButton; });
    d.wait(40).then("sweep the credits", [reach] { reachSweep(*reach, "the credits"); });
    d.tap(SDLK_ESCAPE).wait(40);
    testing_game::clickButton(d, "Play", [] { return reachUi()->startButton; });
    d.until("the slot window is in", [] { return reachUi()->slotWinOpen && testing_game::shownFully(reachUi()->slotWindow); });
    d.then("sweep the slots", [reach] { reachSweep(*reach, "the slot window"); });
    testing_game::clickButton(d, "slot 0", [] {
        auto window = reachUi()->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    d.until("the hero window is in", [] { return reachUi()->chooseHeroWinOpen && testing_game::shownFully(reachUi()->chooseHeroWin); });
    d.then("sweep the adventurers", [reach] { reachSweep(*reach, "the adventurers"); });
    clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(reachUi()->chooseHeroWin); });
    d.until("the first-start hint is up", [] {
        return game::G::mapState && !game::G::mapState->titleIntroPlaying && reachUi()->messageWinOpen &&
               testing_game::shownFully(reachUi()->messageWindow);
    });
    d.then("sweep the hint", [reach] { reachSweep(*reach, "a message window"); });
    clickButton(d, "OK of the hint", [] { return testing_game::firstButtonOf(reachUi()->messageWindow); });
    d.until("the hero is free in town", [] { return testing_game::heroFree() && !game::G::disableMenu; });
    d.then("things to show, a monster met, and the town swept", [reach] {
        for (const auto& data : {game::ItemData::CONSUMABLES[1], game::ItemData::WEAPONS[0], game::ItemData::CRAFTINGS[0]})
            GameData::addItem(runtime::make<game::Item>(data), 1, true);
        GameData::bestiaryMonsterIDs = {0, 1};
        reachSweep(*reach, "the town");
    });

    // The menu and its tabs, by their keys and buttons.
    d.tap(SDLK_i).until("the menu is open", [] { return reachUi()->menuOpen; }).wait(30);
    d.then("sweep the equipment tab", [reach] { reachSweep(*reach, "the menu's equipment tab"); });
    for (auto [tab, name] : {std::pair{game::UI::WIN_CRAFTING, "crafting"}, std::pair{game::UI::WIN_SETTINGS, "settings"},
                             std::pair{game::UI::WIN_BESTIARY, "bestiary"}}) {
        const std::string what = std::string("the menu's ") + name + " tab";
        testing_game::clickButton(d, "the tab button of " + what, [tab = tab] { return reachUi()->panel()->buttonOfTab(tab); });
        d.wait(30);
        d.then("sweep " + what, [reach, what] {
            // A first visit's hint stands over its tab.
            reachSweep(*reach, what);
            if (reachUi()->messageWinOpen) reachUi()->closeMessageWin();
        }).wait(30);
    }
    testing_game::clickButton(d, "the equipment tab", [] { return reachUi()->panel()->equipmentButton; });
    d.wait(20);
    reachShowEach(d, reach,
             {{"more stats", byButton([] { return reachUi()->equipment()->moreStatsButton; }, &game::UI::moreStatsOpen),
               [] { reachUi()->closeMoreStatsWin(); }},
              {"the skill tree", byButton([] { return reachUi()->equipment()->skillsButton; }, &game::UI::skillTreeOpen),
               [] { reachUi()->closeSkillTree(); }, 120},
              {"compare", byCall([] { reachUi()->openCompareScreen(reachHeldItem(0)); }),
               [] { reachUi()->closeCompareScreen(); }}});
    d.tap(SDLK_ESCAPE).until("the menu shuts", [] { return !reachUi()->menuOpen && !game::G::pauseGame; }, {}, 60);

    // Floor 0 and the windows of a run.
    testing_game::walkToFloorZero(d);
    d.wait(30).then("sweep floor 0", [reach] { reachSweep(*reach, "floor 0"); });
    d.tap(SDLK_i).until("the menu is open on floor 0", [] { return reachUi()->menuOpen; }).wait(30);
    testing_game::clickButton(d, "the loot tab", [] { return reachUi()->panel()->statsButton; });
    d.wait(30);
    d.then("sweep the loot tab", [reach] { reachSweep(*reach, "the menu's loot tab"); });
    d.tap(SDLK_ESCAPE).until("the menu shuts on floor 0", [] { return !reachUi()->menuOpen && !game::G::pauseGame; }, {}, 60);
    // An effect on the hero (as a drunk potion gives) puts something in the HUD's effects row to click.
    d.then("an effect on the hero", [] {
        reachUi()->activeEffectsHUD->addNewEffect(
            runtime::make<game::ActiveEffect>(runtime::make<game::Enchantment>(game::Enchantment::ATTACK, 3), 50));
    });
    reachShowEach(d, reach,
             {{"the map window", byButton([] { return reachUi()->miniMap->button; }, &game::UI::mapOpen), [] { reachUi()->closeMap(); }},
              {"the hotkey editor", byClickAt([] {
                   const auto& edit = reachUi()->hotkeys->editButton;
                   return testing_game::centreOnStage(edit, edit->winWidth, edit->winHeight);
               }, &game::UI::hotkeysOpen),
               [] { reachUi()->closeHotkeyWindow(); }},
              {"the active effects", byClickAt([] {
                   const auto& row = reachUi()->activeEffectsHUD;
                   const auto b = row->getBounds(row);
                   const auto at = row->localToGlobal(
                       runtime::make<framework::Point>(b->x + b->width * 0.5, b->y + b->height * 0.5));
                   return framework::Point(at->x, at->y);
               }, &game::UI::activeEffectsOpen),
               [] { reachUi()->closeActiveEffects(); }},
              {"the level-up ring", byCall([] { reachUi()->showStatChooseMenu(); }),
               [] { reachUi()->closeStatChooseMenu(); }},
              {"a question", byCall([] { reachUi()->openYesNoWin(game::YesNoWindow::STAIRS_CONFIRMATION); }),
               [] { reachUi()->closeYesNoWin(); }}});
    // The windows the town's characters and doors open, opened here by their calls.
    reachShowEach(d, reach,
             {{"the museum", byCall([] { reachUi()->openMuseum(); }), [] { reachUi()->closeMuseum(); }},
              {"the gem shop", byCall([] { reachUi()->openGemShop(); }), [] { reachUi()->closeGemShop(); }},
              {"the shop", byCall([] { reachUi()->openShop(); }), [] { reachUi()->closeShop(); }},
              {"the diary", byCall([] { reachUi()->showDiaryEntry(); }), [] { reachUi()->closeDiaryEntry(); }},
              {"the run's summary", byCall([] { reachUi()->openEscapeLoot(); }), [] { reachUi()->closeEscapeLoot(); }}});

    d.until("the hero is free on floor 0", [] { return testing_game::heroFree() && !game::G::disableMenu; });
    // The play goes on: the menu opens and shuts, and the hero walks.
    d.tap(SDLK_ESCAPE).until("the menu opens again", [] { return reachUi()->menuOpen; }, {}, 60);
    d.tap(SDLK_ESCAPE).until("and shuts", [] { return !reachUi()->menuOpen && !game::G::pauseGame; }, {}, 60);
    ASSERT_EQ(d.play(), "");

    EXPECT_GT(reach->listenersSeen(), 50u) << "the sweeps saw the game's buttons";
    std::string found;
    for (const std::string& line : reach->neverReached()) found += "\n  " + line;
    EXPECT_TRUE(found.empty()) << "pointer listeners no pointer reaches:" << found;
}
