// The skill tree in the real game: opened in town, a node bought with two real clicks, closed
// with the Escape key; every way of opening and closing it gives its memory back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/town/SkillTreeMenu.h"
#include "game/town/SkillNode.h"
#include "game/root/UI.h"
#include "game/root/UIModals.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/UIEquipment.h"
#include "tests/support/HeapBytes.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/PointerReach.h"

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
        GameDriver::press(static_cast<int>(at->x), static_cast<int>(at->y));
    });
    return d.untilLetGo("pointer up on the node");
}

long long liveBytes() { return static_cast<long long>(testing_support::liveHeapBytes()); }

// The tree is shut (its fade-out still runs for a few frames).
bool treeGone() { return root() && !root()->skillTreeOpen && !root()->skillTreeMenu && !root()->loadingScreenOpen; }

// Which of its skin's frames node `id` shows on the stage: the state's index, or -1 for none.
int frameShown(const char* id) {
    auto node = root()->skillTreeMenu->findNode(id);
    for (int state = 0; state < game::SkillNode::STATE_COUNT; ++state) {
        const auto& frame = node->buttonBitmaps[static_cast<std::size_t>(state)];
        if (frame && frame->get_parent().get() == node.get() && testing_game::onStage(frame)) return state;
    }
    return -1;
}

// The pointer moves onto the middle of node `id`, or off it to the tree's top bar, and rests.
GameDriver& pointAt(GameDriver& d, const char* id, bool on) {
    return d.then(std::string(on ? "pointer onto node " : "pointer off node ") + id, [id, on] {
        auto node = root()->skillTreeMenu->findNode(id);
        const auto at = on ? testing_game::centreOnStage(node, node->nodeSize, node->nodeSize)
                           : framework::Point(game::Game::gameWidth * 0.5, 15);
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at.x), static_cast<int>(at.y));
    }).wait(3);
}

}  // namespace

TEST(SkillTreePlay, TwoClicksBuyANodeAndEscapeClosesTheTree) {
    GameDriver driver("skill-tree-play");
    int magic = 0;
    std::vector<bool> shownBefore;
    testing_game::playToTown(driver);
    driver.then("a point to spend",
              [&] {
                  magic = GameData::magic;
                  GameData::skillPoints = 1;
                  GameData::skillNodesUnlocked.clear();
              })
        .until("the hero is free", [] { return testing_game::heroFree() && !G::disableMenu; }, {}, 300)
        .tap(SDLK_i)
        .until("the menu is open", [] { return root()->menuOpen; })
        .wait(30)
        .then("the layers shown under the menu", [&] {
            for (int i = 0; i < root()->get_numChildren(); ++i)
                shownBefore.push_back(root()->getChildAt(i)->get_visible());
        });
    testing_game::clickButton(driver, "the skills button", [] { return root()->equipment()->skillsButton; });
    driver.until("the tree is built", treeBuilt)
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
    // The hover frame comes and goes with the pointer; a click shows the selected frame and the
    // description, which hovering keeps; off the node the frame goes, the description stays, and
    // pointing at the node again shows no frame.
    std::vector<std::pair<std::string, int>> frames;
    bool described = false;
    auto note = [&frames](const char* step) {
        return [&frames, step] { frames.push_back({step, frameShown("47")}); };
    };
    pointAt(driver, "47", true).then("hovered", note("hovered"));
    pointAt(driver, "47", false).then("left", note("left"));
    clickNode(driver, "47").until("the node is selected", [] {
        return root()->skillTreeMenu->selectedNode == root()->skillTreeMenu->findNode("47");
    });
    driver.wait(3).then("selected", note("selected, the pointer on it"));
    pointAt(driver, "47", false).then("selected, left", [&] {
        note("selected, left")();
        described = testing_game::onStage(root()->skillTreeMenu->findNode("47")->descText);
    });
    pointAt(driver, "47", true).then("selected, hovered again", note("selected, hovered again"));
    driver.wait(30);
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
    using Frame = std::pair<std::string, int>;
    using N = game::SkillNode;
    EXPECT_EQ(frames, (std::vector<Frame>{{"hovered", N::INACTIVE_OVER},
                                          {"left", -1},
                                          {"selected, the pointer on it", N::INACTIVE_SELECTED},
                                          {"selected, left", -1},
                                          {"selected, hovered again", -1}}));
    EXPECT_TRUE(described) << "the description stays while the node is selected";
}

// The tree's node `id` dragged into view, clear of its top bar and its details window: a press
// beside the screen's middle, moved by what lies between, let go.
GameDriver& dragNodeIntoView(GameDriver& d, const char* id) {
    auto from = std::make_shared<framework::Point>();
    auto to = std::make_shared<framework::Point>();
    d.then(std::string("press on the tree to bring node ") + id + " into view", [id, from, to] {
        auto node = root()->skillTreeMenu->findNode(id);
        ASSERT_TRUE(node);
        const auto at = testing_game::centreOnStage(node, node->nodeSize, node->nodeSize);
        const double w = game::Game::gameWidth, h = game::Game::gameHeight;
        *from = framework::Point(w * 0.5, h * 0.5);
        *to = framework::Point(std::clamp(w * 0.5 + (w * 0.5 - at.x), 10.0, w - 10),
                               std::clamp(h * 0.5 + (h * 0.4 - at.y), 60.0, h - 10));
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(from->x), static_cast<int>(from->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(from->x), static_cast<int>(from->y));
    });
    d.wait(2).then("drag", [to] { GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(to->x), static_cast<int>(to->y)); });
    d.wait(3).then("release", [to] { GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(to->x), static_cast<int>(to->y)); });
    return d.until(std::string("node ") + id + " is in view", [id] {
        auto node = root()->skillTreeMenu->findNode(id);
        const auto at = testing_game::centreOnStage(node, node->nodeSize, node->nodeSize);
        return !root()->skillTreeMenu->mouseIsDown && node->get_visible() && at.x > 40 &&
               at.x < game::Game::gameWidth - 40 && at.y > 90 && at.y < game::Game::gameHeight - 150;
    }, {}, 30);
}

// In town, with a point to spend: I, the skills button, the node clicked twice (a drag brings it
// into view), Escape and Escape. A spell node puts its spell into the hotkey bar's first free slot,
// where the key 1 queues it; a stat node leaves the bar alone. The hero then walks on.
TEST(SkillTreePlay, ASpellBoughtInTheTreeTakesTheFirstFreeHotkey) {
    struct Row {
        const char* node;
        std::vector<std::string> unlocked;  // the nodes bought before, leading to it
        const char* spell;                  // what the bar's first free slot holds after, if anything
    };
    const Row rows[] = {{"47", {}, nullptr}, {"flamestrike", {"47", "46"}, "Flamestrike"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.node);
        GameDriver d(std::string("skill-tree-hotkey-") + row.node);
        testing_game::playToTown(d);
        // Set-up by direct calls: a point to spend, the nodes before, the bar's first slot taken by
        // a potion the hero holds, the others free.
        d.then("a point to spend, a potion alone on the bar", [&row] {
            GameData::skillPoints = 1;
            GameData::skillNodesUnlocked.assign(row.unlocked.begin(), row.unlocked.end());
            auto bar = root()->hotkeys;
            for (const auto& slot : bar->slots) slot->setItem(nullptr);
            bar->slots[0]->setItem(GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(5)), 1));
            ASSERT_TRUE(bar->slots[0]->item());
        });
        d.tap(SDLK_i).until("the menu is open", [] { return root()->menuOpen; }).wait(30);
        testing_game::clickButton(d, "the skills button", [] { return root()->equipment()->skillsButton; });
        d.until("the tree is built", treeBuilt, {}, 300).wait(10);
        dragNodeIntoView(d, row.node);
        clickNode(d, row.node).until("the node is selected",
                                     [&row] { return root()->skillTreeMenu->selectedNode == root()->skillTreeMenu->findNode(row.node); });
        clickNode(d, row.node).until("the node is bought", [] { return GameData::skillPoints == 0; }, {}, 30).wait(2);
        d.tap(SDLK_ESCAPE).until("the tree is closed", [] { return !root()->skillTreeOpen && root()->menuOpen; }, {}, 60);
        d.wait(30).tap(SDLK_ESCAPE).until("the menu is closed", [] { return !root()->menuOpen && testing_game::heroFree(); }, {}, 60);
        d.then("the bar after the purchase", [&row] {
            const auto& slots = root()->hotkeys->slots;
            EXPECT_TRUE(slots[0]->item()) << "the potion keeps its slot";
            auto second = slots[1]->item();
            if (row.spell) {
                ASSERT_TRUE(second) << "the spell takes the first free slot";
                EXPECT_EQ(second->data->name.toText(), row.spell);
            } else {
                EXPECT_FALSE(second);
            }
            for (std::size_t i = 2; i < slots.size(); ++i) EXPECT_FALSE(slots[i]->item()) << "slot " << i;
        });
        if (row.spell) {
            d.tap(SDLK_2).until("the key 2 queues the spell", [] {
                const auto& bar = root()->hotkeys;
                return bar->queuedMagicSlot && bar->queuedMagicSlot == bar->slots[1];
            }, {}, 30);
            d.tap(SDLK_2).until("and again lets it go", [] { return !root()->hotkeys->queuedMagicSlot; }, {}, 30);
        }
        auto cell = std::make_shared<int>(0);
        d.then("note the hero's row", [cell] { *cell = G::mapState->hero->lev_y; });
        testing_game::walkUntil(d, "a step down", SDLK_DOWN, [cell] { return G::mapState->hero->lev_y == *cell + 1; });
        EXPECT_EQ(d.play(), "");
    }
}

// A node just bought throws sparks and a ring round it for two seconds. They take no press: the
// pointer finds no stop in any of them while they fly, and a click where the farthest spark
// stands reaches what lies beneath it, never the bought node (which the spark's click would
// select). The tree is opened by I and the skills button, and the hero walks on after it.
TEST(SkillTreePlay, TheSparksOfANodeJustBoughtTakeNoPress) {
    auto effects = [] {
        auto node = root()->skillTreeMenu->findNode("47");
        std::vector<runtime::Ref<game::BitmapSprite>> out;
        for (int i = 0; i < node->get_numChildren(); ++i) {
            auto child = node->getChildAt(i).cast<game::BitmapSprite>();
            if (child && child != node->icon && child != node->descText && child != node->disabledSprite)
                out.push_back(child);
        }
        return out;
    };
    GameDriver d("skill-tree-sparks");
    testing_game::playToTown(d);
    d.then("points to spend", [] {
        GameData::skillPoints = 2;
        GameData::skillNodesUnlocked.clear();
    });
    d.tap(SDLK_i).until("the menu is open", [] { return root()->menuOpen; }).wait(30);
    testing_game::clickButton(d, "the skills button", [] { return root()->equipment()->skillsButton; });
    d.until("the tree is built", treeBuilt, {}, 300).wait(10);
    dragNodeIntoView(d, "47");
    clickNode(d, "47").until("the node is selected", [] {
        return root()->skillTreeMenu->selectedNode == root()->skillTreeMenu->findNode("47");
    });
    clickNode(d, "47").until("the node is bought", [] { return GameData::skillPoints == 1; }, {}, 30);
    auto flying = std::make_shared<int>(0);
    d.until("the sparks have flown a while, none a stop for the pointer", [effects, flying] {
        const auto sparks = effects();
        EXPECT_GE(sparks.size(), 50u) << "frame " << *flying << " of the flight";
        for (const auto& spark : sparks)
            EXPECT_FALSE(testing_game::pickStopsIn(spark.get())) << "frame " << *flying << " of the flight";
        return ++*flying == 20;
    }, {}, 30);
    auto at = std::make_shared<framework::Point>();
    d.then("click where the farthest spark stands", [effects, at] {
        auto node = root()->skillTreeMenu->findNode("47");
        const auto middle = testing_game::centreOnStage(node, node->nodeSize, node->nodeSize);
        double farthest = -1;
        for (const auto& spark : effects()) {
            const auto p = testing_game::centreOnStage(spark, 2, 2);
            const double d2 = (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
            // Clear of the top bar and of the details window.
            if (p.y > 60 && p.y < game::Game::gameHeight - 120 && d2 > farthest) {
                farthest = d2;
                *at = p;
            }
        }
        ASSERT_GT(farthest, node->nodeSize * node->nodeSize) << "a spark out beyond its node";
        testing_game::clickAt(*at);
    });
    d.wait(2).then("the bought node took no click", [] {
        auto node = root()->skillTreeMenu->findNode("47");
        EXPECT_NE(root()->skillTreeMenu->selectedNode, node);
        EXPECT_EQ(GameData::skillPoints, 1);
    });
    d.tap(SDLK_ESCAPE).until("the tree is closed", [] { return !root()->skillTreeOpen && root()->menuOpen; }, {}, 60);
    d.wait(30).tap(SDLK_ESCAPE).until("the menu is closed", [] { return !root()->menuOpen && testing_game::heroFree(); },
                                      {}, 60);
    auto cell = std::make_shared<int>(0);
    d.then("note the hero's row", [cell] { *cell = G::mapState->hero->lev_y; });
    testing_game::walkUntil(d, "a step down", SDLK_DOWN, [cell] { return G::mapState->hero->lev_y == *cell + 1; });
    EXPECT_EQ(d.play(), "");
}

// The tree's bitmaps are megabytes: one left referenced after a close shows in the heap. Each way
// of opening and closing is measured against the heap just before it, after a first opening
// made what is made once. The tree is opened by the player: the skills button of the equipment
// tab in the menu, or "Skill Points Available!" after a level-up.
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
    // The menu opened with I, or shut with Escape, when it is not so already; then it settles.
    auto menuTo = [](GameDriver& d, bool open) {
        const SDL_Keycode key = open ? SDLK_i : SDLK_ESCAPE;
        auto pressed = std::make_shared<bool>(false);
        d.then(std::string("the menu ") + (open ? "opened" : "shut"), [open, key, pressed] {
            *pressed = root()->menuOpen != open;
            if (*pressed) GameDriver::sendKey(key, true);
        });
        d.wait(2).then("the key let go", [key, pressed] {
            if (*pressed) GameDriver::sendKey(key, false);
        });
        d.until("the menu is so", [open] { return root()->menuOpen == open && (open || testing_game::heroFree()); })
            .wait(30);
    };
    auto openMenu = [&](GameDriver& d) { menuTo(d, true); };
    auto openFromMenu = [](GameDriver& d) {
        testing_game::clickButton(d, "the skills button", [] { return root()->equipment()->skillsButton; });
        d.until("the tree opens", [] { return root()->skillTreeOpen; }, {}, 2);
    };
    auto skillPointsButton = [] { return root()->skillPointsButton; };
    auto built = [](GameDriver& d) { d.until("the tree is built", treeBuilt); };
    testing_game::playToTown(driver);
    driver.then("points to spend", [] {
        GameData::skillPoints = 3;
        GameData::skillNodesUnlocked.clear();
    });
    openMenu(driver);
    openFromMenu(driver);
    built(driver);
    driver.tap(SDLK_ESCAPE).until("the first tree is gone", treeGone).wait(60);

    for (int k = 1; k <= 12; ++k) {
        openMenu(driver);
        measureAround("Escape at build frame " + std::to_string(k), [&](GameDriver& d) {
            openFromMenu(d);
            d.wait(k - 1).tap(SDLK_ESCAPE);
        });
    }
    for (int k = 1; k <= 12; ++k) {
        openMenu(driver);
        measureAround("closed by its root at build frame " + std::to_string(k), [&](GameDriver& d) {
            openFromMenu(d);
            d.wait(k - 1).then("close", [] { root()->closeSkillTree(); });
        });
    }
    openMenu(driver);
    measureAround("the Back button", [&](GameDriver& d) {
        openFromMenu(d);
        built(d);
        testing_game::clickButton(d, "Back", [] { return root()->skillTreeMenu->backButton; });
    });
    openMenu(driver);
    // A double click: the loading cover, up with the first, takes the second.
    measureAround("opened twice quickly", [&](GameDriver& d) {
        d.then("two clicks on the skills button in one frame", [] {
            const auto at = testing_game::middleOf(root()->equipment()->skillsButton);
            testing_game::clickAt(at);
            testing_game::clickAt(at);
        });
        built(d);
        d.tap(SDLK_ESCAPE);
    });
    for (int k : {3, 20}) {
        openMenu(driver);
        measureAround("a re-layout at frame " + std::to_string(k), [&](GameDriver& d) {
            openFromMenu(d);
            d.wait(k).then("lay the screen out again", [] { game::Game::createUI(); });
        });
    }
    openMenu(driver);
    measureAround("a GUI size change", [&](GameDriver& d) {
        openFromMenu(d);
        d.wait(5).then("the large GUI", [] {
            GameData::guiSizeLarge = !GameData::guiSizeLarge;
            game::Game::createUI();
        });
    });

    // "Skill Points Available!", offered on floor 0 after a level-up.
    menuTo(driver, false);
    testing_game::walkToFloorZero(driver);
    testing_game::skillPointsOffered(driver);
    // The second click lands on the black the first brings up.
    measureAround("the skill points button, twice", [&](GameDriver& d) {
        testing_game::clickButton(d, "the skill points button", skillPointsButton);
        d.wait(3);
        testing_game::clickButton(d, "the skill points button again", skillPointsButton);
        d.until("the tree opens", [] { return root()->skillTreeOpen; }).wait(4).tap(SDLK_ESCAPE);
    });
    // No way leads from the menu to the tree while the button's fade runs: the black takes the
    // clicks and the fade holds the menu shut. I is pressed in it all the same.
    testing_game::skillPointsOffered(driver);
    measureAround("I pressed while the button's fade runs", [&](GameDriver& d) {
        testing_game::clickButton(d, "the skill points button", skillPointsButton);
        d.tap(SDLK_i).until("the button's tree opens", [] { return root()->skillTreeOpen; });
        built(d);
        d.tap(SDLK_ESCAPE);
    });
    menuTo(driver, false);
    driver.then("the walk goes on", [] { GameDriver::sendKey(SDLK_LEFT, true); })
        .wait(20)
        .then("stop", [] { GameDriver::sendKey(SDLK_LEFT, false); });
    EXPECT_EQ(driver.play(), "");
    EXPECT_TRUE(kept.empty()) << ::testing::PrintToString(kept);
}
