// The skill tree in the real game: opened in town, a node bought with two real clicks, closed
// with the Escape key; every way of opening and closing it gives its memory back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/town/SkillTreeMenu.h"
#include "game/root/UI.h"
#include "game/root/UIModals.h"
#include "game/ui/UIEquipment.h"
#include "tests/support/HeapBytes.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::UI;
using testing_game::GameDriver;

namespace {

UI* root() { return dynamic_cast<UI*>(game::Game::ui.get()); }

// Built, and the loading cover, which takes clicks while it fades out, is gone.
bool treeBuilt() {
    return root() && root()->skillTreeOpen && root()->skillTreeMenu && !root()->skillTreeMenu->building &&
           !root()->loadingScreenOpen && !root()->loadingScreen->get_parent();
}

// Clicks the middle of the node with this id, found at the moment of the click.
GameDriver& clickNode(GameDriver& d, const char* id) {
    auto at = std::make_shared<framework::Point>();
    d.then(std::string("find node ") + id, [id, at] {
        if (auto node = root()->skillTreeMenu->findNode(id))
            *at = testing_game::centreOnStage(node, node->nodeSize, node->nodeSize);
    });
    d.then("pointer down on the node", [at] {
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
    });
    return d.then("pointer up on the node", [at] {
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
    });
}

long long liveBytes() { return static_cast<long long>(testing_support::liveHeapBytes()); }

// The tree is shut (its fade-out still runs for a few frames).
bool treeGone() { return root() && !root()->skillTreeOpen && !root()->skillTreeMenu && !root()->loadingScreenOpen; }

}  // namespace

TEST(SkillTreePlay, TwoClicksBuyANodeAndEscapeClosesTheTree) {
    GameDriver driver("skill-tree-play");
    int magic = 0;
    std::vector<bool> shownBefore;
    driver.until("the town is up", testing_game::townReady)
        .then("a point to spend, and the tree opened",
              [&] {
                  for (int i = 0; i < root()->get_numChildren(); ++i)
                      shownBefore.push_back(root()->getChildAt(i)->get_visible());
                  magic = GameData::magic;
                  GameData::skillPoints = 1;
                  GameData::skillNodesUnlocked.clear();
                  root()->openSkillTree(false);
              })
        .until("the tree is built", treeBuilt)
        .until("the opaque tree hides the map and the HUD under it",
               [] {
                   return !game::Game::gameStage->get_visible() && !root()->modals().hiddenUnderSkillTree.empty() &&
                          root()->overLayer->get_visible();
               })
        .then("press on the tree",
              [] {
                  GameDriver::sendPointer(SDL_MOUSEMOTION, 600, 470);
                  GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, 600, 470);
              })
        .wait(2)
        .then("drag up and left", [] { GameDriver::sendPointer(SDL_MOUSEMOTION, 500, 370); })
        .wait(3)
        .then("release", [] { GameDriver::sendPointer(SDL_MOUSEBUTTONUP, 500, 370); })
        .until("the tree followed the pointer and the drag ended", [] {
            const auto& menu = root()->skillTreeMenu;
            return !menu->mouseIsDown && menu->skillTree->get_x() < (960 - 1360) * 0.5 &&
                   menu->skillTree->get_y() < (540 - 1300) * 0.5 + 100 && menu->skillTree->get_x() >= 960 - 1360 &&
                   menu->skillTree->get_y() >= 540 - 1300;
        });
    clickNode(driver, "47").until("the node is selected", [] {
        return root()->skillTreeMenu->selectedNode == root()->skillTreeMenu->findNode("47");
    });
    clickNode(driver, "47")
        .until("the node is bought",
               [&] {
                   const auto& ids = GameData::skillNodesUnlocked;
                   return GameData::skillPoints == 0 && GameData::magic == magic + 2 && ids.size() == 1 &&
                          ids[0] == "47" && root()->skillTreeMenu->skillPoints->text == "0";
               })
        .wait(2)
        .tap(SDLK_ESCAPE)
        .until("the tree is closed and the game stays paused", [] {
            return !root()->skillTreeOpen && !root()->skillTreeMenu && G::pauseGame;
        })
        .then("the map and the HUD show again as the tree fades", [&] {
            EXPECT_TRUE(game::Game::gameStage->get_visible());
            EXPECT_TRUE(root()->modals().hiddenUnderSkillTree.empty());
            for (int i = 0; i < root()->get_numChildren(); ++i) {
                const auto layer = root()->getChildAt(i);
                EXPECT_EQ(layer->get_visible(), shownBefore[static_cast<std::size_t>(i)]) << "layer " << i;
            }
        });
    EXPECT_EQ(driver.play(), "");
}

// The tree's bitmaps are megabytes: one left referenced after a close shows in the heap. Each way
// of opening and closing is measured against the heap just before it, after a first opening
// made what is made once.
TEST(SkillTreePlay, EveryWayOfClosingTheTreeGivesItsMemoryBack) {
    constexpr long long KEPT_AT_MOST = 2 << 20;
    GameDriver driver("skill-tree-memory");
    long long before = 0;
    std::vector<std::string> kept;
    auto measureAround = [&](const std::string& what, const std::function<void(GameDriver&)>& play) {
        driver.then("measure before " + what, [&] { before = liveBytes(); });
        play(driver);
        driver.until("the tree is gone after " + what, treeGone).wait(60).then("measure after " + what, [&, what] {
            const long long grown = liveBytes() - before;
            if (grown > KEPT_AT_MOST) kept.push_back(what + ": " + std::to_string(grown / 1024) + " kB kept");
        });
    };
    auto openFromMenu = [](GameDriver& d) {
        d.then("open the tree from the equipment tab", [] { root()->equipment()->skillButtonClick(nullptr); });
    };
    auto built = [](GameDriver& d) { d.until("the tree is built", treeBuilt); };
    driver.until("the town is up", testing_game::townReady).then("points to spend", [] {
        GameData::skillPoints = 3;
        GameData::skillNodesUnlocked.clear();
    });
    openFromMenu(driver);
    built(driver);
    driver.tap(SDLK_ESCAPE).until("the first tree is gone", treeGone).wait(60);

    for (int k = 1; k <= 12; ++k)
        measureAround("Escape at build frame " + std::to_string(k), [&](GameDriver& d) {
            openFromMenu(d);
            d.wait(k - 1).tap(SDLK_ESCAPE);
        });
    for (int k = 1; k <= 12; ++k)
        measureAround("closed by its root at build frame " + std::to_string(k), [&](GameDriver& d) {
            openFromMenu(d);
            d.wait(k - 1).then("close", [] { root()->closeSkillTree(); });
        });
    measureAround("the Back button", [&](GameDriver& d) {
        openFromMenu(d);
        built(d);
        testing_game::clickButton(d, "Back", [] { return root()->skillTreeMenu->backButton; });
    });
    // The button is a run's: the title behind these trees lends it its holds meanwhile.
    auto titleHolds = [](bool on) {
        G::disableMenu.set(game::Lock::Holder::Title, on);
        G::pauseGame.set(game::Lock::Holder::Title, on);
    };
    measureAround("the skill points button, twice", [&](GameDriver& d) {
        d.then("click the skill points button", [&] {
            titleHolds(false);
            root()->skillPointsButtonClick(nullptr);
        })
            .wait(3)
            .then("and again", [] { root()->skillPointsButtonClick(nullptr); })
            .until("the tree opens", [] { return root()->skillTreeOpen; })
            .wait(4)
            .tap(SDLK_ESCAPE)
            .until("the tree is gone", treeGone)
            .then("the title's holds back", [&] { titleHolds(true); });
    });
    measureAround("opened twice quickly", [&](GameDriver& d) {
        openFromMenu(d);
        openFromMenu(d);
        built(d);
        d.tap(SDLK_ESCAPE);
    });
    measureAround("opened from the menu while the button's fade runs", [&](GameDriver& d) {
        d.then("click the skill points button", [&] {
            titleHolds(false);
            root()->skillPointsButtonClick(nullptr);
        });
        openFromMenu(d);
        d.wait(2).tap(SDLK_ESCAPE).wait(40).until("the button's tree opens", [] { return root()->skillTreeOpen; });
        built(d);
        d.tap(SDLK_ESCAPE).until("the tree is gone", treeGone).then("the title's holds back", [&] { titleHolds(true); });
    });
    for (int k : {3, 20})
        measureAround("a re-layout at frame " + std::to_string(k), [&](GameDriver& d) {
            openFromMenu(d);
            d.wait(k).then("lay the screen out again", [] { game::Game::createUI(); });
        });
    measureAround("a GUI size change", [&](GameDriver& d) {
        openFromMenu(d);
        d.wait(5).then("the large GUI", [] {
            GameData::guiSizeLarge = !GameData::guiSizeLarge;
            game::Game::createUI();
        });
    });
    driver.then("the walk goes on", [] { GameDriver::sendKey(SDLK_LEFT, true); })
        .wait(20)
        .then("stop", [] { GameDriver::sendKey(SDLK_LEFT, false); });
    EXPECT_EQ(driver.play(), "");
    EXPECT_TRUE(kept.empty()) << ::testing::PrintToString(kept);
}
